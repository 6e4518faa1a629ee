#pragma once
// Gives every document of a benchmark's workspace the canvas's change
// notifier, as the program does whether or not a canvas shows the document.

#include "dovdoccanvasnotifier.h"
#include "dovsuperdocdelegate.h"

namespace benchsetup {

class CanvasDelegate : public DovSuperDocDelegate
{
public:
  DovDocAppNotifier* createDocNotifier(DovDoc* doc) override { return new DovDocCanvasNotifier(doc); }
};

} // namespace benchsetup
