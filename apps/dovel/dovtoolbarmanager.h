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

  explicit DovToolBarManager(QObject* parent);

  QStringList defaultToolBarLayout() const override;
  // Applies the saved arrangement, else the older one (upgraded and saved
  // under the current key), else the default. Nothing else writes the
  // arrangement but the user's own change (storeUserLayout).
  void restoreToolBarLayout();
  // The arrangement an older version saved, brought up to this one: the
  // deployment command joins the server commands, and the commands that
  // have left the tool bar are dropped. A layout that already knows the
  // deployment command was saved by a version that had it, and is kept.
  static QStringList upgradedOlderLayout(const QStringList& layout);
  // The user arranged the tool bar: it is shown and kept for the next
  // start. An arrangement equal to the one shown writes nothing.
  void storeUserLayout(const QStringList& layout);
};
