#pragma once
// Component manager of nodes, bookmarks and annotations: creates the banner,
// port, bookmark and annotation components, puts ports on the edges of what
// they belong to and stacks further components in columns below the main
// component.

#include "dovtoplevelcomponentmanager.h"

#include <QList>
#include <QMap>
#include <QPointF>
#include <QRectF>

class DovTopLevelNodeComponentManager : public DovTopLevelComponentManager
{
public:
  static DovTopLevelNodeComponentManager* instance();

  DovComponentGraphicsItem* createComponent(DovObjectID id, DovTopLevelGraphicsItem* owner) override;
  void arrangeComponents(DovTopLevelGraphicsItem* owner) override;
  void showComponents(DovTopLevelGraphicsItem* owner) override;
  QGraphicsItem* createHighlightItem(DovTopLevelGraphicsItem* owner) override;

  // The values the column arrangement reads once per node.
  struct ColumnLayout
  {
    int alignment = 0;     // Qt::Alignment flags
    double mainHeight = 0; // height of the main component's layout rectangle
    double mainWidth = 0;  // width of the main component's layout rectangle
    double margin = 0;
    double verticalSpacing = 0;
    double horizontalSpacing = 0;
    int columns = 1;            // counts below 1 count as 1
    double decorationShift = 0; // the decoration bar's width when it stands at the left
  };

  // Places components in columns below the main component. `rects` are the
  // components' layout rectangles and `columns` their column numbers, both in
  // list order; the result holds their positions and `lowestBottom` the
  // largest column bottom (0 without components).
  class ColumnArranger
  {
  public:
    explicit ColumnArranger(const ColumnLayout& layout);
    QPointF place(const QRectF& rect, int column);
    double lowestBottom() const;

  private:
    ColumnLayout m_layout;
    double m_usableWidth;
    QMap<int, double> m_bottom;
    QMap<int, double> m_right;
  };

  // Position of a port of direction `portType` (1 input, 2 output) on the
  // anchor rectangle, in the anchor's coordinates. Several ports of one
  // direction on one anchor share its height evenly: port `index` of `count`
  // stands at the middle of its share (one port at the middle of the edge).
  static QPointF portPosition(const QRectF& anchorRect, int portType, double overlap, int index = 0,
                              int count = 1);

  // The height the main component needs so that the ports hanging on it get
  // one pitch each on their busiest side; 0 while no side holds two ports.
  // The main component's minimum height includes it, so a node with many
  // ports grows instead of stacking them on one spot.
  static double portRoom(const DovComponentGraphicsItem* main);
  // While one lives, portRoom counts the ports of each main component once:
  // fitting a node's components asks for every component, and a fit adds,
  // hides or re-pictures no port.
  class PortRoomScope
  {
  public:
    PortRoomScope();
    ~PortRoomScope();
    PortRoomScope(const PortRoomScope&) = delete;
    PortRoomScope& operator=(const PortRoomScope&) = delete;

  private:
    bool m_outermost;
  };

private:
  DovTopLevelNodeComponentManager() = default;
};
