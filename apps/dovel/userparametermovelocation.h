#pragma once
// Where one step up or down puts a user parameter among its siblings: the
// group it stays in and the parameter it is to follow (empty for the first
// place). Used by the move-up/down command of the navigator.

#include <QString>

class GlobalParameterMgr;

// False when the parameter is unknown or already first (up) or last (down)
// in its group.
bool getMoveLocation(const GlobalParameterMgr& parameters, const QString& name, bool up, QString& group,
                     QString& insertAfter);
