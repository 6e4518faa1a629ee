#pragma once
// One text of the blank-canvas hint: rich text whose links react to the
// mouse, that takes its presses and offers no context menu.

#include <QGraphicsTextItem>

class DovGraphicsTextHintItem : public QGraphicsTextItem
{
  Q_OBJECT
public:
  explicit DovGraphicsTextHintItem(QGraphicsItem* parent = nullptr);

protected:
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
};
