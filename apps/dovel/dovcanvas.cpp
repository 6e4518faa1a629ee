#include "dovcanvas.h"

#include "addannotationnodeaction.h"
#include "connectsingletransformeraction.h"
#include "connecttransformersaction.h"
#include "copyaction.h"
#include "cutaction.h"
#include "deleteaction.h"
#include "dovapp.h"
#include "dovcanvaslayout.h"
#include "dovcanvasscenecontroller.h"
#include "dovcomponentgraphicsitem.h"
#include "dovdoc.h"
#include "dovdoccanvasnotifier.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsscene.h"
#include "dovgraphicsview.h"
#include "dovinsertbookmarkaction.h"
#include "dovinspectiontoggleinspectionpointaction.h"
#include "dovmainwindow.h"
#include "dovnodedetailsdlg.h"
#include "dovnodes.h"
#include "dovobject.h"
#include "dovrunpromptshortcutaction.h"
#include "dovtoplevelgraphicsitem.h"
#include "dovtranslationcomponentitem.h"
#include "duplicateaction.h"
#include "enabledisableaction.h"
#include "insertjunctionaction.h"
#include "pasteaction.h"
#include "qvexquicksearch.h"
#include "setlinkpropertiesaction.h"
#include "showhideinfonodesaction.h"
#include "visualizeaction.h"

#include <qvexext/qvexthemesettings.h>
#include <qvexlog/qvexlogmanager.h>
#include <vexuicore/settingsmanager.h>

#include <QCursor>
#include <QGestureEvent>
#include <QLineEdit>
#include <QPinchGesture>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// The Parameter Editor when it shows this canvas's objects.
DovNodeDetailsDlg* detailsPanelFollowing(const DovCanvas* canvas)
{
  DovMainWindow* window = DovApp::mainWindow();
  DovNodeDetailsDlg* panel = window ? window->detailsPanel() : nullptr;
  return panel && panel->canvas() == canvas ? panel : nullptr;
}

} // namespace

namespace {

DovGraphicsItem* canvasItem(QGraphicsItem* item)
{
  return item ? qobject_cast<DovGraphicsItem*>(item->toGraphicsObject()) : nullptr;
}

QRectF grownByMargins(const QRectF& rect)
{
  const QMarginsF margins = DovCanvas::sceneMargins();
  return rect.marginsAdded(margins);
}

double defaultZoomScale()
{
  const double scale = QVEXThemeSettings::instance()->defaultZoomScale();
  return scale > 0 ? scale : 1.0;
}

} // namespace

