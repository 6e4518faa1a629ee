#pragma once
// Tells a document notifier that the change reports it receives right now
// come from the model changing feature counts (the count properties 38 to
// 41 of ports and connections, and the node banners that show them) and
// nothing else: a whole count payload or the clearing of the counts at the
// start of a run. Set only on the model's thread, for the span of one such
// change.

namespace dov {

// True while the model applies feature counts or clears them.
bool isChangingFeatureCountsOnly();

} // namespace dov
