#pragma once
// The disclosure button of a node or bookmark: its picture tells whether the
// object is collapsed and its disclosure colour; a click asks to collapse an
// expanded object and to expand a collapsed one.

#include "dovabstractcanvasbutton.h"

class DovCanvas;

class DovNodeCollapseButton : public DovAbstractCanvasButton
{
  Q_OBJECT
public:
  explicit DovNodeCollapseButton(DovGraphicsItem* parent);

  Q_INVOKABLE void updateInfo(DovObjProps* info) override;

  // Collapses (true) or expands (false) the object as one undoable edit of
  // its document ("Collapse Node" / "Expand Node"); false when the canvas
  // has no document, the object is gone or nothing would change.
  static bool applyCollapse(DovCanvas* canvas, DovObjectID id, bool collapse);
};
