#pragma once
// The exchange's transformers. Both instances are null until an exchange is
// installed (platform::seams::Exchange::install).

#include "vex/brelk_rest_api/cache.h"

#include <QList>
#include <QString>
#include <QStringList>

class QVEXDovelLogger;
class QWidget;

namespace vex::brelk_rest_api {

class RemoteTransformerManager
{
public:
  static RemoteTransformerManager* instance();
  virtual ~RemoteTransformerManager() = default;

  // True when the exchange knows `name` in `version` (kNewestVersion or 0:
  // the newest); then fills `document`.
  bool transformer(const QString& name, int version, Cache::Document& document) const;
  // Every category, sorted.
  QStringList tags() const;
  // Names of the transformers of one category, sorted.
  QStringList transformers(const QString& tag) const;
  QList<Cache::Document> catalogue() const;

protected:
  RemoteTransformerManager() = default;
};

class RemoteTransformerFetcher : public RemoteTransformerManager
{
public:
  static RemoteTransformerFetcher* instance();

  // QVEXStoreFetcher::fetch.
  QString fetch(const Cache::Document& document, QVEXDovelLogger* logger, QWidget* parent) const;

private:
  friend class ExchangeState;
  RemoteTransformerFetcher() = default;
};

} // namespace vex::brelk_rest_api
