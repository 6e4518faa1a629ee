/*
 * Builds the help viewer's window and turns requests into pages. Startup arguments, messages from
 * the local socket and the Home button all end in handleArguments, which walks a flat list of keys
 * and values and loads into the one web view. Keywords need the help engine; while that is
 * initializing, the rest of the list waits in deferredArguments_ until initializePage resumes it.
 * Signals of the view come back to update the history buttons, the address field and the
 * highlighting. Geometry, pin and zoom are restored on construction and written on close.
 */
#include "qvexhelpapp.h"

#include "vexlocalchannel.h"

#include <qvexext/purgetempfilesaction.h>
#include <qvexext/qvexapplication.h>
#include <qvexext/qvexdialog.h>
#include <qvexext/qvexhelpengine.h>
#include <qvexext/qvexlineedit.h>
#include <qvexext/qvexstockactions.h>
#include <qvexext/qvexutils.h>
#include <qvexlog/qvexlogmanager.h>
#include <qvexres/qvexresourcemanager.h>
#include <ui/web/helpbrowser.h>
#include <vexuicore/settingsmanager.h>
#include <vexuicore/text.h>

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QLocalServer>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrlQuery>

#include <memory>
#include <utility>

namespace {
// The keyword, both addresses and the HTML key take the item after them as their value;
// BRING_TO_FRONT stands alone, and NO_HOME_LOAD is only looked for in setStartupArguments.
const QString kKeyword = QStringLiteral("VEX_KEYWORD");
const QString kUrl = QStringLiteral("VEX_URL");
const QString kHomeUrl = QStringLiteral("VEX_HOMEURL");
const QString kHtml = QStringLiteral("text/html");
const QString kNoHomeLoad = QStringLiteral("NO_HOME_LOAD");
const QString kBringToFront = QStringLiteral("BRING_TO_FRONT");
const QString kHelpIndex = QStringLiteral("help_index");
const QString kGroup = QStringLiteral("Window States");
} // namespace

