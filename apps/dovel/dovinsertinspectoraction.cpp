/*
 * Presets the general transformer insertion with the name "Inspector", the non-custom flag and the
 * newest version, and leaves the triggering to the base class.
 */
#include "dovinsertinspectoraction.h"

#include "dovconstactions.h"

#include "qvexres/qvexresourcemanager.h"
#include "transformermgr.h"

DovInsertInspectorAction::DovInsertInspectorAction(QObject* target, const QPointF& insertPosition,
                                                   QObject* parent)
    : DovInsertTransformerAction(QStringLiteral("Inspector"), false, target, ITransformerMgr::NEWEST_VERSION,
                                 insertPosition, parent)
{
  // Runs after the base constructors, so this icon replaces the general transformer icon set
  // there.
  setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kAddInspector));
  setObjectName(dovconst::kActInsertInspector);
  setToolTip(tr("Insert Inspector"));
  setStatusTip(tr("Insert an Inspector Transformer"));
}

void DovInsertInspectorAction::onTriggered() { DovInsertTransformerAction::onTriggered(); }