DovCanvas::DovCanvas(DovDoc* document, QWidget* parent) : QWidget(parent), m_document(document)
{
  setObjectName(QStringLiteral("DovCanvas"));
  m_canvasLayout = new DovCanvasLayout(this);

  setAcceptDrops(true);
  grabGesture(Qt::PinchGesture);

  m_view = new DovGraphicsView(sceneController()->scene(), this);
  m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // A scroll of the user's own (the wheel, the keys, the bars) ends a
  // running scroll or zoom animation: the animation's next step would take
  // the view back to where it was heading, and everything that follows
  // the view (the other side of a comparison, the recorded view position)
  // with it.
  for (QScrollBar* bar : {m_view->horizontalScrollBar(), m_view->verticalScrollBar()})
    connect(bar, &QAbstractSlider::actionTriggered, this, [this] {
      if (m_animating)
        stopAnimations();
    });
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->addWidget(m_view);
  m_view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setFocusProxy(m_view);

  connect(m_view, &DovGraphicsView::incrementalZoom, this, &DovCanvas::incrementalZoom);
  connect(m_view, &DovGraphicsView::changeZoom, this, [this](int level, bool) { setZoomLevel(level); });
  connect(m_view, &DovGraphicsView::zoomChanged, this, &DovCanvas::synchZoom);
  connect(m_view, &DovGraphicsView::selectionDone, this, &DovCanvas::selectionDone);
  connect(m_view, &DovGraphicsView::nonDistinctSelection, this, &DovCanvas::nonDistinctSelection);
  // The view keeps the document's view position at its top-left corner and
  // shows more or less to the right and below: laying out, showing or
  // resizing the window does not move what the document records.
  connect(m_view, &DovGraphicsView::reframed, this, [this] {
    if (m_document)
      showDocumentViewPosition();
  });
  connect(scene(), &QGraphicsScene::selectionChanged, this, &DovCanvas::onSceneSelectionChanged);
  connect(this, &DovCanvas::zoomChanged, m_view, &DovGraphicsView::updateSelectionPadding);

  // The canvas's own commands on its selection, so that their keys work
  // while it has the focus; each is enabled while the canvas is unlocked.
  addAction(new CutAction(this, {}, nullptr));
  addAction(new CopyAction(this, {}, nullptr));
  addAction(new PasteAction(this, QPointF(), nullptr));
  addAction(new DeleteAction(this, {}, nullptr));
  addAction(new DuplicateAction(this, {}, this));
  addAction(new EnableDisableAction(this));
  addAction(new ConnectTransformersAction(QStringLiteral("Logger"), this, {}, QPointF(), nullptr));
  addAction(new ConnectTransformersAction(QStringLiteral("Inspector"), this, {}, QPointF(), nullptr));
  addAction(new ConnectSingleTransformerAction(QStringLiteral("Junction"), this, {}, nullptr));
  addAction(new InsertJunctionAction(this, QPointF(), DovObject::INVALID_ID, nullptr));
  // Ctrl+R runs with the parameter prompt.
  addAction(new DovRunPromptShortCutAction(this));
  // F9 adds or removes breakpoints on the selected connections.
  addAction(new DovInspectionToggleInspectionPointAction(this));
  // Ctrl+B is served by the key handling, not as a widget action.
  m_insertBookmarkAction = new DovInsertBookmarkAction(this, true, QPointF(), this);
  m_addAnnotationAction = new AddAnnotationNodeAction(this, false, QPointF(), this);
  m_showHideInfoAction = new ShowHideInfoNodesAction(this);
  // Ctrl+I inspects the caches of what is selected; served by the key
  // handling like Ctrl+B.
  m_visualizeAction = VisualizeAction::createForCanvasSelection(this, this);
  // Enter and Return on selected connections open their properties.
  m_linkPropertiesAction = new SetLinkPropertiesAction(this, this);
  const auto widgetActions = actions();
  for (QAction* action : widgetActions)
    action->setEnabled(!m_locked);

  setDocument(document);
}

DovCanvas::~DovCanvas()
{
  if (m_sceneController)
    m_sceneController->prepareCanvasEnd();
  detachFromDocument();
  m_destroying = true;
  delete m_canvasLayout;
  m_canvasLayout = nullptr;
  // A scene left at the program's end, or destroyed in slices, keeps its
  // controller.
  if (m_sceneController && !m_sceneController->outlivesCanvas())
    delete m_sceneController;
  m_sceneController = nullptr;
  delete m_view;
  m_view = nullptr;
}

// ---- Binding ------------------------------------------------------------

void DovCanvas::setDocument(DovDoc* document)
{
  detachFromDocument();
  if (!document) {
    // Nothing keeps pointing at a document the canvas no longer shows.
    m_document = nullptr;
    return;
  }
  setObjectName(document->title());
  m_view->setObjectName(QStringLiteral("GraphicsView_") + document->title());
  m_document = document;

  if (auto* notifier = qobject_cast<DovDocCanvasNotifier*>(document->appNotifier())) {
    m_notifier = notifier;
    notifier->addCanvas(this);
    sceneController()->setNotifier(notifier);
    connect(notifier, &DovDocCanvasNotifier::executeLayout, m_canvasLayout, &DovCanvasLayout::executeLayout);
    connect(notifier, &DovDocCanvasNotifier::scrollToObj, this, &DovCanvas::scrollToObjectNoAnimate,
            Qt::QueuedConnection);
    // The notifier goes with its document: forget both then.
    connect(notifier, &QObject::destroyed, this, [this] {
      m_notifier = nullptr;
      m_document = nullptr;
    });
  }

  const int stored = document->zoomScale();
  if (stored >= 1 && stored < kMinimumZoomLevel) {
    // Below the least zoom a user picks only Zoom Extents goes, to show a
    // large workspace whole: it opens again as it was saved.
    const double scale = stored / 100.0 * defaultZoomScale();
    m_view->setTransform(QTransform::fromScale(scale, scale));
    m_view->setSceneRect(
        m_view->sceneRect().united(QRectF(QPointF(0, 0), QSizeF(m_view->viewport()->size()) / scale)));
    m_zoomWithoutDocument = stored;
    emit zoomChanged(stored);
  } else {
    setZoomLevel(true, stored);
  }
  showDocumentViewPosition();

  connect(m_view, &DovGraphicsView::viewportChanged, this, &DovCanvas::onViewportChanged,
          Qt::UniqueConnection);
  emit viewportChanged(visibleSceneRect());
}

