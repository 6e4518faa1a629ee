#pragma once
// The authoring program's notifier of one model document. It merges the
// model's change reports and delivers them to the canvases once per pass of
// the event loop (removals first, then additions and modifications with every
// object after the objects it depends on), queues the visual follow-ups that
// operations ask for (selection, scrolling, pop-up actions), answers the
// canvas side's questions about objects, keeps the canvases that show the
// document, and turns the edits of one canvas gesture into one undoable
// operation.
//
// Every part reaches it through qobject_cast<DovDocCanvasNotifier*>(doc->appNotifier()).

#include "dovdocappnotifier.h"
#include "dovidkey.h"
#include "dovobjprops.h"

#include <QAction>
#include <QFlags>
#include <QHash>
#include <QList>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QVariant>

class DovCanvas;
class DovDoc;
class DovObject;
class DovSuperDoc;
class DovSuperDocOperation;
class DovSuperDocOperationStack;
class QTimer;

class DatasetMgr;

class DovDocCanvasNotifier : public DovDocAppNotifier
{
  Q_OBJECT
public:
  // Object id to the selection mode the requesting operation passed (1 for a
  // plain selection); the notifier hands it on without reading it.
  using SelectionSet = QHash<DovObjectID, int>;

  explicit DovDocCanvasNotifier(DovDoc* document);
  ~DovDocCanvasNotifier() override;

  // Lets the user choose the feature types a reader reads, as a fixed list
  // or worked out at run time, and writes the answer to the reader and its
  // document (dovdoccanvasnotifier_featuretypes.cpp). The caller brackets it
  // as one history entry. True in every case.
  static bool editFeatureTypesToRead(DatasetMgr* dataset, bool callerFlag);

  DovDoc* document() const { return m_document; }

  // Canvas side queries.
  // Every registered top-level id, objects before the objects that depend on
  // them. The mask is accepted and not applied.
  QList<qulonglong> objectIDsInOrder(int kindMask) override;
  // The id and its displayed descendants, depth first; empty for an id that
  // is not a registered top-level object.
  QList<qulonglong> objectAndChildIDs(DovObjectID id) override;
  // Kind flags of the object; 0 when no object has the id.
  int objectType(DovObjectID id) override;
  bool isObjectDisplayed(DovObjectID id) override;
  // Has the object write its record into the setter; false for a null setter
  // or an unknown id.
  bool forwardToObject(DovObjectID id, DovObjPropsSetter* setter) override;

  // Model reports.
  void onGraphCleared() override;
  void onObjectAdded(DovObject* object) override;
  void onObjectRemoved(DovObject* object, bool reportToParent) override;
  void onObjectModified(DovObject* object, QFlags<DovObjProps::Modification> flags) override;
  // Forgets what is pending after a canvas rebuilt its whole scene.
  void discardPendingChanges() override;

  // Requests of operations, delivered with the next batch.
  void addPopupAction(QAction* action) override;
  void selectObjects(const QList<qulonglong>& ids, int mode) override;
  void selectObject(DovObjectID id, int mode) override;
  // Does not start a batch of its own: goes with the next one.
  void requestScrollTo(DovObjectID id) override;

  // Canvas edits: startUpdates opens a bracket, updateObject records one
  // change (kind 2 moved: QPointF/QRectF, 4 resized: QRectF, 64 one bend
  // point: std::pair<int, QPointF>, 128 all bend points: QList<QPointF>), the
  // outermost endUpdates turns the record into one compound operation that
  // is executed (no owner) or chained to the owner. Outside a bracket a
  // report is what the canvas drew: only a size the document left unset
  // (-1 -1) takes the drawn size, without an undo entry; the rest is dropped.
  void endUpdates(DovSuperDocOperation* owner) override;

  // While suspended, reports accumulate without starting a delivery; after
  // resuming they go with the next report or request.
  void suspendBatchTimer();
  void resumeBatchTimer();
  bool isBatchTimerEnabled() const { return m_batchTimerEnabled; }
  bool isBatchPending() const { return m_batchPending; }
  // Whether changes wait for a delivery (for example, made while the batch
  // timer was suspended).
  bool hasPendingChanges() const
  {
    return !m_pendingRemoved.isEmpty() || !m_pendingAdded.isEmpty() || !m_pendingModified.isEmpty() ||
           !m_pendingSelection.isEmpty() || !m_pendingScrolls.isEmpty() || !m_pendingPopupActions.isEmpty();
  }
  // The size the canvas last filled in for an object whose size the
  // document left unset; invalid when it filled none (or the document
  // resized the object since).
  QSizeF filledSize(DovObjectID id) const { return m_drawnSizes.value(id); }
  // While a batch is delivered: whether the object's change is one of
  // feature counts alone (a count payload or the clearing of the counts),
  // which a canvas may leave undrawn until the object comes into sight.
  bool isCountOnlyChange(DovObjectID id) const { return m_deliveringCountOnly.contains(id); }
  // Depth of open canvas-edit brackets.
  int updateDepth() const { return m_updateDepth; }

