#pragma once
// "Delete All Local Values": gives the named deployment parameters back the
// server's values in one undo step (none when all of them are gone). Built
// by the navigator for the "Deployment Parameters" group.

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QStringList>

class DovDoc;

class DeploymentParameterDeleteAllLocalOverridesAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  DeploymentParameterDeleteAllLocalOverridesAction(DovDoc* document, const QStringList& parameterNames,
                                                   QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  DovDoc* m_document;
  QStringList m_parameterNames;
};
