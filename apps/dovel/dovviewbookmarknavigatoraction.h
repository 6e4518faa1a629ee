#pragma once
// The tool bar's bookmark navigator ("Show Bookmark Navigator"): makes a
// QVEXBookmarkNavigator that follows the current canvas.

#include "iaddtotoolbaraction.h"
#include "qvexbookmarknavigator.h"

#include "qvexext/qvexwidgetaction.h"

#include <QPointer>

class DovViewBookmarkNavigatorAction : public QVEXWidgetAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  DovViewBookmarkNavigatorAction(QObject* trackedView, QWidget* parent);

  QVEXBookmarkNavigator* navigator() const { return m_navigator; }

public slots:
  void updateState() override {}

private:
  QPointer<QVEXBookmarkNavigator> m_navigator;
};
