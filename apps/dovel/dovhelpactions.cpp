/*
 * Builds five help commands as triggered actions. Each constructor passes the menu text, a fixed
 * name and the parent to the base class, then fills in the tips. Each onTriggered hands the work
 * straight to a dialog, a helper function or the help viewer. Nothing is stored here: a command
 * that needs a parent window asks DovApp for it when it runs.
 */
#include "dovhelpactions.h"

#include "dovapp.h"
#include "dovmainwindow.h"
#include "dovnewuserdialog.h"

#include "qvexext/qvexabout.h"
#include "qvexext/qvexapplication.h"
#include "qvexext/qvexhelpassistant.h"
#include "qvexext/qvexstockactions.h"

#include <QIcon>
#include <QPoint>

DovHelpContactTellmarkSupportAction::DovHelpContactTellmarkSupportAction(QObject* parent)
    : QVEXAbstractTriggeredAction(tr("VEX &Support Center..."), QStringLiteral("HelpContactTellmarkSupport"),
                                  parent)
{
  // Written without the ampersand, which marks the mnemonic in the menu text but would show as a
  // plain character in a tip.
  setToolTip(tr("VEX Support Center"));
  setStatusTip(tr("Make a support request to Tellmark"));
}

void DovHelpContactTellmarkSupportAction::onTriggered() { showContactSupportPage(); }

DovHelpCheckForUpdatesAction::DovHelpCheckForUpdatesAction(QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Ch&eck for Updates..."), QStringLiteral("HelpCheckForUpdates"), parent)
{
  setToolTip(tr("Check for Updates"));
  setStatusTip(QString());
}

void DovHelpCheckForUpdatesAction::onTriggered() { checkForUpdates(DovApp::dialogParent()); }

DovHelpAboutVEXDovelAction::DovHelpAboutVEXDovelAction(QObject* parent)
    : QVEXAbstractTriggeredAction(tr("&About %1").arg(QStringLiteral("VEX Dovel")),
                                  QStringLiteral("HelpAboutVEXDovel"), parent)
{
  // The name goes in through %1, so it stays out of the text to be translated.
  setToolTip(tr("About %1").arg(QStringLiteral("VEX Dovel")));
  setStatusTip(tr("Display program information and copyright"));
  setIcon(QIcon::fromTheme(QStringLiteral("help-about")));
  // On macOS Qt moves an action with this role into the application menu.
  setMenuRole(QAction::AboutRole);
}

void DovHelpAboutVEXDovelAction::onTriggered()
{
  // The dialog lives on the stack: exec() blocks until it is closed, and it is destroyed on
  // return.
  QVEXAbout about(DovApp::mainWindow(), true);
  about.exec();
}

DovHelpGettingStartedTutorialAction::DovHelpGettingStartedTutorialAction(QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Dov&el Essentials..."), QStringLiteral("GettingStarted"), parent)
{
  setToolTipAndStatusTip(tr("Show the overview of basic dovel operations to help new users get started"));
}

void DovHelpGettingStartedTutorialAction::onTriggered()
{
  DovNewUserDialog::showDialog(DovApp::mainWindow(), QPoint(0, 0));
}

DovHelpTrainingResourcesAction::DovHelpTrainingResourcesAction(QObject* parent)
    : QVEXAbstractTriggeredAction(tr("VEX &Academy..."), QStringLiteral("HelpTrainingResources"), parent)
{
  setToolTip(tr("VEX Academy"));
  setStatusTip(tr("Access free live and on-demand VEX training"));
}

// The training is a course through the installed help: the suite never goes on line.
void DovHelpTrainingResourcesAction::onTriggered()
{
  // A fixed topic name, passed as it is.
  QVEXHelpAssistant::instance()->showHelp(QStringLiteral("training_resources"));
}
