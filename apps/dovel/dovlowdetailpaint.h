#pragma once
// Far zoomed out (DovGUITheme::isLowDetailScale), or with more objects in
// sight than a paint draws whole in a fraction of a second
// (DovGraphicsScene::isCrowded), a paint of the canvas draws
// every node and connection as one plain shape, drawn by the view over the
// background from the scene's list of top-level items in stacking order
// (DovGraphicsScene::drawPlainPicture), and Qt does not visit the items
// below them (banners, titles, ports, stems, pictures, count labels): their
// component container reports an area outside any view for the length of
// such a paint, and Qt skips an item that contains its children in its
// shape when that area is out of sight. Hit tests, hover and selection
// never run inside a paint and see every item as before.
//
// A paint is marked low detail for its length by a scope object that the
// views open around every paint event (marking it low detail only when far
// out). Pictures taken with render() are drawn the same way at their own
// scale (DovGraphicsView::render, DovGraphicsScene::drawItems); printing
// draws its pages whole at the printer's scale. Painting happens on
// the GUI thread only, and scopes nest.

#include <QtGlobal>

class QGraphicsView;

class DovLowDetailPaint
{
public:
  // Marks the paint low detail when `lowDetail` is true, till its end.
  explicit DovLowDetailPaint(bool lowDetail);
  ~DovLowDetailPaint();
  DovLowDetailPaint(const DovLowDetailPaint&) = delete;
  DovLowDetailPaint& operator=(const DovLowDetailPaint&) = delete;

  // Inside a low-detail paint.
  static bool isActive() { return s_depth > 0; }
  // Whether a view at its present transform and place paints in low detail.
  static bool isLowDetailView(const QGraphicsView* view);
  // The connections' routing style (DovApp::connectionStyle), read once per
  // paint of a view (every connection in sight asks): it cannot change while
  // one paints, and a program without an application object reads it from
  // the settings each time.
  static int connectionStyle();
  // What every plain shape may depend on beyond its own item changed (the
  // theme, a setting, any geometry): kept plain pictures are made again.
  static void noteGlobalChange() { ++s_generation; }
  static quint64 generation() { return s_generation; }

private:
  bool m_open = false;
  static int s_depth;
  // Open scopes of either kind: the routing style is kept while one is.
  static int s_paintDepth;
  static int s_connectionStyle;
  static inline quint64 s_generation = 1;
};