void DovCanvas::detachFromDocument()
{
  if (m_sceneController && m_sceneController->notifier())
    m_sceneController->setNotifier(nullptr);
  if (m_notifier) {
    m_notifier->removeCanvas(this);
    disconnect(m_notifier, nullptr, m_canvasLayout, nullptr);
    disconnect(m_notifier, nullptr, this, nullptr);
    m_notifier = nullptr;
  }
  // A running animation is not stopped: it finds the queue empty.
  m_stepQueue.clear();
  m_animating = false;
}

void DovCanvas::showEvent(QShowEvent* event)
{
  if (m_document && sceneController() && !sceneController()->notifier())
    setDocument(m_document);
  invalidateQuickAdd();
  QWidget::showEvent(event);
}

void DovCanvas::onViewportChanged(const QRectF& rect)
{
  if (m_document)
    m_document->setViewPosition(m_view->mapToDocument(QPoint(0, 0)));
  emit viewportChanged(rect);
}

// ---- Accessors ----------------------------------------------------------

void DovCanvas::showLoadProgress(int done, int total)
{
  if (done >= total) {
    m_loadClock.invalidate();
    if (m_loadProgressBar)
      m_loadProgressBar->hide();
    return;
  }
  if (!m_loadClock.isValid()) {
    m_loadClock.start();
    return;
  }
  if (m_loadClock.elapsed() < 500 || !m_view)
    return;
  // The bar repaints at once when its value changes: a few times a second
  // tells as much as after every slice.
  static const char* const kShownAt = "vexProgressShownAt";
  const qint64 now = m_loadClock.elapsed();
  if (m_loadProgressBar && m_loadProgressBar->isVisible() &&
      now - m_loadProgressBar->property(kShownAt).toLongLong() < 200)
    return;
  if (!m_loadProgressBar) {
    m_loadProgressBar = new QProgressBar(m_view);
    m_loadProgressBar->setObjectName(QStringLiteral("CanvasLoadProgress"));
    m_loadProgressBar->setFormat(tr("Drawing the workspace... %p%"));
    m_loadProgressBar->setTextVisible(true);
  }
  const int width = std::min(360, m_view->width() - 20);
  m_loadProgressBar->setGeometry((m_view->width() - width) / 2, 10, width, 24);
  m_loadProgressBar->setRange(0, total);
  m_loadProgressBar->setValue(done);
  m_loadProgressBar->setProperty(kShownAt, now);
  m_loadProgressBar->show();
  m_loadProgressBar->raise();
}

DovCanvasSceneController* DovCanvas::sceneController()
{
  if (!m_sceneController && !m_destroying) {
    m_sceneController = new DovCanvasSceneController(this);
    connect(m_sceneController, &DovCanvasSceneController::loadProgress, this, &DovCanvas::showLoadProgress);
  }
  return m_sceneController;
}

QGraphicsScene* DovCanvas::scene()
{
  DovCanvasSceneController* controller = sceneController();
  return controller ? controller->scene() : nullptr;
}

DovGraphicsItemDelegate* DovCanvas::itemDelegate() { return sceneController(); }

