#pragma once
// The help viewer's page view: shows what the help engine answers for a
// keyword, or an address given directly.

#include "ui/web/webview.h"

namespace ui::web {

class HelpBrowser : public WebView
{
  Q_OBJECT
public:
  explicit HelpBrowser(QWidget* parent);

  // An address (scheme and all) is loaded; any other text is taken as a
  // keyword of the help engine. Nothing known: a failed load.
  void loadKeywordData(const QString& data);

public slots:
  void showFindDialog() { showFindBar(); }
};

} // namespace ui::web
