#pragma once
// A dockable panel. "Closed" is the user's choice (toggleView, the close
// button, a perspective), unlike visibility, which also follows the window.

#include "ads/DockWidgetTab.h"
#include "ads/docking.h"

#include <QDockWidget>
#include <QPointer>

class QAction;

namespace ads {

class CDockManager;

class CDockWidget : public QDockWidget
{
  Q_OBJECT
public:
  enum eInsertMode
  {
    AutoScrollArea,
    ForceScrollArea,
    ForceNoScrollArea
  };
  enum eMinimumSizeHintMode
  {
    MinimumSizeHintFromDockWidget,
    MinimumSizeHintFromContent
  };

  explicit CDockWidget(const QString& title, QWidget* parent = nullptr);
  ~CDockWidget() override;

  // Puts the widget into the panel, inside a scroll area for ForceScrollArea.
  void setWidget(QWidget* widget, eInsertMode insertMode = AutoScrollArea);
  QWidget* widget() const;

  // Opens or closes the panel; emits viewToggled when that changes.
  void toggleView(bool open = true);
  bool isClosed() const;
  void closeDockWidget();

  // The checkable action that opens and closes the panel (replaceable).
  QAction* toggleViewAction() const;
  void setToggleViewAction(QAction* action);

  void setMinimumSizeHintMode(eMinimumSizeHintMode mode);

  // Tabs: a panel sharing its area with others is current when its tab is.
  bool isCurrentTab() const;
  void setAsCurrentTab();
  void raise();

  CDockWidgetTab* tabWidget() const;
  CDockManager* dockManager() const;
  bool isFloating() const;

signals:
  void viewToggled(bool open);
  void closeRequested();
  void closed();

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  friend class CDockManager;
  void setDockManager(CDockManager* manager);
  void syncClosedState();
  void applyClosed(bool closed);

  QPointer<QAction> toggleAction_;
  CDockWidgetTab* tab_ = nullptr;
  CDockManager* manager_ = nullptr;
  bool closed_ = true;
};

} // namespace ads
