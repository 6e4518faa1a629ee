/*
 * Turns mouse, wheel and focus events over the canvas into selecting, panning, zooming and
 * scrolling, and paints the scene, as a plain picture when far zoomed out. A press records the
 * selected ids and the press position, moves reshape the selection or the zoom rectangle, and the
 * release compares the selection with the recorded one before it applies a zoom. The view mode
 * steers all three: a temporary mode lasts for one gesture, a sticky one until it is replaced or a
 * right click ends it. Scrolling, resizing, showing and painting all report the visible area
 * through notifyVisibleSceneChanged, which stays silent when the area is unchanged.
 */
#include "dovgraphicsview.h"

#include "dovcanvas.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsitemdelegate.h"
#include "dovgraphicsscene.h"
#include "dovguitheme.h"
#include "dovlinkcomponentgraphicsitem.h"
#include "dovlowdetailpaint.h"
#include "dovnodecomponentgraphicsitem.h"
#include "dovresizeitem.h"
#include "dovtoplevelgraphicsitem.h"

#include <qvexres/qvexresourcemanager.h>
#include <vexuicore/dovsettingsmgr.h>
#include <vexuicore/settingsmanager.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QScrollBar>
#include <QSet>
#include <QStyleOptionGraphicsItem>
#include <QStyleOptionRubberBand>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Null for a null item, for one that is no graphics object and for one of another class, so
// callers can pass whatever the scene returns and test the result once.
DovGraphicsItem* canvasItem(QGraphicsItem* item)
{
  return item ? qobject_cast<DovGraphicsItem*>(item->toGraphicsObject()) : nullptr;
}

QPoint roundedPosition(const QMouseEvent* event) { return event->position().toPoint(); }

} // namespace

DovGraphicsView::DovGraphicsView(DovGraphicsScene* scene, QWidget* parent) : QGraphicsView(scene, parent)
{
  // Null when the view is built without a scene, so code that looks items up by id tests it first.
  m_itemDelegate = scene ? scene->itemDelegate() : nullptr;

  setObjectName(QStringLiteral("VEXMainView"));
  horizontalScrollBar()->setObjectName(QStringLiteral("VEXMainView_HorizontalScroll"));
  verticalScrollBar()->setObjectName(QStringLiteral("VEXMainView_VerticalScroll"));

  setInteractive(true);
  QGraphicsView::setDragMode(QGraphicsView::RubberBandDrag);

  // The canvas widget takes the drops.
  setAcceptDrops(false);
  viewport()->setAcceptDrops(false);
  setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  setViewportUpdateMode(QGraphicsView::BoundingRectViewportUpdate);

  if (scene)
    connect(scene, &QGraphicsScene::sceneRectChanged, this, &DovGraphicsView::sceneRectChanged);
  connect(ui::core::SettingsManager::instance()->notifier(), &ui::core::SettingsNotifier::settingChanged,
          this, &DovGraphicsView::settingChanged);
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
          &DovGraphicsView::notifyVisibleSceneChanged);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &DovGraphicsView::notifyVisibleSceneChanged);
}

void DovGraphicsView::setViewMode(int mode, bool temporary)
{
  // A sticky mode outlasts temporary requests: pressing or releasing the middle button leaves it
  // as it is, and only a call with temporary false replaces it.
  if (m_stickyMode && temporary)
    return;
  if (m_viewMode == ZoomInMode || m_viewMode == ZoomOutMode)
    viewport()->unsetCursor();
  m_viewMode = mode;
  // SelectMode does not count as sticky, so returning to it also clears the flag and lets the
  // middle button pan again. In the other modes the view is not interactive, which makes Qt keep
  // presses from the items.
  m_stickyMode = !temporary && mode != SelectMode;
  setInteractive(mode == SelectMode);
  if (mode == ZoomInMode || mode == ZoomOutMode) {
    QGraphicsView::setDragMode(QGraphicsView::NoDrag);
    viewport()->setCursor(QVEXResourceManager::getCursor(mode == ZoomInMode ? 0 : 1));
    return;
  }
  clearZoomRectangle();
  // Modes 1 and 2 are Qt's drag modes; every other mode drags nothing.
  QGraphicsView::setDragMode(mode == PanMode || mode == SelectMode
                                 ? static_cast<QGraphicsView::DragMode>(mode)
                                 : QGraphicsView::NoDrag);
}

