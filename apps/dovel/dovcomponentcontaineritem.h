#pragma once
// The one container of a top-level item's components. It keeps one component
// per related object id, hangs each under a clipping sub-container or, when
// it is not clipped, under itself (an item less per node and connection),
// draws the border of transformers, record nodes and sub-document IO nodes,
// and hands sizes to the main node component.

#include "graphicsitemcontainer.h"

#include "dovobjprops.h"

#include <QGraphicsItem>
#include <QList>
#include <QPainterPath>

class DovComponentGraphicsItem;
class DovDecorationBarItem;
class DovGUITheme;
class DovPlainSink;
class DovTopLevelComponentManager;
class DovTopLevelGraphicsItem;

class DovComponentContainerItem : public QGraphicsItem
{
public:
  explicit DovComponentContainerItem(DovTopLevelGraphicsItem* owner);
  ~DovComponentContainerItem() override;

  // Creates the component of the owner's own object and appends it.
  void addMainComponent(DovObjectID id);

  // An item below changed its geometry. The container's rectangle holds
  // its children's, and Qt clips the repaints of the children to the
  // container's rectangle as it is now (ItemContainsChildrenInShape), and
  // the outlines around components follow their shape without telling Qt:
  // without this, what shrank or moved inside stays on screen.
  void noteGeometryChangeBelow();
  // A new component for id under the right sub-container; not put in the list.
  DovComponentGraphicsItem* createComponent(DovObjectID id);
  // Makes the list one component per id, in the order of ids, keeping the
  // components of ids already present.
  void layoutComponents(const QList<DovObjectID>& ids);

  // The decoration bar comes and goes with the main object's decoration
  // image name under modification 0x4000.
  void updateDecorationBar(int modifications);
  void positionDecorationBar();
  DovDecorationBarItem* decorationBar() const { return m_decorationBar; }
  double decorationBarWidth() const;

  // The owner's manager, chosen on first need from the kind of the first
  // object a component is made for; it stays for the owner's lifetime.
  DovTopLevelComponentManager* componentManager() const;

  DovComponentGraphicsItem* mainComponent() const;
  // The components made; see shelveHiddenFeatureTypes for those not made.
  const QList<DovComponentGraphicsItem*>& components() const { return m_components; }
  // The components that have a plain form (hasPlainForm), in the same
  // order: far out the views draw these and need not look at the others.
  const QList<DovComponentGraphicsItem*>& plainComponents() const;

  // A node of a large document keeps no items for its hidden feature types
  // (a transformer's: its ports stand for them): they count in the node's
  // width alone. shelveHiddenFeatureTypes measures and
  // deletes them; they are made again at their places in the list when the
  // components are laid out again, the theme changes, or a caller asks for
  // one (the canvas's look-ups by id call ensureShelvedComponents).
  void shelveHiddenFeatureTypes();
  void ensureShelvedComponents();
  bool holdsShelvedComponent(DovObjectID id) const;
  // The widest banner among the shelved components; 0 without any. Makes
  // them again when the theme changed since they were measured.
  double shelvedBannerWidth();
  // The item this one was made under (its parent item for life).
  DovTopLevelGraphicsItem* topLevelItem() const;
  // The clipping sub-container is made when the first clipped component goes
  // under it; null before. The components that are not clipped hang under
  // this item itself.
  GraphicsItemContainer* clippingContainer() const { return m_clipping; }
  QGraphicsItem* freeContainer() const { return const_cast<DovComponentContainerItem*>(this); }

  // Union of the visible components' bounding rectangles, in container coordinates.
  QRectF componentsRect() const;
  bool isAnyComponentHovered() const;
  // The main component's minimum size widened by the bar and both borders.
  QSizeF minimumSize() const;
  // The main node component's preferred rectangle widened by bar and borders;
  // empty when the main component is not a node component.
  QRectF contentRect(bool minimumOnly, bool secondOption = false) const;
  // Sizes the main node component; a size with both parts negative means
  // "the object stores none": the minimum size, fitted to the text.
  void resizeTo(const QSizeF& size);
  void fitComponents(bool sizeWasUnset);
  QPainterPath outlinePath() const;

  // The union of the sub-containers: what the node or connection covers.
  // The top-level item's bounds, the border and the resize handles follow it.
  QRectF contentBounds() const;
  // How often any container measured its components, process-wide.
  static quint64 measureCount() { return s_measures; }
  // How often Qt's walk of a paint drew any container (a node or connection
  // drawn whole), process-wide.
  static quint64 paintCount() { return s_paints; }
  // The content and everything below it (port stems, outlines, labels): the
  // container tells Qt that it contains its children in its shape, so a
  // repaint or an item search whose area misses this rectangle skips the
  // whole node instead of visiting each of its items.
  QRectF boundingRect() const override;
  // The rectangle of boundingRect (see there); the node's own outline, for
  // hit tests of the top-level item, is outlineShape.
  QPainterPath shape() const override;
  QPainterPath outlineShape() const;
  // Inside a far-zoomed-out paint (DovLowDetailPaint) the view draws the
  // plain form of the components and Qt skips this container's items;
  // never for a node whose title is edited in place.
  bool isPaintedPlain() const;
  // The border of the plain form: a one-pixel rectangle in the border
  // colour, for the kinds that draw a border.
  void paintPlainBorder(DovPlainSink& sink) const;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
  QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
  DovComponentGraphicsItem* takeOrCreate(DovObjectID id,
                                         QHash<DovObjectID, DovComponentGraphicsItem*>& spare);
  DovGUITheme* theme() const;
  const DovObjProps* mainInfo() const;
  int mainKind() const;
  double borderWidth() const;
  QGraphicsItem* subContainer(bool clip);

  QRectF measureBounds() const;

  static inline quint64 s_measures = 0;
  static inline quint64 s_paints = 0;
  // Measured bounds, kept like those of GraphicsItemContainer.
  mutable QRectF m_bounds;
  mutable GraphicsItemContainer::Stamp m_boundsStamp;
  GraphicsItemContainer* m_clipping = nullptr;
  QList<DovComponentGraphicsItem*> m_components;
  mutable QList<DovComponentGraphicsItem*> m_plainComponents;
  mutable bool m_plainComponentsStale = true;
  // The low half of the theme generation the shelved widths hold for,
  // beside the flag: a theme would have to change 2^32 times between two
  // looks for stale widths to pass.
  quint32 m_shelvedThemeGeneration = 0;
  struct ShelvedComponent
  {
    DovObjectID id;
    qsizetype index; // its place in the whole list of components
    double bannerWidth;
  };
  QList<ShelvedComponent> m_shelved; // by index
  DovDecorationBarItem* m_decorationBar = nullptr;
  // The scene area of the object's items when the container was last drawn.
  QRectF m_paintedExtent;
};
