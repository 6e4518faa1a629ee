#pragma once
// One port of a node: the small theme picture beside the node's outline
// where connections start or end. It places itself from its picture,
// computes the point connections attach to, draws a short stem from its
// centre to that point for every attached connection, and lets the user
// connect it by dragging to another port or by quick connect (click one
// port, then another). In a large document the picture and the stem lines
// are made only when the node first needs them (see shelveParts).

#include "dovcomponentgraphicsitem.h"

#include <QHash>
#include <QList>
#include <QPainterPath>
#include <QPointer>
#include <QRectF>

#include <memory>
#include <utility>

class DovLinkComponentGraphicsItem;
class DovPortFeatureCountItem;
class DovTerminatedPortItem;
class DovThemeImageItem;
class DovTopLevelGraphicsItem;
class QGraphicsLineItem;
class QGraphicsPathItem;

class DovPortCanvasItem : public DovComponentGraphicsItem
{
  Q_OBJECT
  Q_PROPERTY(bool inputPort READ isInputPort)

public:
  DovPortCanvasItem(DovObjectID id, DovTopLevelGraphicsItem* topLevel,
                    DovCanvasObjectInfo* initialInfo = nullptr);
  ~DovPortCanvasItem() override;

  // 1 input, 2 output, 0 when the port's record says neither (or is gone).
  int portType() const;
  bool isInputPort() const { return portType() == DovObjProps::InputPort; }
  QRectF portRect() const { return m_portRect; }
  // Whether the port is drawn with its node's picture (junctions, record
  // nodes, transformers whose port object has no picture of its own).
  bool usesNodeImage() const;

  // Where connections attach, in this port's coordinates.
  QPointF attachPoint() const;
  void updateStem(DovLinkComponentGraphicsItem* link);
  void removeStem(DovLinkComponentGraphicsItem* link);
  QGraphicsLineItem* stemFor(DovLinkComponentGraphicsItem* link) const;
  void updateStemZValues();
  // The stem of one connection only: a connection whose stacking changed
  // leaves the other stems of a busy port alone.
  void updateStemZValue(DovLinkComponentGraphicsItem* link);
  void updateStemLines();
  void updateAttachments();
  // The port or its node moved in the scene: the stems and connections
  // follow (at once, or when the outermost AttachmentHold ends).
  void ownerMoved();
  // While one lives, ports that move only note it; when the outermost one
  // ends, each of them updates its stems and tells its connections once.
  // Placing all ports of a node under one hold measures the node's outline
  // once instead of once per port.
  class AttachmentHold
  {
  public:
    AttachmentHold();
    ~AttachmentHold();
    AttachmentHold(const AttachmentHold&) = delete;
    AttachmentHold& operator=(const AttachmentHold&) = delete;
  };
  QPainterPath highlightShape() const;
  void updateGeometry();

  // Asking for the picture makes shelved parts.
  DovThemeImageItem* imageItem() const
  {
    ensureParts();
    return m_imageItem;
  }
  // The picture's own rectangle (at its origin), measured while it is
  // shelved; empty when the port shows none.
  QRectF pictureBounds() const;

  // The ports of a node of a large document keep no picture and no stem
  // lines until the node makes its banner parts (drawn at a zoom that shows
  // them, hovered, asked for) or a caller asks for them (imageItem,
  // stemFor, a selection or hover of the port): until then the port keeps
  // the picture's rectangle and place, so its rectangle, attach point and
  // the node's port room stay as they are. shelveParts deletes them;
  // ensureParts makes them again from the properties of the moment.
  void shelveParts();
  void ensureParts() const;
  bool partsShelved() const { return m_partsShelved; }
  // Null until the port first has a count to show.
  DovPortFeatureCountItem* countLabel() const { return m_extras ? m_extras->countLabel : nullptr; }
  DovTerminatedPortItem* terminatedSymbol() const { return m_extras ? m_extras->terminatedSymbol : nullptr; }
  QGraphicsPathItem* rubberBand() const { return m_extras ? m_extras->rubberBand : nullptr; }
  DovPortCanvasItem* dragTarget() const { return m_extras ? m_extras->target.data() : nullptr; }
  bool isArmed() const { return m_armed; }

