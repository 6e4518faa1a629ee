#pragma once
// The exchange's templates. Both instances are null until an exchange is
// installed (platform::seams::Exchange::install).

#include "vex/brelk_rest_api/cache.h"

#include <QString>

class QVEXDovelLogger;
class QWidget;

namespace vex::brelk_rest_api {

class RemoteTemplateManager
{
public:
  static RemoteTemplateManager* instance();
  virtual ~RemoteTemplateManager() = default;

  // The document of the template that `path` names on the exchange (its
  // identifier, name, title or download link; a path ending in ".vxw" also
  // matches without that suffix); an empty document when unknown.
  Cache::Document templateDocument(const QString& path) const;

protected:
  RemoteTemplateManager() = default;
};

class RemoteTemplateFetcher : public RemoteTemplateManager
{
public:
  static RemoteTemplateFetcher* instance();

  // QVEXStoreFetcher::fetch.
  QString fetch(const Cache::Document& document, QVEXDovelLogger* logger, QWidget* parent) const;

private:
  friend class ExchangeState;
  RemoteTemplateFetcher() = default;
};

} // namespace vex::brelk_rest_api
