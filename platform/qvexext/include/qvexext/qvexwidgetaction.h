#pragma once
// Base of actions that place a widget in tool bars and menus.

#include "qvexext/ivexupdatableaction.h"

#include <QWidgetAction>

class QVEXWidgetAction : public QWidgetAction, public IVEXUpdatableAction
{
  Q_OBJECT
  Q_INTERFACES(IVEXUpdatableAction)
public:
  explicit QVEXWidgetAction(QObject* parent);
  QVEXWidgetAction(const QString& id, QObject* parent);

  void updateState() override {}
  virtual void refreshIcon() {}

protected:
  QWidget* createWidget(QWidget* parent) override;
  void deleteWidget(QWidget* widget) override;
};
