#pragma once
// The canvas of one document, shown as a tab of the document view. It wraps
// the graphics view, owns the scene controller that mirrors the document
// into the scene and the canvas layout, keeps the view's zoom and position
// in step with the document, and is the entry point through which the rest
// of the program selects, scrolls to, zooms to and locks canvas objects.

#include "dovobjprops.h"

#include <QElapsedTimer>
#include <QList>
#include <QMarginsF>
#include <QMetaType>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QSet>
#include <QVariant>
#include <QWidget>

#include <optional>

class DovDoc;
class QVEXQuickSearch;
class DovCanvasLayout;
class DovCanvasSceneController;
class DovDocCanvasNotifier;
class DovGraphicsItemDelegate;
class DovGraphicsView;
class DovNodeComponentGraphicsItem;
class QProgressBar;
class DovTopLevelGraphicsItem;
class QAbstractAnimation;
class QAction;
class QGestureEvent;
class QGraphicsScene;
class QKeyEvent;
class QMenu;
class QScrollBar;

class DovCanvas : public QWidget
{
  Q_OBJECT
  Q_PROPERTY(int zoomLevel READ zoomLevel WRITE setZoomLevel DESIGNABLE true SCRIPTABLE true STORED true)
  Q_PROPERTY(int dragMode READ dragMode)
public:
  enum DragMode
  {
    DragSelect = 0,
    DragPan = 1,
    DragZoomIn = 2,
    DragZoomOut = 3
  };

  // One queued step of a scroll or zoom animation.
  struct AnimationStep
  {
    enum Kind
    {
      EnsureVisibleStep = 0,
      CenterStep = 1,
      ZoomStep = 2,
      FitSceneRectStep = 3
    };
    int kind = EnsureVisibleStep;
    QRectF rect;
    QList<QVariant> arguments; // ZoomStep: the zoom limit (default 100)
  };

  explicit DovCanvas(DovDoc* document, QWidget* parent = nullptr);
  ~DovCanvas() override;

  // Binding to the document; null only detaches.
  DovDoc* document() const { return m_document; }
  void setDocument(DovDoc* document);
  void detachFromDocument();

  // Accessors; the scene controller is created when needed.
  DovCanvasSceneController* sceneController();
  QGraphicsScene* scene();
  DovGraphicsItemDelegate* itemDelegate();
  DovGraphicsView* view() const { return m_view; }
  DovCanvasLayout* canvasLayout() const { return m_canvasLayout; }
  static QMarginsF sceneMargins();
  bool isBlankCanvasHintShown();
  bool isBlankCanvasShown() { return isBlankCanvasHintShown(); }
  DovObjectID displayedObject(DovObjectID id) const;
  bool lacksItemFor(DovObjectID id);
  const DovObjProps* objectInfoFor(DovObjectID id);
  // A menu the caller deletes; null when the object has no item.
  QMenu* createObjectContextMenu(DovObjectID id);
  QString helpKeywordFor(DovObjectID id) const;

  // Geometry of the viewport.
  QRectF visibleSceneRect() const;
  QRect viewportSize() const;
  QPoint viewportCenter() const;
  QPointF viewportCenterInScene() const;
  QPointF viewportCenterInDocument() const;
  QPointF cursorScenePos() const;
  QPoint mapFromScene(const QPointF& scenePoint) const;
  QPointF sceneToDocument(const QPointF& scenePoint) const;
  bool isMousePressed() const;
  QPixmap grabViewport() const;
  QScrollBar* horizontalScrollBar() const;
  QScrollBar* verticalScrollBar() const;
  void setBackgroundBrush(const QBrush& brush);

  // Selection.
  bool hasSelection();
  // Each object once, the focus item's object first.
  QList<const DovObjProps*> selectedObjects();
  QSet<DovObjectID> visibleObjects();
  void selectObject(DovObjectID id);
  void selectObjects(const QList<DovObjectID>& ids);
  void setObjectsSelected(const QList<DovObjectID>& select, const QList<DovObjectID>& deselect);
  void selectAll();
  // Finishes in-place editing; false when the user kept unapplied edits.
  bool commitPendingEdits();
  bool hasPendingEdits();

  // Zoom levels are percentages 10..400.
  static constexpr int kMinimumZoomLevel = 10;
  static constexpr int kMaximumZoomLevel = 400;
  int zoomLevel() const;
  static int zoomLevelOf(const QTransform& transform);
  int dragMode() const;
  void setDragMode(int mode);
  bool isLocked() const { return m_locked; }
  void toggleLocked();
  // Locks or unlocks; nothing when the state is already the wanted one.
  void setLocked(bool locked);

  // Arrangement and sizing of nodes.
  void arrangeNetwork();
  void resizeObjects(const QList<DovObjectID>& ids, bool keepFarEdge, int mode);

