#include "pasteaction.h"

#include "clipboardtransfer.h"
#include "dovcanvas.h"
#include "dovgraphicsview.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QKeySequence>
#include <QPointer>

namespace {

// The last paste placed under the mouse: on which canvas, where the mouse
// stood in its viewport, and the document point that gave.
struct MousePaste
{
  QPointer<DovCanvas> canvas;
  QPoint viewportPoint;
  QPointF documentPoint;
};

MousePaste& lastMousePaste()
{
  static MousePaste last;
  return last;
}

} // namespace

PasteAction::PasteAction(QObject* context, QPointF position, QObject* owner)
    : DovCanvasBoundAction(QStringLiteral("edit-paste"), qvexres::Icon::kGenericPaste, tr("&Paste"),
                           QStringLiteral("EditPaste"), {}, owner ? owner : context),
      m_position(position)
{
  if (!bindTo(context, Follow::Canvas))
    return;
  setShortcuts(QKeySequence::keyBindings(QKeySequence::Paste));
  setShortcutContext(Qt::WidgetWithChildrenShortcut);
  setToolTip(tr("Paste (%0)")
                 .replace(QStringLiteral("%0"),
                          QKeySequence(QKeySequence::Paste).toString(QKeySequence::PortableText)));
  setStatusTip(tr("Paste the contents of the Clipboard"));
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard && !clipboard->mimeData(QClipboard::Clipboard)) {
    setVisible(false);
    m_hiddenForEmptyClipboard = true;
  }
  if (clipboard)
    connect(clipboard, &QClipboard::dataChanged, this, &PasteAction::updateState);
  updateState();
}

void PasteAction::updateState()
{
  // Hidden only while the clipboard had nothing at all: once it holds data
  // the action shows again, else the canvas's Ctrl+V would stay dead.
  if (m_hiddenForEmptyClipboard && QGuiApplication::clipboard() &&
      QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard)) {
    m_hiddenForEmptyClipboard = false;
    setVisible(true);
  }
  const bool enable = clipboardHasPasteableContent() && canvas() && !canvas()->isLocked();
  if (enable != isEnabled())
    setEnabled(enable);
}

QPointF PasteAction::pastePosition() const
{
  if (!m_position.isNull())
    return m_position;
  DovCanvas* canvas = this->canvas();
  if (!canvas)
    return QPointF();
  const QPointF mouse = canvas->cursorScenePos();
  if (mouse.isNull())
    return canvas->viewportCenterInDocument();
  // A paste shows its objects and may scroll the view; pasting again with
  // the mouse where it was asks for the same point, so that each repeat is
  // shifted from the last instead of landing on a new point.
  const QPoint viewportPoint = canvas->view()->viewport()->mapFromGlobal(QCursor::pos());
  MousePaste& last = lastMousePaste();
  if (last.canvas == canvas && last.viewportPoint == viewportPoint)
    return last.documentPoint;
  last = MousePaste{canvas, viewportPoint, QPointF(mouse.x(), -mouse.y())};
  return last.documentPoint;
}

void PasteAction::onTriggered()
{
  // A locked canvas never takes a paste, whatever path asks.
  DovCanvas* canvas = this->canvas();
  if (!canvas || !canvas->document() || canvas->isLocked())
    return;
  pasteObjectsFromClipboard(canvas->document(), pastePosition());
}
