/*
 * Shows a bookmark either open, as a frame of the size the document keeps, or collapsed, as a box
 * measured from its title and the components inside. objectModified notices a switch between the
 * two and starts the new layout; for a collapsed one, resize measures with collapsedSize, lets the
 * base class lay out the banner and measures again. fitContent supplies the bottom of the
 * contents, which collapsedSize turns into the box's height. Painting and mouse handling share the
 * same paths, so an open bookmark reacts on its header and border while its inside lets presses
 * through.
 */
#include "dovbookmarkgraphicsitem.h"

#include "dovcanvas.h"
#include "dovcomponentcontaineritem.h"
#include "dovgraphicsitemdelegate.h"
#include "dovgraphicstextitem.h"
#include "dovguitheme.h"
#include "dovlinkcomponentgraphicsitem.h"
#include "dovlowdetailpaint.h"
#include "dovplainsink.h"
#include "dovtoplevelgraphicsitem.h"
#include "pickcontrastingtextcolor.h"

#include "dovdoc.h"
#include "dovlinks.h"
#include "dovnodes.h"

#include <vexuicore/colour.h>
#include <vexuicore/settingsmanager.h>

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace {

// Gives the fallback only when the object or the property is missing; a stored value that is no
// number reads as 0, which is why column counts used in arithmetic are raised to at least 1.
int intProperty(const DovObjProps* info, int key, int absent)
{
  if (!info || !info->hasProperty(key))
    return absent;
  return info->property(key).toInt();
}

QPainterPath roundedRect(const QRectF& rect, qreal radius)
{
  QPainterPath path;
  path.addRoundedRect(rect, radius, radius, Qt::AbsoluteSize);
  return path;
}

} // namespace

DovBookmarkGraphicsItem::DovBookmarkGraphicsItem(DovObjectID id, DovTopLevelGraphicsItem* topLevel,
                                                 DovCanvasObjectInfo* initial)
    : DovNodeComponentGraphicsItem(id, topLevel, initial)
{
  // Read once; the size calculations below all use this stored margin.
  m_componentMargin = theme()->componentMargin(kind());
}

DovGUITheme* DovBookmarkGraphicsItem::theme() const
{
  DovGraphicsItemDelegate* d = delegate();
  DovGUITheme* t = d ? d->theme() : nullptr;
  return t ? t : DovGUITheme::instance();
}

int DovBookmarkGraphicsItem::kind() const
{
  const DovObjProps* info = objectInfo();
  // Without object info the kind falls back to Bookmark, so theme lookups still have a valid key.
  return info ? info->objectType() : DovObjProps::Bookmark;
}

qreal DovBookmarkGraphicsItem::bannerHeight() const { return theme()->bannerHeight(kind()); }

bool DovBookmarkGraphicsItem::isCollapsed() const
{
  const DovObjProps* info = objectInfo();
  return info && info->property(DovObjProps::PropCollapsed).toBool();
}

// Only the header band, not the whole frame. A width still negative before the first layout counts
// as 0.
QRectF DovBookmarkGraphicsItem::layoutRect() const
{
  return QRectF(0, 0, qMax<qreal>(componentSize().width(), 0), bannerHeight());
}

QRectF DovBookmarkGraphicsItem::calculateBoundingRect() const
{
  const QSizeF size = componentSize();
  return QRectF(0, 0, qMax<qreal>(size.width(), 0), qMax<qreal>(size.height(), 0));
}

// A collapsed, laid-out box needs room for its columns of images and keeps its current height.
// With 2 columns, images 20 wide, spacing 5 and margin 10 that is 40 + 5 + 20 = 65. In the other
// cases the minimum is the banner's height and a width of at least that much.
QSizeF DovBookmarkGraphicsItem::minimumSize() const
{
  const QSizeF size = componentSize();
  DovGUITheme* t = theme();
  if (isCollapsed() && size.width() >= 0 && size.height() >= 0) {
    const int columns = qMax(1, intProperty(objectInfo(), DovObjProps::PropColumns, 1));
    const qreal imageWidth = t->themePixmap(QStringLiteral("banner_xformfeat_t"), 0).width();
    const qreal spacing = t->componentHorizontalSpacing(DovObjProps::Bookmark);
    return QSizeF(columns * imageWidth + (columns - 1) * spacing + 2 * m_componentMargin, size.height());
  }
  const qreal height = bannerHeight();
  return QSizeF(qMax<qreal>(t->minimumWidth(objectInfo()), height), height);
}

