#pragma once
// A web view that loads only local pages ("file:", "data:", "qrc:") and
// hands every other address to the system browser (QVEXOpenUrl), never
// showing an outside page inside the program.

#include "ui/web/webviewbackend.h"

#include <QPoint>
#include <QStringList>
#include <QTextDocument>
#include <QUrl>
#include <QWidget>

#include <functional>

class QLineEdit;

class QPrinter;

namespace ui::web {

class WebPage;

class WebView : public QWidget
{
  Q_OBJECT
public:
  explicit WebView(QWidget* parent, const QString& name = {});
  ~WebView() override;

  // Whether the view runs on the browser engine (else the text fallback).
  bool usesBrowserEngine() const;

  QUrl url() const;
  // An address the page source makes is shown from it and kept in the
  // view's own history; any other goes to the page as before.
  void setUrl(const QUrl& url);
  void openUrl(const QUrl& url) { setUrl(url); }
  void setHtml(const QString& html, const QUrl& baseUrl = {});
  // The HTML last handed to setHtml (empty once a page was loaded by address).
  QString html() const { return html_; }
  bool canGoBack() const;
  bool canGoForward() const;
  // Pages the owner makes (an exchange's listing pages): the HTML for an
  // address, empty for an address it does not make.
  void setPageSource(const std::function<QString(const QUrl&)>& source) { pageSource_ = source; }
  // The address shown before the current one in the view's own history
  // (invalid when there is none), and its removal from that history.
  QUrl previousUrl() const;
  void clearPreviousUrl();
  WebPage* page() const { return page_; }
  qreal zoomFactor() const;
  void setZoomFactor(qreal factor);
  void findText(const QString& text, QTextDocument::FindFlags flags = {},
                const std::function<void(bool)>& result = {});
  // Prints the page shown; `done` hears whether it was printed (the browser
  // engine answers later, the text view at once).
  void print(QPrinter* printer, const std::function<void(bool)>& done = {});
  // Ends the browser engine's helper processes this program started and
  // collects them, at most boundMs long. They end on their own only once
  // the program has, and are left then to the system to collect. Called
  // after the application object has gone (the engine shuts down with it);
  // does nothing while it exists or when no view loaded the engine.
  static void endEngineHelpers(int boundMs = 3000);
  // Test seam: the texts findText was asked for, in order.
  QStringList findRequests() const { return findRequests_; }

public slots:
  void back();
  void forward();
  void showFindBar();

  // With delegation on, a clicked link is not followed: linkClicked
  // reports it and the owner decides (local and outside addresses alike).
  void setDelegateAllLinks(bool delegate) { delegateLinks_ = delegate; }
  bool delegatesAllLinks() const { return delegateLinks_; }

signals:
  void linkClicked(const QUrl& url);
  void loadFinished(bool success);
  void loadProgress(int progress);
  void urlChanged(const QUrl& url);
  // A context menu asked for on the page, at that screen position; the
  // owner that listens shows its own menu.
  void contextMenuRequested(const QPoint& globalPos);

private:
  void onContextMenu(const QPoint& pos);
  // Shows the page source's page for the address; false when it makes none.
  bool showMade(const QUrl& url);

  class TextBackend;
  class Host;
  Host* host_ = nullptr;
  WebViewBackend* backend_ = nullptr;
  QLineEdit* findBar_ = nullptr;
  QString html_;
  QStringList findRequests_;
  bool delegateLinks_ = false;
  WebPage* page_ = nullptr;
  std::function<QString(const QUrl&)> pageSource_;
  QList<QUrl> made_;   // the view's own history of made pages
  int madeIndex_ = -1; // the current entry of made_, -1 when another page shows
};

} // namespace ui::web
