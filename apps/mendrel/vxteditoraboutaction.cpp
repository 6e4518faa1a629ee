/*
 * Builds the About command and, when it is triggered, runs the about box over the editor window.
 */
#include "vxteditoraboutaction.h"

#include "jsonconversiondialog.h"
#include "qvexportaddoperation.h"
#include "qvexportmoveoperation.h"
#include "vxtcontexts.h"
#include "vxteditorwindow.h"
#include "vxtportmgrwidget.h"
#include "vxttransformerproperties.h"

#include "qvexext/dovsettingspaths.h"
#include "qvexext/optionsdialog.h"
#include "qvexext/qvexabout.h"
#include "qvexext/qvexapplicationoperationstack.h"
#include "qvexext/qvexdialog.h"
#include "qvexext/qvexfilechoosers.h"
#include "qvexext/qvexguibuildercontroller.h"
#include "qvexext/qvexnamedconnectionpage.h"

#include <QApplication>

VXTEditorAboutAction::VXTEditorAboutAction(QObject* parent)
    : VxtEditorAction(tr("&About %1").arg(QApplication::applicationName()),
                      QStringLiteral("HelpAboutMendrel"), parent)
{
  setIcon(QIcon::fromTheme(QStringLiteral("help-about")));
  setToolTip(tr("About %1").arg(QApplication::applicationName()));
  setStatusTip(tr("Display program information and copyright"));
  // The role lets Qt move the entry to the application menu on macOS; elsewhere it stays in the
  // menu it was added to.
  setMenuRole(QAction::AboutRole);
}

void VXTEditorAboutAction::onTriggered()
{
  // Can live on the stack, since exec() returns only after the box is closed.
  QVEXAbout about(window(), true);
  about.exec();
}