QMarginsF DovCanvas::sceneMargins() { return QMarginsF(600, 200, 600, 200); }

bool DovCanvas::isBlankCanvasHintShown()
{
  DovCanvasSceneController* controller = sceneController();
  return controller && controller->isBlankCanvasHintShown();
}

DovObjectID DovCanvas::displayedObject(DovObjectID id) const
{
  DovObject* object = m_document ? m_document->objectWithID(id) : nullptr;
  if (!object || !object->isHiddenInCollapsedBookmark())
    return id;
  // An object inside a collapsed bookmark is shown by that bookmark.
  const QSet<DovBookmarkNode*> bookmarks = object->containingBookmarks();
  for (DovBookmarkNode* bookmark : bookmarks)
    if (!bookmark->isHidden() && bookmark->isCollapsed())
      return bookmark->id();
  return id;
}

bool DovCanvas::lacksItemFor(DovObjectID id)
{
  return !sceneController() || !sceneController()->itemForObject(id);
}

const DovObjProps* DovCanvas::objectInfoFor(DovObjectID id)
{
  DovGraphicsItem* item = sceneController() ? sceneController()->itemForObject(id) : nullptr;
  return item ? item->objectInfo() : nullptr;
}

QMenu* DovCanvas::createObjectContextMenu(DovObjectID id)
{
  DovGraphicsItem* item = sceneController() ? sceneController()->itemForObject(id) : nullptr;
  return item ? sceneController()->createContextMenu(item, QPointF(0, 0)) : nullptr;
}

QString DovCanvas::helpKeywordFor(DovObjectID id) const
{
  if (!m_document || !m_document->objectWithID(id))
    return QString();
  return m_document->helpContext(id);
}

// ---- Viewport -----------------------------------------------------------

QRectF DovCanvas::visibleSceneRect() const
{
  // The scene and its hint exist before the view does.
  if (!m_view)
    return QRectF();
  return m_view->mapToScene(m_view->viewport()->rect()).boundingRect();
}

QRect DovCanvas::viewportSize() const
{
  return QRect(0, 0, m_view->viewport()->width(), m_view->viewport()->height());
}

QPoint DovCanvas::viewportCenter() const
{
  return QPoint((m_view->viewport()->width() - 1) / 2, (m_view->viewport()->height() - 1) / 2);
}

QPointF DovCanvas::viewportCenterInScene() const
{
  if (!m_view)
    return QPointF();
  return m_view->mapToScene(viewportCenter());
}

QPointF DovCanvas::viewportCenterInDocument() const { return m_view->mapToDocument(viewportCenter()); }

QPointF DovCanvas::cursorScenePos() const
{
  if (m_quickAddScenePos) {
    const QVEXQuickSearch* popup = existingQuickAddPopup();
    if (popup && popup->isAdding())
      return *m_quickAddScenePos;
  }
  if (!m_view->underMouse())
    return QPointF(0, 0);
  return m_view->mapToScene(m_view->viewport()->mapFromGlobal(QCursor::pos()));
}

QPoint DovCanvas::mapFromScene(const QPointF& scenePoint) const { return m_view->mapFromScene(scenePoint); }

QPointF DovCanvas::sceneToDocument(const QPointF& scenePoint) const
{
  return m_view->mapToDocument(m_view->mapFromScene(scenePoint));
}

bool DovCanvas::isMousePressed() const { return m_view && m_view->isMousePressed(); }

QPixmap DovCanvas::grabViewport() const { return m_view->viewport()->grab(); }

QScrollBar* DovCanvas::horizontalScrollBar() const { return m_view->horizontalScrollBar(); }

QScrollBar* DovCanvas::verticalScrollBar() const { return m_view->verticalScrollBar(); }

void DovCanvas::setBackgroundBrush(const QBrush& brush) { m_view->setBackgroundBrush(brush); }

void DovCanvas::moveViewport(const QRectF& rect) { m_view->ensureVisible(rect, 0, 0); }

