#include "ui/web/webview.h"

#include "ui/web/webpage.h"

#include <qvexext/qvexstockactions.h>
#include <seams/folders.h>
#include <vexuicore/safetextdocument.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QLibrary>
#include <QLineEdit>
#include <QMenu>
#include <QMetaMethod>
#include <QPrinter>
#include <QTextBrowser>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <csignal>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ui::web {

namespace {

// The engine plugin, loaded by the first view that may use it; null when it
// is not there or does not load (the text view is used then).
bool& engineLoaded()
{
  static bool loaded = false;
  return loaded;
}

EngineBackendFactory engineFactory()
{
  static bool tried = false;
  static EngineBackendFactory factory = nullptr;
  if (tried)
    return factory;
  tried = true;
  QStringList folders;
  // The install folder's plugins first, then where the build put it.
  folders << platform::seams::Folders::installFolder() + QStringLiteral("plugins");
#ifdef VEX_WEBENGINE_PLUGIN_DIR
  folders << QStringLiteral(VEX_WEBENGINE_PLUGIN_DIR);
#endif
  for (const QString& folder : std::as_const(folders)) {
    QLibrary library(QDir(folder).filePath(QStringLiteral("qvexwebengine")));
    if (!library.load())
      continue;
    factory = reinterpret_cast<EngineBackendFactory>(library.resolve(kEngineBackendFactory));
    if (factory)
      break;
    library.unload();
  }
  engineLoaded() = factory != nullptr;
  return factory;
}

// The fields of /proc/<pid>/stat that tell a process tree: its parent and
// its start time (a reused pid has another); false when it is gone.
bool readProcessStat(pid_t pid, pid_t* parent, QByteArray* startTime, char* state)
{
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly))
    return false;
  const QByteArray line = stat.read(4096);
  // The name in parentheses may hold spaces: the fields follow the last one.
  const int close = line.lastIndexOf(')');
  if (close < 0)
    return false;
  const QList<QByteArray> fields = line.mid(close + 2).split(' ');
  if (fields.size() < 20 || fields.at(0).isEmpty())
    return false;
  *state = fields.at(0).at(0);
  *parent = pid_t(fields.at(1).toLongLong());
  *startTime = fields.at(19);
  return true;
}

struct HelperProcess
{
  pid_t pid = 0;
  pid_t parent = 0;
  QByteArray startTime;
};

// Every process below the given ones, parents before their children.
QList<HelperProcess> descendantsOf(const QList<pid_t>& roots)
{
  QHash<pid_t, QList<HelperProcess>> children;
  const QStringList names = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& name : names) {
    bool ok = false;
    const pid_t pid = pid_t(name.toLongLong(&ok));
    pid_t parent = 0;
    QByteArray startTime;
    char state = 0;
    if (ok && readProcessStat(pid, &parent, &startTime, &state))
      children[parent].append({pid, parent, startTime});
  }
  QList<HelperProcess> found;
  QList<pid_t> parents = roots;
  while (!parents.isEmpty())
    for (const HelperProcess& child : children.value(parents.takeFirst())) {
      found.append(child);
      parents.append(child.pid);
    }
  return found;
}

// There still, running or ended but not yet collected.
bool stillPresent(const HelperProcess& process)
{
  pid_t parent = 0;
  QByteArray startTime;
  char state = 0;
  return readProcessStat(process.pid, &parent, &startTime, &state) && startTime == process.startTime;
}

bool stillRunning(const HelperProcess& process)
{
  pid_t parent = 0;
  QByteArray startTime;
  char state = 0;
  return readProcessStat(process.pid, &parent, &startTime, &state) && startTime == process.startTime &&
         state != 'Z' && state != 'X';
}

bool isEngineHelper(pid_t pid)
{
  const QFileInfo program(QStringLiteral("/proc/%1/exe").arg(pid));
  return QFileInfo(program.symLinkTarget()).fileName() == QLatin1String("QtWebEngineProcess");
}

} // namespace

