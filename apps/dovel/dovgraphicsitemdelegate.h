#pragma once
// The contract through which canvas items, the graphics scene and the graphics
// view reach the scene controller of their canvas: object properties, the
// item registry, menus, pop-up tool bars, edits that become undoable
// operations, status and help texts, and the brackets around gestures.
// DovCanvasSceneController is its implementation.

#include "dovobjprops.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QVariant>

class DovCanvas;
class DovCanvasObjectInfo;
class DovGraphicsItem;
class DovGUITheme;
class QGraphicsProxyWidget;
class QMenu;

class DovGraphicsItemDelegate
{
public:
  virtual ~DovGraphicsItemDelegate();

  // Creates the record when `info` is null and has the document fill it;
  // false (and `info` deleted and nulled) when the object's properties are
  // not available.
  virtual bool fetchObjectInfo(DovObjectID id, DovCanvasObjectInfo*& info) = 0;
  // The object's id followed by the ids of its displayed descendants.
  virtual QList<DovObjectID> objectAndChildIDs(DovObjectID id) = 0;
  virtual int objectType(DovObjectID id) = 0;
  virtual DovGraphicsItem* itemForObject(DovObjectID id) = 0;
  // The registered item, or its top-level item when it is not selectable.
  virtual DovGraphicsItem* selectableItemForObject(DovObjectID id) = 0;
  virtual void registerItem(DovGraphicsItem* item) = 0;
  virtual void unregisterItem(DovGraphicsItem* item) = 0;
  // A new menu the caller owns; a null item asks for the empty canvas's menu.
  virtual QMenu* createContextMenu(DovGraphicsItem* item, const QPointF& scenePos) = 0;
  virtual QGraphicsProxyWidget* popupToolBarFor(DovGraphicsItem* item) = 0;
  virtual QGraphicsProxyWidget* createPopupToolBar(DovGraphicsItem* item) = 0;
  virtual void removePopupToolBar(DovGraphicsItem* item) = 0;
  // Out of sight when its object is no longer the only one selected; a
  // delegate may keep it for the object's next selection.
  virtual void hidePopupToolBar(DovGraphicsItem* item) { removePopupToolBar(item); }
  virtual QMenu* featureCacheMenu(DovGraphicsItem* item) = 0;
  virtual QMenu* cacheButtonMenu(DovGraphicsItem* item) = 0;
  virtual void visualizeCaches(DovObjectID id) = 0;
  virtual bool editProperties(DovGraphicsItem* item) = 0;
  virtual void connectObjects(DovGraphicsItem* first, DovGraphicsItem* second) = 0;
  virtual void insertLinkVertex(DovGraphicsItem* link, int index, const QPointF& scenePos) = 0;
  virtual void objectSelectionChanged(DovGraphicsItem* item, bool selected) = 0;
  virtual void reconnectLink(DovGraphicsItem* link, DovObjectID portId) = 0;
  virtual QList<DovObjectID> portConnectionIds(DovObjectID portId) = 0;
  virtual void showStatusMessage(const QString& text, bool right) = 0;
  virtual void updateConnectedLinks(DovGraphicsItem* item) = 0;
  virtual bool isLinkEndSelected(DovGraphicsItem* link) = 0;
  virtual void raiseRelatedItems(DovGraphicsItem* item, bool raise) = 0;
  // One canvas edit of the item's object: a modification kind and its value.
  virtual void reportObjectUpdate(DovGraphicsItem* item, DovObjProps::Modification modification,
                                  const QVariant& value) = 0;
  // The bracket of one gesture: everything reported in between is one undo step.
  virtual void endUpdates() = 0;
  virtual void startUpdates() = 0;
  virtual DovGUITheme* theme() = 0;
  virtual DovCanvas* canvas() = 0;
  virtual bool hasMouseGrabber() = 0;
  virtual bool showHelp(DovObjectID id) = 0;
  // The port item a dragged connection end would connect to; `portType` is
  // 1 input or 2 output, `kindMask` the port kind bit (1024 or 2048).
  virtual DovGraphicsItem* findConnectTarget(const QPointF& scenePos, int portType, int kindMask) = 0;
  virtual bool isMousePressed() = 0;
  virtual void showNewUserDialog() = 0;

  // Document coordinates are scene coordinates with y reversed.
  virtual QPointF sceneToDocument(const QPointF& point) { return QPointF(point.x(), -point.y()); }
  virtual QPointF documentToScene(const QPointF& point) { return QPointF(point.x(), -point.y()); }
};
