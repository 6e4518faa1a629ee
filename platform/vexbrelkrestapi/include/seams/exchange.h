#pragma once
// Test seam of the online exchange. Until an exchange is installed the
// client is unavailable: Cache::instance_ and the remote package,
// transformer and template managers are null. resetAll() uninstalls it; a
// process reinstalls it from VEX_STANDIN_EXCHANGE (a folder, or "1" for the
// fixture root's "exchange") at first use and after every reset.

#include <QString>
#include <QStringList>

namespace platform::seams {

class Exchange
{
public:
  // Installs the exchange of `folder` (holding "index.json"); "" means the
  // fixture root's "exchange". False when the index cannot be read.
  static bool install(const QString& folder = {});
  static void uninstall();
  static bool isInstalled();
  static QString folder();

  // Calls of QVEXStoreFetcher::fetch/download (successful or not).
  static int fetchCount();
  static void resetFetchCount();
  // Local paths returned by successful fetches, in order.
  static QStringList fetchedPaths();
};

} // namespace platform::seams
