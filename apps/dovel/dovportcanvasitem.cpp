#include "dovportcanvasitem.h"

#include "dovapp.h"
#include "dovgraphicsitemdelegate.h"
#include "dovguitheme.h"
#include "dovlinkcomponentgraphicsitem.h"
#include "dovnodecomponentgraphicsitem.h"
#include "dovportfeaturecountitem.h"
#include "dovscenetile.h"
#include "dovterminatedportitem.h"
#include "dovthemeimageitem.h"
#include "dovtoplevelgraphicsitem.h"

#include <qvexext/qvexthemesettings.h>
#include <vexuicore/dovsettingsmgr.h>

#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QHash>
#include <QPen>
#include <QVarLengthArray>

namespace {
// Ports stand above the node's other components.
constexpr double kPortZ = 10;
// The connect-drag preview floats above everything on the canvas.
constexpr double kRubberBandZ = 1e32;
const QString kTerminated = QStringLiteral("terminated");
const QString kHandDrawnBanner = QStringLiteral("ManualDrawOval");
const QString kHandDrawnBannerGlyph = QStringLiteral("banner_xformfeat_t");
const QString kJunctionImage = QStringLiteral("junction");
} // namespace

DovPortCanvasItem::DovPortCanvasItem(DovObjectID id, DovTopLevelGraphicsItem* topLevel,
                                     DovCanvasObjectInfo* initialInfo)
    : DovComponentGraphicsItem(id, topLevel, initialInfo)
{
  setFlag(QGraphicsItem::ItemIsSelectable);
  // Moves of the port itself arrive as position changes; moves of its node
  // arrive through the top-level item (ownerMoved), so that Qt need not
  // look for scene-position listeners on every move of any item.
  setFlag(QGraphicsItem::ItemSendsGeometryChanges);
  setFlag(QGraphicsItem::ItemHasNoContents);
  setZValue(kPortZ);

  DovObjProps* info = objectInfo();
  // A port made with its node's banner shelved takes its picture from the
  // first update (objectModified), which makes it anew or finds its
  // rectangle among the pictures measured.
  if (!buildsShelvedWithNode())
    createImageItem(info ? info->imageName() : QString());

  // An output port of a junction sits below the junction's other parts.
  if (info && info->property(DovObjProps::PropPortType).toInt() == DovObjProps::OutputPort && topLevel) {
    if (DovGraphicsItem* main = topLevel->mainComponent()) {
      if (DovObjProps* mainInfo = main->objectInfo(); mainInfo && mainInfo->imageName() == kJunctionImage)
        setZValue(-1);
    }
  }

  // The count label is made when the port first has a count to show: most
  // ports never do, and a canvas holds tens of thousands of ports (see
  // objectModified; a connection to its own signal per port cost memory).
}

void DovPortCanvasItem::updateCountLabel()
{
  if (!countLabel()) {
    DovObjProps* info = objectInfo();
    if (!info || info->property(DovObjProps::PropCountText).toString().isEmpty())
      return;
    extras().countLabel = new DovPortFeatureCountItem(this);
  }
  countLabel()->prepareForUpdate();
}

DovPortCanvasItem::Extras& DovPortCanvasItem::extras()
{
  if (!m_extras)
    m_extras = std::make_unique<Extras>();
  return *m_extras;
}

DovPortCanvasItem::~DovPortCanvasItem()
{
  if (m_attachmentsHeld)
    forgetHeld();
  clearRubberBand();
  // Stem lines are child items and go with this item.
  m_stems.clear();
}

void DovPortCanvasItem::createImageItem(const QString& themeImage)
{
  delete m_imageItem;
  m_imageItem =
      new DovThemeImageItem(themeImage, delegate() ? delegate()->theme() : DovGUITheme::instance(), this);
}

DovObjProps* DovPortCanvasItem::nodeInfo() const
{
  DovTopLevelGraphicsItem* top = topLevelItem();
  return top ? top->objectInfo() : nullptr;
}

