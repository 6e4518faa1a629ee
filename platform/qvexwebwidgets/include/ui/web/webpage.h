#pragma once
// The page of a web view: the links it hands to its owner (linkClicked),
// the URL delegator that picks some of them, and the Back and Forward
// actions over the view's history (with the standard keys).

#include <QObject>
#include <QPointer>
#include <QUrl>

class QAction;

namespace ui::web {

class UrlDelegator;
class WebView;

class WebPage : public QObject
{
  Q_OBJECT
public:
  explicit WebPage(WebView* view);

  // Holds one delegator; the caller keeps it alive (a null one removes it).
  void setUrlDelegator(UrlDelegator* delegator);
  UrlDelegator* urlDelegator() const;
  // Whether the delegator hands this link to the owner.
  bool delegates(const QUrl& url) const;

  QAction* backAction() const { return m_back; }
  QAction* forwardAction() const { return m_forward; }
  // Follows the view's history.
  void updateActions();

signals:
  void linkClicked(const QUrl& url);

private:
  WebView* m_view;
  QPointer<UrlDelegator> m_delegator;
  QAction* m_back;
  QAction* m_forward;
};

} // namespace ui::web
