#pragma once
// Tab widget base: subclasses answer tab titles and hear of inserted and
// removed tabs.

#include <QTabWidget>

class QVEXTabWidget : public QTabWidget
{
  Q_OBJECT
public:
  // The flag is the tab bar's document mode.
  explicit QVEXTabWidget(bool documentMode, QWidget* parent = nullptr);

  // The title of a tab, "" to keep the text the tab was given.
  virtual QString tabTitle(int index) const;
  // Sets every tab's text (and tool tip) from tabTitle where it answers.
  void refreshTabTitles();

signals:
  void tabCountChanged(int count);

protected:
  void tabInserted(int index) override;
  void tabRemoved(int index) override;
  using QTabWidget::setTabBar;
};
