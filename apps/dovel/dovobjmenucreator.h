#pragma once
// Builds the context menus a canvas shows for its objects and for its empty
// background. Each menu is made afresh at every request: the creator decides
// which entries a menu has, in which order and with which separators and
// submenus; every entry is an action of its own subsystem, built for the
// clicked objects and parented to the menu. The creator never changes the
// workspace itself, and the caller owns (and deletes) every menu it returns.

#include "dovobjprops.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>

class DovCanvas;
class DovDoc;
class DovGraphicsItem;
class QMenu;

class DovObjMenuCreator : public QObject
{
  Q_OBJECT
public:
  // The canvas becomes the Qt parent.
  explicit DovObjMenuCreator(DovCanvas* canvas);

  // The menu for canvas items, the clicked one first; never null.
  QMenu* createContextMenu(const QList<DovGraphicsItem*>& items, const QPointF& scenePos);
  // The menu of the empty canvas at a scene point; never null.
  QMenu* createCanvasMenu(const QPointF& scenePos);
  // The popup of an item's feature cache (a port, a connection, a feature
  // type or a feature type node): inspecting the cache of an output port
  // and the workspace's rejected-feature handling where the port's feature
  // type rejects features; null when there is nothing to offer. Without a
  // parent: the caller deletes it.
  QMenu* createFeatureCacheMenu(DovGraphicsItem* item) const;
  QMenu* createCachePopupMenu(DovGraphicsItem* item) const;

  // The object kinds the menus tell apart.
  enum KindMask
  {
    NodeKinds = 0x7d,
    NodesWithPorts = 0x71,
    // Nodes a comparison canvas offers the property comparison of.
    ComparedNodeKinds = 0x79,
    ConnectionKinds = 0x300,
    PortKinds = 0xc00,
    ComponentKinds = 0x4fc00
  };

private:
  // What one menu request is about, in item order.
  struct Request
  {
    QList<DovGraphicsItem*> items;
    QList<DovObjectID> ids;
    QList<const DovObjProps*> infos;
    int kinds = 0;
    QPointF scenePos;
    int count() const { return int(items.size()); }
    const DovObjProps* first() const { return infos.value(0); }
  };

  QMenu* newMenu() const;
  // A feature type copied onto a writer of the main document.
  void addDuplicateOnWriterEntries(QMenu* menu, const Request& request) const;
  DovDoc* document() const;
  bool isLocked() const;
  // The help topic of the document's object with the id; empty without one.
  QString helpTopic(DovObjectID id) const;
  void addHelpEntry(QMenu* menu, const QString& topic) const;

  void addLockedEntries(QMenu* menu, const Request& request) const;
  void addRunEntries(QMenu* menu, int kinds, const QList<DovObjectID>& ids) const;
  void addNodeEntries(QMenu* menu, const Request& request) const;
  void addEditingEntries(QMenu* menu, const Request& request) const;
  void addBookmarkEntries(QMenu* menu, const DovObjProps* info) const;
  void addBookmarkBodyEntries(QMenu* menu, const Request& request) const;
  void addLayoutEntries(QMenu* menu, const Request& request) const;
  void addTailEntries(QMenu* menu, const Request& request) const;
  void addConnectionEntries(QMenu* menu, const Request& request) const;
  void addSingleConnectionEntries(QMenu* menu, const Request& request) const;
  static QList<DovObjectID> featureLinkIds(const Request& request);
  // The commands of one breakpoint, given a breakpoint glyph's record or
  // that of the connection carrying it.
  void addBreakpointEntries(QMenu* menu, const DovObjProps* info) const;
  void addPortEntries(QMenu* menu, const Request& request) const;
  // A separator and the workspace's rejected-feature handling submenu.
  void addRejectedFeatureEntries(QMenu* menu) const;
  void addComponentEntries(QMenu* menu, const Request& request) const;
  // The insert entries of the empty canvas; inside an open bookmark only
  // those that insert at the point. Nothing on a locked canvas.
  void addCanvasEntries(QMenu* menu, const QPointF& scenePos, bool insideBookmark) const;
  // "Inspect cached features..." and a separator while feature caching is on.
  void addCachedFeaturesEntry(QMenu* menu, const QList<DovObjectID>& ids) const;

  QPointer<DovCanvas> m_canvas;
};
