#pragma once
// The online exchange's pages, as the exchange serves them: one listing page
// per item type (or the start page), each item with its download link. The
// pages are made from the installed exchange's index; nothing is fetched.

#include "vex/brelk_rest_api/cache.h"

#include <QString>
#include <QUrl>

namespace vex::brelk_rest_api {

// The item type a page address asks for ("?types=..."): the numbering of
// Cache::DocumentType, -1 for the start page.
int exchangePageType(const QUrl& url);
// The address of the page of an item type (-1 or any other value: the start page).
QUrl exchangePageUrl(int type);
// The HTML of the page at that address; every name and text of the index
// is escaped. A note when no exchange is installed.
QString exchangePageHtml(const QUrl& url);
// The item's link on the exchange (its download link without "/download").
QString exchangeItemLink(const Cache::Document& document, int type);
// What the item's download button points at: its link and "/download".
QString exchangeDownloadLink(const Cache::Document& document, int type);

} // namespace vex::brelk_rest_api
