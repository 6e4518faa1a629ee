#pragma once
// The square tiles (DovSceneTile) of one z value whose squares lie in one
// block of the scene, kBlockSquares squares on a side. Qt's paint, update
// and hit-test walks visit every top-level item of a scene without an index
// and test each against the area they work on: a long chain of nodes makes
// thousands of tiles, and every repaint, however small, and every move
// paid a test for each. Under groups a walk skips a whole block out of
// sight with one test and looks at the tiles of the blocks it reaches.
//
// Like a tile, a group paints nothing, takes no input and never moves. Its
// bounds cover its tiles' bounds: a tile that may cover more (its children
// changed) tells the group, which takes in that tile's area the next time
// it is asked for its own; so the bounds only grow between the scene's
// checks of its tiles, which fit them again (fitBounds).
//
// Groups stand at top level in the order they were made: the tiles of one
// z value stack as their groups do, then in the order the group took them.

#include <QGraphicsItem>
#include <QList>
#include <QRectF>

class DovGraphicsScene;
class DovSceneTile;

class DovSceneTileGroup : public QGraphicsItem
{
public:
  enum
  {
    Type = UserType + 0x5E1F
  };
  // The side of a group's block, in squares of DovGraphicsScene::kTileSize.
  static constexpr int kBlockSquares = 16;

  DovSceneTileGroup(DovGraphicsScene* scene, qreal z, quint64 stackingSerial);
  ~DovSceneTileGroup() override;

  int type() const override { return Type; }
  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  // The order in which the group became a top-level item of its scene.
  quint64 stackingSerial() const { return m_stackingSerial; }
  // What the tiles cover, with the areas of the tiles that changed since
  // the last ask taken in (kept as it is inside a far-out paint, whose area
  // the scene brings up to date before: DovGraphicsScene::refreshTileAreas).
  QRectF coveredArea() const;
  // `tile`, one of the group's, may cover more than it did.
  void noteTileChange(DovSceneTile* tile);
  // `tile` is going: the group no longer asks it.
  void forgetTile(DovSceneTile* tile);
  // Measures the tiles again; true when the bounds shrank.
  bool fitBounds();
  void detachFromOwner() { m_owner = nullptr; }
  void freeze() { m_frozen = true; }

private:
  // The changed tiles were taken in: each tells the group again at its next
  // change.
  void dropTileChanges() const;
  // What every tile covers now.
  QRectF tilesArea() const;

  DovGraphicsScene* m_owner;
  const quint64 m_stackingSerial;
  mutable QRectF m_bounds;
  // The tiles that reported a change since the last ask.
  mutable QList<DovSceneTile*> m_changedTiles;
  // The tiles' epoch of changes the last measure saw: when it moves on,
  // every tile may cover more and each is asked.
  mutable quint64 m_seenEpoch = 0;
  bool m_frozen = false;
};

// The group a tile stands in, or null.
DovSceneTileGroup* tileGroupOf(const QGraphicsItem* tile);