  // Quick add.
  void showQuickAdd(bool slash);
  // The process's quick-add popup, made on first use; null while this
  // canvas has no window of its own to hold it.
  QVEXQuickSearch* quickAddPopup();
  static QVEXQuickSearch* existingQuickAddPopup();
  void openQuickAdd(bool slash);
  void resetQuickAddOptions();
  bool isQuickAddStale() const { return m_quickAddStale; }
  static bool isQuickAddKey(const QKeyEvent* event);

  // Animated scrolling and zooming.
  void enqueueScrollToObject(DovObjectID id);
  void animateToRect(const QRectF& rect, int zoomLimit);
  QRectF zoomToObject(DovObjectID id, int zoomLimit);
  QList<AnimationStep> stepQueue() const { return m_stepQueue; }
  bool isAnimating() const { return m_animating; }
  // Stops the running scroll or zoom and drops the steps still queued, so
  // that a view set by hand (an undo restoring the view) stays as set.
  void stopAnimations();

public slots:
  void setZoomLevel(int zoomLevel);
  void setZoomLevel(bool emitChange, int zoomLevel, bool zoomAtMouse = false);
  void zoomToExtents();
  void zoomToSelections();
  void moveViewport(const QRectF& rect);
  // Scrolls so that the scene point is at the view's top-left corner (to
  // the pixel), growing the view's scene rectangle to hold the whole view
  // from there; nothing when it is there already.
  void showSceneCorner(const QPointF& sceneTopLeft);
  void scrollToObject(DovObjectID id, bool animate);
  void onViewportChanged(const QRectF& rect);
  void invalidateQuickAdd();

signals:
  void zoomChanged(int zoomLevel);
  void viewportChanged(const QRectF& visibleSceneRect);
  void selectionDone();
  void nonDistinctSelection();
  void dragModeChanged(DovCanvas::DragMode dragMode);

protected slots:
  void synchZoom();
  void incrementalZoom(int zoomIncrement);

protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void showEvent(QShowEvent* event) override;
  virtual bool gestureEvent(QGestureEvent* event);

  // Animation builders: a new, unstarted animation or null.
  QAbstractAnimation* zoomAnimationForRect(const QRectF& rect, int limit, bool& fits);
  QAbstractAnimation* scrollAnimation(int horizontal, int vertical);
  QAbstractAnimation* centerAnimationForRect(const QRectF& rect);
  QAbstractAnimation* ensureVisibleAnimationForRect(const QRectF& rect);

private slots:
  void scrollToObjectNoAnimate(DovObjectID id);
  void animationActionFinished();
  void onSceneSelectionChanged();
  // A progress bar over the view while a large document loads for longer
  // than half a second.
  void showLoadProgress(int done, int total);

private:
  DovTopLevelGraphicsItem* topLevelItemFor(DovObjectID id);
  QRectF contentBoundingRect();
  // The view widget's whole rectangle (frame and scroll bars included) in the scene.
  QRectF viewRectInScene() const;
  // Scrolls the document's view position (the document point at the view's
  // top-left corner) to the top-left corner, growing the view's scene
  // rectangle to hold the whole view from there.
  void showDocumentViewPosition();
  void acceptGalleryDrag(QDropEvent* event);
  // Fitting node sizes (resizeObjects): whether a size changed.
  bool resizeNodeItems(const QList<DovNodeComponentGraphicsItem*>& items, bool minimum, bool keepFarEdge,
                       bool equalize);
  bool resizeNodeItem(DovNodeComponentGraphicsItem* item, bool keepFarEdge, bool heightToo,
                      const QRectF& geometry);

  QList<AnimationStep> m_stepQueue;
  bool m_animating = false;
  DovDoc* m_document = nullptr;
  DovCanvasSceneController* m_sceneController = nullptr;
  DovGraphicsView* m_view = nullptr;
  DovCanvasLayout* m_canvasLayout = nullptr;
  // Shortcut-only actions; null until their actions exist.
  QPointer<QAction> m_insertBookmarkAction;
  QPointer<QAction> m_linkPropertiesAction;
  QPointer<QAction> m_visualizeAction;
  // Ctrl+K and Ctrl+Shift+K: served by the key handling, like Ctrl+B, so
  // that an annotation's text being edited keeps its own Ctrl+K.
  QPointer<QAction> m_addAnnotationAction;
  QPointer<QAction> m_showHideInfoAction;
  bool m_locked = false;
  bool m_quickAddStale = true;
  // Where the pointer was over the canvas when quick add opened: the popup
  // takes the pointer, and what it adds goes there.
  std::optional<QPointF> m_quickAddScenePos;
  // Padding of the selected nodes is refreshed once per pass of the event
  // loop: removing or selecting a thousand items reports each one.
  bool m_selectionPaddingPending = false;
  // The bound document's notifier; null once it (and its document) is gone.
  QPointer<DovDocCanvasNotifier> m_notifier;
  // The zoom level of a canvas shown without a document.
  int m_zoomWithoutDocument = 100;
  bool m_destroying = false;
  QPointer<QProgressBar> m_loadProgressBar;
  QElapsedTimer m_loadClock;
};

Q_DECLARE_METATYPE(DovCanvas::DragMode)
