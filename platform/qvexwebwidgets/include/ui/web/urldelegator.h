#pragma once
// Decides which clicked links a web page hands to its owner instead of
// loading them. Implemented by the programs (the exchange browser's
// download links).

#include <QObject>
#include <QUrl>

namespace ui::web {

class UrlDelegator : public QObject
{
  Q_OBJECT
public:
  using QObject::QObject;
  virtual bool shouldDelegate(const QUrl& url) = 0;
};

} // namespace ui::web