void DovCanvas::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  if (!m_document && scene())
    m_view->setSceneRect(scene()->sceneRect().united(visibleSceneRect()));
}

void DovCanvas::showDocumentViewPosition()
{
  if (!m_document || !scene())
    return;
  const QPointF position = m_document->viewPosition();
  showSceneCorner(QPointF(position.x(), -position.y()));
}

void DovCanvas::showSceneCorner(const QPointF& topLeft)
{
  if (!m_view || !scene())
    return;
  // A scene smaller than the view would be centred instead. The scroll
  // bars move by whole pixels within a range rounded towards zero: one
  // pixel more on every side keeps the corner's pixel within reach, so a
  // position the view wrote comes back exactly.
  const double scale = m_view->transform().m11() > 0 ? m_view->transform().m11() : 1.0;
  const double pixel = 1.0 / scale;
  const QRectF visible = QRectF(topLeft, visibleSceneRect().size()).adjusted(-pixel, -pixel, pixel, pixel);
  const QRectF wanted = scene()->sceneRect().united(m_view->sceneRect()).united(visible);
  if (wanted != m_view->sceneRect())
    m_view->setSceneRect(wanted);
  const QPoint offset = m_view->mapFromScene(topLeft);
  if (offset.x() != 0)
    m_view->horizontalScrollBar()->setValue(m_view->horizontalScrollBar()->value() + offset.x());
  if (offset.y() != 0)
    m_view->verticalScrollBar()->setValue(m_view->verticalScrollBar()->value() + offset.y());
}

// ---- Selection ----------------------------------------------------------

bool DovCanvas::hasSelection() { return scene() && !scene()->selectedItems().isEmpty(); }

QList<const DovObjProps*> DovCanvas::selectedObjects()
{
  QList<const DovObjProps*> result;
  if (!scene())
    return result;
  QSet<const DovObjProps*> seen;
  for (QGraphicsItem* item : scene()->selectedItems()) {
    DovGraphicsItem* graphicsItem = canvasItem(item);
    const DovObjProps* info = graphicsItem ? graphicsItem->objectInfo() : nullptr;
    if (info && !seen.contains(info)) {
      seen.insert(info);
      result.append(info);
    }
  }
  // The focus item's object leads: that of its top-level item when selected,
  // else its own.
  if (DovGraphicsItem* focus = canvasItem(scene()->focusItem())) {
    const DovObjProps* topInfo = focus->topLevelItem() ? focus->topLevelItem()->objectInfo() : nullptr;
    const DovObjProps* ownInfo = focus->objectInfo();
    const DovObjProps* lead = topInfo && seen.contains(topInfo)   ? topInfo
                              : ownInfo && seen.contains(ownInfo) ? ownInfo
                                                                  : nullptr;
    if (lead)
      result.move(result.indexOf(lead), 0);
  }
  return result;
}

QSet<DovObjectID> DovCanvas::visibleObjects()
{
  QSet<DovObjectID> ids;
  const QList<QGraphicsItem*> items = m_view->items(m_view->viewport()->rect(), Qt::IntersectsItemShape);
  for (QGraphicsItem* item : items)
    if (DovGraphicsItem* graphicsItem = canvasItem(item))
      ids.insert(graphicsItem->objectId());
  return ids;
}

void DovCanvas::setObjectsSelected(const QList<DovObjectID>& select, const QList<DovObjectID>& deselect)
{
  DovCanvasSceneController* controller = sceneController();
  if (!controller)
    return;
  auto apply = [&](DovObjectID id, bool selected) {
    DovGraphicsItem* item = controller->itemForObject(displayedObject(id));
    if (!item)
      return;
    QGraphicsItem* target = item;
    if (!(item->flags() & QGraphicsItem::ItemIsSelectable) && item->topLevelItem())
      target = item->topLevelItem();
    target->setSelected(selected);
  };
  // One change of the selection however many items it touches.
  controller->changeSelection([&] {
    for (DovObjectID id : select)
      apply(id, true);
    for (DovObjectID id : deselect)
      apply(id, false);
  });
}

