/*
 * Offers the rerun of the whole workspace as a DovRunAction with no document and no ids. The base
 * class decides the enabled state, but a trigger goes straight to DovMainWindow::runWorkspace and
 * does not pass through DovRunAction::onTriggered.
 */
#include "dovrunfulltranslationaction.h"

#include "dovcanvas.h"
#include "dovconstactions.h"
#include "dovmainwindow.h"

#include "qvexres/qvexresourcemanager.h"

DovRunFullTranslationAction::DovRunFullTranslationAction(DovMainWindow* mainWindow, QObject* parent)
    : DovRunAction(RerunWorkspace, nullptr, {}, MainMenu, mainWindow, parent)
{
  setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kTranslationRerun));
  setText(tr("Rerun &Entire Workspace"));
  setIconText(tr("Rerun"));
  setToolTip(tr("Rerun entire workspace"));
  setStatusTip(tr("Rerun entire translation, clearing any caches before run"));
  setShortcut(QKeySequence(tr("Shift+F5")));
}

void DovRunFullTranslationAction::updateState() { DovRunAction::updateState(); }

void DovRunFullTranslationAction::onTriggered()
{
  // The window pointer is tested as well because it is handed in by the caller and may be null.
  if (isEnabled() && mainWindow())
    mainWindow()->runWorkspace();
}