// Takes the lower edge of the laid-out contents and adapts the collapsed box. With a banner of 30
// and a margin of 10, a content bottom of 80 gives a height of 90, while one of 25 gives just the
// banner's 30.
void DovBookmarkGraphicsItem::fitContent(qreal contentBottom)
{
  if (!isCollapsed())
    return;
  // Stored before the early return below, because collapsedSize computes the height from it too.
  // Both use the same formula; if they differed, the resize at the end would overwrite the height
  // set here.
  m_contentBottom = contentBottom;
  const qreal banner = bannerHeight();
  const qreal height = contentBottom > banner ? contentBottom + m_componentMargin : banner;
  const QSizeF size = componentSize();
  if (qFuzzyCompare(height, size.height()))
    return;
  // The height follows the contents without being announced as a resize;
  // only a width the minimum raises is.
  storeComponentSize(QSizeF(size.width(), height));
  setComponentSize(componentSize());
  resize();
}

// The width is the largest of several needs: the image columns, the theme's minimum, the banner's
// height, the title with its margins and the contents. Nothing is stored here, so objectModified
// can call it just to compare.
QSizeF DovBookmarkGraphicsItem::collapsedSize() const
{
  DovGUITheme* t = theme();
  const qreal banner = bannerHeight();
  const int columns = qMax(1, intProperty(objectInfo(), DovObjProps::PropColumns, 1));
  const qreal imageWidth = t->themePixmap(QStringLiteral("banner_xformfeat_t"), 0).width();
  const qreal spacing = t->componentHorizontalSpacing(DovObjProps::Bookmark);
  qreal width = columns * imageWidth + (columns - 1) * spacing + 2 * m_componentMargin;
  width = qMax(width, qMax<qreal>(t->minimumWidth(objectInfo()), banner));
  // The banner layout keeps the title's margin on both of its sides.
  width = qMax(width, bannerMinimumWidth() + t->bannerMargin(objectInfo(), DovObjProps::Title));
  // The feature-type components shown in the box, in their columns.
  qreal content = 0;
  if (const DovTopLevelGraphicsItem* top = topLevelItem()) {
    const QList<DovComponentGraphicsItem*> components = top->components();
    for (DovComponentGraphicsItem* component : components) {
      auto* node = qobject_cast<DovNodeComponentGraphicsItem*>(component);
      // Hidden components do not widen the box, and the bookmark itself is skipped because it is
      // one of the top-level item's components.
      if (node && node != this && node->isVisible())
        content = qMax(content, node->preferredRect().width());
    }
  }
  if (content > 0) {
    // Both columns get the width of the widest component: at 100 wide, with spacing 6 and margin
    // 10, the box needs 206 + 20 = 226.
    if (columns >= 2)
      content = 2 * content + t->componentHorizontalSpacing(kind());
    width = qMax(width, content + 2 * m_componentMargin);
  }
  const qreal height = m_contentBottom > banner ? m_contentBottom + m_componentMargin : banner;
  return QSizeF(width, height);
}

// Gives the point on the collapsed box's edge where a connection to a hidden port ends: right edge
// for outgoing, left for incoming. The port's relative height in the open frame is kept. For a
// frame from y = 100 with height 200, a port at 150 gives 0.25; on a box at y = 100 and 40 high
// the pad is 10, so the end is at 100 + 10 + 0.25 * 20 = 115.
QPointF DovBookmarkGraphicsItem::crossingEnd(const QPointF& hiddenPortScenePos, bool outgoing) const
{
  const QRectF box = mapRectToScene(boundingRect());
  // The hidden port's height within the frame the document keeps.
  qreal fraction = 0.5;
  if (const DovObjProps* info = objectInfo()) {
    DovGraphicsItemDelegate* d = delegate();
    const QPointF top = d ? d->documentToScene(info->position()) : info->position();
    const qreal height = std::abs(info->size().height());
    // A frame without height keeps the fraction at the middle, and ports outside the frame are
    // held to its ends.
    if (height > 0)
      fraction = qBound<qreal>(0, (hiddenPortScenePos.y() - top.y()) / height, 1);
  }
  // Keeps the ends off the box's corners, by a quarter of the height but at most 15.
  const qreal pad = qMin<qreal>(box.height() / 4, 15);
  return QPointF(outgoing ? box.right() : box.left(), box.top() + pad + fraction * (box.height() - 2 * pad));
}

