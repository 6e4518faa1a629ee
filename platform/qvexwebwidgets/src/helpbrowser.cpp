/*
 * Turns help text into an address for setUrl, or into a failed load.
 */
#include "ui/web/helpbrowser.h"

#include <qvexext/qvexhelpengine.h>

#include <QTimer>

namespace ui::web {

HelpBrowser::HelpBrowser(QWidget* parent) : WebView(parent, QStringLiteral("helpBrowser")) {}

void HelpBrowser::loadKeywordData(const QString& data)
{
  const QUrl url(data, QUrl::StrictMode);
  // A one-letter scheme, as in "c:/x", is taken as a keyword.
  if (url.isValid() && url.scheme().size() > 1) {
    setUrl(url);
    return;
  }
  const QString page = QVEXHelpEngine::instance()->keywordData(data, false, true);
  if (!page.isEmpty()) {
    setUrl(QUrl(page));
    return;
  }
  // Queued, so the signals arrive only after this call has returned.
  QTimer::singleShot(0, this, [this] {
    emit loadProgress(0);
    emit loadFinished(false);
  });
}

} // namespace ui::web
