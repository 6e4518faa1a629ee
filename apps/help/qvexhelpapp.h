#pragma once
// The help viewer's window: a web view of the help pages with navigation,
// an address field, pinning and zoom, and the interpreter of requests. A
// request is a list of items ("VEX_KEYWORD" key, "VEX_URL" address,
// "VEX_HOMEURL" address, "text/html" page, "BRING_TO_FRONT", "NO_HOME_LOAD");
// it comes from the command line and, over the local socket, from later
// starts and other programs.

#include <QMainWindow>
#include <QStringList>
#include <QUrl>

class QLocalServer;
class QMenu;
class QPrinter;
class QTimer;
class QToolBar;
class QVEXLineEdit;
namespace ui::web {
class HelpBrowser;
}
namespace vexipc {
class FramedReceiver;
}

class QVEXHelpApp : public QMainWindow
{
  Q_OBJECT
public:
  explicit QVEXHelpApp(QWidget* parent = nullptr);
  ~QVEXHelpApp() override;

  void setStartupArguments(const QStringList& arguments);
  void handleArguments(const QStringList& items);
  void restoreSettings();

  QSize sizeHint() const override;

  // For tests and the program's own checks.
  ui::web::HelpBrowser* browser() const { return webView_; }
  QVEXLineEdit* addressField() const { return addressField_; }
  QToolBar* toolBar() const { return toolBar_; }
  QMenu* moreActionsMenu() const { return moreActionsMenu_; }
  // The menu of the page (its context menu).
  QMenu* pageMenu() const { return pageMenu_; }
  QAction* pinAction() const { return pinAction_; }
  QAction* backAction() const { return backAction_; }
  QAction* forwardAction() const { return forwardAction_; }
  QStringList pendingArguments() const { return pendingArguments_; }
  // What waits for the help engine to finish starting.
  QStringList deferredArguments_;
  QUrl homeUrl() const { return homeUrl_; }
  bool isListening() const;

public slots:
  void onMessageReceived(const QString& message);
  void onOfflineHelpToggled(bool checked);
  void onPinToTop(bool checked);

signals:
  // After a request was carried out (tests and benchmarks wait on it).
  void requestHandled(const QStringList& items);

protected:
  void closeEvent(QCloseEvent* event) override;

private slots:
  void openURLInBrowser();
  void onLoadFinished(bool success);
  void highlightText();
  void initializePage(bool success = true);
  void loadHomepage();
  void loadUrl();
  // Back and forward follow the page's history.
  void updateNavigation();
  // The address field shows the page's address.
  void showAddress(const QUrl& url);
  void showMoreToolbarActions();
  void zoomIn();
  void zoomOut();

private:
  ui::web::HelpBrowser* webView_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QVEXLineEdit* addressField_ = nullptr;
  QAction* backAction_ = nullptr;
  QAction* forwardAction_ = nullptr;
  QAction* pinAction_ = nullptr;
  QAction* offlineHelpAction_ = nullptr;
  QAction* moreActionsAction_ = nullptr;
  QMenu* moreActionsMenu_ = nullptr;
  QMenu* pageMenu_ = nullptr;
  QStringList pendingArguments_;
  QLocalServer* requestServer_ = nullptr;
  QUrl homeUrl_;
  QPrinter* printer_ = nullptr;
  QTimer* highlightTimer_ = nullptr;
};