QVEXHelpApp::QVEXHelpApp(QWidget* parent) : QMainWindow(parent)
{
  setObjectName(QStringLiteral("QVEXHelpApp"));
  initApplicationIcon(this, QStringLiteral("vexhelp"));

  webView_ = new ui::web::HelpBrowser(this);
  toolBar_ = new QToolBar(this);
  toolBar_->setObjectName(QStringLiteral("helpToolBar"));

  backAction_ = new QAction(QVEXResourceManager::getResourceIcon(qvexres::Icon::kBack), QString(), toolBar_);
  backAction_->setToolTip(tr("Go back."));
  // There is no history before the first page; updateNavigation enables the two buttons later.
  backAction_->setEnabled(false);
  connect(backAction_, &QAction::triggered, webView_, &ui::web::HelpBrowser::back);
  forwardAction_ =
      new QAction(QVEXResourceManager::getResourceIcon(qvexres::Icon::kForward), QString(), toolBar_);
  forwardAction_->setToolTip(tr("Go forward."));
  forwardAction_->setEnabled(false);
  connect(forwardAction_, &QAction::triggered, webView_, &ui::web::HelpBrowser::forward);
  connect(webView_, &ui::web::HelpBrowser::loadFinished, this, &QVEXHelpApp::onLoadFinished);

  auto* home =
      new QAction(QVEXResourceManager::getResourceIcon(qvexres::Icon::kGenericHome), QString(), toolBar_);
  home->setToolTip(tr("Go to homepage."));
  home->setObjectName(QStringLiteral("home"));
  connect(home, &QAction::triggered, this, &QVEXHelpApp::loadHomepage);
  auto* launch = new QAction(QVEXResourceManager::getResourceIcon(qvexres::Icon::kLaunchInBrowser),
                             tr("Launch Page in Browser"), toolBar_);
  connect(launch, &QAction::triggered, this, &QVEXHelpApp::openURLInBrowser);
  pinAction_ =
      new QAction(QVEXResourceManager::getResourceIcon(qvexres::Icon::kUnpinned), QString(), toolBar_);
  pinAction_->setToolTip(tr("Pin to top"));
  pinAction_->setObjectName(QStringLiteral("pin"));
  pinAction_->setCheckable(true);
  // Connected to toggled, not triggered, so that restoring a saved pin with setChecked also runs
  // onPinToTop.
  connect(pinAction_, &QAction::toggled, this, &QVEXHelpApp::onPinToTop);
  auto* fontUp = new QAction(QVEXResourceManager::getResourceIcon(qvexres::Icon::kFontUp),
                             tr("Increase Font"), toolBar_);
  QList<QKeySequence> zoomKeys = QKeySequence::keyBindings(QKeySequence::ZoomIn);
  // Where plus is the shifted equals key, this lets the user zoom in without holding Shift.
  zoomKeys << QKeySequence(QStringLiteral("Ctrl+="));
  fontUp->setShortcuts(zoomKeys);
  connect(fontUp, &QAction::triggered, this, &QVEXHelpApp::zoomIn);
  auto* fontDown = new QAction(QVEXResourceManager::getResourceIcon(qvexres::Icon::kFontDown),
                               tr("Decrease Font"), toolBar_);
  fontDown->setShortcuts(QKeySequence::ZoomOut);
  connect(fontDown, &QAction::triggered, this, &QVEXHelpApp::zoomOut);

  addressField_ = new QVEXLineEdit(toolBar_);
  addressField_->setObjectName(QStringLiteral("address"));
  addressField_->setPlaceholderText(tr("Enter a URL"));
  connect(addressField_, &QLineEdit::returnPressed, this, &QVEXHelpApp::loadUrl);

  // A QPrinter is no QObject and gets no parent, so the destructor deletes it. The dialog and the
  // print call share this one, which is how the choices made in the dialog reach the page.
  printer_ = new QPrinter(QPrinter::ScreenResolution);
  auto* printDialog = new QPrintDialog(printer_, this);
  printDialog->setObjectName(QStringLiteral("printDialog"));
  auto* print = new QAction(tr("Print..."), toolBar_);
  print->setObjectName(QStringLiteral("print"));
  // The desktop's print key, on the page as in the menu.
  print->setShortcuts(QKeySequence::Print);
  connect(print, &QAction::triggered, this, [this, printDialog] {
    // Accepting the dialog prints the page shown.
    if (printDialog->exec() != QDialog::Accepted)
      return;
    // The outcome arrives in the callback; only a failure is shown, for five seconds.
    webView_->print(printer_, [this](bool ok) {
      if (!ok)
        statusBar()->showMessage(tr("The page could not be printed."), 5000);
    });
  });

  offlineHelpAction_ = new QAction(tr("Offline Help"), this);
  offlineHelpAction_->setCheckable(true);
  // Connected to triggered, which setChecked does not emit: showMoreToolbarActions can refresh the
  // check mark without writing the setting back.
  connect(offlineHelpAction_, &QAction::triggered, this, &QVEXHelpApp::onOfflineHelpToggled);
  setIconSize(QSize(24, 24));
  auto* find = new QAction(QVEXResourceManager::getResourceIcon(qvexres::Icon::kFind), tr("Find..."), this);
  find->setShortcuts(QKeySequence::Find);
  connect(find, &QAction::triggered, webView_, &ui::web::HelpBrowser::showFindDialog);

  moreActionsMenu_ = new QMenu(toolBar_);
  moreActionsMenu_->setObjectName(QStringLiteral("moreActions"));
  moreActionsMenu_->addAction(find);
  moreActionsMenu_->addAction(fontUp);
  moreActionsMenu_->addAction(fontDown);
  moreActionsMenu_->addSeparator();
  moreActionsMenu_->addAction(print);
  moreActionsMenu_->addAction(launch);
  moreActionsMenu_->addAction(new PurgeTempFilesAction(this));
  moreActionsMenu_->addSeparator();
  moreActionsMenu_->addAction(offlineHelpAction_);

  moreActionsAction_ =
      new QAction(QVEXResourceManager::getResourceIcon(qvexres::Icon::kClosed), QString(), toolBar_);
  moreActionsAction_->setObjectName(QStringLiteral("more"));
  connect(moreActionsAction_, &QAction::triggered, this, &QVEXHelpApp::showMoreToolbarActions);

  toolBar_->setMovable(false);
  toolBar_->addAction(backAction_);
  toolBar_->addAction(forwardAction_);
  toolBar_->addSeparator();
  toolBar_->addAction(home);
  toolBar_->addSeparator();
  toolBar_->addWidget(addressField_);
  toolBar_->addSeparator();
  toolBar_->addAction(moreActionsAction_);
  toolBar_->addAction(pinAction_);
  addToolBar(toolBar_);
  // Otherwise QMainWindow offers a menu of its own in which the tool bar can be hidden.
  setContextMenuPolicy(Qt::NoContextMenu);
  setCentralWidget(webView_);
  setWindowTitle(QGuiApplication::applicationDisplayName());

  // Actions only in a menu answer their keys while it is open; on the
  // page they answer them always.
  webView_->addAction(find);
  webView_->addAction(fontUp);
  webView_->addAction(fontDown);
  webView_->addAction(print);

  // The page's own menu: where a reader looks for Back, Forward and Print.
  pageMenu_ = new QMenu(this);
  pageMenu_->setObjectName(QStringLiteral("pageMenu"));
  // These are the same action objects as on the tool bar, so updateNavigation enables or disables
  // both places at once.
  pageMenu_->addAction(backAction_);
  pageMenu_->addAction(forwardAction_);
  pageMenu_->addSeparator();
  pageMenu_->addAction(find);
  pageMenu_->addAction(print);
  pageMenu_->addAction(launch);
  connect(webView_, &ui::web::WebView::contextMenuRequested, this,
          [this](const QPoint& globalPos) { pageMenu_->popup(globalPos); });
  // The history of the browser engine is complete only after the address
  // changed; the buttons follow it then as well as at the end of a load.
  connect(webView_, &ui::web::WebView::urlChanged, this, [this](const QUrl& url) {
    updateNavigation();
    showAddress(url);
  });

  // The request channel: only this user's processes reach it (private
  // folder, peer check), each message is bounded in size and time, and the
  // waiting never holds up the window.
  requestServer_ = new QLocalServer(this);
  // Listening begins here, but messages are delivered by the event loop, so arguments set before
  // it starts are handled ahead of any request from another process.
  vexipc::listenPrivately(requestServer_, QVEXHelpAppSocketName());
  auto* receiver = new vexipc::FramedReceiver(requestServer_, 2000, vexipc::kMaxMessageBytes, false, this);
  connect(receiver, &vexipc::FramedReceiver::messageReceived, this,
          [this](const QByteArray& body) { onMessageReceived(QString::fromUtf8(body)); });
  connect(receiver, &vexipc::FramedReceiver::receptionFailed, this, [](const QString& reason) {
    QVEXLogManager::instance()->message(
        6, QStringLiteral("QVEXHelpApp: Message reception failed. Reason: %1").arg(reason));
  });

  highlightTimer_ = new QTimer(this);
  highlightTimer_->setSingleShot(true);
  connect(highlightTimer_, &QTimer::timeout, this, &QVEXHelpApp::highlightText);

  // Must stay behind the creation of webView_ and pinAction_ and the pin's connection, as it sets
  // the zoom and may check the pin.
  restoreSettings();
}

