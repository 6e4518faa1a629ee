#include "ui/web/webview.h"

#include <qvexext/qvexstockactions.h>

#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMetaMethod>
#include <QPointer>
#include <QPrinter>
#include <QTextBrowser>

#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include <unistd.h>

#ifdef VEX_HAVE_WEBENGINE
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>
#include <QWebEngineView>
#endif

namespace ui::web {

bool isLocalUrl(const QUrl& url)
{
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("file") || scheme == QLatin1String("data") ||
         scheme == QLatin1String("qrc") || scheme == QLatin1String("about");
}

class WebView::Backend
{
public:
  virtual ~Backend() = default;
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

// The fallback: local HTML pages in a text browser, links checked the same way.
class WebView::TextBackend : public WebView::Backend
{
public:
  explicit TextBackend(WebView* view) : view_(view), browser_(new QTextBrowser(view))
  {
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);
    base_ = browser_->font().pointSizeF();
    QObject::connect(browser_, &QTextBrowser::anchorClicked, view, [this](const QUrl& link) {
      const QUrl target = browser_->source().resolved(link);
      if (view_->delegatesAllLinks())
        emit view_->linkClicked(target);
      else if (isLocalUrl(target))
        setUrl(target);
      else
        QVEXOpenUrl(target);
    });
  }
  QWidget* widget() override { return browser_; }
  bool engine() const override { return false; }
  QUrl url() const override { return url_; }
  void setUrl(const QUrl& url) override
  {
    if (!isLocalUrl(url)) {
      QVEXOpenUrl(url);
      finished(false);
      return;
    }
    const QUrl page = url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) {
      finished(false);
      return;
    }
    url_ = url;
    browser_->setSource(page);
    if (!url.fragment().isEmpty())
      browser_->scrollToAnchor(url.fragment());
    emit view_->urlChanged(url_);
    finished(true);
  }
  void setHtml(const QString& html, const QUrl& base) override
  {
    url_ = base;
    browser_->setHtml(html);
    finished(true);
  }
  bool canGoBack() const override { return browser_->isBackwardAvailable(); }
  bool canGoForward() const override { return browser_->isForwardAvailable(); }
  void back() override
  {
    browser_->backward();
    url_ = browser_->source();
    finished(true);
  }
  void forward() override
  {
    browser_->forward();
    url_ = browser_->source();
    finished(true);
  }
  qreal zoomFactor() const override { return zoom_; }
  void setZoomFactor(qreal factor) override
  {
    // The engine's range.
    zoom_ = qBound<qreal>(0.25, factor, 5.0);
    QFont font = browser_->font();
    font.setPointSizeF(base_ * zoom_);
    browser_->setFont(font);
  }
  void findText(const QString& text, QTextDocument::FindFlags flags,
                const std::function<void(bool)>& result) override
  {
    bool found = browser_->find(text, flags);
    if (!found) {
      browser_->moveCursor(QTextCursor::Start);
      found = browser_->find(text, flags);
    }
    if (result)
      result(found);
  }

private:
  void finished(bool ok)
  {
    QTimer::singleShot(0, view_, [view = view_, ok] {
      emit view->loadProgress(ok ? 100 : 0);
      emit view->loadFinished(ok);
    });
  }
  void print(QPrinter* printer, const std::function<void(bool)>& done) override
  {
    browser_->print(printer);
    if (done)
      done(printer->printerState() != QPrinter::Error);
  }
  WebView* view_;
  QTextBrowser* browser_;
  QUrl url_;
  qreal zoom_ = 1.0;
  qreal base_ = 10;
};

#ifdef VEX_HAVE_WEBENGINE
namespace {
class LocalOnlyPage : public QWebEnginePage
{
public:
  LocalOnlyPage(QObject* parent, WebView* view = nullptr) : QWebEnginePage(parent), view_(view) {}

protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
  {
    if (view_ && view_->delegatesAllLinks() && type == NavigationTypeLinkClicked) {
      // Reported after the request returns: the owner may load another page.
      QTimer::singleShot(0, view_, [view = QPointer<WebView>(view_), url] {
        if (view)
          emit view->linkClicked(url);
      });
      return false;
    }
    if (isLocalUrl(url))
      return true;
    // Outside addresses open in the system browser, asked for or not.
    if (isMainFrame)
      QVEXOpenUrl(url);
    return false;
  }
  QWebEnginePage* createWindow(WebWindowType) override
  {
    // Links that want a window of their own: the address goes through the
    // same check, then the helper page goes away.
    auto* helper = new LocalOnlyPage(this);
    connect(helper, &QWebEnginePage::urlChanged, helper, &QObject::deleteLater);
    return helper;
  }

private:
  WebView* view_;
};
} // namespace