// Stores the measured size without laying anything out; true tells the caller that a layout has to
// follow.
bool DovBookmarkGraphicsItem::takeCollapsedSize()
{
  const QSizeF box = collapsedSize();
  const QSizeF size = componentSize();
  if (qFuzzyCompare(box.width(), size.width()) && qFuzzyCompare(box.height(), size.height()))
    return false;
  storeComponentSize(box);
  return true;
}

// Measures at most twice, so a title that keeps asking for more room cannot make this loop.
void DovBookmarkGraphicsItem::resize()
{
  const bool collapsed = isCollapsed();
  // The box is not the frame the document keeps: a collapsed bookmark
  // reports no size of its own.
  setReportsGeometry(!collapsed);
  if (collapsed)
    takeCollapsedSize();
  DovNodeComponentGraphicsItem::resize();
  // The banner parts that layout made (the title) may ask for a wider box.
  if (collapsed && takeCollapsedSize())
    DovNodeComponentGraphicsItem::resize();
}

// Tells the connections that cross the bookmark's edge to find their ends again. Links whose items
// do not exist yet are skipped, which is one reason objectModified calls this a second time later.
void DovBookmarkGraphicsItem::updateCrossingLinks()
{
  DovGraphicsItemDelegate* d = delegate();
  DovCanvas* canvas = d ? d->canvas() : nullptr;
  DovDoc* doc = canvas ? canvas->document() : nullptr;
  auto* bookmark = doc ? dynamic_cast<DovBookmarkNode*>(doc->nodeWithID(objectId())) : nullptr;
  if (!bookmark)
    return;
  // From here on the delegate is known to exist, since the bookmark was reached through it.
  const DovBookmarkNode::ExternalLinks crossing = bookmark->incomingOutgoingLinks();
  for (const QList<DovFeatLink*>& links : {crossing.incoming, crossing.outgoing})
    for (DovFeatLink* link : links)
      if (auto* line = qobject_cast<DovLinkComponentGraphicsItem*>(d->itemForObject(link->id())))
        line->bookmarkMoved();
}

void DovBookmarkGraphicsItem::objectModified(int flags)
{
  DovNodeComponentGraphicsItem::objectModified(flags);
  const bool collapsed = isCollapsed();
  const bool changed = collapsed != m_shownCollapsed;
  // Remembered before any layout below, so that one switch of state is handled as a change only
  // once.
  m_shownCollapsed = collapsed;
  const QSizeF size = componentSize();
  // Not laid out yet: the first layout gives the size for the state.
  const bool laidOut = size.width() >= 0 || size.height() >= 0;
  if (collapsed && laidOut) {
    // Also when the title changed.
    if (changed || collapsedSize() != size)
      resize();
  } else if (changed && laidOut) {
    // Open again: back to the frame the document keeps.
    setReportsGeometry(true);
    if (const DovObjProps* info = objectInfo()) {
      // The container is asked first, so that the size goes through it; without one the component
      // takes the size directly.
      DovTopLevelGraphicsItem* top = topLevelItem();
      if (DovComponentContainerItem* container = top ? top->componentContainer() : nullptr)
        container->resizeTo(info->size());
      else
        setComponentSize(info->size());
    }
  }
  // The connections crossing the edge end on the box or at their ports
  // again, whichever item the canvas made first.
  if (changed) {
    updateCrossingLinks();
    // Once the banner has its title and the canvas all its items (as when a
    // workspace is read), the box and the connections are measured again.
    QTimer::singleShot(0, this, [this] {
      // The state is read again, as it may have changed back before the timer fired. The timer is
      // tied to this item and does not fire once the item is deleted.
      if (isCollapsed()) {
        resize();
        // The title was cut to the box it was first given.
        if (!bannerPartsShelved())
          bannerLayoutManager()->arrange(this, bannerComponents());
      }
      updateCrossingLinks();
    });
  }
}

