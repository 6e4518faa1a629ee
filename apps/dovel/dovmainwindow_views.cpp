// The document view the main window follows: the main view's, or the
// comparison's while compare mode is active. Its canvas changes become the
// window's own, and the operation stack of its super document drives the
// frame title and the document panels.

#include "dovmainwindow.h"

#include "dovcanvas.h"
#include "dovhistoryview.h"
#include "dovsuperdocview.h"

#include "dovoperation.h"
#include "dovoperationmodel.h"
#include "dovplatform.h"

#include <QPersistentModelIndex>
#include <QTimer>

void DovMainWindow::setCurrentSuperDocView(DovSuperDocView* view)
{
  if (m_currentView) {
    if (m_currentView == view)
      return;
    disconnect(m_currentView, &DovSuperDocView::currentCanvasChanged, this,
               &DovMainWindow::currentCanvasChanged);
    disconnect(m_currentView, &DovSuperDocView::activeDeploymentParametersChanged, this,
               &DovMainWindow::refreshDocumentPanels);
  } else if (!view) {
    return;
  }
  if (!view) {
    m_currentView.clear();
    emit superDocViewChanged(nullptr);
    return;
  }
  m_currentView = view;
  connect(view, &DovSuperDocView::currentCanvasChanged, this, &DovMainWindow::currentCanvasChanged);
  // The navigator refreshes on deployment parameter changes once it exists;
  // until then the document panels do.
  connect(view, &DovSuperDocView::activeDeploymentParametersChanged, this,
          &DovMainWindow::refreshDocumentPanels);
  emit superDocViewChanged(view);
  emit currentCanvasChanged(view->currentCanvas());
}

DovSuperDocView* DovMainWindow::currentSuperDocView() const { return m_currentView; }

DovSuperDocOperationStack* DovMainWindow::followedOperationStack() const
{
  return static_cast<DovSuperDocOperationStack*>(m_followedStack.data());
}

void DovMainWindow::connectOperationStack(DovSuperDocOperationStack* stack, bool connectIt)
{
  if (!stack)
    return;
  if (connectIt) {
    connect(stack, &DovSuperDocOperationStack::currentItemChanged, this, &DovMainWindow::updateFrameTitle,
            Qt::UniqueConnection);
    connect(stack, &DovSuperDocOperationStack::currentItemChanged, this,
            &DovMainWindow::refreshDocumentPanels, Qt::UniqueConnection);
  } else {
    disconnect(stack, &DovSuperDocOperationStack::currentItemChanged, this, &DovMainWindow::updateFrameTitle);
    disconnect(stack, &DovSuperDocOperationStack::currentItemChanged, this,
               &DovMainWindow::refreshDocumentPanels);
  }
}

void DovMainWindow::handOverHistory(DovSuperDocView* view)
{
  if (!view)
    return;
  // The history view arrives with the operation history; the window keeps
  // the stack it follows so only one stack drives the title and panels.
  if (DovSuperDocOperationStack* previous = followedOperationStack()) {
    connectOperationStack(previous, false);
    disconnect(previous->model(), &DovSuperDocOperationModel::itemAdded, this,
               &DovMainWindow::generateScreenshot);
  }
  DovSuperDoc* superDoc = view->superDocument();
  DovSuperDocOperationStack* stack = superDoc ? superDoc->operationStack : nullptr;
  m_followedStack = stack;
  connectOperationStack(stack, true);
  if (stack)
    connect(stack->model(), &DovSuperDocOperationModel::itemAdded, this, &DovMainWindow::generateScreenshot,
            Qt::UniqueConnection);
  if (m_historyView)
    m_historyView->setOperationStack(stack);
}

void DovMainWindow::generateScreenshot(const QModelIndex& index)
{
  // The entry's changes reach the canvas with the change notifier's next
  // batch, a zero timer started before this one: the picture is taken after
  // it, so it shows the state the entry leads to. The entry may be gone by
  // then (history cleared, document closed).
  // (A zero single shot would be a posted call, delivered before timers.)
  auto* timer = new QTimer(this);
  timer->setSingleShot(true);
  timer->setInterval(0);
  connect(timer, &QTimer::timeout, timer, &QObject::deleteLater);
  connect(timer, &QTimer::timeout, this, [this, entry = QPersistentModelIndex(index)] {
    DovSuperDocOperationStack* stack = followedOperationStack();
    DovSuperDocView* view = currentSuperDocView();
    if (!stack || !view || !entry.isValid() || entry.model() != stack->model())
      return;
    if (auto* item = dynamic_cast<DovSuperDocOperationScreenshotItem*>(stack->model()->getItem(entry))) {
      view->generateScreenshot(item);
      if (m_historyView)
        m_historyView->refreshScreenshot();
    }
  });
  timer->start();
}
