/*
 * Goes from the document through its notifier to the first canvas; a missing link, or a notifier
 * of another type, yields null.
 */
#include "canvaslayoutfordocument.h"

#include "dovcanvas.h"
#include "dovdoccanvasnotifier.h"

#include "dovdoc.h"

DovCanvasLayout* canvasLayoutForDocument(DovDoc* doc)
{
  auto* notifier = doc ? qobject_cast<DovDocCanvasNotifier*>(doc->appNotifier()) : nullptr;
  DovCanvas* canvas = notifier ? notifier->firstCanvas() : nullptr;
  return canvas ? canvas->canvasLayout() : nullptr;
}
