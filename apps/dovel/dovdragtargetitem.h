#pragma once
// The arrow shown beside a node while it is dragged: it marks the port or
// connection under its centre and connects the node to it when the pointer
// rests for 1.5 seconds or the button is released.

#include "dovcomponentgraphicsitem.h"

#include <QColor>
#include <QGraphicsObject>
#include <QList>
#include <QPointer>

class DovTopLevelGraphicsItem;
class QTimer;

class DovDragTargetItem : public QGraphicsObject
{
  Q_OBJECT
  Q_PROPERTY(QRectF sceneBoundingRect READ sceneBoundingRect)
  Q_PROPERTY(QSizeF boundingSize READ boundingSize)

public:
  // How long the pointer must rest over a candidate before it connects.
  static constexpr int RestMilliseconds = 1500;

  explicit DovDragTargetItem(DovTopLevelGraphicsItem* owner);

  QRectF boundingRect() const override { return m_rect; }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
  QSizeF boundingSize() const { return m_rect.size(); }

  // Whether a connectable port or connection lies within `margin` of the arrow.
  bool hasCandidateNear(double margin) const;
  // Shows the arrow on the side the owner allows for this event, or hides it.
  void updatePosition(QGraphicsSceneMouseEvent* event);
  // Component items under the arrow's centre, topmost first.
  QList<DovComponentGraphicsItem*> candidatesUnderCentre() const;

  DovTopLevelGraphicsItem* owner() const { return m_owner; }
  DovComponentGraphicsItem* candidate() const { return m_candidate.data(); }
  int portTypeMask() const { return m_portTypeMask; }
  bool isWaitingToConnect() const;
  QColor colour() const { return m_colour; }

  // Connects the owner to the current candidate (if any) and hides the arrow.
  Q_INVOKABLE void dragConnect();

protected:
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
  bool qualifies(DovComponentGraphicsItem* item) const;
  void dropCandidate();

  DovTopLevelGraphicsItem* m_owner;
  QColor m_colour;
  QRectF m_rect;
  double m_cornerRadius = 2;
  int m_portTypeMask = 0;
  QTimer* m_timer = nullptr;
  // Guarded: the marked item may be deleted while the drag goes on.
  QPointer<DovComponentGraphicsItem> m_candidate;
};
