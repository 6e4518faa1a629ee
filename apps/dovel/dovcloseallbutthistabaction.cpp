/*
 * Walks the view's tabs once and hands those to be closed to closeTab() together with one shared
 * compound operation, which is executed after the walk.
 */
#include "dovcloseallbutthistabaction.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovmainwindow.h"
#include "dovsuperdoccompoundoperation.h"
#include "dovsuperdocview.h"

#include "dovsuperdoc.h"

DovCloseAllButThisTabAction::DovCloseAllButThisTabAction(int index, QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Close Other Tabs"), QStringLiteral("CloseTab"), parent), m_index(index)
{}

void DovCloseAllButThisTabAction::onTriggered()
{
  DovMainWindow* window = DovApp::mainWindow();
  DovSuperDocView* view = window ? window->tabWidget() : nullptr;
  if (!view)
    return;
  auto* compound = new DovSuperDocCompoundOperation(DovApp::activeDocument());
  QWidget* kept = view->widget(m_index);
  DovSuperDoc* superDoc = view->superDocument();
  // The count is read again at every step: the start page goes at once.
  for (int i = 0; i < view->count(); ++i) {
    QWidget* widget = view->widget(i);
    if (!widget || widget == kept)
      continue;
    if (auto* canvas = qobject_cast<DovCanvas*>(widget)) {
      if (superDoc && canvas->document() == superDoc->primaryDocument())
        continue;
    }
    const int before = view->count();
    view->closeTab(widget, compound);
    // A tab that left at once moves its followers down by one: when index 0 of 3 goes, the old tab
    // 1 becomes 0, so i drops to -1 and the loop's increment visits 0 again.
    if (view->count() < before)
      --i;
  }
  compound->execute(tr("Close All But Current Tab"), false);
}
