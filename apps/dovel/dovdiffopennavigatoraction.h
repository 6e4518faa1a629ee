#pragma once
// "Open Navigators" on the canvas tool bar: shows or hides the navigators
// of both compared workspaces together.

#include "qvexext/qvexabstracttoggledaction.h"

#include <QPointer>

class QWidget;

class DovDiffOpenNavigatorAction : public QVEXAbstractToggledAction
{
  Q_OBJECT
public:
  explicit DovDiffOpenNavigatorAction(QObject* parent);
  // Either may come later (the navigators are made once their trees are
  // built): each takes the action's state as it comes.
  void setNavigators(QWidget* left, QWidget* right);

public slots:
  void updateState() override {}
  void onToggled(bool checked) override;

private:
  QPointer<QWidget> m_left;
  QPointer<QWidget> m_right;
};
