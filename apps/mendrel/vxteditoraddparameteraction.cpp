/*
 * Sets up the tool bar button for adding parameters; its text, shortcut and tip are fixed here,
 * and its trigger handler is empty.
 */
#include "vxteditoraddparameteraction.h"

VXTEditorAddParameterAction::VXTEditorAddParameterAction(QObject* parent)
    : VxtEditorAction(qvexres::Icon::kAddParameter, tr("&Parameter"), QStringLiteral("menuAddParameter"),
                      parent)
{
  setObjectName(QStringLiteral("addParameter"));
  setShortcut(QKeySequence(tr("Ctrl+I")));
  setToolTip(tr("Add a parameter to the transformer"));
}
