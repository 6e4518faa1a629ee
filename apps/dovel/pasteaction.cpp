#include "pasteaction.h"

#include "clipboardtransfer.h"
#include "dovcanvas.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>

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
  if (!mouse.isNull())
    return QPointF(mouse.x(), -mouse.y());
  return canvas->viewportCenterInDocument();
}

void PasteAction::onTriggered()
{
  // A locked canvas never takes a paste, whatever path asks.
  DovCanvas* canvas = this->canvas();
  if (!canvas || !canvas->document() || canvas->isLocked())
    return;
  pasteObjectsFromClipboard(canvas->document(), pastePosition());
}
