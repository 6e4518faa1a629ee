/*
 * Claims a link when its text starts with the exchange's address and ends in "download", so
 * "download?x=1" is not claimed.
 */
#include "brelkbrowserurldelegator.h"

#include "vexuicore/services.h"

bool BrelkBrowserUrlDelegator::shouldDelegate(const QUrl& url)
{
  const QString text = url.toDisplayString();
  return text.startsWith(ui::core::getBrelkUrl()) && text.endsWith(QLatin1String("download"));
}
