#pragma once
// Where a dragged or resized top-level item lands: the grid rule, the search
// for the snap guides of the items around it, the tie-breaks between
// competing guides, and the guide lines that show what caught it.
//
// DovTopLevelGraphicsItem keeps the guide lines and the drag target; its
// members delegate here:
//   placeAmongItems(t, r, m, a)       -> DovItemPlacement::placeAmongItems(this, t, r, m, a)
//   snapToGrid(t, r, a)               -> DovItemPlacement::snapToGrid(delegate()->theme(), t, r, a)
//   showGuideLines(lines)             -> clearGuideLines(); lines items =
//                                        DovItemPlacement::createGuideLines(scene(), delegate()->theme(),
//                                        lines)
//   dragTargetSuppressesSnapping()    -> DovItemPlacement::dragTargetSuppressesSnapping(delegate()->theme(),
//   dragTarget)

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSet>

class DovDragTargetItem;
class DovGUITheme;
class DovTopLevelGraphicsItem;
class QGraphicsLineItem;
class QGraphicsScene;

class DovItemPlacement
{
public:
  // Axis flags of a placement: 1 lets the y coordinate move (horizontal
  // guides and grid lines), 2 the x coordinate. A drag passes both.
  enum Axis
  {
    AxisY = 1,
    AxisX = 2,
    BothAxes = 3
  };

  // The user's grid and guide settings, read once per placement.
  struct Settings
  {
    bool gridSnaps = false;
    double gridSizeH = 150;
    double gridSizeV = 150;
    double gridGravity = 40;
    bool guidesSnap = true;
    bool guidesShown = true;
    double guideSensitivity = 2000;
    double guideGravity = 25;
  };
  static Settings settingsFrom(DovGUITheme* theme);

  // The whole placement of `item`: deletes the previous guide lines, snaps
  // `target` (the position the item is heading for; `rect` is its scene
  // bounding rectangle at its current position) to the grid and to the guides
  // of the items around it that are not in `moving`, and shows the guide
  // lines of the result through the item.
  static void placeAmongItems(DovTopLevelGraphicsItem* item, QPointF& target, const QRectF& rect,
                              const QSet<DovTopLevelGraphicsItem*>* moving, int axes);

  // The grid rule alone, with the theme's settings.
  static void snapToGrid(DovGUITheme* theme, QPointF& target, const QRectF& rect, int axes);
  // The grid rule with explicit values. A grid step below 1 leaves its axis
  // alone (there is no grid to snap to).
  static void snapToGrid(QPointF& target, const QRectF& rect, int axes, double sizeH, double sizeV,
                         double gravity);
  // Signed distance from v to the nearest multiple of step.
  static double gridOffset(double v, double step);

  // The guide pass: moves `target` onto the guides of the items found around
  // `self` (its scene bounding rectangle grown by the sensitivity) and returns
  // the guide lines of the result, top, bottom, left, right. Records and moves
  // nothing when `settings.guidesSnap` is false.
  static QList<QLineF> snapToGuides(const DovTopLevelGraphicsItem* self, QPointF& target, const QRectF& rect,
                                    const QSet<DovTopLevelGraphicsItem*>* moving, int axes,
                                    const Settings& settings);

  // Whether the item's visible drag target sees something to connect within
  // the snapping margin, in which case the drop target takes precedence.
  static bool dragTargetSuppressesSnapping(DovGUITheme* theme, const DovDragTargetItem* dragTarget);

  // New line items in `scene` in the theme's guide style; the caller owns them.
  static QList<QGraphicsLineItem*> createGuideLines(QGraphicsScene* scene, DovGUITheme* theme,
                                                    const QList<QLineF>& lines);
};