  // DovGraphicsItem / DovComponentGraphicsItem
  void objectModified(int flags) override;
  bool startEditing(bool viaMainComponent = false, bool selectAll = false,
                    DovSuperDocOperation* operation = nullptr) override;
  bool activate() override { return false; }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
  QRectF calculateBoundingRect() const override;
  QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
  void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
  void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private slots:
  void updateCountLabel();

private:
  DovObjProps* nodeInfo() const;
  void createImageItem(const QString& themeImage);
  // While a node of a large document is made with its banner shelved
  // (DovNodeComponentGraphicsItem::ShelvedBuildScope), its ports start
  // shelved too when a port of the same picture was measured before: true
  // when the port is now shelved with that picture's rectangle.
  bool startShelvedFromLook();
  bool buildsShelvedWithNode() const;
  // The picture a port would make now, as one key: theme, picture and state.
  QString pictureLookKey() const;
  void placeImageItem();
  // Sets the picture's name and disabled state from the port's record.
  void updateImageState();
  // Makes the stem line of an entry of m_stems (null while shelved) and
  // draws it as the connection asks.
  void makeStemLine(qsizetype index);
  void updateTerminatedSymbol();
  void clearRubberBand();

  // What few ports need, made by its first need: the line a drag to connect
  // draws and the port under the pointer (dropped at the drag's end), the
  // count label of a translation, the terminated mark and the line of a stem
  // that went (see keepSpareStem). A port pays a pointer for them.
  struct Extras
  {
    QGraphicsPathItem* rubberBand = nullptr;
    QPointer<DovPortCanvasItem> target;
    DovPortFeatureCountItem* countLabel = nullptr;
    DovTerminatedPortItem* terminatedSymbol = nullptr;
    QGraphicsLineItem* spareStem = nullptr;
  };
  Extras& extras();
  // The direction, read from the record when it was last fetched: a node's
  // record may be released while the node is not shown, and every end of
  // every connection asks for it. First of the members, so that it takes
  // the four bytes after the base class's flags.
  mutable int m_portType = -1;
  std::unique_ptr<Extras> m_extras;
  DovThemeImageItem* m_imageItem = nullptr;
  // A port has one or two stems, rarely more: a flat list costs a tenth of
  // a hash. The connection is guarded: it removes its stem when it goes,
  // and a stem whose connection went without that is dropped.
  using Stem = std::pair<QPointer<DovLinkComponentGraphicsItem>, QGraphicsLineItem*>;
  QList<Stem> m_stems;
  // The index of the link's stem in m_stems, -1 when it has none.
  qsizetype stemIndex(const DovLinkComponentGraphicsItem* link) const;
  QGraphicsLineItem* takeStem(const DovLinkComponentGraphicsItem* link);
  // Deletes the stems whose connection is gone.
  void dropOrphanStems();
  // The line of a stem that went, kept hidden for the port's next stem (the
  // undo of a delete, a reconnection) or deleted when one is kept already:
  // an item taken out of the scene or put in costs a pass over the scene's
  // list of items.
  void keepSpareStem(QGraphicsLineItem* line);
  // The kept line, taken from the port (null when it keeps none).
  QGraphicsLineItem* takeSpareStem();
  QRectF m_portRect;
  bool m_armed = false;
  // The last press completed a quick connection: its release must not
  // reselect, so the first port stays selected for further clicks.
  bool m_quickConnected = false;
  bool m_attachmentsHeld = false;
  // While shelved: no picture item and null stem lines; the picture's own
  // rectangle and its place in the port as they were measured, and the
  // theme generation they hold for.
  bool m_partsShelved = false;
  // The low half of the theme generation, beside the flags: a theme would
  // have to change 2^32 times between two looks for a stale picture to pass.
  quint32 m_shelvedThemeGeneration = 0;
  QRectF m_shelvedPicture;
  QPointF m_shelvedPicturePos;
  // Ports that moved while an AttachmentHold lives (null while none does),
  // as plain pointers: a guarded pointer would give every port that ever
  // moved a record of its own for life. A held port that goes takes itself
  // out (see forgetHeld).
  static inline int s_holdDepth = 0;
  static inline QList<DovPortCanvasItem*>* s_heldPorts = nullptr;
  // The lists being worked through by ending holds, innermost first.
  struct HeldFlush
  {
    QList<DovPortCanvasItem*> ports;
    HeldFlush* outer = nullptr;
  };
  static inline HeldFlush* s_flushes = nullptr;
  void forgetHeld();
};
