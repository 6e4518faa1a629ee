#include "dovthemeimageitem.h"

#include "dovguitheme.h"

#include <QGraphicsObject>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

// Draws one element of a shared SVG renderer, or the whole document when no
// element is set; sized like the element (or the document) at the origin.
class DovSvgPictureItem : public QGraphicsObject {
public:
  explicit DovSvgPictureItem(QGraphicsItem* parent) : QGraphicsObject(parent) {}

  QSvgRenderer* renderer() const { return m_renderer; }
  void setSharedRenderer(QSvgRenderer* renderer)
  {
    prepareGeometryChange();
    m_renderer = renderer;
    update();
  }
  QString elementId() const { return m_elementId; }
  void setElementId(const QString& id)
  {
    prepareGeometryChange();
    m_elementId = id;
    update();
  }

  QRectF boundingRect() const override
  {
    if (!m_renderer || !m_renderer->isValid())
      return QRectF();
    if (m_elementId.isEmpty())
      return QRectF(QPointF(0, 0), QSizeF(m_renderer->defaultSize()));
    if (!m_renderer->elementExists(m_elementId))
      return QRectF();
    return QRectF(QPointF(0, 0), m_renderer->boundsOnElement(m_elementId).size());
  }

  void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
  {
    const QRectF bounds = boundingRect();
    if (bounds.isEmpty())
      return;
    if (m_elementId.isEmpty())
      m_renderer->render(painter, bounds);
    else
      m_renderer->render(painter, m_elementId, bounds);
  }

private:
  QSvgRenderer* m_renderer = nullptr;
  QString m_elementId;
};

DovThemeImageItem::DovThemeImageItem(const QString& themeImage, DovGUITheme* theme, QGraphicsItem* parent)
    : QGraphicsItem(parent), m_theme(theme)
{
  m_svgItem = new DovSvgPictureItem(this);
  m_svgItem->setPos(0, 0);
  setFlag(QGraphicsItem::ItemHasNoContents);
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
  return m_svgItem ? m_svgItem->boundingRect() : QRectF();
}

QPainterPath DovThemeImageItem::shape() const
{
  return m_svgItem ? m_svgItem->shape() : QPainterPath();
}

void DovThemeImageItem::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*)
{
  // The SVG child draws the picture.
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
  m_documentRenderer = m_theme ? m_theme->svgRenderer(themeImage) : nullptr;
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
  if (m_svgItem)
    updateElement();
}

QString DovThemeImageItem::currentElement(ImageFlags flags) const
{
  if (!m_documentRenderer)
    return QString();
  QSvgRenderer* renderer = m_documentRenderer;
  const auto suffix = findStateSuffix(
      flags, [&](const QString& s) { return renderer->elementExists(m_imageName + s); });
  return suffix ? m_imageName + *suffix : QString();
}

QSvgRenderer* DovThemeImageItem::currentSVGRenderer(ImageFlags flags) const
{
  if (!m_theme)
    return nullptr;
  const auto suffix = findStateSuffix(
      flags, [&](const QString& s) { return m_theme->svgRenderer(stateImageName(s)) != nullptr; });
  return suffix ? m_theme->svgRenderer(stateImageName(*suffix)) : nullptr;
}

std::optional<QString> DovThemeImageItem::findStateSuffix(ImageFlags flags,
                                                          const std::function<bool(const QString&)>& test) const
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

QGraphicsItem* DovThemeImageItem::svgItem() const
{
  return m_svgItem;
}

QSvgRenderer* DovThemeImageItem::shownRenderer() const
{
  return m_svgItem ? m_svgItem->renderer() : nullptr;
}

QString DovThemeImageItem::shownElement() const
{
  return m_svgItem ? m_svgItem->elementId() : QString();
}

void DovThemeImageItem::updateElement()
{
  if (m_documentRenderer) {
    const QString element = currentElement(m_imageFlags);
    if (!element.isEmpty()) {
      setRenderer(m_documentRenderer);
      if (m_svgItem->elementId() != element) {
        prepareGeometryChange();
        m_svgItem->setElementId(element);
      }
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
  if (!m_svgItem || !renderer || m_svgItem->renderer() == renderer)
    return;
  if (m_repaintConnection)
    QObject::disconnect(m_repaintConnection);
  prepareGeometryChange();
  m_svgItem->setSharedRenderer(renderer);
  if (renderer->animated()) {
    m_svgItem->setCacheMode(QGraphicsItem::NoCache);
    DovSvgPictureItem* svg = m_svgItem;
    // Only whole documents and the "updating" element move; static
    // pictures drawn from the same document are not repainted.
    m_repaintConnection = QObject::connect(renderer, &QSvgRenderer::repaintNeeded, svg, [svg] {
      const QString id = svg->elementId();
      if (id.isEmpty() || id == QLatin1String("updating"))
        svg->update();
    });
  }
}