// Unites the scene rectangles of the contents' top-level items. The flag tells whether the
// document lists contents at all: it can be true with a null rectangle when none of them has an
// item. It is written on every path and must not be null.
QRectF DovBookmarkGraphicsItem::contentsSceneRect(bool* any) const
{
  QRectF united;
  *any = false;
  const DovObjProps* info = objectInfo();
  if (!info)
    return united;
  const QList<DovObjectID> contents = info->property(DovObjProps::PropContents).value<QList<DovObjectID>>();
  *any = !contents.isEmpty();
  for (DovObjectID id : contents) {
    if (DovTopLevelGraphicsItem* item = DovGraphicsItem::topLevelItemFor(delegate(), id))
      united |= item->sceneBoundingRect();
  }
  return united;
}

// A collapsed bookmark answers with its position and either its minimum size or the width its
// banner and components ask for, at its current height. An open one answers with a rectangle
// around its contents.
QRectF DovBookmarkGraphicsItem::preferredRect(PreferredRectOptions options) const
{
  const DovTopLevelGraphicsItem* top = topLevelItem();
  const QPointF position = top ? top->pos() : pos();
  DovGUITheme* t = theme();
  const QSizeF size = componentSize();

  if (isCollapsed()) {
    if (options.testFlag(MinimumOnly))
      return QRectF(position, minimumSize());
    // minimumBannerSize takes a non-const item, hence the cast in this const method.
    auto* self = const_cast<DovBookmarkGraphicsItem*>(this);
    const QSizeF banner = bannerLayoutManager()->minimumBannerSize(self, self->bannerComponents());
    const int columns = intProperty(objectInfo(), DovObjProps::PropColumns, 1);
    qreal contentWidth = 0;
    // Negative means no inset found yet. With one column the last component decides; with more,
    // the first one in column 0 whose left edge is not at 0.
    int inset = -1;
    const QList<DovComponentGraphicsItem*> components =
        top ? top->components() : QList<DovComponentGraphicsItem*>();
    for (DovComponentGraphicsItem* component : components) {
      auto* node = qobject_cast<DovNodeComponentGraphicsItem*>(component);
      if (!node || node == this)
        continue;
      contentWidth = qMax(contentWidth, node->preferredRect().width());
      const int left = int(mapRectFromItem(node, node->layoutRect()).left());
      if (columns < 2)
        inset = left; // the last component's
      else if (inset < 0 && left != 0 && intProperty(node->objectInfo(), DovObjProps::PropColumns, 0) == 0)
        inset = left;
    }
    // Without a component that shows it, the inset is the component margin.
    if (inset < 0)
      inset = int(m_componentMargin);
    // Two columns of 100 with spacing 6 and layout space 20 make 226; an inset of 10 on both sides
    // then gives 246, unless the banner is wider.
    if (columns >= 2)
      contentWidth = 2 * contentWidth + t->componentHorizontalSpacing(kind()) + t->layoutHorizontalSpace();
    const qreal width = qMax(banner.width(), 2 * inset + contentWidth);
    // A width that cannot be measured keeps the current one.
    const qreal kept = qMax<qreal>(size.width(), 0);
    return QRectF(position, QSizeF(width > 0 && banner.height() > 0 ? width : kept, size.height()));
  }

  bool any = false;
  const QRectF united = contentsSceneRect(&any);
  const qreal hs = t->layoutHorizontalSpace();
  // The banner's height is part of the vertical space, because the header lies above the contents
  // within the frame.
  const qreal vs = t->layoutVerticalSpace() + t->bannerHeight(DovObjProps::Bookmark);
  // Contents from (100, 100) to (300, 200) with hs = 20 and vs = 50 give a frame from (80, 50) to
  // (320, 250).
  if (options.testFlag(FitContentOption) && any)
    return united.adjusted(-hs, -vs, hs, vs);
  // Built from two corner points: the top left corner stays where the bookmark is, and the right
  // and bottom edges follow the contents.
  return QRectF(position, united.bottomRight() + QPointF(hs, vs));
}

