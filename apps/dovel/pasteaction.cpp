#include "pasteaction.h"

#include "clipboardtransfer.h"
#include "dovcanvas.h"
#include "dovmainwindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>

PasteAction::PasteAction(QObject* context, QPointF position, QObject* owner)
    : QVEXAbstractTriggeredAction(QStringLiteral("edit-paste"), qvexres::Icon::kGenericPaste, tr("&Paste"),
                                  QStringLiteral("EditPaste"), owner ? owner : context),
      IAddToToolBarAction(true), m_position(position)
{
  if (auto* canvas = qobject_cast<DovCanvas*>(context)) {
    m_canvas = canvas;
  } else if (auto* window = qobject_cast<DovMainWindow*>(context)) {
    connect(window, &DovMainWindow::currentCanvasChanged, this, &PasteAction::changeCanvas);
  } else {
    setVisible(false);
    return;
  }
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

void PasteAction::changeCanvas(DovCanvas* canvas)
{
  m_canvas = canvas;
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
  const bool enable = clipboardHasPasteableContent() && m_canvas && !m_canvas->isLocked();
  if (enable != isEnabled())
    setEnabled(enable);
}

QPointF PasteAction::pastePosition() const
{
  if (!m_position.isNull())
    return m_position;
  if (!m_canvas)
    return QPointF();
  const QPointF mouse = m_canvas->cursorScenePos();
  if (!mouse.isNull())
    return QPointF(mouse.x(), -mouse.y());
  return m_canvas->viewportCenterInDocument();
}

void PasteAction::onTriggered()
{
  // A locked canvas never takes a paste, whatever path asks.
  if (!m_canvas || !m_canvas->document() || m_canvas->isLocked())
    return;
  pasteObjectsFromClipboard(m_canvas->document(), pastePosition());
}