  // The canvases that show the document, in the order they were bound. A
  // canvas adds itself when bound and removes itself when unbound; operations
  // that need a canvas of the document take the first.
  QList<DovCanvas*> canvases() const { return m_canvases; }
  // The number of top-level objects registered (as objectIDsInOrder lists).
  qsizetype registeredCount() const { return m_topLevelObjects.size(); }
  DovCanvas* firstCanvas() const { return m_canvases.isEmpty() ? nullptr : m_canvases.first(); }
  void addCanvas(DovCanvas* canvas);
  void removeCanvas(DovCanvas* canvas);

  // Items kept for objects that come back exactly as they went. A deletion
  // whose undo puts its objects back exactly names them (top-level ids) just
  // before it removes them; a canvas may then hide their items instead of
  // destroying them, and show them again when the same deletion brings the
  // objects back, instead of building them anew. Objects with a change not
  // yet delivered are not named: their items do not show them as they are.
  // `owner` tells deletions apart; what one owner names, only it releases.
  void keepItemsOfRemoval(const void* owner, const QList<DovObjectID>& ids);
  // The owner brings its objects back: the next delivery's additions of them
  // may take the kept items, and changes made to them meanwhile are
  // delivered as well.
  void returnKeptItems(const void* owner);
  // Nothing will bring the owner's objects back: their kept items go.
  void releaseKeptItems(const void* owner);
  bool mayKeepItem(DovObjectID id) const { return m_keepable.contains(id); }
  bool returnsKeptItem(DovObjectID id) const { return m_returning.contains(id); }

  // The undo texts of a canvas gesture.
  static QString moveLinkVertexText();
  static QString resizeObjectText();
  static QString moveObjectsText(int count);
  static QString unknownCanvasChangeText();

public slots:
  void updateObject(DovObjectID id, int modification, const QVariant& value) override;
  void startUpdates() override;
  // endUpdates without an owner, for signal connections.
  void endUpdates_slot();
  // Starts the delivery timer unless suspended or already started.
  void beginBatchUpdate();

signals:
  void changeSelection(DovDocCanvasNotifier::SelectionSet selection);
  void scrollToObj(DovObjectID id);
  void executeLayout();
  void generatePopupActions(QList<QAction*> actions);
  // The kept items of these objects are no longer wanted.
  void keptItemsReleased(QList<DovObjectID> ids);

protected slots:
  // The delivery; runs when the timer fires.
  void endBatchUpdate();

private:
  using EditHash = QHash<DovObjectID, QVariant>;

  // The registered top-level object, null when the model no longer has it.
  DovObject* registeredObject(DovObjectID id) const;
  void startBatchTimer();
  void propagateToTopLevel(DovObject* object, QFlags<DovObjProps::Modification> flags);
  void collectChildIDs(DovObject* object, QList<qulonglong>& ids) const;
  void fillDrawnSize(DovObjectID id, const QVariant& value);
  void deliverChanges(QSet<DovObjectID>& removed, QSet<DovObjectID>& added, ModificationSet& modified);
  // The stack of the document's own super document: the one the gesture's
  // operations are recorded on.
  DovSuperDocOperationStack* operationStack() const;

  DovDoc* m_document;
  QHash<DovIdKey, DovObject*> m_topLevelObjects;
  // Top-level objects the document had let go, and removals of top-level
  // objects reported, when m_topLevelObjects was last emptied, and the
  // removals reported in all: while the two grow alike, every object it
  // lists is alive.
  quint64 m_detachedAtClear = ~quint64(0);
  quint64 m_removalsAtClear = 0;
  quint64 m_removalsReported = 0;
  QSet<DovObjectID> m_pendingAdded;
  QSet<DovObjectID> m_pendingRemoved;
  ModificationSet m_pendingModified;
  // Pending modifications made only by count changes, and those of the
  // batch being delivered.
  QSet<DovObjectID> m_pendingCountOnly;
  QSet<DovObjectID> m_deliveringCountOnly;
  SelectionSet m_pendingSelection;
  QList<DovObjectID> m_pendingScrolls;
  QList<QAction*> m_pendingPopupActions;
  QTimer* m_batchTimer = nullptr;
  bool m_batchPending = false;
  bool m_batchTimerEnabled = true;
  // True while a batch is delivered.
  QHash<int, EditHash> m_canvasEdits;
  // Objects whose size the document left unset and the canvas filled with
  // the drawn size (the last one filled); it follows the drawing until the
  // document resizes them.
  QHash<DovIdKey, QSizeF> m_drawnSizes;
  int m_updateDepth = 0;
  // Whether the outermost open bracket froze the stack (so only that one thaws).
  bool m_stackFrozen = false;
  QList<DovCanvas*> m_canvases;
  // Objects whose items may be kept, with the deletion that named them, and
  // those coming back until the next delivery ends.
  QHash<DovObjectID, const void*> m_keepable;
  QSet<DovObjectID> m_returning;
};
