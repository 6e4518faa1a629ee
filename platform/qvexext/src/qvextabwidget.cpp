/*
 * Tab widget whose subclass can supply titles through tabTitle(). An empty title leaves the tab's
 * text and tool tip alone; titles are applied on insertion and again by refreshTabTitles().
 * Insertions and removals emit tabCountChanged with the new count.
 */
#include "qvexext/qvextabwidget.h"

#include <QTabBar>

QVEXTabWidget::QVEXTabWidget(bool documentMode, QWidget* parent) : QTabWidget(parent)
{
  setDocumentMode(documentMode);
}

QString QVEXTabWidget::tabTitle(int index) const
{
  Q_UNUSED(index);
  return {};
}

void QVEXTabWidget::refreshTabTitles()
{
  for (int i = 0; i < count(); ++i) {
    const QString title = tabTitle(i);
    if (title.isEmpty())
      continue;
    setTabText(i, title);
    setTabToolTip(i, title);
  }
}

void QVEXTabWidget::tabInserted(int index)
{
  QTabWidget::tabInserted(index);
  const QString title = tabTitle(index);
  if (!title.isEmpty()) {
    setTabText(index, title);
    setTabToolTip(index, title);
  }
  emit tabCountChanged(count());
}

void QVEXTabWidget::tabRemoved(int index)
{
  QTabWidget::tabRemoved(index);
  emit tabCountChanged(count());
}
