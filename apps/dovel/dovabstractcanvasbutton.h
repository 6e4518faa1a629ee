#pragma once
// Base of the small clickable pictures inside a node's banner (collapse,
// parameter and feature-cache buttons). The button draws its theme image
// item itself (the picture is no item of the scene), shows hover and press
// states, and emits clicked(bool) with the
// negation of its on-state on a completed left click: the action behind the
// button decides what the click does.

#include "dovobjprops.h"

#include <QElapsedTimer>
#include <QGraphicsObject>
#include <QString>

class DovGraphicsItem;
class DovGraphicsItemDelegate;
class DovThemeImageItem;

class DovAbstractCanvasButton : public QGraphicsObject
{
  Q_OBJECT
  Q_PROPERTY(QString imageState READ imageState)
public:
  // `parent` is the component the button sits on (its banner item).
  DovAbstractCanvasButton(DovGraphicsItem* parent, const QString& themeImage);
  ~DovAbstractCanvasButton() override;

  // The node or connection item the button belongs to (Qt's own
  // topLevelItem() would name the scene tile that item sits in).
  QGraphicsItem* topLevelItem() const;

  QRectF boundingRect() const override;
  QPainterPath shape() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  void setImageName(const QString& name);
  QString imageState() const;
  bool isOn() const { return m_isOn; }
  DovThemeImageItem* imageItem() const { return m_image; }
  DovGraphicsItemDelegate* delegate() const { return m_delegate; }
  bool suppressRepeatClicks() const { return m_suppressRepeatClicks; }
  bool selectOnPress() const { return m_selectOnPress; }

  // "normal", or "normal_alternate" for a bookmark whose own colour makes the
  // theme's pen colour unreadable.
  static QString colourWord(DovObjProps* info, DovGraphicsItemDelegate* delegate);

  Q_INVOKABLE virtual void updateInfo(DovObjProps* info) = 0;

signals:
  void clicked(bool requested);

protected:
  void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
  void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

  bool m_isOn = false;
  bool m_suppressRepeatClicks = false;
  bool m_selectOnPress = true;

private:
  DovThemeImageItem* m_image = nullptr;
  DovGraphicsItemDelegate* m_delegate = nullptr;
  // Started at each click that suppressRepeatClicks buttons count; a
  // click within the double-click interval after it is a repeat. A timer
  // object per button would cost a QObject for each of tens of thousands.
  QElapsedTimer m_sinceClick;
};