int DovPortCanvasItem::portType() const
{
  // Known until the object changes (objectModified).
  if (m_portType >= 0)
    return m_portType;
  DovObjProps* info = objectInfo();
  if (!info)
    return 0;
  const int type = info->property(DovObjProps::PropPortType).toInt();
  m_portType = type == DovObjProps::InputPort || type == DovObjProps::OutputPort ? type : 0;
  return m_portType;
}

bool DovPortCanvasItem::usesNodeImage() const
{
  DovObjProps* info = objectInfo();
  DovObjProps* node = nodeInfo();
  if (!info || !node || info->objectType() != DovObjProps::FeaturePort)
    return false;
  const int nodeKind = node->objectType();
  if (nodeKind == DovObjProps::Transformer && delegate()) {
    if (DovGraphicsItem* related = delegate()->itemForObject(info->ownerId())) {
      DovObjProps* relatedInfo = related->objectInfo();
      if (relatedInfo && relatedInfo->imageName().isEmpty())
        return true;
    }
  }
  if (nodeKind == DovObjProps::SubDocIONode || nodeKind == DovObjProps::RecordNode ||
      nodeKind == (DovObjProps::SubDocIONode | DovObjProps::RecordNode))
    return true;
  return node->property(DovObjProps::PropJunction).toBool();
}

void DovPortCanvasItem::updateGeometry()
{
  DovObjProps* info = objectInfo();
  DovObjProps* node = nodeInfo();
  DovGUITheme* theme = delegate() ? delegate()->theme() : DovGUITheme::instance();

  QString glyph;
  if (usesNodeImage()) {
    glyph = node ? node->imageName() : QString();
  } else if (info && delegate()) {
    if (DovGraphicsItem* related = delegate()->itemForObject(info->ownerId())) {
      if (DovObjProps* relatedInfo = related->objectInfo())
        glyph = relatedInfo->imageName();
    }
  }
  if (glyph == kHandDrawnBanner)
    glyph = kHandDrawnBannerGlyph;

  const QPixmap pixmap = theme && !glyph.isEmpty() ? theme->themePixmap(glyph, 0) : QPixmap();
  const double h = pixmap.isNull() ? 0 : pixmap.height();
  const double w = pictureBounds().width();

  switch (portType()) {
  case DovObjProps::InputPort:
    m_portRect = QRectF(-w, -h / 2, w, h);
    break;
  case DovObjProps::OutputPort:
    m_portRect = QRectF(0, -h / 2, w, h);
    break;
  default:
    m_portRect = QRectF(-w / 2, -h / 2, w, h);
    break;
  }
  if (node && node->property(DovObjProps::PropJunction).toBool() && theme) {
    const double reduction = theme->junctionPortBoundsReduction();
    m_portRect.adjust(reduction, reduction, -reduction, -reduction);
  }
}

void DovPortCanvasItem::placeImageItem()
{
  if (m_partsShelved) {
    const QSizeF size = m_shelvedPicture.size();
    m_shelvedPicturePos = m_portRect.center() - QPointF(size.width() / 2, size.height() / 2);
    return;
  }
  if (!m_imageItem)
    return;
  const QSizeF size = m_imageItem->boundingRect().size();
  m_imageItem->setPos(m_portRect.center() - QPointF(size.width() / 2, size.height() / 2));
}

QRectF DovPortCanvasItem::pictureBounds() const
{
  if (m_partsShelved) {
    if (m_shelvedThemeGeneration == quint32(QVEXThemeSettings::instance()->generation()))
      return m_shelvedPicture;
    ensureParts();
  }
  return m_imageItem ? m_imageItem->boundingRect() : QRectF();
}

void DovPortCanvasItem::updateImageState()
{
  if (!m_imageItem)
    return;
  DovObjProps* info = objectInfo();
  m_imageItem->setImageName(info ? info->property(DovObjProps::PropPortImage).toString() : QString());
  m_imageItem->setImageFlag(DovObjProps::ImageDisabled,
                            !(info && info->property(DovObjProps::PropEnabled).toBool()));
}

