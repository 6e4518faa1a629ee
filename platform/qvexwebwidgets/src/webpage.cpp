/*
 * Binds Back and Forward actions to a view, which calls updateActions after its own history moves,
 * and puts links to a replaceable delegator.
 */
#include "ui/web/webpage.h"

#include "ui/web/urldelegator.h"
#include "ui/web/webview.h"

#include <QAction>
#include <QKeySequence>

namespace ui::web {

WebPage::WebPage(WebView* view)
    : QObject(view), m_view(view), m_back(new QAction(tr("Back"), this)),
      m_forward(new QAction(tr("Forward"), this))
{
  m_back->setShortcut(QKeySequence::Back);
  m_forward->setShortcut(QKeySequence::Forward);
  connect(m_back, &QAction::triggered, view, &WebView::back);
  connect(m_forward, &QAction::triggered, view, &WebView::forward);
  // Reaches the view's backend through canGoBack, so the view must create that before its page.
  updateActions();
}

void WebPage::setUrlDelegator(UrlDelegator* delegator) { m_delegator = delegator; }

UrlDelegator* WebPage::urlDelegator() const { return m_delegator; }

// The QPointer turns null once the delegator is destroyed; no link is delegated then.
bool WebPage::delegates(const QUrl& url) const { return m_delegator && m_delegator->shouldDelegate(url); }

void WebPage::updateActions()
{
  m_back->setEnabled(m_view->canGoBack());
  m_forward->setEnabled(m_view->canGoForward());
}

} // namespace ui::web
