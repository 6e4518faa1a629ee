/*
 * Builds the exchange's addresses and HTML pages from the documents in the cache. One table ties
 * each item type to its query word, path segment and heading, and both directions of the address
 * conversion use it, so an address made for a type is read back as that type. Page building reads
 * the type from the address and then lists the matching documents.
 */
#include "vex/brelk_rest_api/exchangepages.h"

#include "vexuicore/services.h"

#include <QUrlQuery>

namespace vex::brelk_rest_api {

namespace {

struct PageType
{
  int type;
  const char* query;
  const char* path;
  const char* title;
};

// The query word and the path segment can differ: packages are asked for with "vex_package" but
// their items lie under "vex_packages". The row order is the order of the menu and of the start
// page.
const PageType kPageTypes[] = {
    {Cache::Templates, "templates", "templates", "Templates"},
    {Cache::Transformers, "transformers", "transformers", "Transformers"},
    {Cache::Formats, "formats", "formats", "Formats"},
    {Cache::Packages, "vex_package", "vex_packages", "Packages"},
    {Cache::WebConnections, "web_connection", "web_connections", "Web Connections"}};

// Ends in exactly one added slash when the configured address has none, so callers can append a
// path or query directly.
QString base()
{
  QString address = ui::core::getBrelkUrl();
  if (!address.endsWith(QLatin1Char('/')))
    address += QLatin1Char('/');
  return address;
}

QString escaped(const QString& text) { return text.toHtmlEscaped(); }

} // namespace

// A missing or unknown word gives -1, which the page builder treats as the start page.
int exchangePageType(const QUrl& url)
{
  const QString types = QUrlQuery(url).queryItemValue(QStringLiteral("types"));
  for (const PageType& page : kPageTypes)
    if (types == QLatin1String(page.query))
      return page.type;
  return -1;
}

QUrl exchangePageUrl(int type)
{
  for (const PageType& page : kPageTypes)
    if (page.type == type)
      return QUrl(base() + QStringLiteral("?types=") + QLatin1String(page.query));
  return QUrl(base());
}

QString exchangeItemLink(const Cache::Document& document, int type)
{
  QString link = document.downloadLink;
  // Stored links may or may not carry the suffix; removing it here lets exchangeDownloadLink()
  // append it without doubling it.
  if (link.endsWith(QLatin1String("/download")))
    link.chop(int(qstrlen("/download")));
  if (!link.isEmpty())
    return link;
  // Without a stored link the address is built from type and name: a format "My Format" gives
  // "formats/My%20Format" after the base. A slash in a name is encoded too, so the name stays one
  // path segment.
  for (const PageType& page : kPageTypes)
    if (page.type == type)
      return base() + QLatin1String(page.path) + QLatin1Char('/') +
             QString::fromLatin1(QUrl::toPercentEncoding(document.name));
  return base() + QString::fromLatin1(QUrl::toPercentEncoding(document.name));
}

QString exchangeDownloadLink(const Cache::Document& document, int type)
{
  return exchangeItemLink(document, type) + QStringLiteral("/download");
}

QString exchangePageHtml(const QUrl& url)
{
  const int type = exchangePageType(url);
  QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"><title>Brelk</title>"
                                "<style>body{font-family:sans-serif;margin:16px}"
                                "a.download{font-weight:bold}li{margin:6px 0}</style></head><body>");
  html += QStringLiteral("<h1>Brelk</h1><p>");
  QStringList menu;
  for (const PageType& page : kPageTypes)
    menu << QStringLiteral("<a href=\"%1\">%2</a>")
                .arg(escaped(exchangePageUrl(page.type).toString()), QLatin1String(page.title));
  html += menu.join(QStringLiteral(" | ")) + QStringLiteral("</p>");
  // The menu is already in place here, so it also appears on the page without an exchange.
  if (!Cache::instance_) {
    html += QStringLiteral("<p>The exchange is not available.</p></body></html>");
    return html;
  }
  for (const PageType& page : kPageTypes) {
    // For -1 nothing is skipped, and the start page shows a section for every type.
    if (type >= 0 && page.type != type)
      continue;
    const QList<Cache::Document> documents = Cache::instance_->definition(Cache::DocumentType(page.type));
    html += QStringLiteral("<h2>%1</h2><ul>").arg(QLatin1String(page.title));
    for (const Cache::Document& d : documents) {
      if (d.hidden)
        continue;
      const QString title = d.title.isEmpty() ? d.name : d.title;
      // The four texts go into a single arg() call, which substitutes them in one pass; with
      // chained calls, a "%2" inside a title would be taken for a placeholder.
      html += QStringLiteral("<li><b>%1</b> (%2) %3 <a class=\"download\" href=\"%4\">Download</a></li>")
                  .arg(escaped(title), escaped(d.name), escaped(d.markdownDescription),
                       escaped(exchangeDownloadLink(d, page.type)));
    }
    if (documents.isEmpty())
      html += QStringLiteral("<li>Nothing here yet.</li>");
    html += QStringLiteral("</ul>");
  }
  html += QStringLiteral("</body></html>");
  return html;
}

} // namespace vex::brelk_rest_api
