#pragma once
// Base of actions that do their work in onTriggered().

#include "qvexext/ivexupdatableaction.h"
#include "qvexext/qvexaction.h"

class QWidget;

class QVEXAbstractTriggeredAction : public QVEXAction, public IVEXUpdatableAction
{
  Q_OBJECT
  Q_INTERFACES(IVEXUpdatableAction)
public:
  QVEXAbstractTriggeredAction(const QString& id, QObject* parent);
  QVEXAbstractTriggeredAction(const QString& text, const QString& id, QObject* parent);
  QVEXAbstractTriggeredAction(qvexres::Icon iconKey, const QString& text, const QString& id, QObject* parent);
  QVEXAbstractTriggeredAction(const QString& themeIconName, qvexres::Icon iconKey, const QString& text,
                              const QString& id, QObject* parent);

  // The nearest widget among the action's parents (null when none).
  QWidget* ownerWidget() const;
  void updateState() override;

public slots:
  virtual void onTriggered() = 0;

private:
  void connectTrigger();
};
