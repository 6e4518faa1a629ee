#pragma once
// Downloads exchange items. Nothing leaves the machine: a fetch copies the
// item's payload from the installed exchange fixture into a fresh download
// folder under the temporary folder. Every fetch is counted
// (platform::seams::Exchange::fetchCount). A fetch fails ("" is answered)
// while no exchange is installed, for an item the index does not know or
// marks "fail", or while the failure switch "exchange.fetch" is on.

#include "vex/brelk_rest_api/cache.h"
#include "vex/brelk_rest_api/templateinfo.h"

#include <QString>

class QVEXDovelLogger;
class QWidget;

class QVEXStoreFetcher
{
public:
  // The local path of the copy: the file itself, or for a transformer that
  // belongs to a package the download folder that holds it (so that it can
  // be loaded as a folder of definitions). "" on failure.
  static QString fetch(const vex::brelk_rest_api::Cache::Document& document, QVEXDovelLogger* logger,
                       QWidget* parent);
  // The same for a link of the exchange browser: the item whose download
  // link is `link` (else whose name is `name`, else whose path is the
  // record's path).
  static QString download(int type, const QString& name, const QString& title, const QString& link,
                          const QString& version, const QString& identifier,
                          const vex::brelk_rest_api::TemplateInfo& record, QVEXDovelLogger* logger,
                          QWidget* parent);
  // Asks before a component from the exchange is installed (scripted kind
  // "installwarning"; answer true/false). True to go on.
  static bool showComponentInstallWarning(const vex::brelk_rest_api::Cache::Document& document, int kind,
                                          QWidget* parent);
};

// The name some callers use.
using QBrelkFetcher = QVEXStoreFetcher;

namespace vex::brelk_rest_api {
using QVEXStoreFetcher = ::QVEXStoreFetcher;
using QBrelkFetcher = ::QVEXStoreFetcher;
} // namespace vex::brelk_rest_api
