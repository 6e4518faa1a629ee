#pragma once
// The options page of the family's shared folders: where the shared
// resources (transformers, formats, templates a team keeps together) live.

#include "qvexext/qvexoptionspage.h"

class QLineEdit;

class DovSettingsPaths : public QVEXOptionsPage
{
  Q_OBJECT
public:
  explicit DovSettingsPaths(QWidget* parent = nullptr);

  // Writes the typed folder; an empty field clears the setting.
  void apply() override;

private:
  QLineEdit* sharedResources_ = nullptr;
};
