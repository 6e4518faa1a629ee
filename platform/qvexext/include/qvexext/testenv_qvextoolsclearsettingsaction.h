#pragma once
// Test environments: Tools > Clear Settings... removes every user setting
// after a confirmation, so that a test starts from the built-in defaults.
// Listeners of the settings manager hear of every removed key.

#include "qvexext/qvexabstracttriggeredaction.h"

class TESTENV_QVEXToolsClearSettingsAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit TESTENV_QVEXToolsClearSettingsAction(QObject* parent);

  // Removes the settings without asking; the keys that were removed.
  static QStringList clearSettings();

public slots:
  void onTriggered() override;
};
