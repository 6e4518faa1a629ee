/*
 * Stands in for the application side of the canvas: a test fills the records, children and scene,
 * lets real items run against them, and then reads the lists of what the items asked for. Nothing
 * recorded flows back into the records, so a test that wants an edit to take effect changes the
 * record itself and tells the item.
 */
#pragma once
// An item delegate for canvas item tests: serves the object records a test
// fills in, keeps the item registry, and records every edit the items hand
// over instead of changing a document.

#include "dovcanvasobjectinfo.h"
#include "dovgraphicsitemdelegate.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QVariant>
#include <tuple>

class QGraphicsScene;

class FakeItemDelegate : public DovGraphicsItemDelegate {
public:
  // One reported change; the type inside value depends on the modification, such as an index and
  // point pair for a moved vertex.
  struct Update {
    DovObjectID id;
    int modification;
    QVariant value;
  };
  struct TargetQuery {
    QPointF scenePos;
    int portType;
    int kindMask;
  };

  // The records the items read; a missing id reads as a deleted object.
  QHash<DovObjectID, DovCanvasObjectInfo> records;
  // Ids of the child objects by owner; objectAndChildIDs puts the owner in front of them.
  QHash<DovObjectID, QList<DovObjectID>> children;
  // Filled by the items as they register; the pointers are not owned here.
  QHash<DovObjectID, DovGraphicsItem*> items;
  // Set by the test and not owned; while null, no connect target is found and no mouse grabber is
  // reported.
  QGraphicsScene* scene = nullptr;

  QList<Update> updates;
  QList<TargetQuery> targetQueries;
  QList<std::pair<DovObjectID, DovObjectID>> reconnects;   // link id, port id
  // Link id, the index for the new vertex, and its point.
  QList<std::tuple<DovObjectID, int, QPointF>> insertedVertices;
  QList<std::pair<DovObjectID, DovObjectID>> connections;  // first, second
  QList<DovObjectID> visualized;
  // The last text for the left side; messages for the right side leave it alone.
  QString leftStatus;
  // Set by hand: mouse events sent to the view do not change it.
  bool mousePressed = false;

  bool fetchObjectInfo(DovObjectID id, DovCanvasObjectInfo*& info) override;
  QList<DovObjectID> objectAndChildIDs(DovObjectID id) override;
  int objectType(DovObjectID id) override;
  DovGraphicsItem* itemForObject(DovObjectID id) override { return items.value(id); }
  DovGraphicsItem* selectableItemForObject(DovObjectID id) override;
  void registerItem(DovGraphicsItem* item) override;
  void unregisterItem(DovGraphicsItem* item) override;
  QMenu* createContextMenu(DovGraphicsItem*, const QPointF&) override { return nullptr; }
  QGraphicsProxyWidget* popupToolBarFor(DovGraphicsItem*) override { return nullptr; }
  QGraphicsProxyWidget* createPopupToolBar(DovGraphicsItem*) override { return nullptr; }
  void removePopupToolBar(DovGraphicsItem*) override {}
  QMenu* featureCacheMenu(DovGraphicsItem*) override { return nullptr; }
  QMenu* cacheButtonMenu(DovGraphicsItem*) override { return nullptr; }
  void visualizeCaches(DovObjectID id) override { visualized << id; }
  bool editProperties(DovGraphicsItem*) override { return false; }
  void connectObjects(DovGraphicsItem* first, DovGraphicsItem* second) override;
  void insertLinkVertex(DovGraphicsItem* link, int index, const QPointF& point) override;
  void objectSelectionChanged(DovGraphicsItem*, bool) override {}
  void reconnectLink(DovGraphicsItem* link, DovObjectID portId) override;
  QList<DovObjectID> portConnectionIds(DovObjectID) override { return {}; }
  void showStatusMessage(const QString& text, bool right) override;
  void updateConnectedLinks(DovGraphicsItem*) override {}
  bool isLinkEndSelected(DovGraphicsItem* link) override;
  void raiseRelatedItems(DovGraphicsItem*, bool) override {}
  void reportObjectUpdate(DovGraphicsItem* item, DovObjProps::Modification modification,
                          const QVariant& value) override;
  void endUpdates() override {}
  void startUpdates() override {}
  DovGUITheme* theme() override;
  DovCanvas* canvas() override { return nullptr; }
  bool hasMouseGrabber() override;
  bool showHelp(DovObjectID) override { return false; }
  DovGraphicsItem* findConnectTarget(const QPointF& scenePos, int portType, int kindMask) override;
  bool isMousePressed() override { return mousePressed; }
  void showNewUserDialog() override {}

  // Updates of one modification kind, in order.
  QList<Update> updatesOf(int modification) const;
};
