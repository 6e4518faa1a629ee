/*
 * Holds the link style dialog and the helpers that decide which objects have a dialog and finish
 * text editing on the canvas. Both canvas functions reach the current canvas through the main
 * window and cope with its absence.
 */
#include "dovdialogeditor.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovmainwindow.h"
#include "dovobjprops.h"
#include "linksetstyleoperation.h"
#include "qvexlinkeditorview.h"

#include "dovdoc.h"
#include "dovlinks.h"

#include <QCoreApplication>

#include <QWidget>

DovDialogEditor::DovDialogEditor(QWidget* parent) : m_parent(parent) {}

DovDialogEditor::~DovDialogEditor() = default;

bool DovDialogEditor::editsObjectKind(int objectKind)
{
  return objectKind == DovObjProps::Transformer || objectKind == DovObjProps::Bookmark ||
         objectKind == DovObjProps::SubDocIONode || objectKind == DovObjProps::RecordNode ||
         objectKind == DovObjProps::Attribute;
}

bool DovDialogEditor::editLinkStyle(DovFeatLink* link)
{
  DovMainWindow* window = DovApp::mainWindow();
  DovCanvas* canvas = window ? window->currentCanvas() : nullptr;
  // The link must belong to the document on the current canvas, because the view is built on that
  // canvas.
  if (!link || !canvas || link->document() != canvas->document())
    return false;
  auto* view = new QVEXLinkEditorView(canvas, {link}, nullptr);
  QVEXLinkViewDialog dialog(view, link->helpContext(), m_parent);
  if (dialog.exec() != QDialog::Accepted)
    return false;
  // The style is read while the dialog is still in scope, after it was accepted.
  const ui::core::LinkStyle style = view->currentStyle();
  // An incomplete custom style (a colour that does not read) changes nothing.
  if (QVEXLinkEditorView::isComplete(style))
    (new LinkSetStyleOperation(link->document(), {link->id()}, style, view->selectionMode()))
        ->execute(QCoreApplication::translate("DovDialogEditor", "Change Link Style"), false);
  // True means the dialog was accepted, even if an incomplete style left the link unchanged.
  return true;
}

void DovDialogEditor::commitCanvasEdits()
{
  if (DovMainWindow* window = DovApp::mainWindow())
    if (DovCanvas* canvas = window->currentCanvas())
      canvas->commitPendingEdits();
}
