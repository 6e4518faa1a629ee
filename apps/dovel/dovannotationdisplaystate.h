#pragma once
// The state rule the two annotation display toggles share: disabled and
// unchecked on the start page, else checked while the kind is shown, with
// "Hide" or "Show" as icon text.

#include "dovobjprops.h"

class QVEXAction;

namespace dovannotationdisplaystate {
// `lockable`: also disabled while the current canvas is locked.
void update(QVEXAction* action, DovObjProps::ObjectType kind, bool lockable);
} // namespace dovannotationdisplaystate
