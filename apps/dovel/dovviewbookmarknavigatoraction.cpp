/*
 * Wraps a bookmark navigator widget in an action, so that a tool bar can hold it like any other
 * action.
 */
#include "dovviewbookmarknavigatoraction.h"

#include "qvexbookmarknavigator.h"

DovViewBookmarkNavigatorAction::DovViewBookmarkNavigatorAction(QObject* trackedView, QWidget* parent)
    : QVEXWidgetAction(QStringLiteral("presentationView"), parent), IAddToToolBarAction(true)
{
  setText(tr("Show Bookmark Navigator"));
  // Kept in a QPointer: once the widget is destroyed, navigator() returns null instead of a
  // dangling pointer.
  m_navigator = new QVEXBookmarkNavigator(trackedView, parent);
  m_navigator->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  setDefaultWidget(m_navigator);
}
