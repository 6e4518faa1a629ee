/*
 * Tracks the canvas an insert command works on and runs the insertion when triggered. Signals from
 * the main window or the document view replace m_canvas and refresh the enabled state. Triggering
 * asks the subclass for an operation, gives it the insert position and executes it.
 */
#include "dovinsertnodeaction.h"

#include "dovcanvas.h"
#include "dovfileactions.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"
#include "nodeinsertoperation.h"

#include <QTimer>

DovInsertNodeAction::DovInsertNodeAction(const QIcon& icon, const QString& text, const QString& id,
                                         QObject* target, const QPointF& insertPosition, QObject* parent)
    : QVEXAbstractTriggeredAction(id, parent ? parent : target), IAddToToolBarAction(true),
      m_insertPosition(insertPosition), m_undoText(text)
{
  setIcon(icon);
  if (auto* window = qobject_cast<DovMainWindow*>(parent))
    connect(window, &DovMainWindow::superDocViewChanged, this, [this](DovSuperDocView* view) {
      m_canvas = view ? view->currentCanvas() : nullptr;
      updateState();
    });
  if (auto* view = qobject_cast<DovSuperDocView*>(target)) {
    connect(view, &DovSuperDocView::currentCanvasChanged, this, &DovInsertNodeAction::changeCanvas);
    m_canvas = view->currentCanvas();
  } else if (auto* canvas = qobject_cast<DovCanvas*>(target)) {
    m_canvas = canvas;
  }
  setText(text);
  // Virtual calls in a constructor do not reach subclass overrides, so the first updateState()
  // waits for the event loop, when the object is complete. With this as context, the call is
  // dropped if the action is deleted first.
  QTimer::singleShot(0, this, &DovInsertNodeAction::updateState);
}

DovCanvas* DovInsertNodeAction::canvas() const { return m_canvas; }

void DovInsertNodeAction::changeCanvas(DovCanvas* canvas)
{
  m_canvas = canvas;
  updateState();
}

void DovInsertNodeAction::updateState()
{
  // m_canvas is a QPointer and turns null when the canvas is destroyed, which disables the action
  // at the next update.
  dovfileactions::setEnabledIfChanged(this, m_canvas && !m_canvas->isLocked());
}

QString DovInsertNodeAction::historyText() const
{
  // "Insert &Bookmark" becomes "Insert Bookmark".
  QString text = m_undoText;
  text.remove(QLatin1Char('&'));
  return text;
}

void DovInsertNodeAction::onTriggered()
{
  // Also reached straight after construction: the canvas's lock is checked
  // here, not only through the enabled state.
  if (!m_canvas || m_canvas->isLocked())
    return;
  DovSuperDocOperation* operation = createOperation();
  if (!operation)
    return;
  // The position is read only after createOperation(), so a subclass may change m_insertPosition
  // there.
  if (auto* insert = dynamic_cast<NodeInsertOperation*>(operation))
    insert->setPosition(m_insertPosition);
  operation->execute(historyText(), false);
}
