#pragma once
// The installed packages: one "package.json" per package in
// <user resource folder>/packages/<name>/ (never null).

#include "vexpackage/packageinfo.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QVEXPackageManager : public QObject
{
  Q_OBJECT
public:
  // Resource kinds of packageName.
  enum PackageResource
  {
    TransformerResource = 0,
    FormatResource = 1
  };

  static QVEXPackageManager* instance();

  // True when `name` is installed in `version` ("" or "-1": any version).
  bool packageExists(const QString& name, const QString& version) const;
  // The version this program knows: the installed one, else the newest the
  // exchange offers, else "".
  QString currentVersion(const QString& name) const;
  // The installed version, else "".
  QString packageVersion(const QString& name) const;
  // The installed version, "" when not installed.
  QString installedVersion(const QString& name) const;
  // True when installed and the exchange offers a newer version.
  bool updateAvailable(const QString& name) const;
  // The installed package that provides the transformer (or format) named
  // `itemName`, "" when none.
  QString packageName(const QString& itemName, int resourceKind = TransformerResource) const;
  bool isPackageTransformer(const QString& itemName) const;
  // The package's help text (its "help" file), "" when none.
  QString markDownHelpText(const QString& name, int resourceKind = 0, const QString& itemName = {}) const;
  // The help address the exchange gives for the package, "" when none.
  QString remoteHelpUrl(const QString& name, const QString& itemName = {}) const;

  QStringList installedPackages() const;
  QList<vex::internal::_v0::pkg::PackageInfo> installedPackageInfos() const;
  // The recorded description of an installed package (empty when none).
  QJsonObject packageDescription(const QString& name) const;
  // The folder of an installed package's record; empty for a name that
  // cannot be one folder name below the packages folder.
  static QString packageFolder(const QString& name);

  // Re-reads the installed packages.
  void reload();

private:
  QVEXPackageManager();
  void ensureLoaded() const;

  mutable bool loaded_ = false;
  mutable QHash<QString, QJsonObject> packages_;
};