// What the backends report reaches the view's signals.
class WebView::Host : public WebViewHost
{
public:
  explicit Host(WebView* view) : view_(view) {}
  void reportLoadFinished(bool success) override { emit view_->loadFinished(success); }
  void reportLoadProgress(int progress) override { emit view_->loadProgress(progress); }
  void reportUrlChanged(const QUrl& url) override { emit view_->urlChanged(url); }
  void reportLinkClicked(const QUrl& url) override
  {
    emit view_->linkClicked(url);
    emit view_->page()->linkClicked(url);
  }
  bool delegatesAllLinks() const override { return view_->delegatesAllLinks(); }
  void openOutside(const QUrl& url) override { QVEXOpenUrl(url); }

private:
  WebView* view_;
};

// The text browser of the fallback. A page's pictures and style sheets come
// from its own folder, regular files only (never a device or a pipe); nothing
// else a page names is read.
class PageBrowser : public QTextBrowser
{
public:
  using QTextBrowser::QTextBrowser;

protected:
  QVariant loadResource(int type, const QUrl& name) override
  {
    if (type == QTextDocument::HtmlResource)
      return QTextBrowser::loadResource(type, name);
    const QUrl address = source().resolved(name);
    if (address.isLocalFile() && source().isLocalFile()) {
      const QFileInfo file(address.toLocalFile());
      const QString folder = QFileInfo(source().toLocalFile()).canonicalPath();
      constexpr qint64 kLargest = 32 * 1024 * 1024;
      if (file.isFile() && !folder.isEmpty() && file.size() <= kLargest &&
          file.canonicalFilePath().startsWith(folder + QLatin1Char('/'))) {
        QFile in(file.canonicalFilePath());
        if (in.open(QIODevice::ReadOnly)) {
          if (type == QTextDocument::StyleSheetResource)
            return in.readAll();
          const QImage image = QImage::fromData(in.readAll());
          if (!image.isNull())
            return image;
        }
      }
    }
    return ui::core::SafeTextDocument::answer(address);
  }
};

