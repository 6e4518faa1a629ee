#pragma once
// Keeps the canvas view in step with an automatic layout. The instance made
// before the layout (afterLayout false) records the canvas's scene
// rectangle, visible area and zoom, and puts them back when the layout is
// undone; the instance appended after the layout (afterLayout true) zooms the
// canvas to its extents again whenever the layout is redone. Both act only
// while the main window's current canvas shows the operation's document.

#include "dovdocoperation.h"

#include <QRectF>

class DovCanvas;

class AutoLayoutSceneRectOperation : public DovDocOperation<DovDoc>
{
public:
  AutoLayoutSceneRectOperation(DovCanvas* canvas, bool afterLayout);

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }

  bool afterLayout() const { return m_afterLayout; }
  QRectF recordedSceneRect() const { return m_sceneRect; }
  QRectF recordedVisibleRect() const { return m_visibleRect; }
  int recordedZoomLevel() const { return m_zoomLevel; }

  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

private:
  // The main window's current canvas when it shows `doc`, else null.
  static DovCanvas* currentCanvasShowing(DovDoc* doc);

  QRectF m_sceneRect;
  // The view's own scene rectangle, which bounds its scrolling: the zoom to
  // extents replaces it.
  QRectF m_viewSceneRect;
  QRectF m_visibleRect;
  qint32 m_zoomLevel = 100;
  bool m_afterLayout = false;
};