QVEXHelpApp::~QVEXHelpApp() { delete printer_; }

// False when the socket could not be opened; the window can still be used, but no later start can
// hand it a request.
bool QVEXHelpApp::isListening() const { return requestServer_ && requestServer_->isListening(); }

void QVEXHelpApp::setStartupArguments(const QStringList& arguments)
{
  pendingArguments_ = arguments;
  // A start without arguments becomes VEX_KEYWORD, help_index and so opens the index. With
  // NO_HOME_LOAD the list stays as it is.
  if (!arguments.contains(kKeyword) && !arguments.contains(kNoHomeLoad) && !arguments.contains(kHtml))
    pendingArguments_ << kKeyword << kHelpIndex;
  handleArguments(pendingArguments_);
}

// Unknown items are passed over, and so is a key at the very end that lacks its value. For
// VEX_HOMEURL, u, VEX_KEYWORD, k, position 0 stores u, position 1 matches nothing, position 2
// looks up k and position 3 matches nothing.
void QVEXHelpApp::handleArguments(const QStringList& items)
{
  // Each position is examined as a key, the value of a key too.
  for (int i = 0; i < items.size(); ++i) {
    const QString& item = items.at(i);
    const bool hasValue = i + 1 < items.size();
    if (item == kBringToFront) {
      QVEXBringToFront(this);
    } else if (item == kUrl && hasValue) {
      const QString value = items.at(i + 1);
      // An empty address loads nothing and takes the path of a failed load, which refreshes the
      // buttons and resets the progress.
      if (value.isEmpty())
        onLoadFinished(false);
      else
        webView_->loadKeywordData(value);
    } else if (item == kKeyword && hasValue) {
      QVEXHelpEngine* engine = QVEXHelpEngine::instance();
      // An index still being built: this item and the ones after it are
      // handled once the engine is ready, in their order.
      if (engine->isInitializing()) {
        // The rest begins with the key itself, so that the resumed run finds key and value
        // together: VEX_HOMEURL, u, VEX_KEYWORD, k stops at position 2 and keeps the last two
        // items.
        deferredArguments_ = items.mid(i);
        // The connection ends after one signal; a lasting one would call initializePage again on
        // each later signal.
        connect(engine, &QVEXHelpEngine::helpInitialized, this, &QVEXHelpApp::initializePage,
                Qt::SingleShotConnection);
        // requestHandled is not emitted on this way out; the resumed run emits it, with the kept
        // items only.
        return;
      }
      const QString page = engine->keywordData(items.at(i + 1), false, true);
      // The page shown stays; the user learns why nothing else came.
      if (page.isEmpty())
        statusBar()->showMessage(tr("There is no help topic '%1'.").arg(items.at(i + 1)), 10000);
      webView_->loadKeywordData(page);
    } else if (item == kHomeUrl && hasValue) {
      // Only stored, not loaded: loadHomepage uses it from now on in place of the index.
      homeUrl_ = QUrl(items.at(i + 1), QUrl::TolerantMode);
    } else if (item == kHtml && hasValue) {
      webView_->setHtml(items.at(i + 1), QUrl());
      addressField_->clear();
    }
  }
  emit requestHandled(items);
}

