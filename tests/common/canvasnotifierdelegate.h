#pragma once
// A recording model delegate whose documents tell a canvas of their
// changes, for tests that show a built document on a real canvas.

#include "dovdoccanvasnotifier.h"
#include "recordingdelegate.h"

class CanvasNotifierDelegate : public RecordingDelegate
{
public:
  DovDocAppNotifier* createDocNotifier(DovDoc* doc) override { return new DovDocCanvasNotifier(doc); }
};
