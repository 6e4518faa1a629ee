#pragma once
// "Edit User Parameter Default Values...": every user parameter of a
// document in one form, filled with its current value; what the user
// changed is written back as one undo step. Built by the navigator for the
// "User Parameters" group and for a user parameter item (which the form
// then focuses).

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QHash>

class GlobalParameterMgr;

class EditGlobalParametersAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  EditGlobalParametersAction(GlobalParameterMgr* parameters, const QString& parameterName, QObject* parent);

  // Writes the changed values (name -> value as the form gave them) over the
  // recorded old ones; false when nothing changed.
  bool apply(const QHash<QString, QString>& oldValues, const QHash<QString, QString>& formValues) const;

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  GlobalParameterMgr* m_parameters;
  QString m_parameterName;
};
