#pragma once
// The main window's tool-bar manager: knows the arrangement of a new user
// and restores the saved one, taking over an arrangement saved by older
// versions once.

#include "qvexext/qvextoolbarmanager.h"

class DovMainWindow;

class DovToolBarManager : public QVEXToolBarManager
{
  Q_OBJECT
public:
  static const QString kSettingsKey;      // "Toolbar2023Plus"
  static const QString kOlderSettingsKey; // "Toolbar2016Plus"

  explicit DovToolBarManager(DovMainWindow* window);

  QStringList defaultToolBarLayout() const override;
  // The saved arrangement, else the older one (saved again under the new
  // key), else the default; true when a saved arrangement was applied.
  bool restore();
  void save();
};
