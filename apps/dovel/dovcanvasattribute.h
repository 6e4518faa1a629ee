#pragma once
// The attribute an attribute action works on, found again in its canvas's
// document: an object whose kind lies within the component kinds and that
// is an attribute; null otherwise or on a locked canvas.

#include "dovobjprops.h"

class DovAttribute;
class DovCanvas;

DovAttribute* canvasAttribute(const DovCanvas* canvas, DovObjectID id);
