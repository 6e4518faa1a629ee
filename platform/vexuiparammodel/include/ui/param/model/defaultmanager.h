#pragma once
// Saved default values of parameter forms, by context and default set. The
// store is "defaults.ini" in the settings folder, opened at first use and
// shared by every manager (the static database): group "<context>/<set>",
// one key per parameter.

#include <QHash>
#include <QString>
#include <QStringList>

class QSettings;

namespace ui::param::model {

class DefaultManager
{
public:
  static const QString kVexDefaultSetId;    // "VEX_DEFAULT"
  static const QString kVexObjDefaultSetId; // "VEX_OBJ_DEFAULT"

  explicit DefaultManager(const QString& context);
  virtual ~DefaultManager() = default;

  QString context() const { return context_; }
  void setContext(const QString& context);

  // Replaces the stored values of the set in this context.
  void updateDefaultSetValues(const QString& setId, const QHash<QString, QString>& values);
  QHash<QString, QString> getDefaultSetValues(const QString& setId) const;
  // Copies every set of one context into another (replacing its sets).
  static void copyContext(const QString& from, const QString& to);
  // Copies only the listed keys of every set of one context into the same
  // sets of another; the target's other keys stay.
  static void copyContext(const QString& from, const QString& to, const QStringList& keys);
  // The set the forms start from: "VEX_DEFAULT".
  QString primaryDefaultSet() const { return kVexDefaultSetId; }
  QHash<QString, QString> getValuesForPrimaryDefaultSet() const;
  // The sets stored for this context.
  QStringList defaultSets() const;
  void removeDefaultSet(const QString& setId);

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
