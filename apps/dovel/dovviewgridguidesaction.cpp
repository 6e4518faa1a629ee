/*
 * Opens the grid settings dialog from a menu entry and then leaves it to itself.
 */
#include "dovviewgridguidesaction.h"

#include "dovapp.h"
#include "dovgridguidesdlg.h"

DovViewGridGuidesAction::DovViewGridGuidesAction(QObject* parent)
    : QVEXAbstractTriggeredAction(tr("&Grid and Guides..."), QStringLiteral("GridGuides"), parent)
{
  setToolTip(tr("Grid and Guides..."));
  setStatusTip(tr("Change Grid and Guides settings..."));
}

void DovViewGridGuidesAction::onTriggered()
{
  // On the heap because show() returns at once: a local dialog would be destroyed before it could
  // be used.
  auto* dialog = new DovGridGuidesDlg(DovApp::dialogParent());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->show();
}
