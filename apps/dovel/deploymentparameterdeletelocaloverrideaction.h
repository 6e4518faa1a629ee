#pragma once
// "Delete Local Value": gives a deployment parameter back the server's
// value, one undo step. Built by the navigator for a deployment parameter
// whose value differs from the server's.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovDoc;

class DeploymentParameterDeleteLocalOverrideAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  DeploymentParameterDeleteLocalOverrideAction(DovDoc* document, const QString& parameterName,
                                               QObject* parent);

  // Whether a deployment parameter's value differs from the server's.
  static bool hasLocalValue(DovDoc* document, const QString& parameterName);
  // The server's value of the parameter; none when it is gone.
  static std::optional<QString> serverValue(DovDoc* document, const QString& parameterName);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  DovDoc* m_document;
  QString m_parameterName;
};