void DovGraphicsView::returnToSelectMode() { setViewMode(SelectMode, false); }

void DovGraphicsView::clearZoomRectangle()
{
  // The old area must be marked for repainting before the rectangle is forgotten, or the band
  // would stay on screen. The two extra pixels on each side cover its frame.
  if (!m_zoomRectangle.isNull())
    viewport()->update(m_zoomRectangle.adjusted(-2, -2, 2, 2));
  m_zoomRectangle = QRect();
}

// Document y grows upwards and scene y downwards: a viewport point over scene (30, -40) is (30,
// 40) in the document.
QPointF DovGraphicsView::mapToDocument(const QPoint& viewportPoint) const
{
  const QPointF scenePoint = mapToScene(viewportPoint);
  return QPointF(scenePoint.x(), -scenePoint.y());
}

QRectF DovGraphicsView::visibleSceneRect() const { return mapToScene(viewport()->geometry()).boundingRect(); }

// The caller owns the copy. Its position is rounded to whole pixels, and its buttons include the
// left one even for a release.
QMouseEvent* DovGraphicsView::leftButtonCopy(QMouseEvent* event)
{
  return new QMouseEvent(event->type(), QPointF(roundedPosition(event)), event->globalPosition(),
                         Qt::LeftButton, event->buttons() | Qt::LeftButton, event->modifiers(),
                         QPointingDevice::primaryPointingDevice());
}

void DovGraphicsView::mousePressEvent(QMouseEvent* event)
{
  if (event->button() == Qt::MiddleButton) {
    // The middle button pans in SelectMode and acts as the left button in a
    // mode chosen explicitly.
    if (!m_stickyMode)
      setViewMode(PanMode, true);
    // The copy runs through this same handler as a left press. Whether it was accepted is then
    // carried back, because Qt looks at the original event.
    std::unique_ptr<QMouseEvent> left(leftButtonCopy(event));
    mousePressEvent(left.get());
    event->setAccepted(left->isAccepted());
    return;
  }
  if (event->button() == Qt::RightButton) {
    // Menus come through contextMenuEvent; a right press never selects.
    event->accept();
    return;
  }

  m_mousePressed = true;
  // A press lost without its release must not leave stale ids behind.
  m_pressSelection.clear();
  // Recorded before Qt handles the press, since a press on empty canvas or on another item may
  // clear the selection at once.
  if (scene()) {
    for (QGraphicsItem* item : scene()->selectedItems())
      if (DovGraphicsItem* graphicsItem = canvasItem(item))
        m_pressSelection.append(graphicsItem->objectId());
  }

  // Mouse events arrive accepted, so the flag is cleared first; afterwards it tells whether an
  // item or Qt's own dragging took the press.
  event->ignore();
  QGraphicsView::mousePressEvent(event);

  // The keys held at the press decide for the whole gesture; letting go of Shift during the drag
  // does not turn a toggling band into a plain one.
  m_multiSelectAtPress = (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) != 0;
  if (m_multiSelectAtPress && m_itemDelegate) {
    // Shift or Control never drops the earlier selection.
    for (DovObjectID id : std::as_const(m_pressSelection))
      if (DovGraphicsItem* item = m_itemDelegate->selectableItemForObject(id))
        item->setSelected(true);
  }

  // Nobody took this left press, as happens in the zoom modes where Qt drags nothing. It becomes
  // the fixed corner of a possible zoom rectangle.
  if (!event->isAccepted() && event->button() == Qt::LeftButton) {
    event->accept();
    m_pressPosition = roundedPosition(event);
    clearZoomRectangle();
  }
}

