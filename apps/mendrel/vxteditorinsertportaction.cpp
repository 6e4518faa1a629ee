/*
 * Sets up the tool bar button for adding ports; its trigger handler is empty, so only its look and
 * shortcut matter here.
 */
#include "vxteditorinsertportaction.h"

VXTEditorInsertPortAction::VXTEditorInsertPortAction(QObject* parent)
    : VxtEditorAction(qvexres::Icon::kAddPort, tr("&Port"), QStringLiteral("menuAddPort"), parent)
{
  setObjectName(QStringLiteral("addPort"));
  setShortcut(QKeySequence(tr("Ctrl+P")));
  setToolTip(tr("Add a port to the transformer"));
}