void DovCanvas::selectObject(DovObjectID id) { selectObjects({id}); }

void DovCanvas::selectObjects(const QList<DovObjectID>& ids)
{
  DovCanvasSceneController* controller = sceneController();
  if (!scene() || !controller)
    return;
  controller->changeSelection([&] {
    scene()->clearSelection();
    setObjectsSelected(ids, {});
  });
}

void DovCanvas::selectAll()
{
  DovCanvasSceneController* controller = sceneController();
  if (!scene() || !controller)
    return;
  controller->changeSelection([&] {
    scene()->clearSelection();
    QPainterPath area;
    area.addRect(scene()->sceneRect());
    scene()->setSelectionArea(area, Qt::ReplaceSelection, Qt::IntersectsItemShape, QTransform());
  });
}

bool DovCanvas::commitPendingEdits()
{
  sceneController();
  if (scene())
    finishEditingSelection(scene());
  // The Parameter Editor's unapplied edits go first: valid ones are applied,
  // invalid ones reported; nothing is asked.
  DovNodeDetailsDlg* panel = detailsPanelFollowing(this);
  return panel ? panel->confirmLeaveItem(false) : true;
}

bool DovCanvas::hasPendingEdits()
{
  if (scene() && isEditingSelection(scene()))
    return true;
  DovNodeDetailsDlg* panel = detailsPanelFollowing(this);
  return panel && panel->isModified();
}

void DovCanvas::onSceneSelectionChanged()
{
  if (!m_view)
    return;
  // A gesture reports once, at its release, through the view.
  if (!m_view->isMousePressed())
    emit selectionDone();
  if (m_selectionPaddingPending)
    return;
  m_selectionPaddingPending = true;
  QTimer::singleShot(0, this, [this] {
    m_selectionPaddingPending = false;
    if (m_view)
      m_view->updateSelectionPadding(m_document ? m_document->zoomScale() : zoomLevel());
  });
}

// ---- Zoom and modes -----------------------------------------------------

int DovCanvas::zoomLevelOf(const QTransform& transform)
{
  // A level set exactly must read back exactly: the scale product lands a
  // hair under the whole number for some levels.
  return int(std::trunc(100 * transform.m11() / defaultZoomScale() + 1e-6));
}

int DovCanvas::zoomLevel() const { return zoomLevelOf(m_view->transform()); }

void DovCanvas::setZoomLevel(int level) { setZoomLevel(true, level); }

void DovCanvas::setZoomLevel(bool emitChange, int level, bool zoomAtMouse)
{
  level = std::clamp(level, kMinimumZoomLevel, kMaximumZoomLevel);
  // What is under the mouse (wheel, pinch) or else in the middle of the
  // view stays where it is: the view zooms around it.
  QWidget* viewport = m_view->viewport();
  QPoint anchor = viewport->rect().center();
  if (zoomAtMouse && m_view->underMouse()) {
    const QPoint mouse = viewport->mapFromGlobal(QCursor::pos());
    if (viewport->rect().contains(mouse))
      anchor = mouse;
  }
  const QPointF anchorInScene = m_view->mapToScene(anchor);
  const double scale = level / 100.0 * defaultZoomScale();
  m_view->setTransform(QTransform::fromScale(scale, scale));
  // The part of the scene the view is to show: the anchor's point stays put.
  const QRectF shown(anchorInScene - QPointF(anchor.x() / scale, anchor.y() / scale),
                     QSizeF(viewport->width() / scale, viewport->height() / scale));

  const int oldLevel = m_document ? m_document->zoomScale() : m_zoomWithoutDocument;
  if (level < oldLevel) {
    m_view->setSceneRect(m_view->sceneRect().united(shown));
  } else if (level > oldLevel) {
    m_view->setSceneRect(grownByMargins(contentBoundingRect()).united(shown));
  }
  // The scroll bars follow the view's last position, not the anchor: scroll
  // so the anchor shows what it showed before.
  const QPoint drift = m_view->mapFromScene(anchorInScene) - anchor;
  m_view->horizontalScrollBar()->setValue(m_view->horizontalScrollBar()->value() + drift.x());
  m_view->verticalScrollBar()->setValue(m_view->verticalScrollBar()->value() + drift.y());
  if (m_document)
    m_document->setZoomScale(level);
  m_zoomWithoutDocument = level;
  if (emitChange)
    emit zoomChanged(level);
}