class WebView::EngineBackend : public WebView::Backend
{
public:
  explicit EngineBackend(WebView* view) : view_(new QWebEngineView(view))
  {
    view_->setPage(new LocalOnlyPage(view_, view));
    QObject::connect(view_, &QWebEngineView::loadFinished, view, &WebView::loadFinished);
    QObject::connect(view_, &QWebEngineView::loadProgress, view, &WebView::loadProgress);
    // The pages shown, in order: the engine's own history leaves out
    // entries loaded without a user's click, so Back and Forward walk this
    // trail instead.
    QObject::connect(view_, &QWebEngineView::urlChanged, view, [this](const QUrl& url) {
      if (stepping_)
        stepping_ = false;
      else if (at_ < 0 || trail_.at(at_) != url) {
        trail_ = trail_.mid(0, at_ + 1);
        trail_.append(url);
        at_ = int(trail_.size()) - 1;
      }
    });
    QObject::connect(view_, &QWebEngineView::urlChanged, view, &WebView::urlChanged);
  }
  QWidget* widget() override { return view_; }
  bool engine() const override { return true; }
  QUrl url() const override { return view_->url(); }
  void setUrl(const QUrl& url) override
  {
    if (!isLocalUrl(url)) {
      QVEXOpenUrl(url);
      QTimer::singleShot(0, view_, [v = view_] { emit v->loadFinished(false); });
      return;
    }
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
    view_->setUrl(trail_.at(to));
  }

  QWebEngineView* view_;
  QList<QUrl> trail_;
  int at_ = -1;
  bool stepping_ = false;
};
#endif

WebView::WebView(QWidget* parent, const QString& name) : QWidget(parent)
{
  if (!name.isEmpty())
    setObjectName(name);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
#ifdef VEX_HAVE_WEBENGINE
  // The browser engine refuses to start as root with its sandbox on, and
  // takes the whole program down: as root the text view is used unless the
  // sandbox was switched off on purpose.
  const bool engineCanStart =
      ::geteuid() != 0 || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") ||
      qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox"));
  if (engineCanStart && qEnvironmentVariable("VEX_STANDIN_WEBVIEW") != QLatin1String("text"))
    backend_ = new EngineBackend(this);
#endif
  if (!backend_)
    backend_ = new TextBackend(this);
  layout->addWidget(backend_->widget(), 1);
  backend_->widget()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(backend_->widget(), &QWidget::customContextMenuRequested, this, &WebView::onContextMenu);
  findBar_ = new QLineEdit(this);
  findBar_->setObjectName(QStringLiteral("findBar"));
  findBar_->setPlaceholderText(tr("Find in page"));
  findBar_->setClearButtonEnabled(true);
  findBar_->hide();
  layout->addWidget(findBar_);
  connect(findBar_, &QLineEdit::returnPressed, this, [this] { findText(findBar_->text()); });
}

WebView::~WebView() { delete backend_; }

void WebView::onContextMenu(const QPoint& pos)
{
  const QPoint global = backend_->widget()->mapToGlobal(pos);
  if (isSignalConnected(QMetaMethod::fromSignal(&WebView::contextMenuRequested))) {
    emit contextMenuRequested(global);
    return;
  }
  // Without an owner's menu the text view keeps its copy menu.
  if (auto* text = qobject_cast<QTextBrowser*>(backend_->widget())) {
    QMenu* menu = text->createStandardContextMenu(pos);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(global);
  }
}

bool WebView::usesBrowserEngine() const { return backend_->engine(); }
QUrl WebView::url() const { return backend_->url(); }
void WebView::setUrl(const QUrl& url)
{
  html_.clear();
  backend_->setUrl(url);
}
void WebView::setHtml(const QString& html, const QUrl& baseUrl)
{
  html_ = html;
  backend_->setHtml(html, baseUrl);
}
bool WebView::canGoBack() const { return backend_->canGoBack(); }
bool WebView::canGoForward() const { return backend_->canGoForward(); }
void WebView::back() { backend_->back(); }
void WebView::forward() { backend_->forward(); }
qreal WebView::zoomFactor() const { return backend_->zoomFactor(); }
void WebView::setZoomFactor(qreal factor) { backend_->setZoomFactor(factor); }

void WebView::findText(const QString& text, QTextDocument::FindFlags flags,
                       const std::function<void(bool)>& result)
{
  findRequests_.append(text);
  backend_->findText(text, flags, result);
}

void WebView::showFindBar()
{
  findBar_->show();
  findBar_->setFocus();
  findBar_->selectAll();
}

void WebView::print(QPrinter* printer, const std::function<void(bool)>& done)
{
  if (printer)
    backend_->print(printer, done);
  else if (done)
    done(false);
}

} // namespace ui::web
