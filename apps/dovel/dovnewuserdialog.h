#pragma once

#include "qvexext/qvexdialog.h"

#include <QPoint>
#include <QPointer>

class QUrl;

namespace ui::web {
class WebView;
}

// The first-run tour: a local page of getting-started material in a web
// view. One dialog per process, shown beside the main window and deleted
// when closed; later requests only bring it forward.
class DovNewUserDialog : public QVEXDialog
{
  Q_OBJECT
public:
  static void showDialog(QWidget* parent, const QPoint& displacement);
  static DovNewUserDialog* current();

  // The page shown: the interface language's folder, else "default"; the
  // dark page first with the dark theme. "" when there is none.
  static QString pageFile();

  QSize sizeHint() const override;
  ui::web::WebView* webView() const { return m_view; }

public slots:
  virtual void onLinkClicked(const QUrl& url);

private:
  explicit DovNewUserDialog(QWidget* parent);
  void setUpPage();
  void loadPage();

  ui::web::WebView* m_view = nullptr;
  static QPointer<DovNewUserDialog> s_dialog;
};
