/*
 * Filters links before they reach the desktop: open passes the URL through openable and either
 * launches the cleaned result or reports the original one.
 */
#include "dovdescriptionlink.h"

#include "dovapp.h"
#include "dovmainwindow.h"

#include "qvexext/qvexstockactions.h"
#include "vexuicore/services.h"

#include <QCoreApplication>
#include <QStatusBar>

namespace dovdescriptionlink {

QUrl openable(const QUrl& url)
{
  const QUrl cleaned = ui::core::cleanUpUrl(url);
  const QString scheme = cleaned.scheme().toLower();
  // The host test also refuses a web scheme with nothing behind it; a mailto or file link fails on
  // its scheme.
  if (!cleaned.isValid() || cleaned.host().isEmpty() ||
      (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
    return {};
  return cleaned;
}

QString refusalText(const QUrl& url)
{
  // The link is shown as the author wrote it, cut to one short line.
  QString shown = url.toDisplayString();
  // A text of 150 characters becomes 117 plus three dots, exactly the limit of 120.
  if (shown.size() > 120)
    shown = shown.left(117) + QStringLiteral("...");
  return QCoreApplication::translate("DovDescriptionLink",
                                     "The link \"%1\" was not opened: only web pages (http or https) open "
                                     "from a description.")
      .arg(shown);
}

bool open(const QUrl& url)
{
  const QUrl target = openable(url);
  if (target.isEmpty()) {
    // Without a main window the refusal is silent; otherwise the message stays for 10 seconds.
    if (DovMainWindow* window = DovApp::mainWindow())
      window->statusBar()->showMessage(refusalText(url), 10000);
    return false;
  }
  QVEXOpenUrl(target);
  return true;
}

} // namespace dovdescriptionlink
