#pragma once
// A command of the design window: built once with the window as parent,
// polled for its enabled state, acting through VxtEditorWindow::instance().

#include "qvexext/qvexabstracttoggledaction.h"

class QDockWidget;

class VxtEditorViewDockWidgetAction : public QVEXAbstractToggledAction
{
public:
  VxtEditorViewDockWidgetAction(QDockWidget* dock, QObject* parent);
  void updateState() override;
  void onToggled(bool checked) override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QDockWidget* dock_;
};
