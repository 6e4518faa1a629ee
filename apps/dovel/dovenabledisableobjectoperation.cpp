#include "dovenabledisableobjectoperation.h"

DovEnableDisableObjectOperation::DovEnableDisableObjectOperation(DovDoc* document, DovObjectID id,
                                                                 bool enable)
    : DovDocOperation<DovDoc>(document), m_id(id), m_enable(enable)
{
  if (DovObject* object = document ? document->objectWithID(id) : nullptr)
    m_wasEnabled = object->isEnabled();
}

void DovEnableDisableObjectOperation::doIt(DovDoc* document)
{
  if (DovObject* object = document->objectWithID(m_id))
    object->setEnabled(m_enable);
}

void DovEnableDisableObjectOperation::undoIt(DovDoc* document)
{
  if (DovObject* object = document->objectWithID(m_id))
    object->setEnabled(m_wasEnabled);
}