void DovGraphicsView::mouseMoveEvent(QMouseEvent* event)
{
  const QPoint position = roundedPosition(event);
  const bool wasInteractive = isInteractive();

  // Alt swaps the two band rules. With the classic setting a band selects what it encloses and Alt
  // makes touching enough; without the setting touching is enough and Alt demands enclosing. Set
  // before the base call, which applies the rule to its band.
  if (event->buttons() != Qt::NoButton)
    setRubberBandSelectionMode(DovSettingsMgr::getUseClassicCanvasSelection() ==
                                       ((event->modifiers() & Qt::AltModifier) != 0)
                                   ? Qt::IntersectsItemShape
                                   : Qt::ContainsItemShape);

  // The scene sees moves and hovers in every mode.
  event->ignore();
  // Qt passes moves on to the scene only while the view is interactive. The former value goes back
  // right after the call, so that presses in a pan or zoom mode still bypass the items.
  setInteractive(true);
  QGraphicsView::mouseMoveEvent(event);
  setInteractive(wasInteractive);

  // A move without buttons means that no gesture is running, even if its release was never
  // delivered, so leftovers of a drag are dropped and a temporary mode ends.
  if (event->buttons() == Qt::NoButton) {
    m_mousePressed = false;
    m_zoomRectangle = QRect();
    if (!m_stickyMode)
      returnToSelectMode();
    // Tests the value from before the move: the move that ends a temporary mode does not yet give
    // a resize handle its cursor, the next one does.
    if (wasInteractive && scene()) {
      if (auto* resizeItem = dynamic_cast<DovResizeItem*>(itemAt(position))) {
        m_hoveredResizeItem = resizeItem;
        resizeItem->updateCursor(resizeItem->mapFromScene(mapToScene(position)));
        return;
      }
    }
    if (m_hoveredResizeItem) {
      m_hoveredResizeItem->unsetCursor();
      m_hoveredResizeItem = nullptr;
    }
    return;
  }

  // Comes before the test for a mouse grabber, so dragging an item past the edge scrolls as
  // drawing a band does.
  if (!viewport()->rect().contains(position) && m_viewMode == SelectMode) {
    clearZoomRectangle();
    autoScroll(position);
  }

  // An item that holds the mouse is being dragged or resized, and the rest of this handler is for
  // bands and zoom rectangles only.
  if (scene() && scene()->mouseGrabberItem())
    return;

  if (m_multiSelectAtPress || m_viewMode == SelectMode)
    postProcessBand(event->modifiers());

  if ((m_viewMode == ZoomInMode || m_viewMode == ZoomOutMode) && m_mousePressed) {
    clearZoomRectangle();
    if (!event->isAccepted()) {
      const int dx = std::abs(position.x() - m_pressPosition.x());
      const int dy = std::abs(position.y() - m_pressPosition.y());
      // Below this distance the gesture still counts as a click: 12 across and 7 down make 19 and
      // draw nothing, 12 and 8 make 20 and start the rectangle. Moving back under the limit
      // removes it again.
      if (dx + dy > 19) {
        event->accept();
        // Takes the smaller coordinates so that a drag in any direction works: a press at (100,
        // 80) and a pointer at (60, 50) give the corners (60, 50) and (100, 80).
        const int left = std::min(position.x(), m_pressPosition.x());
        const int top = std::min(position.y(), m_pressPosition.y());
        m_zoomRectangle = QRect(QPoint(left, top), QPoint(left + dx, top + dy));
        viewport()->update(m_zoomRectangle.adjusted(-2, -2, 2, 2));
        return;
      }
      m_zoomRectangle = QRect();
    }
  }
}

void DovGraphicsView::autoScroll(const QPoint& position)
{
  // Scrolls towards a pointer dragged past the viewport, a tenth of the way
  // beyond the edge per move.
  const int barWidth = verticalScrollBar()->width();
  const int barHeight = horizontalScrollBar()->height();
  const int width = viewport()->width();
  const int height = viewport()->height();
  // A strip as wide as the scroll bar lies around the viewport, where the point is used unchanged.
  // Beyond it a tenth of the excess counts: with a bar of 16 and a viewport of 800 the limit is
  // 815, so x = 920 becomes 825.
  double x = position.x();
  double y = position.y();
  if (x < -barWidth)
    x = std::trunc(0.1 * x + 0.9 * (-barWidth));
  else if (x > barWidth + width - 1)
    x = std::trunc(0.1 * x + 0.9 * (barWidth + width - 1));
  if (y < -barHeight)
    y = std::trunc(0.1 * y + 0.9 * (-barHeight));
  else if (y > barHeight + height - 1)
    y = std::trunc(0.1 * y + 0.9 * (barHeight + height - 1));
  ensureVisible(QRectF(mapToScene(QPoint(int(x), int(y))), QSizeF(-1, -1)), 0, 0);
}

