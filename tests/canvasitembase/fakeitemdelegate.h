/*
 * Answers the items' queries from three hashes keyed by object id: records, child lists and
 * registered items. Items get copies of the records, so a change made by a test reaches an item
 * only when that item fetches again. Reports from the items add to public lists and counters,
 * which the test clears itself when it wants a fresh start. Requests for menus, link editing or a
 * canvas do nothing and return null, false or an empty list.
 */
#pragma once
// An item delegate for item tests: serves property records filled by the
// test, keeps the item registry, and records what the items report.

#include "dovcanvasobjectinfo.h"
#include "dovgraphicsitemdelegate.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <memory>

class FakeItemDelegate : public DovGraphicsItemDelegate {
public:
  struct Update {
    DovObjectID id = 0;
    int modification = 0;
    QVariant value;
    int depth = 0;  // how many brackets were open
  };

  ~FakeItemDelegate() override;

  // The record served for an id; created on first use.
  DovCanvasObjectInfo& record(DovObjectID id, int kind = 0);
  // Later fetches fail as for an unknown id. Copies already held by items, the child list and the
  // registered item stay.
  void removeRecord(DovObjectID id) { m_records.remove(id); }
  void setChildren(DovObjectID id, const QList<DovObjectID>& children) { m_children[id] = children; }

  bool fetchObjectInfo(DovObjectID id, DovCanvasObjectInfo*& info) override;
  QList<DovObjectID> objectAndChildIDs(DovObjectID id) override;
  int objectType(DovObjectID id) override;
  DovGraphicsItem* itemForObject(DovObjectID id) override { return m_items.value(id); }
  DovGraphicsItem* selectableItemForObject(DovObjectID id) override;
  void registerItem(DovGraphicsItem* item) override;
  void unregisterItem(DovGraphicsItem* item) override;
  QMenu* createContextMenu(DovGraphicsItem*, const QPointF&) override { return nullptr; }
  QGraphicsProxyWidget* popupToolBarFor(DovGraphicsItem*) override { return nullptr; }
  QGraphicsProxyWidget* createPopupToolBar(DovGraphicsItem* item) override;
  void removePopupToolBar(DovGraphicsItem* item) override;
  QMenu* featureCacheMenu(DovGraphicsItem*) override { return nullptr; }
  QMenu* cacheButtonMenu(DovGraphicsItem*) override { return nullptr; }
  void visualizeCaches(DovObjectID) override {}
  bool editProperties(DovGraphicsItem*) override { return false; }
  void connectObjects(DovGraphicsItem*, DovGraphicsItem*) override {}
  void insertLinkVertex(DovGraphicsItem*, int, const QPointF&) override {}
  void objectSelectionChanged(DovGraphicsItem* item, bool selected) override;
  void reconnectLink(DovGraphicsItem*, DovObjectID) override {}
  QList<DovObjectID> portConnectionIds(DovObjectID) override { return {}; }
  void showStatusMessage(const QString& text, bool right) override;
  void updateConnectedLinks(DovGraphicsItem*) override {}
  bool isLinkEndSelected(DovGraphicsItem*) override { return false; }
  void raiseRelatedItems(DovGraphicsItem*, bool) override {}
  void reportObjectUpdate(DovGraphicsItem* item, DovObjProps::Modification modification,
                          const QVariant& value) override;
  void endUpdates() override;
  void startUpdates() override;
  DovGUITheme* theme() override;
  DovCanvas* canvas() override { return nullptr; }
  bool hasMouseGrabber() override { return false; }
  bool showHelp(DovObjectID) override { return false; }
  DovGraphicsItem* findConnectTarget(const QPointF&, int, int) override { return nullptr; }
  bool isMousePressed() override { return false; }
  void showNewUserDialog() override {}

  QList<Update> updates;
  QStringList calls;        // "start", "update", "end", "select:<id>:<0|1>", ...
  QStringList statusMessages;
  // Failed fetches count too. Comparing it before and after a call shows whether an item used its
  // cached record.
  int fetchCount = 0;
  // Back at 0 once each start has had its end.
  int bracketDepth = 0;

private:
  // The shared pointers keep a record at one address while the hash grows, so a reference from
  // record() holds until the record is removed.
  QHash<DovObjectID, std::shared_ptr<DovCanvasObjectInfo>> m_records;
  QHash<DovObjectID, QList<DovObjectID>> m_children;
  // Not owned: an item has to unregister before it is destroyed, or its entry dangles.
  QHash<DovObjectID, DovGraphicsItem*> m_items;
};