void DovCanvas::incrementalZoom(int zoomIncrement)
{
  const int current = m_document ? m_document->zoomScale() : m_zoomWithoutDocument;
  setZoomLevel(true, (zoomIncrement + 100) * current / 100, true);
}

void DovCanvas::synchZoom()
{
  const int level = zoomLevel();
  // The zoom tool fits the dragged rectangle: past the limits it stops at them.
  if (level < kMinimumZoomLevel || level > kMaximumZoomLevel) {
    setZoomLevel(true, level);
    return;
  }
  if (m_document)
    m_document->setZoomScale(level);
  m_zoomWithoutDocument = level;
  emit zoomChanged(level);
}

bool DovCanvas::event(QEvent* event)
{
  if (event->type() == QEvent::Gesture)
    return gestureEvent(static_cast<QGestureEvent*>(event));
  return QWidget::event(event);
}

bool DovCanvas::gestureEvent(QGestureEvent* event)
{
  auto* pinch = static_cast<QPinchGesture*>(event->gesture(Qt::PinchGesture));
  if (!pinch)
    return true;
  if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged) {
    const int current = m_document ? m_document->zoomScale() : m_zoomWithoutDocument;
    setZoomLevel(true, int(std::trunc(current * pinch->scaleFactor())), true);
  }
  return true;
}

int DovCanvas::dragMode() const
{
  switch (m_view->viewMode()) {
  case DovGraphicsView::PanMode:
    return DragPan;
  case DovGraphicsView::SelectMode:
    return DragSelect;
  case DovGraphicsView::ZoomInMode:
    return DragZoomIn;
  case DovGraphicsView::ZoomOutMode:
    return DragZoomOut;
  default:
    return DragSelect;
  }
}

void DovCanvas::setDragMode(int mode)
{
  int viewMode = DovGraphicsView::SelectMode;
  switch (mode) {
  case DragSelect:
    viewMode = DovGraphicsView::SelectMode;
    break;
  case DragPan:
    viewMode = DovGraphicsView::PanMode;
    break;
  case DragZoomIn:
    viewMode = DovGraphicsView::ZoomInMode;
    break;
  case DragZoomOut:
    viewMode = DovGraphicsView::ZoomOutMode;
    break;
  default:
    // Only the four drag modes exist; any other number is refused, so the
    // signal never carries a value outside DragMode.
    qWarning("DovCanvas::setDragMode: %d is not a drag mode; the mode is left as it is", mode);
    return;
  }
  m_view->setViewMode(viewMode, false);
  emit dragModeChanged(static_cast<DragMode>(mode));
}

// ---- Locking ------------------------------------------------------------

void DovCanvas::setLocked(bool locked)
{
  if (locked != m_locked)
    toggleLocked();
}

void DovCanvas::toggleLocked()
{
  // Unapplied edits in the Parameter Editor are settled before the lock.
  if (!m_locked)
    commitPendingEdits();
  m_locked = !m_locked;
  if (DovNodeDetailsDlg* panel = detailsPanelFollowing(this))
    panel->setReadOnly(m_locked);
  bool hasObjects = false;
  if (QGraphicsScene* canvasScene = scene()) {
    const QList<QGraphicsItem*> items = canvasScene->items();
    for (QGraphicsItem* item : items) {
      if (auto* topLevel = qgraphicsitem_cast<DovTopLevelGraphicsItem*>(item)) {
        topLevel->setMovable(!m_locked);
        hasObjects = true;
      } else if (auto* component = qobject_cast<DovComponentGraphicsItem*>(item->toGraphicsObject())) {
        component->setEditable(!m_locked);
      }
    }
  }
  const auto widgetActions = actions();
  for (QAction* action : widgetActions)
    if (!action->inherits("CopyAction"))
      action->setEnabled(!m_locked);
  if (m_visualizeAction && m_visualizeAction->isEnabled() == m_locked)
    m_visualizeAction->setEnabled(!m_locked);
  // The hint comes back on unlocking only where there is nothing else to show.
  if (DovCanvasSceneController* controller = sceneController())
    controller->setBlankCanvasHintVisible(!m_locked && !hasObjects);
}

