#pragma once
// Base of every canvas item that stands for one workspace object: the
// top-level item of a node or connection and each component inside it.
// It knows the item delegate of its canvas, reads the object's property
// record, caches its bounding rectangle and names the item for inspection.

#include "dovobjprops.h"

#include <QGraphicsObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

class DovGraphicsItemDelegate;
class DovTopLevelGraphicsItem;
class DovSuperDocOperation;

class DovGraphicsItem : public QGraphicsObject
{
  Q_OBJECT
  // The name automation finds the item by, answered from the record when
  // asked (Qt keeps a set object name in an extra record of every item).
  Q_PROPERTY(QString objectName READ itemName)
  Q_PROPERTY(QString vex_id READ objectIdString)
  Q_PROPERTY(QString vex_type READ typeName)
  Q_PROPERTY(QString vex_usertypename READ userTypeName)
  Q_PROPERTY(QString vexTypeNameWithTo READ typeNameWithTo)
  Q_PROPERTY(QRectF sceneBoundingRect READ sceneBoundingRect)
  Q_PROPERTY(QSizeF boundingSize READ boundingSize)

public:
  // Item type numbers shared by every canvas item class.
  enum
  {
    Type = UserType + 1,
    TopLevelType = UserType + 2,
    ComponentType = UserType + 3
  };

  explicit DovGraphicsItem(DovGraphicsItemDelegate* delegate, QGraphicsItem* parent = nullptr);
  ~DovGraphicsItem() override;

  virtual DovObjectID objectId() const = 0;
  virtual DovGraphicsItemDelegate* delegate() const { return m_delegate; }
  // The object changed in the document; `flags` holds DovObjProps::Modification
  // bits. Overrides run this body first.
  virtual void objectModified(int flags) = 0;
  // The object's current properties, null when the object no longer exists;
  // the record stays owned by the item.
  virtual DovObjProps* objectInfo() const = 0;
  virtual DovTopLevelGraphicsItem* topLevelItem() const = 0;
  virtual DovGraphicsItem* mainComponent() const = 0;
  int type() const override { return Type; }
  // The object's position in scene orientation; (0, 0) without properties.
  virtual QPointF objectPosition() const;
  QRectF boundingRect() const override;
  virtual QRectF textRect() const { return boundingRect(); }
  virtual QRectF layoutRect() const { return boundingRect(); }
  // (-1, -1): no minimum.
  virtual QSizeF minimumSize() const { return QSizeF(-1, -1); }
  // Begins in-place editing of the item's text; true when editing began.
  virtual bool startEditing(bool viaMainComponent = false, bool selectAll = false,
                            DovSuperDocOperation* operation = nullptr) = 0;
  // The item's default action (double click); true when something was done.
  virtual bool activate() = 0;
  virtual bool isHovered() const = 0;
  virtual QPointF anchorPoint(qreal fraction) const = 0;
  virtual void onSelectionChanged() {}

  QString objectIdString() const;
  // The item's name from its record's texts by kind (title, else name, else
  // the id; an annotation's plain text; a record node's or bookmark's display
  // text; a feature type's title after "_input_" or "_output_"); empty
  // without a record. A Qt object name given to the item comes first.
  QString itemName() const;
  // The tool tip the item shows: one set on the item itself, else its
  // record's (read when shown, not kept on the item).
  QString recordToolTip() const;
  // The kind name and the translated kind labels of the object; empty when
  // the item has no properties.
  QString typeName() const;
  QString userTypeName() const;
  QString typeNameWithTo() const;
  QSizeF boundingSize() const { return boundingRect().size(); }

  // The top-level item that shows the object, null when none is registered.
  static DovTopLevelGraphicsItem* topLevelItemFor(DovGraphicsItemDelegate* delegate, DovObjectID id);
  QPointF mapToDocument(const QPointF& localPoint) const;
  QPointF mapFromDocument(const QPointF& documentPoint) const;

  // Kind names by exact kind value, as the identity properties show them.
  static QString typeNameOf(int kind);
  static QString userTypeNameOf(int kind);
  static QString typeNameWithToOf(int kind);

  // Emits infoChanged, then hands the record to the parts that follow this
  // item by a call instead of a connection (forwardInfo).
  void announceInfo(DovObjProps* info);
  // While an item makes a part that it tells of its record by forwardInfo,
  // the part does not connect to the item's infoChanged: once connected to,
  // an item keeps Qt's connection data for good, also after its parts are
  // deleted, and a large canvas makes and shelves the banner parts of every
  // node.
  class ForwardedPartScope
  {
  public:
    explicit ForwardedPartScope(const DovGraphicsItem* owner) : m_previous(s_forwardingOwner)
    {
      s_forwardingOwner = owner;
    }
    ~ForwardedPartScope() { s_forwardingOwner = m_previous; }
    ForwardedPartScope(const ForwardedPartScope&) = delete;
    ForwardedPartScope& operator=(const ForwardedPartScope&) = delete;

  private:
    const DovGraphicsItem* m_previous;
  };
  static bool makesForwardedPart(const QObject* owner) { return owner && owner == s_forwardingOwner; }

public slots:
  // Drops the cached bounding rectangle after a geometry change.
  virtual void resize();

signals:
  void infoChanged(DovObjProps* info);
  void positionChanged();

protected:
  // The parts made under a ForwardedPartScope of this item hear of its
  // record here.
  virtual void forwardInfo(DovObjProps* info) { Q_UNUSED(info) }
  virtual QRectF calculateBoundingRect() const = 0;
  void invalidateBoundingRect();
  // A component that moves, shows, hides or changes its children changes the
  // bounds of the containers above it (GraphicsItemContainer).
  QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
  // Shift acts as Ctrl on selectable items, so Shift-click toggles selection.
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
  void applyShiftRule(QGraphicsSceneMouseEvent* event) const;

private:
  static inline const DovGraphicsItem* s_forwardingOwner = nullptr;
  DovGraphicsItemDelegate* const m_delegate;
  mutable QRectF m_boundingRect;
};
