/*
 * Sets and restores the application-wide override cursor. Qt keeps these cursors on a stack, so
 * each set needs one restore; QVEXScopedCursor pairs them by its lifetime, while the free
 * functions leave that to the caller.
 */
#include "qvexext/qvexcursor.h"

#include <QCursor>
#include <QGuiApplication>

QVEXScopedCursor::QVEXScopedCursor(Qt::CursorShape shape)
{
  QGuiApplication::setOverrideCursor(QCursor(shape));
}

QVEXScopedCursor::~QVEXScopedCursor() { QGuiApplication::restoreOverrideCursor(); }

void QVEXSetCursorToWait() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

void QVEXSetCursorToPointingHand() { QGuiApplication::setOverrideCursor(QCursor(Qt::PointingHandCursor)); }

void QVEXRestoreCursor()
{
  if (QGuiApplication::overrideCursor())
    QGuiApplication::restoreOverrideCursor();
}
