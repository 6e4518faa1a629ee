/*
 * Offers Save As while the editor is shown. The command starts disabled and relies on polling to
 * enable it; when triggered, it commits the panes and lets the window do the rest.
 */
#include "vxteditorfilesaveasaction.h"

#include "jsonconversiondialog.h"
#include "qvexportaddoperation.h"
#include "qvexportmoveoperation.h"
#include "vxtcontexts.h"
#include "vxteditoractionsupport.h"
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

VxtEditorFileSaveAsAction::VxtEditorFileSaveAsAction(QObject* parent)
    : VxtEditorAction(QStringLiteral("document-saveas"), qvexres::Icon::kSaveas, tr("&Save As"),
                      QStringLiteral("FileSaveAs"), parent)
{
  setShortcut(QKeySequence::SaveAs);
  VxtEditorActionSupport::setTips(this, tr("Save As(%0)"), true);
  // Replaces the status tip that setTips() derived from the tool tip, so it must come second.
  setStatusTip(tr("Save transformer file as"));
  setEnabled(false);
}

void VxtEditorFileSaveAsAction::onTriggered()
{
  // The panes are committed first so that edits still held in them reach the saved file; if the
  // commit fails, nothing is saved.
  if (VxtEditorWindow* w = window(); w && w->commitPanes())
    w->saveAs();
}
