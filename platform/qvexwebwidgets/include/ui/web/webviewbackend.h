#pragma once
// What draws a web view's page: the text browser inside the library, or the
// browser engine, which lives in a plugin of its own (qvexwebengine) that
// the first view to show a page loads. A program that shows no web page
// never loads the engine and its libraries.

#include <QTextDocument>
#include <QUrl>

#include <functional>

class QPrinter;
class QWidget;

namespace ui::web {

// The view a backend works for: what it reports and asks.
class WebViewHost
{
public:
  virtual ~WebViewHost() = default;
  virtual void reportLoadFinished(bool success) = 0;
  virtual void reportLoadProgress(int progress) = 0;
  virtual void reportUrlChanged(const QUrl& url) = 0;
  virtual void reportLinkClicked(const QUrl& url) = 0;
  virtual bool delegatesAllLinks() const = 0;
  // An address the view does not load itself: the system browser's.
  virtual void openOutside(const QUrl& url) = 0;
};

class WebViewBackend
{
public:
  virtual ~WebViewBackend() = default;
  virtual QWidget* widget() = 0;
  virtual bool engine() const = 0;
  virtual QUrl url() const = 0;
  virtual void setUrl(const QUrl& url) = 0;
  virtual void setHtml(const QString& html, const QUrl& base) = 0;
  virtual bool canGoBack() const = 0;
  virtual bool canGoForward() const = 0;
  virtual void back() = 0;
  virtual void forward() = 0;
  virtual qreal zoomFactor() const = 0;
  virtual void setZoomFactor(qreal factor) = 0;
  virtual void findText(const QString& text, QTextDocument::FindFlags flags,
                        const std::function<void(bool)>& result) = 0;
  virtual void print(QPrinter* printer, const std::function<void(bool)>& done) = 0;
};

// True for the addresses a view loads itself.
inline bool isLocalUrl(const QUrl& url)
{
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("file") || scheme == QLatin1String("data") ||
         scheme == QLatin1String("qrc") || scheme == QLatin1String("about");
}

// The function the engine plugin exports, by this name.
using EngineBackendFactory = WebViewBackend* (*)(QWidget* parent, WebViewHost* host);
inline constexpr const char* kEngineBackendFactory = "vexCreateEngineBackend";

} // namespace ui::web
