#pragma once
// Keeps the graphics scene of one canvas in step with one document: one
// top-level item per displayed top-level object, following the document's
// notifier (additions, removals, modifications, a cleared graph, selection
// and pop-up requests). It is also the item delegate of every item in its
// scene: items register with it, ask it for properties, menus and tool bars,
// and report their edits through it.

#include "dovdoccanvasnotifier.h"
#include "dovgraphicsitemdelegate.h"
#include "dovgraphicstoolbarproxy.h"

#include <QElapsedTimer>
#include <QGraphicsProxyWidget>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariant>
#include <functional>

class DovBlankCanvasGraphicsItem;
class DovCanvas;
class DovDoc;
class DovFeatPort;
class DovFeatLink;
class DovGraphicsScene;
class DovGUITheme;
class DovNetworkNode;
class DovObjMenuCreator;
class DovTopLevelGraphicsItem;
class QAction;
class QGraphicsProxyWidget;
class QGraphicsScene;
class QTimer;

class DovCanvasSceneController : public QObject, public DovGraphicsItemDelegate
{
  Q_OBJECT
  // True while the items of a large document are still being made.
  Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
public:
  // The canvas becomes the Qt parent; no notifier and no scene yet.
  explicit DovCanvasSceneController(DovCanvas* canvas);
  ~DovCanvasSceneController() override;

  // The canvas's scene, made (with the blank-canvas hint) when there is none.
  DovGraphicsScene* scene();
  // Attaches to a document's notifier (rebuilding the scene from it) or, with
  // null, detaches.
  void setNotifier(DovDocAppNotifier* notifier);
  DovDocAppNotifier* notifier() const { return m_notifier; }

  bool isBlankCanvasHintShown() const;
  void setBlankCanvasHintVisible(bool visible);
  DovBlankCanvasGraphicsItem* blankCanvasHint() const;

  // Makes the top-level item of a displayed object that has none yet.
  void addItemForObject(DovObjectID id);

  // A large document is put on the canvas in slices from the event loop, so
  // that the window paints and answers while it loads. Until its slice comes,
  // an object's item is made as soon as anyone asks for it (itemForObject).
  bool isLoading() const { return !m_pendingItems.isEmpty() || m_bindPending; }
  // Makes every item still waiting for its slice.
  void finishLoading();
  // The items of what the view showed when the load was ordered (or last
  // ordered again after the view moved) are made: the canvas shows its
  // region in view whole, though the rest is still coming.
  bool isViewLoaded() const;
  // The item of an object if it was made; never makes one.
  DovGraphicsItem* existingItemForObject(DovObjectID id) const { return m_itemRegistry.value(id, nullptr); }

  // The pop-up tool bar recorded for an object (null when none).
  QGraphicsProxyWidget* popupToolBarForObject(DovObjectID id) const
  {
    return m_popupToolBars.value(id).data();
  }
  int popupToolBarCount() const { return m_popupToolBars.size(); }
  // Tool bars out of sight, kept for their objects' next selection.
  int hiddenPopupToolBarCount() const { return m_hiddenToolBars.size(); }

  // Items of removed objects that are hidden and out of every lookup, still
  // waiting to be destroyed from the event loop (see removeItemsFromScene).
  int retiredItemCount() const { return int(m_retiredItems.size()); }
  // Items of removed objects kept hidden and out of every lookup because the
  // objects may come back exactly (see DovDocCanvasNotifier::keepItemsOfRemoval).
  int keptItemCount() const { return int(m_keptItems.size()); }
  // Items of connections that went for good, hidden and out of every
  // lookup, that the next connections made take (see takeSpareConnection).
  int spareConnectionCount() const { return int(m_spareConnections.size()); }

  // Builds the object and canvas menus of this controller's canvas.
  DovObjMenuCreator* menuCreator() const;

  // Runs `change`, which selects or unselects any number of items, as one
  // change of the selection: the items hold their own reports back (each
  // would read the whole selection, quadratic over thousands) and the
  // scene reports once, when the selection is not what it was; the pop-up
  // tool bars then follow the final selection.
  void changeSelection(const std::function<void()>& change);
  // The same on the scene of a canvas (or of an item): on a scene without
  // a controller `change` just runs.
  static void changeSelection(QGraphicsScene* scene, const std::function<void()>& change);

