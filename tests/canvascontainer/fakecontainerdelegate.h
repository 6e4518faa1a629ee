/*
 * Declares a delegate that answers from two maps: records by id, filled by the test, and live
 * items by id, filled by the items as they register. Edits flow the other way, into public lists
 * the test reads. Requests for menus, toolbars, property editing and status texts get null, false
 * or nothing, so an item can run without a canvas or a user.
 */
#pragma once
// An item delegate for container tests: serves property records the test
// fills, keeps the item registry and records the edits and connections the
// items report.

#include "dovcanvasobjectinfo.h"
#include "dovgraphicsitemdelegate.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QVariant>
#include <map>
#include <memory>

class FakeContainerDelegate : public DovGraphicsItemDelegate {
public:
  struct Report {
    DovObjectID id;
    // Holds a DovObjProps::Modification as a plain int, the form reportCount compares.
    int modification;
    QVariant value;
  };

  // The record served for the id (created on first use).
  DovCanvasObjectInfo& record(DovObjectID id);
  // Components shown inside a node, after the node's own id.
  QHash<DovObjectID, QList<DovObjectID>> children;

  QList<Report> reports;
  // Holds item pointers, not ids, so an entry can be followed only while both items live.
  QList<QPair<DovGraphicsItem*, DovGraphicsItem*>> connections;
  int reportCount(DovObjectID id, int modification) const;

  bool fetchObjectInfo(DovObjectID id, DovCanvasObjectInfo*& info) override;
  QList<DovObjectID> objectAndChildIDs(DovObjectID id) override;
  int objectType(DovObjectID id) override;
  DovGraphicsItem* itemForObject(DovObjectID id) override { return m_items.value(id); }
  // Gives the registered item itself, whether or not its selectable flag is set.
  DovGraphicsItem* selectableItemForObject(DovObjectID id) override { return m_items.value(id); }
  void registerItem(DovGraphicsItem* item) override;
  void unregisterItem(DovGraphicsItem* item) override;
  QMenu* createContextMenu(DovGraphicsItem*, const QPointF&) override { return nullptr; }
  QGraphicsProxyWidget* popupToolBarFor(DovGraphicsItem*) override { return nullptr; }
  QGraphicsProxyWidget* createPopupToolBar(DovGraphicsItem*) override { return nullptr; }
  void removePopupToolBar(DovGraphicsItem*) override {}
  QMenu* featureCacheMenu(DovGraphicsItem*) override { return nullptr; }
  QMenu* cacheButtonMenu(DovGraphicsItem*) override { return nullptr; }
  void visualizeCaches(DovObjectID) override {}
  bool editProperties(DovGraphicsItem*) override { return false; }
  void connectObjects(DovGraphicsItem* first, DovGraphicsItem* second) override { connections.append(qMakePair(first, second)); }
  void insertLinkVertex(DovGraphicsItem*, int, const QPointF&) override {}
  void objectSelectionChanged(DovGraphicsItem*, bool) override {}
  void reconnectLink(DovGraphicsItem*, DovObjectID) override {}
  QList<DovObjectID> portConnectionIds(DovObjectID) override { return {}; }
  void showStatusMessage(const QString&, bool) override {}
  void updateConnectedLinks(DovGraphicsItem*) override {}
  bool isLinkEndSelected(DovGraphicsItem*) override { return false; }
  void raiseRelatedItems(DovGraphicsItem*, bool) override {}
  void reportObjectUpdate(DovGraphicsItem* item, DovObjProps::Modification modification,
                          const QVariant& value) override;
  void endUpdates() override {}
  // Brackets leave no trace here, so the reports cannot tell whether an update was made inside
  // one.
  void startUpdates() override {}
  DovGUITheme* theme() override;
  DovCanvas* canvas() override { return nullptr; }
  bool hasMouseGrabber() override { return false; }
  bool showHelp(DovObjectID) override { return false; }
  DovGraphicsItem* findConnectTarget(const QPointF&, int, int) override { return nullptr; }
  bool isMousePressed() override { return false; }
  void showNewUserDialog() override {}

private:
  // Owns the records, each in its own allocation, so a reference from record stays valid while
  // others are added. None is removed before the delegate goes.
  std::map<DovObjectID, std::unique_ptr<DovCanvasObjectInfo>> m_records;
  // Not owned: an item must unregister before it is destroyed, or the lookups would return a
  // dangling pointer.
  QHash<DovObjectID, DovGraphicsItem*> m_items;
};