namespace {

// The rectangles of the port pictures measured, by pictureLookKey. Past
// this many the table starts again.
constexpr qsizetype kMostPictures = 10'000;
QHash<QString, QRectF>& measuredPictures()
{
  static QHash<QString, QRectF> pictures;
  return pictures;
}

QString pictureKey(const DovGUITheme* theme, const QString& themeImage, const QString& imageName,
                   DovThemeImageItem::ImageFlags flags)
{
  // Appended: QString::arg costs more than the look-up it keys.
  QString key;
  key.reserve(themeImage.size() + imageName.size() + 40);
  key += QString::number(quintptr(theme), 16);
  key += QLatin1Char('|');
  key += QString::number(QVEXThemeSettings::instance()->generation());
  key += QLatin1Char('|');
  key += QString::number(int(flags));
  key += QLatin1Char('|');
  key += themeImage;
  key += QLatin1Char('|');
  key += imageName;
  return key;
}

} // namespace

QString DovPortCanvasItem::pictureLookKey() const
{
  // As createImageItem and updateImageState make the picture.
  const DovObjProps* info = objectInfo();
  if (!info)
    return QString();
  DovThemeImageItem::ImageFlags flags;
  if (!info->property(DovObjProps::PropEnabled).toBool())
    flags |= DovObjProps::ImageDisabled;
  if (isSelected())
    flags |= DovObjProps::ImageSelected;
  // The picture takes an empty name as "normal" (DovThemeImageItem::setImageName).
  const QString name = info->property(DovObjProps::PropPortImage).toString();
  return pictureKey(delegate() ? delegate()->theme() : DovGUITheme::instance(), info->imageName(),
                    name.isEmpty() ? QStringLiteral("normal") : name, flags);
}

bool DovPortCanvasItem::buildsShelvedWithNode() const
{
  if (!DovNodeComponentGraphicsItem::buildsShelved())
    return false;
  DovTopLevelGraphicsItem* top = topLevelItem();
  auto* main = top ? qobject_cast<DovNodeComponentGraphicsItem*>(top->mainComponent()) : nullptr;
  return main && main->bannerPartsShelved();
}

bool DovPortCanvasItem::startShelvedFromLook()
{
  if (m_partsShelved || !buildsShelvedWithNode() || measuredPictures().isEmpty() || !m_stems.isEmpty())
    return false;
  const auto found = measuredPictures().constFind(pictureLookKey());
  if (found == measuredPictures().constEnd())
    return false;
  delete m_imageItem;
  m_imageItem = nullptr;
  m_shelvedPicture = found.value();
  m_shelvedThemeGeneration = quint32(QVEXThemeSettings::instance()->generation());
  m_partsShelved = true;
  return true;
}

void DovPortCanvasItem::shelveParts()
{
  if (m_partsShelved)
    return;
  // Only a picture in the state a new one starts in tells other ports'.
  if (m_imageItem && !isHovered()) {
    const QString key = pictureLookKey();
    if (!key.isEmpty() && !measuredPictures().contains(key) &&
        pictureKey(delegate() ? delegate()->theme() : DovGUITheme::instance(), m_imageItem->themeImage(),
                   m_imageItem->imageName(), m_imageItem->imageFlags()) == key) {
      if (measuredPictures().size() >= kMostPictures)
        measuredPictures().clear();
      measuredPictures().insert(key, m_imageItem->boundingRect());
    }
  }
  m_shelvedPicture = m_imageItem ? m_imageItem->boundingRect() : QRectF();
  m_shelvedPicturePos = m_imageItem ? m_imageItem->pos() : QPointF();
  m_shelvedThemeGeneration = quint32(QVEXThemeSettings::instance()->generation());
  delete m_imageItem;
  m_imageItem = nullptr;
  for (Stem& stem : m_stems) {
    delete stem.second;
    stem.second = nullptr;
  }
  delete takeSpareStem();
  m_partsShelved = true;
}

void DovPortCanvasItem::ensureParts() const
{
  if (!m_partsShelved)
    return;
  auto* self = const_cast<DovPortCanvasItem*>(this);
  self->m_partsShelved = false;
  DovObjProps* info = objectInfo();
  self->createImageItem(info ? info->imageName() : QString());
  self->updateImageState();
  m_imageItem->setImageFlag(DovObjProps::ImageSelected, isSelected());
  self->placeImageItem();
  // The picture stands below the count label and the terminated symbol, as
  // when it was made first.
  for (QGraphicsItem* child : childItems()) {
    if (child != m_imageItem && !dynamic_cast<QGraphicsLineItem*>(child)) {
      m_imageItem->stackBefore(child);
      break;
    }
  }
  for (qsizetype i = 0; i < m_stems.size(); ++i) {
    self->makeStemLine(i);
    self->updateStemZValue(m_stems.at(i).first);
  }
}