// The open area below the header and inside the border. Its top corners are square where they meet
// the header, the bottom ones rounded like the frame. With margins the area shrinks, which leaves
// a wider rim when it is cut out of the outline.
QPainterPath DovBookmarkGraphicsItem::contentPath(bool withMargins) const
{
  const QRectF bounds = boundingRect();
  const qreal b = theme()->borderWidth(objectInfo());
  const qreal r = theme()->borderRadius(kind());
  const QMarginsF m = withMargins ? margins() : QMarginsF();
  const qreal x0 = bounds.x() + b + m.left();
  const qreal y0 = bounds.y() + bannerHeight() + m.top();
  const qreal x1 = bounds.x() + bounds.width() - b - m.right();
  const qreal y1 = bounds.y() + bounds.height() - b - m.bottom();
  QPainterPath path;
  path.moveTo(x0, y0);
  path.lineTo(x1, y0);
  path.lineTo(x1, y1 - r);
  // Qt counts angles counter-clockwise from three o'clock, so a sweep of -90 runs from the right
  // side down to the bottom; the second arc continues from there to the left side.
  path.arcTo(QRectF(x1 - 2 * r, y1 - 2 * r, 2 * r, 2 * r), 0, -90);
  path.lineTo(x0 + r, y1);
  path.arcTo(QRectF(x0, y1 - 2 * r, 2 * r, 2 * r), -90, -90);
  path.closeSubpath();
  return path;
}

QPainterPath DovBookmarkGraphicsItem::shape() const
{
  // Covers the inside of the frame as well, so presses there do arrive here; isFrameHit then sorts
  // them out.
  return roundedRect(boundingRect(), theme()->borderRadius(kind()));
}

QPainterPath DovBookmarkGraphicsItem::outlinePath() const
{
  return roundedRect(boundingRect() + margins(), theme()->borderRadius(kind()));
}

// The extra margins grow only the outer edge and not the hole, so the rim gets thicker outwards.
QPainterPath DovBookmarkGraphicsItem::outlinePath(const QMarginsF& extra) const
{
  QPainterPath path = roundedRect(boundingRect() + margins() + extra, theme()->borderRadius(kind()));
  // A box that is nothing but its banner has no content area to cut out.
  if (isCollapsed() && qFuzzyCompare(componentSize().height(), bannerHeight()))
    return path;
  return path.subtracted(contentPath(true));
}

// Decides whether a press belongs to the bookmark: nowhere if it is not editable, anywhere on a
// collapsed box, and outside the content area on an open one.
bool DovBookmarkGraphicsItem::isFrameHit(const QGraphicsSceneMouseEvent* event) const
{
  if (!event || !isEditable())
    return false;
  if (isCollapsed())
    return true;
  return !contentPath(false).contains(mapFromScene(event->scenePos()));
}

void DovBookmarkGraphicsItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
  if (!isFrameHit(event)) {
    // Reaches what lies under the frame, or starts a rubber band.
    event->ignore();
    return;
  }
  DovNodeComponentGraphicsItem::mousePressEvent(event);
}

QColor DovBookmarkGraphicsItem::headerColour() const
{
  const DovObjProps* info = objectInfo();
  QColor colour;
  if (info && info->property(DovObjProps::PropEnabled).toBool())
    colour = DovGUITheme::toColor(info->property(DovObjProps::PropColour).value<ui::core::Colour<int>>());
  else
    colour = theme()->borderColourDisabled(kind());
  // The header counts as opaque whatever alpha was stored. An invalid colour is passed on as it
  // is, and headerColourText turns it into an empty string.
  if (colour.isValid())
    colour.setAlpha(255);
  return colour;
}

// The stored colour even for a disabled bookmark, unlike headerColourText, which follows the
// colour the header shows.
QString DovBookmarkGraphicsItem::colourText() const
{
  const DovObjProps* info = objectInfo();
  if (!info)
    return QString();
  return colourToString(info->property(DovObjProps::PropColour).value<ui::core::Colour<int>>(), true);
}