// The fallback: local HTML pages in a text browser, links checked the same way.
class WebView::TextBackend : public WebViewBackend
{
public:
  explicit TextBackend(WebView* view) : view_(view), browser_(new PageBrowser(view))
  {
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);
    base_ = browser_->font().pointSizeF();
    QObject::connect(browser_, &QTextBrowser::anchorClicked, view, [this](const QUrl& link) {
      const QUrl target = browser_->source().resolved(link);
      if (view_->delegatesAllLinks() || view_->page()->delegates(target)) {
        emit view_->linkClicked(target);
        emit view_->page()->linkClicked(target);
      } else if (isLocalUrl(target))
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
  PageBrowser* browser_;
  QUrl url_;
  qreal zoom_ = 1.0;
  qreal base_ = 10;
};

WebView::WebView(QWidget* parent, const QString& name) : QWidget(parent)
{
  if (!name.isEmpty())
    setObjectName(name);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  host_ = new Host(this);
  // The browser engine refuses to start as root with its sandbox on, and
  // takes the whole program down: as root the text view is used unless the
  // sandbox was switched off on purpose.
  // Loaded on demand, the engine also needs the contexts shared from the
  // start (setGlobalQtApplicationAttributes), which it sets itself only
  // when linked; without, it fails on its first page.
  const bool engineCanStart =
      (::geteuid() != 0 || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") ||
       qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox"))) &&
      QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts);
  if (engineCanStart && qEnvironmentVariable("VEX_STANDIN_WEBVIEW") != QLatin1String("text"))
    if (const EngineBackendFactory factory = engineFactory())
      backend_ = factory(this, host_);
  if (!backend_)
    backend_ = new TextBackend(this);
  layout->addWidget(backend_->widget(), 1);
  page_ = new WebPage(this);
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

WebView::~WebView()
{
  delete backend_;
  delete host_;
}

void WebView::endEngineHelpers(int boundMs)
{
  if (!engineLoaded() || QCoreApplication::instance())
    return;
  const pid_t self = ::getpid();
  QList<pid_t> helpers;
  for (const HelperProcess& child : descendantsOf({self}))
    if (child.parent == self && isEngineHelper(child.pid))
      helpers.append(child.pid);
  if (helpers.isEmpty())
    return;
  // A helper's own children (the renderers, the sandboxed helpers) whose
  // parent goes first come to this process to be collected, not to the
  // system's first process.
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  QList<HelperProcess> all = descendantsOf(helpers);
  for (const pid_t helper : std::as_const(helpers)) {
    pid_t parent = 0;
    QByteArray startTime;
    char state = 0;
    if (readProcessStat(helper, &parent, &startTime, &state))
      all.prepend({helper, parent, startTime});
  }
  // Children before their parents.
  for (auto it = all.crbegin(); it != all.crend(); ++it)
    if (stillRunning(*it))
      ::kill(it->pid, SIGTERM);
  QElapsedTimer clock;
  clock.start();
  bool killed = false;
  while (!all.isEmpty()) {
    for (auto it = all.begin(); it != all.end();) {
      // Not a child (yet): its parent collects it, or it comes here.
      ::waitpid(it->pid, nullptr, WNOHANG);
      it = stillPresent(*it) ? it + 1 : all.erase(it);
    }
    if (all.isEmpty())
      break;
    if (clock.elapsed() >= boundMs) {
      if (killed)
        break;
      // Past the bound a helper that did not end is stopped outright and
      // given a moment more to be collected.
      for (const HelperProcess& process : std::as_const(all))
        if (stillRunning(process))
          ::kill(process.pid, SIGKILL);
      killed = true;
      boundMs += 200;
    }
    QThread::msleep(2);
  }
  ::prctl(PR_SET_CHILD_SUBREAPER, 0);
}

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
QUrl WebView::url() const { return madeIndex_ >= 0 ? made_.at(madeIndex_) : backend_->url(); }

bool WebView::showMade(const QUrl& url)
{
  const QString made = pageSource_ ? pageSource_(url) : QString();
  if (made.isEmpty())
    return false;
  html_ = made;
  backend_->setHtml(made, QUrl());
  emit urlChanged(url);
  emit loadFinished(true);
  return true;
}

void WebView::setUrl(const QUrl& url)
{
  if (showMade(url)) {
    // A new page drops the pages one had gone back from.
    made_ = made_.mid(0, madeIndex_ + 1);
    if (made_.isEmpty() || made_.last() != url)
      made_.append(url);
    madeIndex_ = int(made_.size()) - 1;
    page_->updateActions();
    return;
  }
  // An outside address goes to the system browser: the page stays.
  if (!isLocalUrl(url)) {
    backend_->setUrl(url);
    return;
  }
  html_.clear();
  madeIndex_ = -1;
  made_.clear();
  backend_->setUrl(url);
  page_->updateActions();
}
void WebView::setHtml(const QString& html, const QUrl& baseUrl)
{
  html_ = html;
  madeIndex_ = -1;
  made_.clear();
  backend_->setHtml(html, baseUrl);
  page_->updateActions();
}
bool WebView::canGoBack() const { return madeIndex_ >= 0 ? madeIndex_ > 0 : backend_->canGoBack(); }
bool WebView::canGoForward() const
{
  return madeIndex_ >= 0 ? madeIndex_ + 1 < made_.size() : backend_->canGoForward();
}
void WebView::back()
{
  if (madeIndex_ < 0)
    backend_->back();
  else if (madeIndex_ > 0 && showMade(made_.at(madeIndex_ - 1)))
    --madeIndex_;
  page_->updateActions();
}
void WebView::forward()
{
  if (madeIndex_ < 0)
    backend_->forward();
  else if (madeIndex_ + 1 < made_.size() && showMade(made_.at(madeIndex_ + 1)))
    ++madeIndex_;
  page_->updateActions();
}
QUrl WebView::previousUrl() const { return madeIndex_ > 0 ? made_.at(madeIndex_ - 1) : QUrl(); }
void WebView::clearPreviousUrl()
{
  if (madeIndex_ <= 0)
    return;
  made_.removeAt(madeIndex_ - 1);
  --madeIndex_;
  page_->updateActions();
}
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
