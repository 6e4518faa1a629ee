/*
 * Passes the ids of the given objects and its kind to the canvas, which does the resizing, between
 * the start and end calls of the document's canvas notifier. Without a tracked canvas, a document
 * or a notifier of that type, nothing happens.
 */
#include "dovlayoutsizeaction.h"

#include "dovcanvas.h"
#include "dovconstactions.h"
#include "dovdoccanvasnotifier.h"

#include "dovdoc.h"

DovLayoutSizeAction::DovLayoutSizeAction(int kind, QObject* trackedSource, QObject* parent,
                                         const QList<DovObjProps*>& fixedObjects)
    : DovTriggeredSelectionAction(trackedSource, parent, fixedObjects, 1), IAddToToolBarAction(true),
      m_kind(kind)
{
  // Only a fixed list of exactly one object gets the singular tooltip; the default empty list gets
  // the text for several.
  const bool one = fixedObjects.size() == 1;
  if (kind == 1) {
    setObjectName(dovconst::kActToolsSizeToText);
    setText(tr("&Text Width"));
    setToolTip(one ? tr("Set Width to Fit Text") : tr("Set Widths to Fit Text and Match"));
  } else if (kind == 2) {
    setObjectName(dovconst::kActToolsSizeFixed);
    setText(tr("&Minimum Width"));
    setToolTip(one ? tr("Set Width to Minimum") : tr("Set Widths to Match"));
  }
}

void DovLayoutSizeAction::applyToObjects(const QList<const DovObjProps*>& objects)
{
  DovCanvas* canvas = trackedCanvas();
  DovDoc* doc = canvas ? canvas->document() : nullptr;
  auto* notifier = doc ? dynamic_cast<DovDocCanvasNotifier*>(doc->appNotifier()) : nullptr;
  if (!notifier)
    return;
  QList<DovObjectID> ids;
  for (const DovObjProps* props : objects)
    if (props)
      ids << props->objectId();
  // The canvas's size changes become one entry under the notifier's text.
  notifier->startUpdates();
  canvas->resizeObjects(ids, false, m_kind);
  // Closes what startUpdates opened, so no early return may come between the two calls.
  notifier->endUpdates(nullptr);
}
