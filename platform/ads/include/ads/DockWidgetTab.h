#pragma once
// The tab of a dock widget: the object through which a close request of the
// user reaches the program.

#include <QObject>

namespace ads {

class CDockWidget;

class CDockWidgetTab : public QObject
{
  Q_OBJECT
public:
  explicit CDockWidgetTab(CDockWidget* dockWidget);
  CDockWidget* dockWidget() const;

signals:
  void closeRequested();

private:
  CDockWidget* dockWidget_;
};

} // namespace ads
