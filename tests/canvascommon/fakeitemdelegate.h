#pragma once
// An item delegate for canvas item tests: serves the object records a test
// fills in, keeps the item registry, and records every edit and request the
// items hand over instead of changing a document. Shared by the item,
// container, node and connection tests.

#include "dovcanvasobjectinfo.h"
#include "dovgraphicsitemdelegate.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <QVariant>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

class QGraphicsScene;

class FakeItemDelegate : public DovGraphicsItemDelegate
{
public:
  struct Update
  {
    DovObjectID id = 0;
    int modification = 0;
    QVariant value;
    int depth = 0; // how many update brackets were open
  };
  struct TargetQuery
  {
    QPointF scenePos;
    int portType = 0;
    int kindMask = 0;
  };

  ~FakeItemDelegate() override;

  // Records the items read; a missing id reads as a deleted object. The
  // record is created on first use and keeps its address until removed.
  DovCanvasObjectInfo& record(DovObjectID id, int kind = 0);
  void setRecord(DovObjectID id, const DovCanvasObjectInfo& info) { record(id) = info; }
  bool hasRecord(DovObjectID id) const { return m_records.count(id) != 0; }
  void removeRecord(DovObjectID id) { m_records.erase(id); }
  // Components shown inside a node, after the node's own id.
  QHash<DovObjectID, QList<DovObjectID>> children;
  void setChildren(DovObjectID id, const QList<DovObjectID>& ids) { children[id] = ids; }

  QHash<DovObjectID, DovGraphicsItem*> items;
  QGraphicsScene* scene = nullptr; // searched by findConnectTarget
  DovCanvas* canvasToServe = nullptr;
  bool mousePressed = false;
  bool editPropertiesResult = false;
  bool showHelpResult = true;

  // What the items handed over.
  QList<Update> updates;
  QStringList calls;          // "start", "update", "end", "select:<id>:<0|1>", "toolbar:<id>", ...
  QStringList statusMessages; // right-hand status texts
  QString leftStatus;
  int fetchCount = 0;
  int bracketDepth = 0;
  QList<TargetQuery> targetQueries;
  QList<std::pair<DovObjectID, DovObjectID>> reconnects; // link id, port id
  QList<std::tuple<DovObjectID, int, QPointF>> insertedVertices;
  QList<std::pair<DovObjectID, DovObjectID>> connections; // first, second
  QList<DovObjectID> visualized;
  QList<DovGraphicsItem*> editPropertiesCalls;
  QList<DovObjectID> helpCalls;

  // Updates of one modification kind, in order; their count for one object;
  // the geometry reports of one object.
  QList<Update> updatesOf(int modification) const;
  int updateCount(DovObjectID id, int modification) const;
  QList<QRectF> geometryReports(DovObjectID id) const;

  bool fetchObjectInfo(DovObjectID id, DovCanvasObjectInfo*& info) override;
  QList<DovObjectID> objectAndChildIDs(DovObjectID id) override;
  int objectType(DovObjectID id) override;
  DovGraphicsItem* itemForObject(DovObjectID id) override { return items.value(id); }
  DovGraphicsItem* selectableItemForObject(DovObjectID id) override;
  void registerItem(DovGraphicsItem* item) override;
  void unregisterItem(DovGraphicsItem* item) override;
  // Records "menu:<id>" and gives no menu.
  QMenu* createContextMenu(DovGraphicsItem* item, const QPointF&) override;
  QGraphicsProxyWidget* popupToolBarFor(DovGraphicsItem*) override { return nullptr; }
  QGraphicsProxyWidget* createPopupToolBar(DovGraphicsItem* item) override;
  void removePopupToolBar(DovGraphicsItem* item) override;
  QMenu* featureCacheMenu(DovGraphicsItem*) override { return nullptr; }
  QMenu* cacheButtonMenu(DovGraphicsItem*) override { return nullptr; }
  void visualizeCaches(DovObjectID id) override { visualized << id; }
  bool editProperties(DovGraphicsItem* item) override;
  void connectObjects(DovGraphicsItem* first, DovGraphicsItem* second) override;
  void insertLinkVertex(DovGraphicsItem* link, int index, const QPointF& point) override;
  void objectSelectionChanged(DovGraphicsItem* item, bool selected) override;
  void reconnectLink(DovGraphicsItem* link, DovObjectID portId) override;
  QList<DovObjectID> portConnectionIds(DovObjectID) override { return {}; }
  void showStatusMessage(const QString& text, bool right) override;
  void updateConnectedLinks(DovGraphicsItem*) override {}
  bool isLinkEndSelected(DovGraphicsItem* link) override;
  void raiseRelatedItems(DovGraphicsItem*, bool) override {}
  void reportObjectUpdate(DovGraphicsItem* item, DovObjProps::Modification modification,
                          const QVariant& value) override;
  void endUpdates() override;
  void startUpdates() override;
  DovGUITheme* theme() override;
  DovCanvas* canvas() override { return canvasToServe; }
  bool hasMouseGrabber() override;
  bool showHelp(DovObjectID id) override;
  DovGraphicsItem* findConnectTarget(const QPointF& scenePos, int portType, int kindMask) override;
  bool isMousePressed() override { return mousePressed; }
  void showNewUserDialog() override {}

private:
  std::map<DovObjectID, std::unique_ptr<DovCanvasObjectInfo>> m_records;
};