void QVEXHelpApp::onMessageReceived(const QString& message)
{
  // The separator must match the one sendRequest joins with. Empty parts are kept so that values
  // stay beside their keys: "VEX_URL%%%%BRING_TO_FRONT" gives VEX_URL, an empty value and
  // BRING_TO_FRONT. Without the empty part BRING_TO_FRONT would be taken for the address.
  handleArguments(message.split(QStringLiteral("%%"), Qt::KeepEmptyParts, Qt::CaseSensitive));
  // A request handed over by another program is for the user to read now:
  // the viewer comes to the front whether or not the sender asked for it.
  QVEXBringToFront(this);
}

// The kept items are run even when the engine reports failure, so a waiting request is not
// silently dropped.
void QVEXHelpApp::initializePage(bool success)
{
  Q_UNUSED(success);
  // The member is emptied before the call, because handleArguments may store a new rest in it;
  // clearing it afterwards would lose that.
  handleArguments(std::exchange(deferredArguments_, {}));
}

// Home takes the same path as a request, so the index also waits for an engine that is still
// initializing. An unset or invalid home address falls back to the index.
void QVEXHelpApp::loadHomepage()
{
  if (homeUrl_.isValid())
    handleArguments({kUrl, homeUrl_.toString(QUrl::FullyEncoded)});
  else
    handleArguments({kKeyword, kHelpIndex});
}

void QVEXHelpApp::updateNavigation()
{
  backAction_->setEnabled(webView_->canGoBack());
  forwardAction_->setEnabled(webView_->canGoForward());
}

// Called on each address change and again after a successful load. Filling the field does not emit
// returnPressed, so it never starts a load through loadUrl.
void QVEXHelpApp::showAddress(const QUrl& url)
{
  // Every page shows where it is, so that it can be copied and found again;
  // HTML handed over without an address leaves the field empty.
  if (url.isEmpty() || url.scheme() == QLatin1String("data") || url == QUrl(QStringLiteral("about:blank")))
    addressField_->clear();
  else
    addressField_->setText(url.toString());
}

// Also called directly by handleArguments for an empty address. A failure leaves the address field
// alone and starts no highlighting.
void QVEXHelpApp::onLoadFinished(bool success)
{
  updateNavigation();
  if (!success) {
    // The signal is emitted on the view's behalf, so that whatever follows the progress goes back
    // to zero.
    emit webView_->loadProgress(0);
    return;
  }
  const QUrl url = webView_->url();
  QVEXLogManager::instance()->message(4, QStringLiteral("QVEXHelpApp: showing %1").arg(url.toString()));
  showAddress(url);
  // One highlighting per page: a page that follows within the delay
  // replaces the one before it.
  highlightTimer_->start(400);
}

