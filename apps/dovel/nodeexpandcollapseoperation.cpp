#include "nodeexpandcollapseoperation.h"

#include "dovnodes.h"

NodeExpandCollapseOperation::NodeExpandCollapseOperation(DovDoc* doc, DovObjectID id, bool collapse,
                                                         bool bringToFront)
    : DovObjectOperation<DovObject>(doc, id), m_collapse(collapse), m_bringToFront(bringToFront)
{
  if (!doc || !bringToFront)
    return;
  if (DovNode* node = doc->nodeWithID(id)) {
    m_oldZ = node->zPosition();
    m_frontZ = doc->frontZValue();
  } else {
    m_bringToFront = false;
  }
}

void NodeExpandCollapseOperation::doItOnObject(DovObject* object)
{
  m_changed = false;
  if (object->isCollapsed() == m_collapse) {
    setNoChange(true);
    return;
  }
  if (object->objectType() == DovObjProps::Bookmark)
    return;
  object->setCollapsed(m_collapse);
  m_changed = true;
  if (m_bringToFront && dovKindWithin(object->objectType(), DovObjProps::NodeMask))
    if (auto* node = dynamic_cast<DovNode*>(object))
      node->setZPosition(m_frontZ);
}

void NodeExpandCollapseOperation::undoItOnObject(DovObject* object)
{
  if (!m_changed)
    return;
  m_changed = false;
  if (m_bringToFront && dovKindWithin(object->objectType(), DovObjProps::NodeMask))
    if (auto* node = dynamic_cast<DovNode*>(object))
      node->setZPosition(m_oldZ);
  object->setCollapsed(!m_collapse);
}
