#pragma once
// The decoration of a node: a coloured bar along one side of its body with a
// small theme picture centred in it. The object names the picture through
// two properties (the theme image and the picture inside it); the component
// container makes, places and deletes the bar as they change.

#include <QGraphicsItem>

class DovComponentContainerItem;
class DovThemeImageItem;
class DovGUITheme;
class DovObjProps;

class DovDecorationBarItem : public QGraphicsItem
{
public:
  DovDecorationBarItem(DovComponentContainerItem* container, QGraphicsItem* parent);

  double barWidth() const;
  double imageWidth() const;

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  // Centres the picture in the bar; called by the container's layout.
  void positionImage();
  // Follows a change of the decoration properties (DovObjProps::Modification
  // bits): a new theme image reloads the picture, a new name swaps it.
  void updateInfo(int modifications);

  DovThemeImageItem* imageItem() const { return m_image; }

protected:
  // The bar has no menu of its own: the node's main component answers.
  void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

private:
  const DovObjProps* mainInfo() const;
  DovGUITheme* theme() const;
  int mainKind() const;

  DovComponentContainerItem* m_container;
  DovThemeImageItem* m_image = nullptr;
};