QString DovBookmarkGraphicsItem::headerColourText() const
{
  const QColor colour = headerColour();
  if (!colour.isValid())
    return QString();
  const QColor rgb = colour.toRgb();
  ui::core::Colour<int> record;
  record.c1 = rgb.red();
  record.c2 = rgb.green();
  record.c3 = rgb.blue();
  record.alpha = 255;
  return colourToString(record, true);
}

// The middle of the header and not of the frame, since the middle of an open frame does not react
// to presses. For a width of 200 and a banner of 30 this is (100, 15).
QPointF DovBookmarkGraphicsItem::selectionPoint() const { return layoutRect().center(); }

// The same choice of colours as in paint, but with square corners and without hover or title
// colour; a change to the colour rules has to be made in both.
void DovBookmarkGraphicsItem::paintLowDetail(DovPlainSink& sink)
{
  const DovObjProps* info = objectInfo();
  if (!info)
    return;
  DovGUITheme* t = theme();
  const QColor colour =
      DovGUITheme::toColor(info->property(DovObjProps::PropColour).value<ui::core::Colour<int>>());
  const bool enabled = info->property(DovObjProps::PropEnabled).toBool();
  const bool filled = ui::core::SettingsManager::instance()->getFilledBookmarks();
  QColor outline = t->bookmarkOutlineColour(colour);
  QColor header = colour;
  QColor fill = Qt::transparent;
  if (!enabled) {
    header = t->borderColourDisabled(kind());
    outline = header;
    if (filled)
      fill = t->bookmarkFillColorDisabled();
  } else if (filled) {
    fill = t->bookmarkFillColor(colour);
  }
  const QRectF frame = shape().boundingRect();
  // A fully transparent fill is not sent to the sink at all.
  if (fill.alpha() > 0)
    sink.fillRect(frame, fill);
  sink.fillRect(layoutRect().intersected(frame), header);
  // A pen of width 0 is cosmetic in Qt: one pixel wide at any zoom.
  sink.strokeRect(frame, QPen(outline, 0));
}

void DovBookmarkGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
  const DovObjProps* info = objectInfo();
  if (!info)
    return;
  DovGUITheme* t = theme();
  const int k = kind();
  const QColor colour =
      DovGUITheme::toColor(info->property(DovObjProps::PropColour).value<ui::core::Colour<int>>());
  const bool enabled = info->property(DovObjProps::PropEnabled).toBool();
  const bool filled = ui::core::SettingsManager::instance()->getFilledBookmarks();
  QColor text = t->penColor(info);
  QColor outline = t->bookmarkOutlineColour(colour);
  QColor header = colour;
  QColor fill = Qt::transparent;
  // Disabled bookmarks lose their own colour in header and outline alike; the fill appears only
  // when filled bookmarks are switched on.
  if (!enabled) {
    header = t->borderColourDisabled(k);
    outline = header;
    if (filled)
      fill = t->bookmarkFillColorDisabled();
  } else if (filled) {
    fill = t->bookmarkFillColor(colour);
  }
  // Chosen against the header before the hover tint below, so the title does not change colour
  // under the mouse.
  pickContrastingTextColor(text, header);
  if (DovGraphicsTextItem* title = titleItem())
    title->setDefaultTextColor(text);
  // lighter() takes a percentage: 100 leaves the colour as it is and 110 makes it 10 percent
  // brighter.
  if (isHovered())
    header = header.lighter(int(t->hoverColorMultiplier(k)));

  // The clip set for the header must not reach whatever is painted next, so the painter's state is
  // restored at the end.
  painter->save();
  const qreal b = t->borderWidth(info);
  // Without a border width the frame has no outline at all (the painter's
  // default pen would draw a thin black one).
  if (b > 0)
    painter->setPen(QPen(QBrush(outline), b, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
  else
    painter->setPen(Qt::NoPen);
  const QPainterPath frame = shape();
  // The whole frame is filled first and the header drawn over it; the other way round the fill
  // would cover the header.
  painter->setBrush(QBrush(fill));
  painter->drawPath(frame);
  // The header band: the same frame clipped to the header, so its top
  // corners follow the frame's.
  painter->setClipRect(layoutRect(), Qt::ReplaceClip);
  painter->setBrush(QBrush(header));
  painter->drawPath(frame);
  painter->restore();
}
