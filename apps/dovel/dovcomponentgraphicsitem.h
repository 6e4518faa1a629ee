#pragma once
// Base of every item that draws one document object inside a top-level item:
// node bodies and banners, ports, connection lines, breakpoint glyphs. It
// caches the object's property record, keeps the item's highlight stack,
// shows status text and the hover highlight, and opens the context menu.

#include "dovgraphicsitem.h"
#include "dovhighlightstack.h"

#include <QList>
#include <memory>
#include <optional>

class DovCanvasObjectInfo;
class DovHighlightItem;
class DovLookInfo;
class DovPlainSink;

class DovComponentGraphicsItem : public DovGraphicsItem
{
  Q_OBJECT
  Q_PROPERTY(QString highlightType READ highlightTypeName)
  Q_PROPERTY(bool componentEnabled READ componentEnabled)
  Q_PROPERTY(QString bannerTitle READ bannerTitle)

public:
  // Same values as DovObjProps::HighlightType.
  enum HighlightType
  {
    NormalHover = 0,
    NormalSelect = 1,
    DragConnect = 2,
    PortConnect = 3,
    SmartDelete = 4,
    IncludeInRun = 5,
    Disconnect = 6,
    DiffAddition = 7,
    DiffDeletion = 8,
    DiffModification = 9,
    DiffAdditionFiltered = 10,
    DiffDeletionFiltered = 11,
    DiffModificationFiltered = 12
  };
  enum
  {
    Type = DovGraphicsItem::ComponentType
  };

  // The delegate is the top-level item's; the parent item is its component
  // container. `info` (may be null) becomes the owned initial record.
  DovComponentGraphicsItem(DovObjectID id, DovTopLevelGraphicsItem* topLevel,
                           DovCanvasObjectInfo* info = nullptr);
  ~DovComponentGraphicsItem() override;

  DovObjectID objectId() const override { return m_objectId; }
  void objectModified(int flags) override;
  DovObjProps* objectInfo() const override;
  DovTopLevelGraphicsItem* topLevelItem() const override { return m_topLevelItem; }
  DovGraphicsItem* mainComponent() const override;
  int type() const override { return Type; }
  bool isHovered() const override { return m_hovered; }
  QPointF anchorPoint(qreal fraction) const override;

  virtual void setTopLevelItem(DovTopLevelGraphicsItem* topLevel) { m_topLevelItem = topLevel; }
  // The highlight outline, created on first need; null for objects that show
  // hover through their theme image unless `force` is set.
  virtual DovHighlightItem* highlightItem(bool force);
  // Told by the top-level item after its selection changed.
  virtual void setTopLevelSelected(bool selected);
  // The lowest bottom edge the node arrangement reached; nothing here.
  virtual void fitContent(qreal bottom);
  // Far zoomed out (DovLowDetailPaint) the top-level item asks each visible
  // component for its plain form, in the component's own coordinates,
  // instead of Qt painting the component and its items; nothing here.
  virtual void paintLowDetail(DovPlainSink& sink);
  // Whether paintLowDetail draws anything for this kind of component: the
  // plain picture skips the others (ports, pictures) without placing the
  // painter for them.
  virtual bool hasPlainForm() const { return false; }
  // Repaints the top-level item, which draws that plain form.
  void updateLowDetailForm();

  // Cleared while the canvas is locked: no move cursor, no gestures.
  bool isEditable() const { return m_editable; }
  virtual void setEditable(bool editable) { m_editable = editable; }

  QString highlightTypeName() const;
  static QString highlightTypeName(int type);
  bool componentEnabled() const;
  QString bannerTitle() const;

  void pushHighlight(int type);
  void popHighlight();
  void setDiffHighlight(int type);
  void setHighlight(bool on, int type);
  void showHighlight();
  const QList<int>& highlightStack() const { return m_highlightStack.types(); }
  bool isSelectionStyle() const { return m_selectionStyle; }
  // Marks the cached record stale, so the next read fetches it again.
  void invalidateObjectInfo();
  // Deletes the cached record; the next read fetches a new one. For nodes
  // of a large document that were never shown: their records are most of
  // what they hold. Only from the event loop, when no caller holds it.
  virtual void releaseObjectInfo();
  // Whether a record is kept (a read would not fetch one).
  bool holdsObjectInfo() const { return m_info && !m_stale; }
  // What the look of the object is read from (its plain form far out, the
  // colours and marks that choose it): the record, or while it is released,
  // the part of it kept at the release (DovLookInfo). Only for reads of
  // what that part holds.
  const DovObjProps* lookInfo() const;

protected:
  void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
  void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
  void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

  // The existing highlight item, without creating one.
  DovHighlightItem* existingHighlightItem() const { return m_highlightItem; }
  void setHighlightItem(DovHighlightItem* item) { m_highlightItem = item; }
  // A spare item, out of the registry, taken for another object: its record,
  // highlights and hover go, and it registers under the new id.
  void takeObject(DovObjectID id);

private:
  bool showsMoveCursor() const;

  DovHighlightItem* m_highlightItem = nullptr;
  DovObjectID m_objectId;
  DovTopLevelGraphicsItem* m_topLevelItem;
  mutable DovCanvasObjectInfo* m_info;
  // Kept by releaseObjectInfo for a component with a plain form (see
  // lookInfo); dropped when a record is fetched or made stale.
  mutable std::unique_ptr<DovLookInfo> m_lookInfo;
  DovHighlightStack m_highlightStack;
  // The flags come last: the four bytes after them are free for the first
  // small member of a subclass (a port's direction) instead of padding.
  mutable bool m_stale;
  bool m_selectionStyle = false;
  bool m_hovered = false;
  bool m_editable = true;
};
