// The main window's bookmark entries: View > Expand All and Collapse All,
// and the tool bar's bookmark navigator that Space and Ctrl+Space step.

#include "dovmainwindow.h"

#include "dovviewbookmarknavigatoraction.h"
#include "dovviewexpandcollapseallaction.h"
#include "qvexbookmarknavigator.h"

#include <QMenu>

void DovMainWindow::createExpandCollapseMenus(QMenu* menu)
{
  QMenu* expand = menu->addMenu(tr("&Expand All"));
  expand->setObjectName(QStringLiteral("ExpandAllMenu"));
  QMenu* collapse = menu->addMenu(tr("&Collapse All"));
  collapse->setObjectName(QStringLiteral("CollapseAllMenu"));
  for (int kind : {1, 125}) {
    expand->addAction(new DovViewExpandCollapseAllAction(kind, true, this));
    collapse->addAction(new DovViewExpandCollapseAllAction(kind, false, this));
  }
  // Enabled for the current canvas when the menus open.
  for (QMenu* sub : {expand, collapse})
    connect(sub, &QMenu::aboutToShow, sub, [sub] {
      for (QAction* action : sub->actions())
        if (auto* updatable = qobject_cast<DovViewExpandCollapseAllAction*>(action))
          updatable->updateState();
    });
}

QVEXBookmarkNavigator* DovMainWindow::bookmarkNavigator() const
{
  return findChild<QVEXBookmarkNavigator*>();
}
