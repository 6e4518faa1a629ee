#pragma once
// The exchange's packages. Both instances are null until an exchange is
// installed (platform::seams::Exchange::install).

#include "vex/brelk_rest_api/cache.h"

#include <QString>
#include <QStringList>

class QVEXDovelLogger;
class QWidget;

namespace vex::brelk_rest_api {

class RemotePackageManager
{
public:
  static RemotePackageManager* instance();
  virtual ~RemotePackageManager() = default;

  // True when the exchange knows package `name` in `version` ("" or "-1":
  // the newest); then fills `document` (name and package name = the
  // package, package version = its version, kind 0).
  bool package(const QString& name, const QString& version, Cache::Document& document) const;
  // Versions the exchange offers, oldest first.
  QStringList versions(const QString& name) const;
  // The newest offered version, "" when the exchange has none.
  QString newestVersion(const QString& name) const;

protected:
  RemotePackageManager() = default;
};

class RemotePackageFetcher : public RemotePackageManager
{
public:
  static RemotePackageFetcher* instance();

  // QVEXStoreFetcher::fetch.
  QString fetch(const Cache::Document& document, QVEXDovelLogger* logger, QWidget* parent) const;

private:
  friend class ExchangeState;
  RemotePackageFetcher() = default;
};

} // namespace vex::brelk_rest_api