void DovGraphicsView::postProcessBand(Qt::KeyboardModifiers)
{
  // Only a band that Qt is drawing selects; without one the press decided.
  if (!scene() || rubberBandRect().isNull())
    return;
  const QRectF band = mapToScene(rubberBandRect()).boundingRect();
  const Qt::ItemSelectionMode mode = rubberBandSelectionMode();
  // Asks the scene afresh rather than relying on what Qt has selected, so that bookmarks can be
  // taken out before the selection is corrected.
  QList<QGraphicsItem*> covered = scene()->items(band, mode, Qt::DescendingOrder, QTransform());
  if (mode == Qt::IntersectsItemShape) {
    // A band drawn inside a bookmark's frame does not select the bookmark.
    covered.erase(std::remove_if(covered.begin(), covered.end(),
                                 [&band](QGraphicsItem* item) {
                                   DovGraphicsItem* graphicsItem = canvasItem(item);
                                   if (!graphicsItem || !graphicsItem->objectInfo() ||
                                       graphicsItem->objectInfo()->objectType() != DovObjProps::Bookmark)
                                     return false;
                                   const QRectF bounds = item->sceneBoundingRect();
                                   // The frame must surround the whole band to be left out. A band
                                   // that crosses the frame's edge, or encloses the bookmark,
                                   // still selects it.
                                   return !band.contains(bounds) && bounds.contains(band);
                                 }),
                  covered.end());
  }
  // This step only takes away: items that are selected but not in the filtered set lose their
  // selection, and nothing new is selected here.
  const QSet<QGraphicsItem*> inBand(covered.begin(), covered.end());
  for (QGraphicsItem* item : scene()->selectedItems())
    item->setSelected(inBand.contains(item));
  // With A and B selected at the press and a band over B and C, C stays from the band, A comes
  // back and B is cleared, leaving A and C. Each move starts from the recorded ids, so shrinking
  // the band undoes its toggling.
  if (m_multiSelectAtPress && m_itemDelegate) {
    // With Shift or Control the band toggles what it covers against the
    // selection at the press.
    for (DovObjectID id : std::as_const(m_pressSelection))
      if (DovGraphicsItem* item = m_itemDelegate->selectableItemForObject(id))
        item->setSelected(!inBand.contains(item));
  }
}

