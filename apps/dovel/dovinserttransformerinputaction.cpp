/*
 * Sets up the insert command for I/O kind 0, with the behaviour left to the base classes.
 */
#include "dovinserttransformerinputaction.h"

#include "dovconstactions.h"

#include "qvexres/qvexresourcemanager.h"

DovInsertTransformerInputAction::DovInsertTransformerInputAction(QObject* target,
                                                                 const QPointF& insertPosition,
                                                                 QObject* parent)
    : DovInsertTransformerIOAction(
          QVEXResourceManager::getResourceIcon(qvexres::Icon::kCustomTransformerInput),
          tr("Insert Transformer &Input"), dovconst::kActInsertTransformerInput, target, insertPosition,
          parent, 0)
{
  setToolTip(tr("Insert Transformer Input"));
  setStatusTip(tr("Insert a Custom Transformer Input"));
  // Resolves to the I/O base's version, so visibility is right at once and not only after the
  // deferred update.
  updateState();
}
