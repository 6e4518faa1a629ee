#pragma once
// Restores every stand-in singleton to its start state between tests.

#include <functional>

namespace platform::seams {

// Registers a reset that runs at every resetAll(), in registration order.
// Libraries register theirs once, typically from their instance() function.
void onReset(std::function<void()> reset);

// Empties the dialog script, the call recorder and the launcher records,
// turns every failure switch off, then runs every registered reset.
void resetAll();

} // namespace platform::seams