  // While the program ends (its workspace closed on quit, after everything
  // the user made was written or dropped by the user's answer), a canvas
  // that goes leaves a large scene as it is instead of destroying every
  // item one by one; the controller stays with it, out of every canvas.
  static void setProgramEnding(bool ending);
  // The scene was left at the program's end: nobody deletes this controller.
  bool isLeftAtExit() const { return m_leftAtExit; }
  // The canvas is being destroyed: a large scene (over 10,000 scene items)
  // it leaves behind goes out of
  // every view, canvas, notifier and theme at once, and its items are
  // destroyed from the event loop in slices; this controller deletes itself
  // with the scene's remains after the last slice.
  void prepareCanvasEnd() { m_canvasEnding = true; }
  bool isDestroyingScene() const { return m_destroyingScene; }
  // The scene and this controller outlive the canvas (left at the program's
  // end, or being destroyed in slices): the canvas does not delete it.
  bool outlivesCanvas() const { return m_leftAtExit || m_destroyingScene; }
  // Controllers whose scenes are still being destroyed in slices.
  static int scenesBeingDestroyed();
  // Destroys what is left of those scenes at once (the program ends, and
  // the theme and the rest its items know may go next).
  static void finishDestroyingScenes();

  // Item delegate.
  bool fetchObjectInfo(DovObjectID id, DovCanvasObjectInfo*& info) override;
  QList<DovObjectID> objectAndChildIDs(DovObjectID id) override;
  int objectType(DovObjectID id) override;
  DovGraphicsItem* itemForObject(DovObjectID id) override;
  DovGraphicsItem* selectableItemForObject(DovObjectID id) override;
  void registerItem(DovGraphicsItem* item) override;
  void unregisterItem(DovGraphicsItem* item) override;
  QMenu* createContextMenu(DovGraphicsItem* item, const QPointF& scenePos) override;
  QGraphicsProxyWidget* popupToolBarFor(DovGraphicsItem* item) override;
  QGraphicsProxyWidget* createPopupToolBar(DovGraphicsItem* item) override;
  void removePopupToolBar(DovGraphicsItem* item) override;
  void hidePopupToolBar(DovGraphicsItem* item) override;
  QMenu* featureCacheMenu(DovGraphicsItem* item) override;
  QMenu* cacheButtonMenu(DovGraphicsItem* item) override;
  void visualizeCaches(DovObjectID id) override;
  bool editProperties(DovGraphicsItem* item) override;
  void connectObjects(DovGraphicsItem* first, DovGraphicsItem* second) override;
  void insertLinkVertex(DovGraphicsItem* link, int index, const QPointF& scenePos) override;
  void objectSelectionChanged(DovGraphicsItem* item, bool selected) override;
  void reconnectLink(DovGraphicsItem* link, DovObjectID portId) override;
  QList<DovObjectID> portConnectionIds(DovObjectID portId) override;
  void showStatusMessage(const QString& text, bool right) override;
  void updateConnectedLinks(DovGraphicsItem* item) override;
  bool isLinkEndSelected(DovGraphicsItem* link) override;
  void raiseRelatedItems(DovGraphicsItem* item, bool raise) override;
  void reportObjectUpdate(DovGraphicsItem* item, DovObjProps::Modification modification,
                          const QVariant& value) override;
  void endUpdates() override;
  void startUpdates() override;
  DovGUITheme* theme() override { return m_theme; }
  DovCanvas* canvas() override { return m_canvas; }
  bool hasMouseGrabber() override;
  bool showHelp(DovObjectID id) override;
  DovGraphicsItem* findConnectTarget(const QPointF& scenePos, int portType, int kindMask) override;
  bool isMousePressed() override;
  void showNewUserDialog() override;

