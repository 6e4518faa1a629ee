#pragma once
// "Browse Brelk": the online exchange's pages in a web view, and the
// installation of what the user downloads there (packages, templates,
// formats, transformers, web connections). One instance per main window, kept hidden
// between uses.

#include "qvexext/qvexdialog.h"

#include <QUrl>

class QVEXDovelLogger;

namespace ui::web {
class WebView;
}

class QVEXBrelkBrowserDialog : public QVEXDialog
{
  Q_OBJECT
public:
  // contentType: 0 templates, 1 transformers, 2 formats, 3 packages, 4 web
  // connections, anything else the exchange's start page.
  explicit QVEXBrelkBrowserDialog(int contentType = 3, QWidget* parent = nullptr);

  void pageUrl(int contentType);
  ui::web::WebView* webView() const { return m_view; }
  // The address of the page shown.
  QUrl currentPage() const;

  void loadSettings() override;
  void saveSettings() override;

  // True for an exchange address that ends with "download".
  static bool shouldDelegate(const QUrl& url);

public slots:
  void brelkBrowserLinkClicked(const QUrl& url);
  void onLoadFinished(bool ok);

private:
  void showPage(const QUrl& url);
  bool downloadPackage(const QString& link, QString& name, QVEXDovelLogger* logger);
  bool downloadTemplate(const QString& link, QString& name, QVEXDovelLogger* logger);
  bool downloadFormat(const QString& link, QString& name, QVEXDovelLogger* logger);
  bool downloadTransformer(const QString& link, QString& name);
  void downloadWebConnection(const QString& link);
  void information(const QString& text, const QString& title);

  ui::web::WebView* m_view = nullptr;
};
