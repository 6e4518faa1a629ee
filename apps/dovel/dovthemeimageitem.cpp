#include "dovthemeimageitem.h"

#include "dovguitheme.h"
#include "dovscenetile.h"

#include <qvexext/qvexthemesettings.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QSet>
#include <QStyleOptionGraphicsItem>
#include <QSvgRenderer>
#include <QTimer>
#include <QtMath>

namespace {

// The picture of one element (or whole document) at one device size, shared
// by every item that shows it; the theme's load count keeps a reloaded
// renderer (same object, new theme) from reusing the old pictures.
QString pictureKey(const QSvgRenderer* renderer, const QString& element, const QSize& size)
{
  return QStringLiteral("dovthemeimage:%1:%2:%3x%4:%5")
      .arg(quintptr(renderer), 0, 16)
      .arg(QVEXThemeSettings::instance()->generation())
      .arg(size.width())
      .arg(size.height())
      .arg(element);
}

// The theme's renderer of a document (or per-state document). Looking for a document the
// theme folders do not hold costs a file-system call, and while a large
// document is put on a canvas every port and button asks for the same few
// missing names: a miss is remembered until control is back in the event
// loop (a document added to the theme later is still found).
QSvgRenderer* themeDocumentRenderer(DovGUITheme* theme, const QString& name)
{
  struct Misses
  {
    const DovGUITheme* theme = nullptr;
    quint64 generation = 0;
    QSet<QString> names;
    bool clearQueued = false;
  };
  static Misses misses;
  const quint64 generation = QVEXThemeSettings::instance()->generation();
  if (misses.theme != theme || misses.generation != generation) {
    misses.theme = theme;
    misses.generation = generation;
    misses.names.clear();
  }
  if (misses.names.contains(name))
    return nullptr;
  QSvgRenderer* renderer = theme->svgRenderer(name);
  if (!renderer) {
    misses.names.insert(name);
    if (!misses.clearQueued && QCoreApplication::instance()) {
      misses.clearQueued = true;
      QTimer::singleShot(0, QCoreApplication::instance(), [] {
        misses.names.clear();
        misses.clearQueued = false;
      });
    }
  }
  return renderer;
}

} // namespace

DovThemeImageItem::DovThemeImageItem(const QString& themeImage, DovGUITheme* theme, QGraphicsItem* parent)
    : QGraphicsItem(parent), m_theme(theme)
{
  if (!themeImage.isEmpty())
    useDocument(themeImage);
}

DovThemeImageItem::~DovThemeImageItem()
{
  if (m_repaintConnection)
    QObject::disconnect(m_repaintConnection);
}

QRectF DovThemeImageItem::boundingRect() const
{
  // A theme change reloads the shared renderers in place, possibly with
  // pictures of another size.
  const quint64 generation = QVEXThemeSettings::instance()->generation();
  if (generation != m_boundsGeneration) {
    m_boundsGeneration = generation;
    m_bounds = measuredBounds();
  }
  return m_bounds;
}

QPainterPath DovThemeImageItem::shape() const
{
  QPainterPath path;
  if (!m_bounds.isEmpty())
    path.addRect(m_bounds);
  return path;
}

QRectF DovThemeImageItem::measuredBounds() const
{
  if (!m_shownRenderer || !m_shownRenderer->isValid())
    return QRectF();
  if (m_elementId.isEmpty())
    return QRectF(QPointF(0, 0), QSizeF(m_shownRenderer->defaultSize()));
  if (!m_shownRenderer->elementExists(m_elementId))
    return QRectF();
  return QRectF(QPointF(0, 0), m_shownRenderer->boundsOnElement(m_elementId).size());
}

void DovThemeImageItem::updateBounds()
{
  const QRectF bounds = measuredBounds();
  m_boundsGeneration = QVEXThemeSettings::instance()->generation();
  if (bounds == m_bounds)
    return;
  prepareGeometryChange();
  DovSceneTile::noteChildChange(this);
  m_bounds = bounds;
}

void DovThemeImageItem::setElementId(const QString& id)
{
  m_elementId = id;
  updateBounds();
  repaint();
}

void DovThemeImageItem::repaint()
{
  update();
  if (m_host)
    m_host->update();
}

void DovThemeImageItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
  const QRectF bounds = boundingRect();
  if (bounds.isEmpty() || !m_shownRenderer)
    return;
  DovGUITheme* theme = m_theme ? m_theme : DovGUITheme::instance();
  if (option && theme->isLowDetail(painter))
    return;
  const QTransform& world = painter->worldTransform();
  auto renderLive = [&] {
    if (m_elementId.isEmpty())
      m_shownRenderer->render(painter, bounds);
    else
      m_shownRenderer->render(painter, m_elementId, bounds);
  };
  // Animated pictures change on their own; rotated or sheared views are rare
  // and would need their own pictures: both are drawn live.
  if (m_shownRenderer->animated() || world.isRotating()) {
    renderLive();
    return;
  }
  const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
  const QRectF device = world.mapRect(bounds);
  const QSize size(qMax(1, qCeil(device.width() * ratio)), qMax(1, qCeil(device.height() * ratio)));
  if (size.width() > 2048 || size.height() > 2048) {
    renderLive();
    return;
  }
  const QString key = pictureKey(m_shownRenderer, m_elementId, size);
  QPixmap picture;
  if (!QPixmapCache::find(key, &picture)) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter imagePainter(&image);
    const QRectF target(QPointF(0, 0), QSizeF(size));
    if (m_elementId.isEmpty())
      m_shownRenderer->render(&imagePainter, target);
    else
      m_shownRenderer->render(&imagePainter, m_elementId, target);
    imagePainter.end();
    picture = QPixmap::fromImage(image);
    QPixmapCache::insert(key, picture);
  }
  painter->drawPixmap(bounds, picture, QRectF(picture.rect()));
}

void DovThemeImageItem::setImageName(const QString& name)
{
  const QString wanted = name.isEmpty() ? QStringLiteral("normal") : name;
  if (wanted == m_imageName)
    return;
  m_imageName = wanted;
  updateElement();
}

void DovThemeImageItem::setThemeImage(const QString& name)
{
  if (name == m_themeImage)
    return;
  useDocument(name);
}

void DovThemeImageItem::useDocument(const QString& themeImage)
{
  m_themeImage = themeImage;
  m_documentRenderer = m_theme ? themeDocumentRenderer(m_theme, themeImage) : nullptr;
  if (m_documentRenderer) {
    setRenderer(m_documentRenderer);
    updateElement();
  }
}

void DovThemeImageItem::setImageFlag(DovObjProps::ImageFlag flag, bool on)
{
  ImageFlags flags = m_imageFlags;
  flags.setFlag(flag, on);
  if (flags == m_imageFlags)
    return;
  m_imageFlags = flags;
  updateElement();
}

QString DovThemeImageItem::currentElement(ImageFlags flags) const
{
  if (!m_documentRenderer)
    return QString();
  QSvgRenderer* renderer = m_documentRenderer;
  const auto suffix =
      findStateSuffix(flags, [&](const QString& s) { return renderer->elementExists(m_imageName + s); });
  return suffix ? m_imageName + *suffix : QString();
}

QSvgRenderer* DovThemeImageItem::currentSVGRenderer(ImageFlags flags) const
{
  if (!m_theme)
    return nullptr;
  const auto suffix = findStateSuffix(
      flags, [&](const QString& s) { return themeDocumentRenderer(m_theme, stateImageName(s)) != nullptr; });
  return suffix ? m_theme->svgRenderer(stateImageName(*suffix)) : nullptr;
}

std::optional<QString>
DovThemeImageItem::findStateSuffix(ImageFlags flags, const std::function<bool(const QString&)>& test) const
{
  QString suffix = DovGUITheme::stateSuffix(int(flags));
  if (test(suffix))
    return suffix;
  // Give up selected, then hovered, then pressed; disabled always stays.
  for (DovObjProps::ImageFlag dropped :
       {DovObjProps::ImageSelected, DovObjProps::ImageHovered, DovObjProps::ImagePressed}) {
    if (!flags.testFlag(dropped))
      continue;
    flags.setFlag(dropped, false);
    suffix = DovGUITheme::stateSuffix(int(flags));
    if (test(suffix))
      return suffix;
  }
  return std::nullopt;
}

QString DovThemeImageItem::stateImageName(const QString& suffix) const
{
  return m_themeImage + QLatin1Char('_') + m_imageName + suffix;
}

QGraphicsItem* DovThemeImageItem::svgItem() const { return const_cast<DovThemeImageItem*>(this); }

QSvgRenderer* DovThemeImageItem::shownRenderer() const { return m_shownRenderer; }

QString DovThemeImageItem::shownElement() const { return m_elementId; }

void DovThemeImageItem::updateElement()
{
  if (m_documentRenderer) {
    const QString element = currentElement(m_imageFlags);
    if (!element.isEmpty()) {
      setRenderer(m_documentRenderer);
      if (m_elementId != element)
        setElementId(element);
      return;
    }
  }
  // A per-state document of its own; shown whole (the element id stays).
  if (QSvgRenderer* renderer = currentSVGRenderer(m_imageFlags))
    setRenderer(renderer);
  // Neither: the previous picture stays.
}

void DovThemeImageItem::setRenderer(QSvgRenderer* renderer)
{
  if (!renderer || m_shownRenderer == renderer)
    return;
  if (m_repaintConnection)
    QObject::disconnect(m_repaintConnection);
  m_shownRenderer = renderer;
  updateBounds();
  repaint();
  if (renderer->animated()) {
    // Only whole documents and the "updating" element move; static
    // pictures drawn from the same document are not repainted. The
    // destructor cuts the connection.
    m_repaintConnection = QObject::connect(renderer, &QSvgRenderer::repaintNeeded, [this] {
      if (m_elementId.isEmpty() || m_elementId == QLatin1String("updating"))
        repaint();
    });
  }
}