void DovPortCanvasItem::objectModified(int flags)
{
  m_portType = -1;
  DovComponentGraphicsItem::objectModified(flags);
  updateCountLabel();
  DovObjProps* info = objectInfo();

  // A changed picture is measured from the picture itself, unless a port
  // of the same picture was while its node is made shelved.
  const bool pictureChanges = flags & (DovObjProps::ModVisibility | DovObjProps::ModGeneral);
  const bool fromLook = pictureChanges && startShelvedFromLook();
  if (pictureChanges && !fromLook)
    ensureParts();

  if ((flags & DovObjProps::ModVisibility) && !fromLook)
    createImageItem(info ? info->imageName() : QString());

  if (pictureChanges) {
    updateImageState();
    prepareGeometryChange();
    updateGeometry();
    invalidateBoundingRect();
    placeImageItem();
  }

  if (flags & DovObjProps::ModGeneral)
    updateTerminatedSymbol();
}

void DovPortCanvasItem::updateTerminatedSymbol()
{
  DovObjProps* info = objectInfo();
  const bool terminated = info && info->property(DovObjProps::PropStateImage).toString() == kTerminated;
  if (terminated) {
    if (!terminatedSymbol())
      extras().terminatedSymbol = new DovTerminatedPortItem(this);
    terminatedSymbol()->updateGeometry();
    terminatedSymbol()->show();
  } else if (DovTerminatedPortItem* symbol = terminatedSymbol()) {
    symbol->hide();
  }
}

QRectF DovPortCanvasItem::calculateBoundingRect() const { return m_portRect; }

void DovPortCanvasItem::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

bool DovPortCanvasItem::startEditing(bool, bool, DovSuperDocOperation*) { return false; }

QPointF DovPortCanvasItem::attachPoint() const
{
  DovTopLevelGraphicsItem* top = topLevelItem();
  double left = 0;
  double right = 0;
  bool haveExtent = false;
  if (top) {
    // The outline's extent, whether or not the outline has been made yet.
    if (const QRectF outline = top->highlightBounds(); !outline.isNull()) {
      const QRectF r = mapRectFromItem(top, outline);
      if (r.width() > 0 && r.height() > 0) {
        left = r.left();
        right = r.right();
        haveExtent = true;
      }
    }
    if (!haveExtent) {
      const QRectF r = mapRectFromItem(top, top->boundingRect());
      left = r.left();
      right = r.right();
    }
  }
  DovGUITheme* theme = delegate() ? delegate()->theme() : DovGUITheme::instance();
  const double shift = theme ? theme->linkAttachPointShift() : 10;
  const double x = portType() == DovObjProps::OutputPort ? right + shift : left - shift;
  double y = 0;
  if (m_partsShelved)
    y = m_shelvedPicturePos.y() + m_shelvedPicture.center().y();
  else if (m_imageItem)
    y = mapFromItem(m_imageItem, m_imageItem->boundingRect().center()).y();
  return QPointF(x, y);
}

qsizetype DovPortCanvasItem::stemIndex(const DovLinkComponentGraphicsItem* link) const
{
  for (qsizetype i = 0; i < m_stems.size(); ++i)
    if (m_stems.at(i).first == link)
      return i;
  return -1;
}

QGraphicsLineItem* DovPortCanvasItem::takeStem(const DovLinkComponentGraphicsItem* link)
{
  const qsizetype i = stemIndex(link);
  return i < 0 ? nullptr : m_stems.takeAt(i).second;
}

QGraphicsLineItem* DovPortCanvasItem::stemFor(DovLinkComponentGraphicsItem* link) const
{
  const qsizetype i = stemIndex(link);
  if (i < 0)
    return nullptr;
  ensureParts();
  return m_stems.at(i).second;
}

