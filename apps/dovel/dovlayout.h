#pragma once
// The rule-based layout of a canvas as the operations that create or move
// objects see it: they make rules (where objects should go) and queue object
// ids for them; the canvas applies the queue once its items have caught up
// with the model.

#include "dovobjprops.h"

#include <QByteArray>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariant>
#include <tuple>

class DovCanvasLayout;

class DovLayout
{
public:
  enum Placement
  {
    NoPlacement = 0,
    LeftOf = 1,
    RightOf = 2,
    Above = 3,
    Below = 4
  };
  enum Alignment
  {
    NoAlignment = 0,
    LeftColumn = 1,
    RightColumn = 2,
    TopRow = 3,
    BottomRow = 4,
    MiddleColumn = 5,
    CentreRow = 6
  };
  enum Margin
  {
    NoMargin = 0,
    BelowQueued = 1,
    LeftMargin = 2,
    RightMargin = 3
  };

  // Rule parameters travel in a QVariant: a placement beside a reference
  // object, an alignment with its margin, or the placement with a flag that
  // clears the nodes in the way. A plain QPointF is a wanted model position.
  using PlacementParm = std::tuple<Placement, qulonglong>;
  using AlignmentParm = std::tuple<Alignment, Margin>;
  using ClearingPlacementParm = std::tuple<Placement, qulonglong, bool>;

  // One placement strategy; the layout owns it and calls apply once per
  // queued object, in queueing order.
  class Rule
  {
  public:
    explicit Rule(DovCanvasLayout* layout) : layout(layout) {}
    virtual ~Rule();
    virtual void apply(DovObjectID id) = 0;
    // Requests whose keys are equal share one rule.
    virtual QByteArray key() const = 0;

    QSet<DovObjectID> objects;
    // Run the collision rule for each object right after this rule.
    bool avoidCollisions = false;
    DovCanvasLayout* layout;
    QPointer<QObject> operation;
  };

  virtual ~DovLayout();
  // The next run records its moves into this operation (weakly held).
  virtual void setOperation(QObject* operation) = 0;
  // Type 0 placement (de-duplicated by key), 1 alignment, 2 rename, 3
  // collision, 4 clearing of a group moved as one; null for any other type.
  virtual Rule* addRule(int type, const QVariant& parameter) = 0;
  // Queues an object for a rule; ignored for a null rule or the invalid id.
  virtual void addObject(DovObjectID id, Rule* rule) = 0;
  // The object is queued in a placement or alignment rule.
  virtual bool hasRule(DovObjectID id) = 0;

  // Registers the parameter types with Qt's meta-type system (idempotent).
  static void registerMetaTypes();
};

Q_DECLARE_INTERFACE(DovLayout, "DovLayout")
Q_DECLARE_METATYPE(DovLayout::PlacementParm)
Q_DECLARE_METATYPE(DovLayout::AlignmentParm)
Q_DECLARE_METATYPE(DovLayout::ClearingPlacementParm)
