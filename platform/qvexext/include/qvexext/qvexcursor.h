#pragma once
// Override-cursor helpers.

#include <Qt>

// Sets an override cursor for its lifetime.
class QVEXScopedCursor
{
public:
  explicit QVEXScopedCursor(Qt::CursorShape shape);
  ~QVEXScopedCursor();
  QVEXScopedCursor(const QVEXScopedCursor&) = delete;
  QVEXScopedCursor& operator=(const QVEXScopedCursor&) = delete;
};

void QVEXSetCursorToWait();
void QVEXSetCursorToPointingHand();
// Pops one override cursor; does nothing when none is set.
void QVEXRestoreCursor();
