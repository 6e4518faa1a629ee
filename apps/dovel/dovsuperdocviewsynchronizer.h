#pragma once
// Keeps the two sides of a workspace comparison in step: zoom, scrolling
// and drag mode of the two current canvases, the document tabs (a side
// that lacks a custom transformer shows the placeholder), and the canvas
// selections, reported to the change cards as what changed and applied
// from them. Each coupling has its own switch; the comparison's workspace
// view owns one and turns them on.

#include "dovobjprops.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QRectF>
#include <QSet>

class DovCanvas;
class DovDoc;
class DovSuperDocView;

using DovObjPersistentIDSet = QSet<DovObjProps::PersistentID>;

class DovSuperDocViewSynchronizer : public QObject
{
  Q_OBJECT
public:
  DovSuperDocViewSynchronizer(DovSuperDocView* first, DovSuperDocView* second, QObject* parent);

  // The document the last tab pairing made active.
  DovDoc* activeDocument() const { return m_activeDocument; }
  bool isNavigationSynchronised() const { return m_navigation; }
  bool areTabsSynchronised() const { return m_tabs; }
  // The last pairing found the counterpart (or showed the main documents).
  bool isInStep() const { return m_inStep; }
  // With navigation in step only one side zooms (the left one when it has
  // a selection) and the other follows; otherwise each side zooms.
  void zoomToSelections(DovCanvas* left, DovCanvas* right);
  // The master's selection: each side's canvas shows exactly these
  // objects (persistent ids of that side), reported back as nothing.
  void selectOnBoth(const QList<DovObjProps::PersistentID>& left,
                    const QList<DovObjProps::PersistentID>& right, bool zoom);

public slots:
  void onSyncNavigationChanged(bool syncNavigation);
  void onSyncTabsChanged(bool syncTabs);
  void onSyncSelectionChanged(bool toExternalMaster, bool betweenCanvases);
  // Shows one object: the first side whose tabs hold it moves to it; with
  // navigation apart, the other side is moved to the same place.
  void onZoomToObject(const DovObjProps::PersistentID& id, const DovDoc* doc);
  // What the change cards' filter hides or shows again, passed to both
  // current canvases while they show counterparts; otherwise ignored.
  void onFilteredObjectsChanged(const QList<DovObjProps::PersistentID>& filtered,
                                const QList<DovObjProps::PersistentID>& unfiltered);

signals:
  void activeDocChanged(DovDoc* activeDoc);
  // A finished canvas selection, as what changed against the last one
  // known of that canvas; clearAllSelection when it had one and has none.
  void canvasSelectionChanged(const DovObjPersistentIDSet& select, const DovObjPersistentIDSet& deselect,
                              const DovDoc* doc, bool clearAllSelection);

private:
  // Blocks a canvas's selection links while the synchroniser selects.
  class SyncSelectionSignalBlocker;

  DovCanvas* leftCanvas() const;
  DovCanvas* rightCanvas() const;
  void onCurrentChanged(DovSuperDocView* from, DovSuperDocView* to);
  // Shows the counterpart of the page's document in `target`, or the
  // placeholder there; true when in step.
  bool pairTab(QWidget* page, DovSuperDocView* target);
  void bindCanvases();
  void copyNavigation(DovCanvas* from, DovCanvas* to);
  void mirrorZoom(DovCanvas* from, DovCanvas* to);
  void mirrorScroll(DovCanvas* from, DovCanvas* to);
  // The last selection known of a canvas, in persistent ids.
  DovObjPersistentIDSet& lastSelection(DovCanvas* canvas, bool leftSide);
  void reportSelection(DovCanvas* canvas, bool leftSide);
  void mirrorSelection(DovCanvas* from, DovCanvas* to);
  static DovObjPersistentIDSet selectionPersistentIDs(DovCanvas* canvas);
  // The canvas's own ids of these objects; those its document lacks are
  // left out.
  static QList<DovObjectID> objectIDs(DovCanvas* canvas, const QList<DovObjProps::PersistentID>& ids);
  QRectF showObject(DovCanvas* canvas, DovObjectID id);

  DovSuperDocView* m_first = nullptr;
  DovSuperDocView* m_second = nullptr;
  DovDoc* m_activeDocument = nullptr;
  bool m_navigation = false;
  bool m_inStep = false;
  bool m_betweenCanvases = false;
  bool m_toMaster = false;
  bool m_tabs = false;
  bool m_busy = false;
  QHash<const DovCanvas*, DovObjPersistentIDSet> m_lastLeft;
  QHash<const DovCanvas*, DovObjPersistentIDSet> m_lastRight;
  QList<QMetaObject::Connection> m_canvasConnections;
  QList<QMetaObject::Connection> m_selectionConnections;
};