void DovGraphicsView::mouseReleaseEvent(QMouseEvent* event)
{
  if (event->button() == Qt::MiddleButton) {
    // Handles the release in the mode of its press even if the temporary pan has ended meanwhile,
    // as a loss of focus ends it. In a sticky mode the request is ignored.
    setViewMode(PanMode, true);
    std::unique_ptr<QMouseEvent> left(leftButtonCopy(event));
    mouseReleaseEvent(left.get());
    event->setAccepted(left->isAccepted());
    return;
  }
  if (event->button() == Qt::RightButton) {
    event->accept();
    return;
  }

  // The items finish the gesture first (a Control click toggles its item at
  // the release), so that the difference below is the gesture's whole
  // change and the scene's own selection reports stay held back until then.
  event->ignore();
  QGraphicsView::mouseReleaseEvent(event);
  m_mousePressed = false;

  const QSet<DovObjectID> before(m_pressSelection.begin(), m_pressSelection.end());
  QSet<DovObjectID> after;
  if (scene()) {
    for (QGraphicsItem* item : scene()->selectedItems())
      if (DovGraphicsItem* graphicsItem = canvasItem(item))
        after.insert(graphicsItem->objectId());
  }
  // Holds the ids on one side only: {1, 2} before and {2, 3} after give {1, 3}. An object toggled
  // and toggled back within the gesture is not reported.
  const QSet<DovObjectID> changed = (after - before) | (before - after);
  if (m_itemDelegate) {
    for (DovObjectID id : changed)
      if (DovGraphicsItem* item = m_itemDelegate->selectableItemForObject(id))
        item->onSelectionChanged();
  }
  m_pressSelection.clear();
  // One of the two signals follows every left release, so a listener also learns of a click that
  // changed nothing.
  if (!changed.isEmpty())
    emit selectionDone();
  else
    emit nonDistinctSelection();

  m_pressPosition = QPoint(0, 0);
  // Both are copied now because the next calls reset them: clearing forgets the rectangle, and
  // returning to SelectMode replaces the mode that the zoom below depends on.
  const int mode = m_viewMode;
  const QRect dragged = m_zoomRectangle;
  clearZoomRectangle();
  if (!m_stickyMode)
    returnToSelectMode();

  if (event->isAccepted() || (mode != ZoomInMode && mode != ZoomOutMode))
    return;
  event->accept();
  // No rectangle means that the pointer stayed within the click distance, so the view asks for one
  // zoom step and leaves the zooming to the signal's receiver.
  if (dragged.isNull()) {
    emit incrementalZoom(mode == ZoomInMode ? 10 : -10);
    return;
  }
  const QRectF target = mapToScene(dragged).boundingRect();
  if (mode == ZoomInMode) {
    fitInView(target, Qt::KeepAspectRatio);
  } else {
    // What is visible now ends up where the rectangle was dragged.
    const QRectF visible = visibleSceneRect();
    // Both extents are divisors in the next step.
    if (target.width() <= 0 || target.height() <= 0)
      return;
    // The larger ratio makes the present view fit inside the dragged rectangle in both directions.
    // With (0, 0) 800x600 visible and (200, 150) 400x300 dragged, f is 2 and the new view is
    // (-400, -300) 1600x1200, in which the old one fills the middle half each way.
    const double f = std::max(visible.width() / target.width(), visible.height() / target.height());
    fitInView(QRectF(visible.x() * (1 + f) - target.x() * f, visible.y() * (1 + f) - target.y() * f,
                     visible.width() * f, visible.height() * f),
              Qt::KeepAspectRatio);
  }
  emit zoomChanged();
}

void DovGraphicsView::mouseDoubleClickEvent(QMouseEvent* event)
{
  QGraphicsView::mouseDoubleClickEvent(event);
  if (event->button() == Qt::MiddleButton) {
    event->accept();
    emit changeZoom(100, true);
  }
}

void DovGraphicsView::wheelEvent(QWheelEvent* event)
{
  if (event->modifiers() & Qt::ControlModifier) {
    event->accept();
    // A usual wheel notch reports 120, which gives 10, the same step as a click in ZoomInMode;
    // turning the wheel the other way gives -10.
    emit incrementalZoom(event->angleDelta().y() / 12);
    return;
  }
  QGraphicsView::wheelEvent(event);
}

void DovGraphicsView::contextMenuEvent(QContextMenuEvent* event)
{
  if (m_viewMode == SelectMode) {
    QGraphicsView::contextMenuEvent(event);
    return;
  }
  // A right click ends any other mode, sticky or not, without a menu.
  returnToSelectMode();
  event->accept();
}

void DovGraphicsView::focusOutEvent(QFocusEvent* event)
{
  // Read before the base call, during which the scene gives up its focus item. The id is kept
  // rather than a pointer, because the item may be gone when the focus returns.
  if (scene())
    if (DovGraphicsItem* item = canvasItem(scene()->focusItem()))
      m_focusObjectAtFocusOut = item->objectId();
  QGraphicsView::focusOutEvent(event);
  if (!m_stickyMode)
    returnToSelectMode();
}

void DovGraphicsView::focusInEvent(QFocusEvent* event)
{
  QGraphicsView::focusInEvent(event);
  // Gives the focus back only if the scene has not already chosen an item itself. Zero stands for
  // no remembered object, and the id is forgotten after one attempt either way.
  if (m_focusObjectAtFocusOut != 0 && scene() && !scene()->focusItem() && m_itemDelegate)
    if (DovGraphicsItem* item = m_itemDelegate->selectableItemForObject(m_focusObjectAtFocusOut))
      scene()->setFocusItem(item, event->reason());
  m_focusObjectAtFocusOut = 0;
}