// ---- Arrangement and sizing ---------------------------------------------

// ---- Quick add ----------------------------------------------------------

namespace {
// One popup serves every canvas of the process; it is made for the first
// canvas in a window that asks and dies with that window.
QPointer<QVEXQuickSearch>& sharedQuickAddPopup()
{
  static QPointer<QVEXQuickSearch> popup;
  return popup;
}
} // namespace

QVEXQuickSearch* DovCanvas::quickAddPopup()
{
  QPointer<QVEXQuickSearch>& popup = sharedQuickAddPopup();
  if (!popup && window() != this)
    popup = new QVEXQuickSearch(window());
  return popup;
}

QVEXQuickSearch* DovCanvas::existingQuickAddPopup() { return sharedQuickAddPopup(); }

void DovCanvas::showQuickAdd(bool slash)
{
  QVEXQuickSearch* popup = quickAddPopup();
  if (!popup)
    return;
  m_quickAddScenePos.reset();
  if (m_view->underMouse())
    m_quickAddScenePos = cursorScenePos();
  if (m_quickAddStale) {
    popup->invalidateCatalogue();
    m_quickAddStale = false;
  }
  int filter = ui::core::SettingsManager::instance()->quickAddTrustFilter();
  if (slash)
    filter |= DovQuickAddFilters::Transformer;
  popup->setInitialFilter(filter);
  popup->show();
  const QSize size = popup->sizeHint();
  const QRect view = m_view->geometry();
  const QPoint centre =
      mapToGlobal(QPoint((view.left() + view.right()) / 2, (view.top() + view.bottom()) / 2));
  QRect geometry(centre - QPoint((size.width() - 1) / 2, (size.height() - 1) / 2), size);
  // Kept on the screen the canvas is on.
  if (QScreen* screen = this->screen()) {
    const QRect available = screen->availableGeometry();
    geometry.setSize(geometry.size().boundedTo(available.size()));
    geometry.moveLeft(
        std::clamp(geometry.left(), available.left(), available.right() - geometry.width() + 1));
    geometry.moveTop(std::clamp(geometry.top(), available.top(), available.bottom() - geometry.height() + 1));
  }
  popup->setGeometry(geometry);
  popup->searchLine()->setFocus(Qt::ActiveWindowFocusReason);
}

void DovCanvas::openQuickAdd(bool slash)
{
  if (!m_locked)
    showQuickAdd(slash);
}

void DovCanvas::resetQuickAddOptions()
{
  if (QVEXQuickSearch* popup = existingQuickAddPopup())
    popup->resetToDefaults();
}

void DovCanvas::invalidateQuickAdd()
{
  m_quickAddStale = true;
  if (QVEXQuickSearch* popup = existingQuickAddPopup())
    popup->invalidateCatalogue();
}

bool DovCanvas::isQuickAddKey(const QKeyEvent* event)
{
  if (!event || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
    return false;
  const int key = event->key();
  return key == Qt::Key_Space || key == Qt::Key_Slash || (key >= Qt::Key_0 && key <= Qt::Key_9) ||
         (key >= Qt::Key_A && key <= Qt::Key_Z);
}

// ---- Helpers ------------------------------------------------------------

DovTopLevelGraphicsItem* DovCanvas::topLevelItemFor(DovObjectID id)
{
  DovCanvasSceneController* controller = sceneController();
  return controller ? DovGraphicsItem::topLevelItemFor(controller, displayedObject(id)) : nullptr;
}

QRectF DovCanvas::contentBoundingRect() { return scene() ? ::contentBoundingRect(scene()) : QRectF(); }
