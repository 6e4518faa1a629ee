#pragma once
// Saved default values of parameter forms, by context and default set. The
// store is "defaults.ini" in the settings folder, opened at first use and
// shared by every manager (the static database).

#include <QString>

class QSettings;

namespace ui::param::model {

class DefaultManager {
public:
  static const QString kVexDefaultSetId;    // "VEX_DEFAULT"
  static const QString kVexObjDefaultSetId; // "VEX_OBJ_DEFAULT"

  explicit DefaultManager(const QString& context);

  QString context() const { return context_; }
  void setContext(const QString& context);

  // Writes pending changes of the shared store to disk and closes it; the
  // next use opens it again. Recorded ("vexuiparammodel",
  // "DefaultManager::closeStaticDatabase").
  static void closeStaticDatabase();
  // Seam: whether the shared store is open.
  static bool isStaticDatabaseOpen();

protected:
  // The shared store, opened on demand.
  static QSettings& staticDatabase();

private:
  QString context_;
};

} // namespace ui::param::model
