#pragma once
// The layout engine of one canvas. Operations queue (object, rule) pairs
// while they change the model; when the document's notifier has delivered
// its batch and the canvas items of the new objects exist, executeLayout
// applies the queue inside one update bracket, so the moves are recorded into
// the operation that queued them (or into no history entry at all).

#include "dovlayout.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSet>

class DovCanvas;
class DovGraphicsItem;
class DovTopLevelGraphicsItem;

class DovCanvasLayout : public QObject, public DovLayout
{
  Q_OBJECT
  Q_INTERFACES(DovLayout)
public:
  // Puts one object beside a reference object or at a wanted point, each
  // next object of the same rule beside the previous one.
  class PlacementRule : public Rule
  {
  public:
    PlacementRule(const QVariant& parameter, DovCanvasLayout* layout);
    void apply(DovObjectID id) override;
    QByteArray key() const override;

    QPointF point;
    QRectF referenceRect{0, 0, 0, 0};
    bool clearObstacles = false;
    Placement placement = NoPlacement;
    DovObjectID referenceId = 0;
  };

  // Lines objects up in a row or column that starts at a margin of the
  // visible part of the canvas.
  class AlignmentRule : public Rule
  {
  public:
    AlignmentRule(const QVariant& parameter, DovCanvasLayout* layout);
    void apply(DovObjectID id) override;
    QByteArray key() const override;

    Alignment alignment = NoAlignment;
    Margin margin = NoMargin;
    QPointF cursor;

  private:
    void startCursor(double height, double width);
    QList<DovTopLevelGraphicsItem*> columnSet() const;
    DovTopLevelGraphicsItem* bottomOfColumn(const QList<DovTopLevelGraphicsItem*>& set, const QPointF& point,
                                            bool leftMargin) const;
  };

  // Opens the title of a single new object for in-place editing.
  class RenameRule : public Rule
  {
  public:
    using Rule::Rule;
    void apply(DovObjectID id) override;
    QByteArray key() const override { return QByteArray(); }
  };

  // Moves a node off the nodes it overlaps: downwards first, then cascading.
  class CollisionRule : public Rule
  {
  public:
    using Rule::Rule;
    void apply(DovObjectID id) override;
    QByteArray key() const override { return QByteArrayLiteral("2"); }

  private:
    bool probe(DovTopLevelGraphicsItem* item, QRectF& rect, bool cascade) const;
  };

  explicit DovCanvasLayout(DovCanvas* canvas);
  ~DovCanvasLayout() override;

  void setOperation(QObject* operation) override;
  Rule* addRule(int type, const QVariant& parameter) override;
  void addObject(DovObjectID id, Rule* rule) override;
  bool hasRule(DovObjectID id) override;

  DovCanvas* canvas() const { return m_canvas; }
  // The queued pairs in order (for inspection).
  QList<QPair<DovObjectID, Rule*>> pendingWork() const { return m_pending; }
  Rule* renameRule() const { return m_renameRule; }
  Rule* collisionRule() const { return m_collisionRule; }

  QRectF visibleSceneRect() const;
  // The mouse over the canvas in scene coordinates; (0, 0) when it is elsewhere.
  QPointF cursorScenePos() const;
  // The model point (x, -y) of a scene point.
  QPointF toModelPosition(const QPointF& scenePoint) const;
  // Union of the scene rectangles of the items of every queued object.
  QRectF queuedObjectsRect() const;
  // The top-level item of an object on this canvas, null when none.
  DovTopLevelGraphicsItem* itemFor(DovObjectID id) const;
  // Moves an item and, for a node, its model object.
  void moveItemTo(DovTopLevelGraphicsItem* item, const QPointF& position);

public slots:
  void executeLayout();

private:
  DovCanvas* m_canvas;
  QPointer<QObject> m_operation;
  QSet<Rule*> m_rules;
  RenameRule* m_renameRule;
  CollisionRule* m_collisionRule;
  QList<QPair<DovObjectID, Rule*>> m_pending;
};
