#pragma once
// The feature-count label of a port or a connection: the number of features
// that passed it in the last run, in a small rounded box. The owner's
// generic property 38 holds the text; the label is shown only while there is
// one. Subclasses say where the box sits.

#include "dovobjprops.h"

#include <QGraphicsObject>
#include <QPointer>

class DovGraphicsItem;

class DovFeatureCountItem : public QGraphicsObject
{
  Q_OBJECT
public:
  DovFeatureCountItem(DovGraphicsItem* owner, QGraphicsItem* parent);
  ~DovFeatureCountItem() override;

  // The owner's count text (generic property 38); empty when there is none.
  QString label() const;
  // The owner's count mode (generic property 39, DovObjProps::FeatureCountMode).
  int countMode() const;
  // The label's box in its parent's coordinates (the item sits at (0, 0)).
  virtual QRectF labelRect() const = 0;

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

public slots:
  // Shown exactly while there is a text; the box follows it.
  virtual void prepareForUpdate();

protected:
  // The size of the text in the object font plus the box's padding.
  QSizeF textBoxSize() const;
  DovGraphicsItem* owner() const { return m_owner; }
  void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
  void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
  QPointer<DovGraphicsItem> m_owner;
  bool m_hovered = false;
};
