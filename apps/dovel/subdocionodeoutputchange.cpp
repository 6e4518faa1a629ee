#include "subdocionodeoutputchange.h"

SubdocIONodeOutputChange::SubdocIONodeOutputChange(DovSubDocIONode* outputNode, int mode,
                                                   const QList<vxw::AttributeDef>& attributes)
    : DovObjectOperation<DovSubDocIONode>(outputNode ? outputNode->document() : nullptr,
                                          outputNode ? outputNode->id() : DovObject::INVALID_ID),
      m_newAttributes(attributes), m_newMode(mode)
{
  if (!outputNode)
    return;
  m_oldAttributes = outputNode->outputAttributes();
  m_oldMode = outputNode->attributePropagationMode();
}

void SubdocIONodeOutputChange::doItOnObject(DovSubDocIONode* node)
{
  node->setAttributePropagationMode(m_newMode, m_newAttributes);
}

void SubdocIONodeOutputChange::undoItOnObject(DovSubDocIONode* node)
{
  node->setAttributePropagationMode(m_oldMode, m_oldAttributes);
}
