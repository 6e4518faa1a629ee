#pragma once
// Test environments' Tools > Dump Workspace In JSON: writes the open
// workspace as JSON into a new, uniquely named file of a folder asked for
// once per action.

#include "qvexext/qvexabstracttriggeredaction.h"

class TESTENV_DovToolsDumpWorkspaceInJsonAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit TESTENV_DovToolsDumpWorkspaceInJsonAction(QObject* parent);

  // The chosen folder, ending with "/"; empty until a choice is accepted.
  QString dumpDirectory() const { return m_dumpDirectory; }

public slots:
  void onTriggered() override;

private:
  QString m_dumpDirectory;
};