  // Connection helpers behind the delegate answers.
  // Appends the ids of the feature links attached to each port, in order.
  static void collectPortLinkIds(const QList<DovFeatPort*>& ports, QList<DovObjectID>& ids);
  void raiseNodeLinks(DovNetworkNode* node, bool raise);
  void raiseLinkEnds(DovFeatLink* link, bool raise);
  static void raiseRelatedTopLevel(DovTopLevelGraphicsItem* item, bool raise);

signals:
  void objectUpdated(DovObjectID id, int modification, const QVariant& value);
  void updatesDone();
  void updatesStarted();
  void selectionChanged();
  void loadingChanged(bool loading);
  // The region in view is made (see isViewLoaded); the canvas paints next.
  void viewLoaded();
  // A top-level item was made (in a slice, when asked for, for a new
  // object) or a kept one came back into the scene.
  void topLevelItemMade(DovObjectID id);
  // While loading: items made so far and the number to make.
  void loadProgress(int done, int total);

public slots:
  void clearScene();

private slots:
  void detachNotifier();
  void addItemsToScene(const QList<qulonglong>& given);
  void modifySceneItems(const DovDocAppNotifier::ModificationSet& modifications);
  void removeItemsFromScene(const QList<qulonglong>& ids);
  void updateSelection(const DovDocCanvasNotifier::SelectionSet& selection);
  void showPopupActions(const QList<QAction*>& actions);
  void onThemeChanged();
  void loadNextSlice();
  // Destroys retired items for one slice of time; goes on from the event loop.
  void destroyRetiredItems();
  // The kept items of these objects are destroyed from the event loop.
  void releaseKeptItems(const QList<qulonglong>& ids);

private:
  // Takes every object of a large document bound before (setNotifier): the
  // ordering of its objects is a block of its own, one turn of the event
  // loop after the binding, which often comes right after the read.
  void bindPendingObjects();
  // Tells of the start or the end of a load once.
  void reportLoading(bool loading);
  void startSlicedLoad(const QList<qulonglong>& ids);
  // Puts what the view shows, of the queue from m_loadNext on, first; false
  // when `clock` has passed `budget` before the whole queue was seen (the
  // next call goes on from there).
  bool orderQueueByView(const QElapsedTimer& clock, qint64 budget);
  // What the canvas's view shows, in document coordinates.
  QRectF viewedDocumentArea() const;
  // Drops the cached property records of the nodes made from m_loadOrder
  // [from, to), and of the nodes whose records were fetched again since the
  // last slice, that were not shown yet (see releaseObjectInfo).
  void releaseUnshownRecords(qsizetype from, qsizetype to);
  void releaseUnshownRecords(DovObjectID topLevelId);
  // Holds the canvas's paints back between slices of a load (or lets them go).
  void holdCanvasPaints(bool hold);
  void cancelLoading();
  // Takes a removed object's item out of sight and out of the registry, to
  // be destroyed later (a large removal); `retiring` holds every item the
  // same removal retires.
  void retireItem(DovTopLevelGraphicsItem* top, const QSet<DovTopLevelGraphicsItem*>& retiring);
  // The first half of retiring: hidden, out of the registry and lookups.
  void withdrawItem(DovTopLevelGraphicsItem* top, const QSet<DovTopLevelGraphicsItem*>& retiring);
  void scheduleDestruction(DovTopLevelGraphicsItem* top);
  // A kept item back in sight and in the registry, as it was withdrawn.
  void reviveItem(DovTopLevelGraphicsItem* top);
  // Shows the kept items of the objects that come back as they went;
  // answers the ids that still need an item made.
  QList<qulonglong> reviveKeptItems(const QList<qulonglong>& ids);
  // A withdrawn item that nothing brings back: a plain connection's is kept
  // as a spare (up to a few), anything else is destroyed from the event loop.
  void spareOrDestroy(DovTopLevelGraphicsItem* top);
  // The connection `id` is shown by a spare item, built as a new one is;
  // false when there is no spare to take.
  bool takeSpareConnection(DovObjectID id);
  void discardSpareConnections();
  // The selection change that items held back while m_selectionReportHeld
  // was set: pop-up tool bars and the selection signal.
  void reportHeldSelection();

  // The top-level item that keeps the object as a shelved component (see
  // DovComponentContainerItem::shelveHiddenFeatureTypes); null otherwise.
  DovTopLevelGraphicsItem* holderOfShelved(DovObjectID id) const;
  // The document the canvas shows; null without a canvas or document.
  DovDoc* document() const;
  // Detaches the scene from its views and this controller from its canvas,
  // and keeps both reachable until the process ends.
  void leaveSceneAtExit();
  // Takes the scene out of every view, canvas, notifier and theme.
  void detachScene();
  void destroySceneInSlices();
  // Destroys the left scene's items for one slice of time; goes on from the
  // event loop, and deletes this controller after the last.
  void destroyLeftItems();
  // The next slice of a sliced load runs from the event loop.
  void scheduleNextSlice();
  // Takes a tool bar out of the scene and deletes it.
  static void discardToolBar(QGraphicsProxyWidget* toolBar);
  // Moves the object's shown tool bar to the hidden ones.
  void hideToolBarOf(DovObjectID id);
  // Discards hidden tool bars whose item has gone and, past a few, the rest.
  void trimHiddenToolBars();

