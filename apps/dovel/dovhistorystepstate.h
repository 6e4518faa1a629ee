#pragma once
// Whether a step through the history may be taken now: the main window
// shows a canvas that is not locked (not the start page). Shared by Undo
// and Redo, which add the stack's own answer.

#include <optional>

class DovSuperDocOperationStack;

namespace dovhistorystep {

// No value while the main window does not exist yet (the caller keeps its
// state); otherwise whether the window allows a step.
std::optional<bool> windowAllowsStep();
// The history of the super document active now; null without one.
DovSuperDocOperationStack* activeStack();

} // namespace dovhistorystep
