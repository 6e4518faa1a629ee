#pragma once
// The feature-count label of a port or a connection: the number of features
// that passed it in the last run. The owner's properties hold the text (38)
// and the display mode (39); the label is shown only while there is a text.
// A double-click shows the object's cached features. Subclasses place the
// box and paint it.

#include "dovobjprops.h"

#include <QGraphicsObject>
#include <QPointer>

class DovGraphicsItem;
class DovGUITheme;

class DovFeatureCountItem : public QGraphicsObject
{
  Q_OBJECT
  Q_PROPERTY(QString label READ label)
  Q_PROPERTY(QString state READ state)
public:
  explicit DovFeatureCountItem(DovGraphicsItem* owner);
  ~DovFeatureCountItem() override;

  // The owner's count text (property 38); empty when there is none.
  QString label() const;
  // The display mode's name: "normal", "rejected", "unavailable", "old" or "".
  QString state() const;
  // The owner's display mode (property 39, DovObjProps::FeatureCountMode).
  int countMode() const;
  // The label's rectangle in its own coordinates.
  virtual QRectF labelRect() const = 0;
  bool isLabelHovered() const { return m_hovered; }

  QRectF boundingRect() const override;

public slots:
  // Shown exactly while there is a text; the box follows it.
  void prepareForUpdate();

protected:
  // The box around the text in the workspace font: the text height plus 10
  // high, and wide enough for rounded ends; at the text's top-left corner.
  QRectF labelBox() const;
  DovGraphicsItem* owner() const { return m_owner; }
  DovGUITheme* theme() const;
  // Text centred in the box with half the painter's pen width.
  void drawText(QPainter* painter, const QRectF& box, const QString& text, const QColor& colour) const;
  // The box filled and outlined with the painter's current pen.
  void drawBackground(QPainter* painter, const QRectF& box, const QColor& fill) const;

  void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
  void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
  void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
  bool m_hovered = false;
  // The box of the text it was made for; made again when the text changes.
  mutable QString m_boxText;
  mutable QRectF m_box;
  QPointer<DovGraphicsItem> m_owner;
};