void DovPortCanvasItem::dropOrphanStems()
{
  for (qsizetype i = m_stems.size() - 1; i >= 0; --i)
    if (!m_stems.at(i).first)
      keepSpareStem(m_stems.takeAt(i).second);
}

void DovPortCanvasItem::keepSpareStem(QGraphicsLineItem* line)
{
  if (!line)
    return;
  if (m_extras && m_extras->spareStem) {
    delete line;
    return;
  }
  // Hidden and drawn at the port's centre, it adds nothing to the port's
  // extent or picture.
  line->hide();
  const QPointF centre = boundingRect().center();
  line->setLine(QLineF(centre, centre));
  extras().spareStem = line;
}

QGraphicsLineItem* DovPortCanvasItem::takeSpareStem()
{
  return m_extras ? std::exchange(m_extras->spareStem, nullptr) : nullptr;
}

void DovPortCanvasItem::updateStem(DovLinkComponentGraphicsItem* link)
{
  if (!link)
    return;
  dropOrphanStems();
  qsizetype i = stemIndex(link);
  if (i < 0) {
    // The connection removes its stem when it goes (its destructor); the
    // guarded pointer keeps a stem of one that did not from dangling.
    // Most ports have one connection: the first stem gets room for itself
    // alone, where an append would make room for two.
    if (m_stems.isEmpty())
      m_stems.reserve(1);
    m_stems.append({link, nullptr});
    i = m_stems.size() - 1;
  }
  // A shelved stem is drawn as the connection asks when it is made.
  if (!m_partsShelved)
    makeStemLine(i);
}

void DovPortCanvasItem::makeStemLine(qsizetype index)
{
  DovLinkComponentGraphicsItem* link = m_stems.at(index).first;
  if (!link)
    return;
  QGraphicsLineItem* line = m_stems.at(index).second;
  if (!line) {
    if ((line = takeSpareStem())) {
      line->show();
    } else {
      line = new QGraphicsLineItem(this);
    }
    m_stems[index].second = line;
  }
  line->setFlag(QGraphicsItem::ItemStacksBehindParent);
  QPen pen = line->pen();
  pen.setColor(DovGUITheme::toColor(link->stemColour()));
  pen.setWidth(link->portStemPenWidth());
  pen.setCapStyle(Qt::FlatCap);
  line->setPen(pen);
  line->setLine(QLineF(boundingRect().center(), attachPoint()));
}

void DovPortCanvasItem::removeStem(DovLinkComponentGraphicsItem* link)
{
  const qsizetype i = stemIndex(link);
  if (i < 0)
    return;
  // Null while shelved.
  keepSpareStem(m_stems.takeAt(i).second);
}

void DovPortCanvasItem::updateStemZValues()
{
  for (const Stem& stem : std::as_const(m_stems))
    updateStemZValue(stem.first);
}

void DovPortCanvasItem::updateStemZValue(DovLinkComponentGraphicsItem* link)
{
  const qsizetype i = stemIndex(link);
  QGraphicsLineItem* line = i < 0 ? nullptr : m_stems.at(i).second;
  DovTopLevelGraphicsItem* top = line && link ? link->topLevelItem() : nullptr;
  if (top)
    line->setZValue(top->zValue() + top->creationSerial());
}

void DovPortCanvasItem::updateStemLines()
{
  if (m_stems.isEmpty())
    return;
  const QLineF line(boundingRect().center(), attachPoint());
  for (const Stem& stem : std::as_const(m_stems))
    if (stem.second)
      stem.second->setLine(line);
  DovSceneTile::noteChildChange(this);
}

void DovPortCanvasItem::ownerMoved()
{
  if (s_heldPorts) {
    if (!m_attachmentsHeld) {
      m_attachmentsHeld = true;
      s_heldPorts->append(this);
    }
    return;
  }
  updateAttachments();
}

DovPortCanvasItem::AttachmentHold::AttachmentHold()
{
  if (s_holdDepth++ == 0)
    s_heldPorts = new QList<DovPortCanvasItem*>;
}

