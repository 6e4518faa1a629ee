#include "enablethisfeaturetypeonlyaction.h"

#include "dovcanvas.h"
#include "dovenabledisableobjectoperation.h"
#include "dovsuperdoccompoundoperation.h"
#include "restrictedfeaturetypes.h"

#include "dovdoc.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovnodes.h"
#include "dovobjprops.h"
#include "dovsuperdoc.h"

EnableThisFeatureTypeOnlyAction::EnableThisFeatureTypeOnlyAction(DovCanvas* canvas,
                                                                 const QList<const DovObjProps*>& records,
                                                                 QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("EnableThisFeatureTypeOnly"), parent), m_canvas(canvas)
{
  for (const DovObjProps* record : records)
    if (record && record->objectType() == DovObjProps::RecordNode)
      m_chosen.insert(record->objectId());
  setText(m_chosen.size() > 1 ? tr("Enable Onl&y Selected Feature Types")
                              : tr("Enable Onl&y Selected Feature Type"));
  updateState();
}

EnableThisFeatureTypeOnlyAction::~EnableThisFeatureTypeOnlyAction() = default;

void EnableThisFeatureTypeOnlyAction::updateState() { setEnabled(m_canvas && !m_canvas->isLocked()); }

void EnableThisFeatureTypeOnlyAction::onTriggered()
{
  auto* doc = dynamic_cast<DovMainDoc*>(m_canvas ? m_canvas->document() : nullptr);
  if (!doc)
    return;
  QSet<DovObjectID> enable;
  QSet<DovObjectID> disable;
  for (DovObjectID id : std::as_const(m_chosen)) {
    auto* node = dynamic_cast<DovRecordNode*>(doc->nodeWithID(id));
    if (!node)
      return;
    if (!node->isEnabled())
      enable.insert(id);
    for (DovRecordNode* other : doc->recordNodeMgr()->getList(node->isSourceNode()))
      if (!m_chosen.contains(other->id()) && other->isEnabled())
        disable.insert(other->id());
  }
  filterRestrictedFeatureTypeSet(m_canvas, disable, RestrictedEnableOnly);
  auto* compound = new DovSuperDocCompoundOperation(doc->parent());
  if (!enable.isEmpty())
    compound->addOperation(
        new DovEnableDisableObjectOperation(doc, QList<DovObjectID>(enable.begin(), enable.end()), true));
  if (!disable.isEmpty())
    compound->addOperation(
        new DovEnableDisableObjectOperation(doc, QList<DovObjectID>(disable.begin(), disable.end()), false));
  if (compound->operationCount() == 0) {
    delete compound;
    return;
  }
  compound->execute(tr("Enable Only Selected Feature Types"));
}
