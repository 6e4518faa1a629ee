/*
 * Builds and runs the options dialog for paths and named connections. The dialog is made afresh on
 * each trigger and runs modally, so no page keeps state in this action between two openings.
 */
#include "vxteditortoolsoptionsaction.h"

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

VxtEditorToolsOptionsAction::VxtEditorToolsOptionsAction(QObject* parent)
    : VxtEditorAction(qvexres::Icon::kSettings, tr("VEX &Options..."), QStringLiteral("ToolsOptions"), parent)
{
  setToolTip(tr("VEX Options"));
  setStatusTip(tr("Edit options for VEX applications"));
  setShortcut(QKeySequence(QStringLiteral("Ctrl+,")));
  // With the application context the shortcut also works while another window of the program has
  // the focus.
  setShortcutContext(Qt::ApplicationShortcut);
}

void VxtEditorToolsOptionsAction::onTriggered()
{
  // The dialog lives on the stack and is the parent given to each page, so the pages go when it
  // does. A parent that is not a widget casts to null, which leaves the dialog without an owner
  // window.
  OptionsDialog dialog(qobject_cast<QWidget*>(parent()));
  dialog.setWindowTitle(tr("VEX Options"));
  dialog.addPage(new DovSettingsPaths(&dialog));
  dialog.addPage(new QVEXNamedConnectionPage(1, &dialog));
  dialog.addPage(new QVEXNamedConnectionPage(30, &dialog));
  dialog.exec();
}
