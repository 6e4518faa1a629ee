/*
 * Supplies the icon, texts and identifier that set this action apart; the target, the insert
 * position and what happens on a trigger are left to DovInsertTransformerIOAction. The constructor
 * ends with updateState, so the action has its state before it is used.
 */
#include "dovinserttransformeroutputaction.h"

#include "dovconstactions.h"

#include "qvexres/qvexresourcemanager.h"

DovInsertTransformerOutputAction::DovInsertTransformerOutputAction(QObject* target,
                                                                   const QPointF& insertPosition,
                                                                   QObject* parent)
    : DovInsertTransformerIOAction(
          QVEXResourceManager::getResourceIcon(qvexres::Icon::kCustomTransformerOutput),
          tr("Insert Transformer &Output"), dovconst::kActInsertTransformerOutput, target, insertPosition,
          parent, 1)
{
  setToolTip(tr("Insert Transformer Output"));
  setStatusTip(tr("Insert a Custom Transformer Output"));
  updateState();
}