void DovGraphicsView::paintEvent(QPaintEvent* event)
{
  // Catches changes that move no scroll bar, such as some zooms. An unchanged area costs only a
  // comparison.
  notifyVisibleSceneChanged();
  // Connections coming into sight take the count changes they were spared
  // while out of sight, before anything is drawn.
  DovLinkComponentGraphicsItem::applyDeferredCountChanges(scene(), visibleSceneRect());
  {
    // Far zoomed out each node and connection is drawn as one plain shape.
    const bool lowDetailView = DovLowDetailPaint::isLowDetailView(this);
    if (auto* canvasScene = qobject_cast<DovGraphicsScene*>(scene()); canvasScene && lowDetailView)
      canvasScene->refreshTileAreas();
    // Has to live through the base paint, because drawBackground is called from within it and asks
    // whether plain drawing is active. The enclosing block ends it before the zoom rectangle is
    // drawn.
    const DovLowDetailPaint lowDetail(lowDetailView);
    QGraphicsView::paintEvent(event);
  }
  if (auto* canvasScene = qobject_cast<DovGraphicsScene*>(scene()))
    canvasScene->noteViewPainted();
  if (m_zoomRectangle.isNull())
    return;
  // Opened only after the base call has finished its own painting, so the band lies on top of the
  // scene. This painter has no scene transform, which suits a rectangle kept in viewport pixels.
  QPainter painter(viewport());
  QStyleOptionRubberBand option;
  option.initFrom(viewport());
  option.rect = m_zoomRectangle;
  option.shape = QRubberBand::Rectangle;
  QStyleHintReturnMask mask;
  // Some styles supply a mask that confines the band to part of its rectangle; without one it is
  // drawn unclipped.
  if (viewport()->style()->styleHint(QStyle::SH_RubberBand_Mask, &option, viewport(), &mask))
    painter.setClipRegion(mask.region, Qt::IntersectClip);
  viewport()->style()->drawControl(QStyle::CE_RubberBand, &option, &painter, viewport());
}

void DovGraphicsView::scrollContentsBy(int dx, int dy)
{
  QGraphicsView::scrollContentsBy(dx, dy);
  // The picture moved with the scroll, but not an area the scene asked to
  // paint again that Qt has not handed to the viewport yet (a node's former
  // place, when the scene grew to take the node in): asked again here, where
  // that area now shows.
  if (auto* canvasScene = qobject_cast<DovGraphicsScene*>(scene()))
    if (const QRectF left = canvasScene->pendingLeftArea(); !left.isNull())
      viewport()->update(mapFromScene(left).boundingRect().adjusted(-2, -2, 2, 2));
}

void DovGraphicsView::render(QPainter* painter, const QRectF& target, const QRect& source,
                             Qt::AspectRatioMode mode)
{
  auto* canvasScene = qobject_cast<DovGraphicsScene*>(scene());
  const QPaintDevice* device = painter ? painter->device() : nullptr;
  const QRect sourceRect = source.isNull() ? viewport()->rect() : source;
  // Without a canvas scene, a device or a source area there is nothing to work a scale out from,
  // so the original arguments go to Qt unchanged.
  if (!canvasScene || !device || sourceRect.isEmpty()) {
    QGraphicsView::render(painter, target, source, mode);
    return;
  }
  // The scale Qt's render maps the source to the target with.
  const QRectF targetRect = target.isNull() ? QRectF(0, 0, device->width(), device->height()) : target;
  // From a source of 800x600 to a target of 1600x900 the ratios are 2 and 1.5. Keeping the aspect
  // ratio takes 1.5 for both, expanding takes 2, and otherwise each axis keeps its own.
  qreal xRatio = targetRect.width() / sourceRect.width();
  qreal yRatio = targetRect.height() / sourceRect.height();
  if (mode == Qt::KeepAspectRatio)
    xRatio = yRatio = std::min(xRatio, yRatio);
  else if (mode == Qt::KeepAspectRatioByExpanding)
    xRatio = yRatio = std::max(xRatio, yRatio);
  // The detail depends on the size in the output, not on the screen: a view at scale 0.1 rendered
  // ten times larger comes out at 1 and is judged at that scale.
  const QTransform toDevice =
      viewportTransform() * QTransform::fromScale(xRatio, yRatio) * painter->worldTransform();
  const QRectF shown = mapToScene(sourceRect).boundingRect();
  DovLinkComponentGraphicsItem::applyDeferredCountChanges(canvasScene, shown);
  // Either reason is enough for the plain picture: a small output scale, or too much in the
  // rendered area at whatever scale.
  const bool plain = DovGUITheme::instance()->isLowDetailScale(
                         QStyleOptionGraphicsItem::levelOfDetailFromTransform(toDevice)) ||
                     canvasScene->isCrowded(shown);
  if (plain)
    canvasScene->refreshTileAreas();
  // As in a paint event: the tiles report no area far out, so Qt's search
  // for the picture's items skips them, and drawBackground draws the plain
  // picture.
  const DovLowDetailPaint lowDetail(plain);
  QGraphicsView::render(painter, target, source, mode);
}

