#pragma once
// Opens the workspace file in the user's text editor (a detached process).

#include "qvexext/qvexabstracttriggeredaction.h"

class OpenWorkspaceInTextEditorAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  OpenWorkspaceInTextEditorAction(const QString& workspacePath, QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  QString m_path;
};
