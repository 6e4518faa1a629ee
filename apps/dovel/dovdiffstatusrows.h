#pragma once
// The two status lines that the read-only property views of a comparison
// show above the parameters: the enabled state and the runtime order.

class QHBoxLayout;

// placement 1: label on the left; 2: on the right; anything else: an empty
// layout. The caller's widget takes the layout.
QHBoxLayout* enabledRow(bool enabled, bool beforeSide, int placement);
// The before-side flag takes no part: both sides carry the same names.
QHBoxLayout* runtimeOrderRow(unsigned int runtimeOrder, bool beforeSide, int placement);
