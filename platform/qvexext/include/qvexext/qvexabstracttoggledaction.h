/*
 * Gives checkable actions a shared base whose subclasses supply the reaction to a toggle and may
 * refine the state update.
 */
#pragma once
// Base of checkable actions that do their work in onToggled().

#include "qvexext/ivexupdatableaction.h"
#include "qvexext/qvexaction.h"

// QVEXAction must stay first, since moc needs the QObject base there; Q_INTERFACES lets
// qobject_cast reach IVEXUpdatableAction.
class QVEXAbstractToggledAction : public QVEXAction, public IVEXUpdatableAction
{
  Q_OBJECT
  Q_INTERFACES(IVEXUpdatableAction)
public:
  QVEXAbstractToggledAction(const QString& id, QObject* parent);
  QVEXAbstractToggledAction(const QString& text, const QString& id, QObject* parent);
  QVEXAbstractToggledAction(qvexres::Icon iconKey, const QString& text, const QString& id, QObject* parent);
  QVEXAbstractToggledAction(const QString& themeIconName, qvexres::Icon iconKey, const QString& text,
                            const QString& id, QObject* parent);

  void updateState() override;

public slots:
  virtual void onToggled(bool checked) = 0;

private:
  void connectToggle();
};
