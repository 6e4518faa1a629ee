/*
 * Runs cut, copy and paste for whichever page the Configuration dock shows, ports or parameters.
 * Polling asks the selection for cut and copy and the clipboard for paste. Triggering passes the
 * work to the port list or the parameter controller and then refreshes the states of all the
 * window's actions.
 */
#include "vxteditorclipboardaction.h"

#include "jsonconversiondialog.h"
#include "qvexportaddoperation.h"
#include "qvexportmoveoperation.h"
#include "vxtclipboardports.h"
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

#include <QApplication>
#include <QClipboard>

// The theme name, icon, text and id are each picked by the same test on kind, so a new kind needs
// a branch in every chain, in the shortcut and in the tips below.
VXTEditorClipboardAction::VXTEditorClipboardAction(int kind, QObject* parent)
    : VxtEditorAction(kind == 0   ? QStringLiteral("edit-cut")
                      : kind == 1 ? QStringLiteral("edit-copy")
                                  : QStringLiteral("edit-paste"),
                      kind == 0   ? qvexres::Icon::kGenericCut
                      : kind == 1 ? qvexres::Icon::kGenericCopy
                                  : qvexres::Icon::kGenericPaste,
                      kind == 0   ? tr("Cu&t")
                      : kind == 1 ? tr("&Copy")
                                  : tr("&Paste"),
                      kind == 0   ? QStringLiteral("cut")
                      : kind == 1 ? QStringLiteral("copy")
                                  : QStringLiteral("paste"),
                      parent),
      kind_(kind)
{
  setShortcut(kind == 0 ? QKeySequence::Cut : kind == 1 ? QKeySequence::Copy : QKeySequence::Paste);
  VxtEditorActionSupport::setTips(this, kind == 0   ? tr("Cut currently selected object")
                                        : kind == 1 ? tr("Copy currently selected object")
                                                    : tr("Paste clipboard object"));
}

void VXTEditorClipboardAction::updateState()
{
  if (!editorShown()) {
    setEnabledState(false);
    return;
  }
  // Read afresh on each poll, since another program can change the clipboard at any time.
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  switch (VxtEditorActionSupport::pageKind()) {
  case 1:
    // Paste needs ports on the clipboard, whatever is selected; cut and copy need a selected port,
    // whatever the clipboard holds.
    setEnabledState(kind_ == 2 ? mimeDataHasPorts(data) : window()->portList()->hasSelectedPorts());
    break;
  case 2:
    // Permanent parameters do not count as a selection here: if they are all that is selected, the
    // filtered list is empty and cut and copy are disabled.
    setEnabledState(
        kind_ == 2
            ? QVEXGuiBuilderController::canPaste()
            : !VxtEditorActionSupport::nonPermanentSelection(window()->parameterController()).isEmpty());
    break;
  default:
    // pageKind() gives 0 when there is no window, and that ends here too.
    setEnabledState(false);
  }
}

void VXTEditorClipboardAction::onTriggered()
{
  // The start page can be showing when the trigger arrives, so the gate is tested again and not
  // left to the last poll.
  if (!editorShown())
    return;
  if (VxtEditorActionSupport::pageKind() == 1) {
    VxtPortMgrWidget* list = window()->portList();
    if (kind_ == 0)
      list->cutSelectedPorts();
    else if (kind_ == 1)
      list->copySelectedPorts();
    else
      list->pasteClipboardPorts();
  } else if (VxtEditorActionSupport::pageKind() == 2) {
    QVEXGuiBuilderController* c = window()->parameterController();
    if (kind_ == 0)
      c->onCutSelectedParameters();
    else if (kind_ == 1)
      c->onCopySelectedParameters();
    else
      c->onPasteParameters();
  }
  // A cut or copy changes what paste can do, and a cut or paste changes the selection or the
  // contents, so the other commands are brought up to date right away.
  window()->updateActionStates();
}
