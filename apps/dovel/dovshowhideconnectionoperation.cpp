/*
 * Each pass skips objects that are not links. The do pass saves a link's hidden flag under its id
 * before overwriting it, and the undo pass reads it back.
 */
#include "dovshowhideconnectionoperation.h"

DovShowHideConnectionOperation::DovShowHideConnectionOperation(DovDoc* document,
                                                               const QList<DovObjectID>& ids, bool hide)
    : DovObjectOperation<DovObject>(document, ids), m_hide(hide)
{}

bool DovShowHideConnectionOperation::isConnection(const DovObject* object)
{
  return dovKindWithin(object->objectType(), DovObjProps::FeatureLink | DovObjProps::AttributeLink);
}

void DovShowHideConnectionOperation::doItOnObject(DovObject* object)
{
  if (!isConnection(object))
    return;
  m_formerStates.insert(object->id(), object->isHidden());
  object->setHidden(m_hide);
}

void DovShowHideConnectionOperation::undoItOnObject(DovObject* object)
{
  if (!isConnection(object))
    return;
  const auto former = m_formerStates.constFind(object->id());
  // Without a saved state, undo falls back to the opposite of m_hide: undoing a hide shows the
  // link.
  object->setHidden(former != m_formerStates.cend() ? *former : !m_hide);
}
