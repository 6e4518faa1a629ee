/*
 * Opens a transformer file chosen by the user. The window must first pass its error check and have
 * its unsaved changes dealt with; only then does the file chooser appear, and a chosen path is
 * handed to the window to load.
 */
#include "vxteditorfileopenaction.h"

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

VxtEditorFileOpenAction::VxtEditorFileOpenAction(QObject* parent)
    : VxtEditorAction(QStringLiteral("document-open"), qvexres::Icon::kGenericOpen, tr("&Open..."),
                      QStringLiteral("FileOpen"), parent)
{
  // Set before the tips, since setTips() puts the shortcut's text in place of %0.
  setShortcut(QKeySequence::Open);
  VxtEditorActionSupport::setTips(this, tr("Open an existing transformer file (%0)"), true);
}

void VxtEditorFileOpenAction::onTriggered()
{
  VxtEditorWindow* w = window();
  if (!w || !w->checkUnresolvedErrors())
    return;
  if (w->maybeSaveChanges(tr("Your changes will be lost when opening another file.")) == 0)
    return;
  // Tested after the save prompt, so that a command disabled by that time does not go on to the
  // file chooser.
  if (!isEnabled())
    return;
  // Built once, on the first trigger. The text is a chain of label|pattern pairs, which
  // toQtFileFilter() turns into the form Qt's dialogs use.
  static const QString filter =
      toQtFileFilter(tr("VEX Transformer Files") + QStringLiteral(" (*.vxtj)|*.vxtj|") +
                     tr("VEX Transformer Files [deprecated]") + QStringLiteral(" (*.vxt)|*.vxt|") +
                     tr("All Files") + QStringLiteral(" (*)|*"));
  const QString path = QVEXSelectFileToOpen(w, tr("Open"), QString(), filter);
  // An empty path means no file was chosen, and the current transformer stays open.
  if (!path.isEmpty())
    w->openTransformerFile(path);
}