DovPortCanvasItem::AttachmentHold::~AttachmentHold()
{
  if (--s_holdDepth > 0)
    return;
  // A connection told of a move may delete ports still to come, or start a
  // hold of its own: the list is worked through by index, and a port that
  // goes clears its entry.
  HeldFlush flush;
  flush.ports = std::move(*s_heldPorts);
  delete s_heldPorts;
  s_heldPorts = nullptr;
  flush.outer = s_flushes;
  s_flushes = &flush;
  for (qsizetype i = 0; i < flush.ports.size(); ++i)
    if (DovPortCanvasItem* port = flush.ports.at(i)) {
      port->m_attachmentsHeld = false;
      port->updateAttachments();
    }
  s_flushes = flush.outer;
}

void DovPortCanvasItem::forgetHeld()
{
  const auto clear = [this](QList<DovPortCanvasItem*>& ports) {
    const qsizetype i = ports.indexOf(this);
    if (i >= 0)
      ports[i] = nullptr;
    return i >= 0;
  };
  if (s_heldPorts && clear(*s_heldPorts))
    return;
  for (HeldFlush* flush = s_flushes; flush; flush = flush->outer)
    if (clear(flush->ports))
      return;
}

void DovPortCanvasItem::updateAttachments()
{
  updateStemLines();
  if (DovTerminatedPortItem* symbol = terminatedSymbol())
    symbol->updateGeometry();
  // The connections drawn with a stem here follow; a copy, as a moved end
  // may change the stems.
  QVarLengthArray<QPointer<DovLinkComponentGraphicsItem>, 4> links;
  for (const Stem& stem : std::as_const(m_stems))
    if (stem.first)
      links.append(stem.first);
  for (const QPointer<DovLinkComponentGraphicsItem>& link : links)
    if (link)
      link->endPortMoved(this);
  emit positionChanged();
}

QPainterPath DovPortCanvasItem::highlightShape() const
{
  QRectF rect = boundingRect();
  DovObjProps* node = nodeInfo();
  const bool bookmark = node && node->objectType() == DovObjProps::Bookmark;
  if (!bookmark && !usesNodeImage()) {
    DovGUITheme* theme = delegate() ? delegate()->theme() : DovGUITheme::instance();
    rect.setTop(rect.top() + (theme ? theme->bannerInternalBorderWidth() : 3));
  }
  QPainterPath path;
  path.addRect(rect);
  return path;
}

QVariant DovPortCanvasItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
  switch (change) {
  case QGraphicsItem::ItemSelectedChange: {
    // Armed first: the selection is read only for a port clicked to connect
    // (a select-all offers every port, and each reading costs the whole
    // selection).
    const bool selected = value.toBool() && m_armed && DovSettingsMgr::getQuickConnect() && scene() &&
                          scene()->selectedItems().isEmpty();
    m_armed = false;
    // A refused selection of a port that is not selected changes nothing it
    // draws: its shelved parts stay shelved (a select-all offers every port).
    if (selected || isSelected())
      ensureParts();
    setHighlight(selected, PortConnect);
    if (delegate()) {
      delegate()->showStatusMessage(
          selected ? tr("Quick Connect: Click a port to make a connection (Ctrl for multiple)") : QString(),
          false);
    }
    if (m_imageItem)
      m_imageItem->setImageFlag(DovObjProps::ImageSelected, selected);
    if (delegate())
      delegate()->updateConnectedLinks(this);
    return selected;
  }
  case QGraphicsItem::ItemSelectedHasChanged:
    if (delegate())
      delegate()->objectSelectionChanged(this, value.toBool());
    break;
  case QGraphicsItem::ItemPositionHasChanged:
  case QGraphicsItem::ItemScenePositionHasChanged:
    ownerMoved();
    break;
  default:
    break;
  }
  return DovComponentGraphicsItem::itemChange(change, value);
}

void DovPortCanvasItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
  ensureParts();
  DovComponentGraphicsItem::hoverEnterEvent(event);
  if (DovPortFeatureCountItem* label = countLabel())
    label->update();
  if (m_imageItem)
    m_imageItem->setImageFlag(DovObjProps::ImageHovered, true);
  unsetCursor();
}

void DovPortCanvasItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
  DovComponentGraphicsItem::hoverLeaveEvent(event);
  if (DovPortFeatureCountItem* label = countLabel())
    label->update();
  if (m_imageItem)
    m_imageItem->setImageFlag(DovObjProps::ImageHovered, false);
}

void DovPortCanvasItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
  if (!isEditable())
    return;
  if (event->button() != Qt::LeftButton) {
    DovComponentGraphicsItem::mousePressEvent(event);
    return;
  }
  m_quickConnected = false;
  DovObjProps* info = objectInfo();
  const QList<QGraphicsItem*> selected = scene() ? scene()->selectedItems() : QList<QGraphicsItem*>();
  if (selected.size() == 1) {
    event->accept();
    auto* other = dynamic_cast<DovGraphicsItem*>(selected.first());
    DovObjProps* otherInfo = other ? other->objectInfo() : nullptr;
    if (info && otherInfo && otherInfo->objectType() == info->objectType() &&
        other->topLevelItem() != topLevelItem() &&
        otherInfo->property(DovObjProps::PropPortType).toInt() !=
            info->property(DovObjProps::PropPortType).toInt()) {
      if (delegate())
        delegate()->connectObjects(other, this);
      m_quickConnected = true;
      return;
    }
  }
  m_armed = true;
  DovComponentGraphicsItem::mousePressEvent(event);
}

void DovPortCanvasItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
  if (!isEditable())
    return;
  m_armed = false;
  DovComponentGraphicsItem::mouseMoveEvent(event);
  if (!(event->buttons() & Qt::LeftButton))
    return;
  DovObjProps* info = objectInfo();
  if (!info)
    return; // the port's object is gone: offer nothing to connect

  setSelected(false);
  const QPointF from = mapToScene(boundingRect().center());
  QPointF to = event->scenePos();

  Extras& drag = extras();
  if (drag.target)
    drag.target->setHighlight(false, NormalHover);
  const int wanted = portType() == DovObjProps::InputPort ? DovObjProps::OutputPort : DovObjProps::InputPort;
  DovGraphicsItem* found =
      delegate() ? delegate()->findConnectTarget(event->scenePos(), wanted, info->objectType()) : nullptr;
  drag.target = qobject_cast<DovPortCanvasItem*>(found);
  if (drag.target) {
    drag.target->setHighlight(true, PortConnect);
    to = drag.target->mapToScene(drag.target->boundingRect().center());
  }

  const bool output = portType() == DovObjProps::OutputPort;
  const QPainterPath path = DovLinkComponentGraphicsItem::routedPath(DovApp::connectionStyle(),
                                                                     output ? from : to, output ? to : from);
  if (drag.rubberBand) {
    drag.rubberBand->setPath(path);
  } else if (scene()) {
    DovGUITheme* theme = delegate() ? delegate()->theme() : DovGUITheme::instance();
    drag.rubberBand =
        scene()->addPath(path, QPen(theme ? theme->featureLinkPenColor() : QColor(), 1), Qt::NoBrush);
    drag.rubberBand->setZValue(kRubberBandZ);
  }
}

void DovPortCanvasItem::clearRubberBand()
{
  if (!m_extras)
    return;
  delete m_extras->rubberBand;
  m_extras->rubberBand = nullptr;
}

void DovPortCanvasItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
  if (!isEditable())
    return;
  if (m_quickConnected && event->button() == Qt::LeftButton) {
    // Qt's release would select this port and drop the first one.
    m_quickConnected = false;
    event->accept();
    return;
  }
  DovComponentGraphicsItem::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton)
    return;
  clearRubberBand();
  DovPortCanvasItem* target = m_extras ? m_extras->target.data() : nullptr;
  if (m_extras) {
    m_extras->target = nullptr;
    if (!m_extras->countLabel && !m_extras->terminatedSymbol && !m_extras->spareStem)
      m_extras.reset();
  }
  if (target) {
    target->setHighlight(false, NormalHover);
    // The port's object may have gone while dragging: connect nothing then.
    if (objectInfo() && delegate())
      delegate()->connectObjects(this, target);
  }
}
