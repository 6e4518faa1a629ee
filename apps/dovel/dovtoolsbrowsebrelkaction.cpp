/*
 * Sets the menu texts once and, when triggered, asks the main window to show the Brelk browser;
 * without a main window the trigger does nothing.
 */
#include "dovtoolsbrowsebrelkaction.h"

#include "dovapp.h"
#include "dovmainwindow.h"

DovToolsBrowseBrelkAction::DovToolsBrowseBrelkAction(QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Browse &Brelk..."), QStringLiteral("ToolsBrowseBrelk"), parent)
{
  setToolTip(tr("Browse Brelk"));
  setStatusTip(tr("Find and install transformers, formats, templates and packages from Brelk"));
}

void DovToolsBrowseBrelkAction::onTriggered()
{
  if (DovMainWindow* window = DovApp::mainWindow())
    window->showBrelkBrowser(true, 3);
}
