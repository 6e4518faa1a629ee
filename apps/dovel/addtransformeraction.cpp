/*
 * Acts on whatever view the main window has at the moment. updateState and onTriggered both fetch
 * it through currentView, so the action stores no view or canvas that could go stale.
 */
#include "addtransformeraction.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"

namespace {
DovSuperDocView* currentView()
{
  // The application instance is tested before the main window is asked for.
  DovMainWindow* window = DovApp::instance() ? DovApp::mainWindow() : nullptr;
  return window ? window->tabWidget() : nullptr;
}
} // namespace

AddTransformerAction::AddTransformerAction(QObject* parent)
    : QVEXAbstractTriggeredAction(qvexres::Icon::kTransformer, tr("Add &Transformer..."),
                                  QStringLiteral("TransformersAddTransformer"), parent),
      IAddToToolBarAction(true)
{
  setShortcut(QKeySequence(tr("/")));
  setIconText(tr("Transformer"));
}

AddTransformerAction::~AddTransformerAction() = default;

void AddTransformerAction::updateState()
{
  // The start page is no locked canvas.
  DovSuperDocView* view = currentView();
  // No view counts as not locked, so the action is then enabled, and a trigger without a canvas
  // does nothing.
  const bool enabled = !(view && view->isCurrentCanvasLocked());
  if (enabled != isEnabled())
    setEnabled(enabled);
}

void AddTransformerAction::onTriggered()
{
  DovSuperDocView* view = currentView();
  if (DovCanvas* canvas = view ? view->currentCanvas() : nullptr)
    canvas->openQuickAdd(true);
}