// The address is read when the timer fires, so it is that of the page shown then. With
// Highlight=road%20map the value is "road map", and the words road and map are searched for one
// after the other; a page without this query item is left as it is.
void QVEXHelpApp::highlightText()
{
  const QString value = QUrlQuery(webView_->url()).queryItemValue(QStringLiteral("Highlight"));
  if (value.isEmpty())
    return;
  const QStringList words = ui::core::stringToList(value, QStringLiteral(" "), true, true, false, false);
  for (const QString& word : words)
    webView_->findText(word, {}, {});
}

// fromUserInput completes what was typed, such as a host name without a scheme. The working
// directory is empty, so a relative path is not looked up as a file.
void QVEXHelpApp::loadUrl()
{
  // Outside addresses go to the system browser; the view loads local ones.
  webView_->setUrl(QUrl::fromUserInput(addressField_->text(), QString(), QUrl::UserInputResolutionOptions()));
}

void QVEXHelpApp::openURLInBrowser() { QVEXOpenUrl(webView_->url()); }

void QVEXHelpApp::showMoreToolbarActions()
{
  // Read afresh at each opening, so the check mark shows the current setting even if it was
  // changed elsewhere.
  offlineHelpAction_->setChecked(QVEXUseOfflineHelp());
  moreActionsMenu_->popup(QCursor::pos());
}

void QVEXHelpApp::onOfflineHelpToggled(bool checked) { QVEXSetUseOfflineHelp(checked); }

// Changing the flags of a window hides it in Qt, so its visibility is noted first and a visible
// window is shown again. One that is still hidden, as when restoreSettings checks the pin during
// construction, stays hidden until its creator shows it.
void QVEXHelpApp::onPinToTop(bool checked)
{
  const bool visible = isVisible();
  if (checked) {
    pinAction_->setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kPinned));
    pinAction_->setToolTip(tr("Click to unpin window"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  } else {
    pinAction_->setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kUnpinned));
    pinAction_->setToolTip(tr("Pin window to top."));
    setWindowFlags(windowFlags() & ~Qt::WindowStaysOnTopHint);
  }
  if (visible) {
    show();
    QVEXBringToFront(this);
  }
}

void QVEXHelpApp::zoomIn() { webView_->setZoomFactor(webView_->zoomFactor() + 0.2); }

// The factor must stay above zero: from 0.5 the next step is 0.3 and is set, while from 0.1 it
// would be negative and the zoom stays.
void QVEXHelpApp::zoomOut()
{
  const qreal next = webView_->zoomFactor() - 0.2;
  if (next > 0)
    webView_->setZoomFactor(next);
}

// At most 800 by 800, and less where the allowed dialog size is smaller: a maximum of 1280 by 720
// gives 800 by 720.
QSize QVEXHelpApp::sizeHint() const
{
  const QSize max = QVEXDialog::maximumVexDialogSize(QPoint(0, 0), false);
  return QSize(qMin(max.width(), 800), qMin(max.height(), 800));
}

void QVEXHelpApp::restoreSettings()
{
  // The caller owns the settings object, so it is held in a unique_ptr and released on return.
  std::unique_ptr<QSettings> settings(ui::core::SettingsManager::instance()->getDovelSettings(nullptr));
  settings->beginGroup(kGroup);
  const QByteArray geometry = settings->value(QStringLiteral("Help Window Position")).toByteArray();
  // Without a saved position the window keeps its default geometry; the zoom likewise falls back
  // to 1.0.
  if (!geometry.isEmpty())
    restoreGeometry(geometry);
  webView_->setZoomFactor(settings->value(QStringLiteral("Help Zoom Factor"), 1.0).toFloat());
  // Checking the action runs onPinToTop, which sets icon, tooltip and window flag. Unpinned is the
  // state the constructor leaves, so it needs no call.
  if (settings->value(QStringLiteral("HelpPin"), false).toBool())
    pinAction_->setChecked(true);
  settings->endGroup();
}

// Group and key names must match those in restoreSettings, or the values are not found at the next
// start. They are taken before the base class handles the event, while the window still has its
// geometry.
void QVEXHelpApp::closeEvent(QCloseEvent* event)
{
  std::unique_ptr<QSettings> settings(ui::core::SettingsManager::instance()->getDovelSettings(nullptr));
  settings->beginGroup(kGroup);
  settings->setValue(QStringLiteral("Help Window Position"), saveGeometry());
  if (pinAction_)
    settings->setValue(QStringLiteral("HelpPin"), pinAction_->isChecked());
  settings->setValue(QStringLiteral("Help Zoom Factor"), webView_->zoomFactor());
  settings->endGroup();
  QMainWindow::closeEvent(event);
}