void DovGraphicsView::drawBackground(QPainter* painter, const QRectF& rect)
{
  // The ordinary background comes first and the plain picture goes over it, still beneath whatever
  // items Qt draws afterwards.
  QGraphicsView::drawBackground(painter, rect);
  if (auto* canvasScene = qobject_cast<DovGraphicsScene*>(scene());
      canvasScene && DovLowDetailPaint::isActive())
    canvasScene->drawPlainPicture(painter, rect);
}

void DovGraphicsView::resizeEvent(QResizeEvent* event)
{
  // Resizing can move the scroll bars several times, and slots of reframed may move them again.
  // While the flag is set those reports are dropped, and the call at the end sends at most one for
  // the final area.
  m_reframing = true;
  QGraphicsView::resizeEvent(event);
  emit reframed();
  m_reframing = false;
  notifyVisibleSceneChanged();
}

void DovGraphicsView::showEvent(QShowEvent* event)
{
  // Showing settles the layout much as a resize does, so its reports are held back in the same
  // way.
  m_reframing = true;
  QGraphicsView::showEvent(event);
  emit reframed();
  m_reframing = false;
  notifyVisibleSceneChanged();
}

void DovGraphicsView::notifyVisibleSceneChanged()
{
  if (m_reframing)
    return;
  const QRectF visible = visibleSceneRect();
  if (visible == m_lastVisibleSceneRect)
    return;
  // Stored before the signal goes out, so that a slot which leads back here compares with the new
  // area and does not set off the same report again.
  m_lastVisibleSceneRect = visible;
  emit viewportChanged(visible);
}

// An explicit scene rectangle stops Qt from following the scene by itself, so later growth reaches
// the view through this slot. Growing from 100x100 to 200x100 and back leaves the view at 200x100,
// and the scroll range stays put.
void DovGraphicsView::sceneRectChanged(const QRectF& rect)
{
  // The view's scene rectangle grows with the scene and never shrinks.
  setSceneRect(sceneRect().united(rect));
}

void DovGraphicsView::settingChanged(const QString& key, const QVariant&)
{
  // The history of searches, stored with every search, draws nothing.
  if (key == QLatin1String("Last Searches"))
    return;
  // A setting (dark mode, filled bookmarks) may change every plain form.
  DovLowDetailPaint::noteGlobalChange();
  // Paints at once instead of queuing an update, so the plain forms have to be marked as changed
  // before this call.
  viewport()->repaint();
}

void DovGraphicsView::updateSelectionPadding(int)
{
  if (!scene())
    return;
  // Only selected nodes get the padding, 10 at the sides and 12 above and below. Selected items
  // that are not top-level are passed over, as are top-level items whose main component is no
  // node.
  for (QGraphicsItem* item : scene()->selectedItems()) {
    auto* topLevel = qgraphicsitem_cast<DovTopLevelGraphicsItem*>(item);
    if (!topLevel)
      continue;
    if (auto* node = qobject_cast<DovNodeComponentGraphicsItem*>(topLevel->mainComponent()))
      node->setMargins(QMarginsF(10, 12, 10, 12));
  }
}