  QPointer<DovDocAppNotifier> m_notifier;
  QPointer<DovGraphicsScene> m_scene;
  QHash<DovIdKey, DovGraphicsItem*> m_itemRegistry;
  // Guarded, so a tool bar deleted with the scene's items is never reached.
  QHash<DovObjectID, QPointer<QGraphicsProxyWidget>> m_popupToolBars;
  // Tool bars hidden with their item still alive, stayed in the scene: a
  // removal from the index-free scene shifts its whole item list for each of
  // the tool bar's widgets, and the object's next selection shows it again.
  QHash<DovObjectID, QPointer<QGraphicsProxyWidget>> m_hiddenToolBars;
  DovGUITheme* m_theme = nullptr;
  DovGraphicsToolbarProxy::Builder m_toolBarBuilder;
  DovCanvas* m_canvas = nullptr;
  QPointer<DovBlankCanvasGraphicsItem> m_blankHint;
  // While the scene deletes its items, the last one leaving must not put the
  // hint back into it (the scene would delete the hint too).
  bool m_clearing = false;
  // A large document is bound and waits for its objects to be ordered.
  bool m_bindPending = false;
  bool m_loadingReported = false;
  // Objects whose items wait for their slice, and the order they come in.
  QSet<DovIdKey> m_pendingItems;
  // A selection of many objects still waiting for their slices (a large
  // paste selects everything it brought): each is selected, with its
  // highlight mode, when its slice makes it, instead of making them all at
  // once. Another selection, by the program or the user, drops it.
  QHash<DovObjectID, int> m_selectOnArrival;
  bool m_applyingSelection = false;
  void selectArrivedItems(const QSet<DovObjectID>& made);
  void reportArrivedSelection();
  bool m_arrivalsUnreported = false;
  QElapsedTimer m_arrivalReportClock;
  QList<DovObjectID> m_loadOrder;
  int m_loadNext = 0;
  // The queue is put in the view's order (what it shows first) by the first
  // slice, from the event loop, rather than in the block that binds the
  // document.
  bool m_viewOrderPending = false;
  // The queue up to here (from the start of a load) holds what the view
  // showed when it was last ordered, and the area it was ordered for.
  qsizetype m_viewPartEnd = 0;
  QRectF m_orderedArea;
  bool m_viewLoadedReported = false;
  int m_viewPaintsLeft = 0;
  // Since the queue was last ordered again because the view moved.
  QElapsedTimer m_reorderClock;
  // Orders what is left of the queue again when the view has moved away
  // from the area it was ordered for.
  void reorderForMovedView();
  // The split of the queue by the view, while it takes several passes.
  struct ViewSplit
  {
    qsizetype next = -1;
    QRectF area;
    int restarts = 0;
    QList<DovObjectID> inView;
    // Within a view's size around it: made next, then the rest.
    QList<DovObjectID> around;
    QList<DovObjectID> elsewhere;
  };
  ViewSplit m_viewSplit;
  // Top-level objects whose records were fetched during a load: the
  // connections of a slice read the ports of nodes made in earlier slices,
  // and those records would stay until the load ends.
  QList<DovObjectID> m_fetchedWhileLoading;
  QTimer* m_sliceTimer = nullptr;
  // Since the canvas was last let paint during a load.
  QElapsedTimer m_paintClock;
  // From a slice that let the canvas paint to the next slice: about what
  // the paint took, which grows with the scene.
  QElapsedTimer m_paintCostClock;
  qint64 m_paintCost = 0;
  // From a slice that did not let the canvas paint to the next one: what Qt
  // does for the slice's items, and other events.
  QElapsedTimer m_betweenSlicesClock;
  qint64 m_betweenSlicesCost = 0;
  QPointer<DovObjMenuCreator> m_menuCreator;
  // Items hold their selection reports back (see isMousePressed).
  bool m_selectionReportHeld = false;
  QList<QPointer<DovTopLevelGraphicsItem>> m_retiredItems;
  QHash<DovObjectID, QPointer<DovTopLevelGraphicsItem>> m_keptItems;
  // Removing an item from the index-free scene shifts its whole item list,
  // for each part of the item: the connection a delete makes takes the one
  // whose delete left the history, instead of one item going and another
  // coming.
  QList<QPointer<DovTopLevelGraphicsItem>> m_spareConnections;
  QTimer* m_retireTimer = nullptr;
  bool m_leftAtExit = false;
  bool m_canvasEnding = false;
  bool m_destroyingScene = false;
  // The content items of a scene being destroyed in slices.
  QList<QPointer<QGraphicsObject>> m_leftItems;
  QTimer* m_leftItemsTimer = nullptr;
};
