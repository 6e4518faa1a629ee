// The browser-engine backend of ui::web::WebView, built as a plugin of its
// own so that only a program that shows a web page loads the engine (and
// the libraries it brings) when its first view is made.
#include "ui/web/webviewbackend.h"

#include <QPointer>
#include <QPrinter>
#include <QTimer>

#include <QWebEngineFindTextResult>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>
#include <utility>

namespace {

using ui::web::isLocalUrl;
using ui::web::WebViewHost;

class LocalOnlyPage : public QWebEnginePage
{
public:
  LocalOnlyPage(QObject* parent, WebViewHost* host, QObject* guard = nullptr)
      : QWebEnginePage(parent), host_(host), guard_(guard)
  {}

protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
  {
    if (guard_ && host_->delegatesAllLinks() && type == NavigationTypeLinkClicked) {
      // Reported after the request returns: the owner may load another page.
      QTimer::singleShot(0, guard_, [host = host_, guard = QPointer<QObject>(guard_), url] {
        if (guard)
          host->reportLinkClicked(url);
      });
      return false;
    }
    if (isLocalUrl(url))
      return true;
    // Outside addresses open in the system browser, asked for or not.
    if (isMainFrame)
      host_->openOutside(url);
    return false;
  }
  QWebEnginePage* createWindow(WebWindowType) override
  {
    // Links that want a window of their own: the address goes through the
    // same check, then the helper page goes away.
    auto* helper = new LocalOnlyPage(this, host_);
    connect(helper, &QWebEnginePage::urlChanged, helper, &QObject::deleteLater);
    return helper;
  }

private:
  WebViewHost* host_;
  // The view's widget: link reports stop with it.
  QObject* guard_;
};

class EngineBackend : public ui::web::WebViewBackend
{
public:
  EngineBackend(QWidget* parent, WebViewHost* host) : host_(host), view_(new QWebEngineView(parent))
  {
    view_->setPage(new LocalOnlyPage(view_, host, view_));
    QObject::connect(view_, &QWebEngineView::loadFinished, view_, [this, host](bool ok) {
      if (asked_.isValid() && samePage(view_->url(), asked_))
        asked_ = QUrl();
      host->reportLoadFinished(ok);
    });
    QObject::connect(view_, &QWebEngineView::loadProgress, view_,
                     [host](int progress) { host->reportLoadProgress(progress); });
    // The pages shown, in order: the engine's own history leaves out
    // entries loaded without a user's click, so Back and Forward walk this
    // trail instead. While a page asked for loads, the engine may show for
    // a moment the address of a load it gave up: only the page asked for
    // counts until its load ends.
    QObject::connect(view_, &QWebEngineView::urlChanged, view_, [this](const QUrl& url) {
      if (asked_.isValid()) {
        if (!samePage(url, asked_))
          return;
        if (std::exchange(stepping_, false))
          return;
      }
      if (at_ < 0 || trail_.at(at_) != url) {
        trail_ = trail_.mid(0, at_ + 1);
        trail_.append(url);
        at_ = int(trail_.size()) - 1;
      }
    });
    QObject::connect(view_, &QWebEngineView::urlChanged, view_,
                     [host](const QUrl& url) { host->reportUrlChanged(url); });
  }
  QWidget* widget() override { return view_; }
  bool engine() const override { return true; }
  QUrl url() const override { return view_->url(); }
  void setUrl(const QUrl& url) override
  {
    if (!isLocalUrl(url)) {
      host_->openOutside(url);
      QTimer::singleShot(0, view_, [v = view_] { emit v->loadFinished(false); });
      return;
    }
    asked_ = url;
    stepping_ = false;
    view_->setUrl(url);
  }
  void setHtml(const QString& html, const QUrl& base) override { view_->setHtml(html, base); }
  bool canGoBack() const override { return at_ > 0; }
  bool canGoForward() const override { return at_ >= 0 && at_ + 1 < trail_.size(); }
  void back() override { step(-1); }
  void forward() override { step(1); }
  qreal zoomFactor() const override { return view_->zoomFactor(); }
  void setZoomFactor(qreal factor) override { view_->setZoomFactor(factor); }
  void findText(const QString& text, QTextDocument::FindFlags flags,
                const std::function<void(bool)>& result) override
  {
    QWebEnginePage::FindFlags f;
    if (flags & QTextDocument::FindBackward)
      f |= QWebEnginePage::FindBackward;
    if (flags & QTextDocument::FindCaseSensitively)
      f |= QWebEnginePage::FindCaseSensitively;
    view_->findText(text, f, [result](const QWebEngineFindTextResult& r) {
      if (result)
        result(r.numberOfMatches() > 0);
    });
  }
  void print(QPrinter* printer, const std::function<void(bool)>& done) override
  {
    // The engine prints on its own time; the answer comes with the signal.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(view_, &QWebEngineView::printFinished, view_, [connection, done](bool ok) {
      QObject::disconnect(*connection);
      if (done)
        done(ok);
    });
    view_->print(printer);
  }

private:
  void step(int by)
  {
    const int to = at_ + by;
    if (to < 0 || to >= trail_.size())
      return;
    at_ = to;
    stepping_ = true;
    asked_ = trail_.at(to);
    view_->setUrl(asked_);
  }

  static bool samePage(const QUrl& a, const QUrl& b)
  {
    return a.adjusted(QUrl::RemoveFragment).toString(QUrl::FullyEncoded) ==
           b.adjusted(QUrl::RemoveFragment).toString(QUrl::FullyEncoded);
  }

  WebViewHost* host_;
  QWebEngineView* view_;
  QList<QUrl> trail_;
  int at_ = -1;
  bool stepping_ = false;
  QUrl asked_; // the page asked for, until its load ends
};

} // namespace

extern "C" Q_DECL_EXPORT ui::web::WebViewBackend* vexCreateEngineBackend(QWidget* parent,
                                                                         ui::web::WebViewHost* host)
{
  return new EngineBackend(parent, host);
}
