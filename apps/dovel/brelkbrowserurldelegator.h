#pragma once
// The exchange browser's choice of links it handles itself: the exchange's
// download links, which install an item instead of opening a page.

#include "ui/web/urldelegator.h"

class BrelkBrowserUrlDelegator : public ui::web::UrlDelegator
{
  Q_OBJECT
public:
  using ui::web::UrlDelegator::UrlDelegator;
  // An address of the exchange that ends with "download".
  bool shouldDelegate(const QUrl& url) override;
};
