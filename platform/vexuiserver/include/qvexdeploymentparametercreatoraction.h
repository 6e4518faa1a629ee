#pragma once
// "Create Deployment Parameter...": defines a new deployment parameter on the
// connected server. Built for a parameter of the workspace, it offers to make
// the deployment parameter from it: once the server has the new parameter the
// action asks for the workspace's uses of the old one to be replaced
// (`parameterReplaceRequest`), which the workspace does in its own undoable
// step. A new parameter that replaces nothing is announced instead
// (`parameterCreated`), for the workspace to take in. The server's own list
// is not undone with the workspace.

#include <QAction>
#include <QPointer>
#include <QString>

class QVEXServerManager;

class QVEXDeploymentParameterCreatorAction : public QAction
{
  Q_OBJECT
public:
  QVEXDeploymentParameterCreatorAction(QVEXServerManager* manager, const QString& parameter, QObject* parent);
  QVEXDeploymentParameterCreatorAction(QVEXServerManager* manager, QObject* parent);

  // Whether the workspace uses the parameter (the replacement is then asked
  // for; an unused parameter has nothing to replace).
  void setReferenced(bool referenced) { m_referenced = referenced; }
  bool isReferenced() const { return m_referenced; }
  QString parameter() const { return m_parameter; }

signals:
  void parameterReplaceRequest(const QString& newName);
  // The server has a new deployment parameter and no replacement takes it
  // into the workspace.
  void parameterCreated(const QString& name);

private:
  void create();

  QPointer<QVEXServerManager> m_manager;
  QString m_parameter;
  bool m_referenced = false;
};
