/*
 * Builds icons, cursors and pixmaps on request and remembers which key or path each icon was made
 * for. A request by key or path first looks in a process-wide cache; on a miss the picture's
 * source is chosen at once, while the pixels of most icons are painted later by an icon engine,
 * one size at a time. Each new icon is recorded under its QIcon cache key before it is stored and
 * returned, and the reverse lookups from icon to key or path depend on that record. The first icon
 * request also sets up the theme and a reset hook that empties the cache.
 */
#include "qvexres/qvexresourcemanager.h"

#include "qvexres/qvexresiconlook.h"
#include "seams/reset.h"

#include <QAtomicInt>
#include <QBitmap>
#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The icon sizes every icon built from a key carries.
const int kSizes[] = {16, 24, 32, 48, 64};

using Source = QVEXResourceManager::IconSource;

// Generated from the same list as the Icon enumerators, so int(key) is the index of the key's
// name. Both must keep expanding that one list in the same order.
const char* const kKeyNames[] = {
#define QVEXRES_ICON(name) "k" #name,
#include "qvexres/qvexresiconlist.h"
#undef QVEXRES_ICON
};
constexpr int kKeyTotal = int(sizeof(kKeyNames) / sizeof(kKeyNames[0]));

// What an icon was requested as, kept so that keyOf() and resourcePathOf() can answer for an icon
// found in a widget.
struct Origin
{
  int key = -1; // an icon key, or -1 for a path-based icon
  bool disabled = false;
  QString path;
};

struct Cache
{
  // Normal and disabled variants are separate icons with separate cache keys, which is how keyOf()
  // can tell them apart.
  QHash<int, QIcon> normal;
  QHash<int, QIcon> disabled;
  QHash<QString, QIcon> byPath;
  // Written for either variant of a key: buildIcon() picks the source without regard to the
  // disabled flag.
  QHash<int, Source> sources;
  // Never cleared: cache keys are unique for the life of the process, so an
  // icon handed out before clearIconCache() is still recognised.
  QHash<qint64, Origin> origins;
};

Cache& cache()
{
  static Cache c;
  return c;
}

QAtomicInt svgCalls;

// Runs its setup once, on the first call. Nothing reached from the initialiser may call back here,
// since re-entering the initialisation of a static local is undefined; clearIconCache() and
// useIconTheme() therefore do without this call.
void ensureRegistered()
{
  static const bool registered = [] {
    platform::seams::onReset([] {
      svgCalls.storeRelaxed(0);
      QVEXResourceManager::clearIconCache();
    });
    QVEXResourceManager::useIconTheme();
    return true;
  }();
  Q_UNUSED(registered);
}

QPixmap greyed(const QPixmap& source)
{
  // The format has straight, not premultiplied, alpha, so colour and alpha can be changed
  // independently. Opaque black becomes grey 128 with alpha 127, opaque white stays 255 with alpha
  // 127, and transparent pixels stay transparent.
  QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int grey = qGray(line[x]);
      // Lighter and half transparent, as disabled icons look.
      const int light = 128 + grey / 2;
      line[x] = qRgba(light, light, light, qAlpha(line[x]) / 2);
    }
  }
  QPixmap result = QPixmap::fromImage(image);
  // Keeps the logical size of the source, so a high-density pixmap does not appear larger once
  // greyed.
  result.setDevicePixelRatio(source.devicePixelRatio());
  return result;
}

QPixmap renderSvg(QSvgRenderer& renderer, const QSize& size)
{
  // A new QImage holds uninitialised pixels, so it must be cleared before painting. The renderer
  // then stretches the drawing over the whole image, whatever its own proportions.
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  painter.end();
  return QPixmap::fromImage(image);
}

// What an icon shows at one of kSizes.
using Drawing = std::function<QPixmap(int size)>;

constexpr int kSizeCount = int(sizeof(kSizes) / sizeof(kSizes[0]));

// An icon with a picture at each of kSizes, each drawn when it is first
// asked for: the program makes a few hundred icons at start-up (every
// action of every menu) and shows few of them, at one size each. It answers
// as an icon holding all the pictures would: the picture for a size is the
// smallest one that covers it, else the largest, scaled down to fit.
class DrawnOnDemandEngine : public QIconEngine
{
public:
  explicit DrawnOnDemandEngine(std::shared_ptr<const Drawing> draw) : m_draw(std::move(draw)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
  {
    // The choice of picture is made in device pixels: a 16x16 rect on a device of ratio 2 uses the
    // 32 pixel picture instead of enlarging the 16 pixel one.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    const QSize pixels = rect.size() * ratio;
    (m_whole.isNull() ? pictureFor(pixels) : m_whole).paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
  {
    if (!m_whole.isNull())
      return m_whole.actualSize(size, mode, state);
    // The answer comes from the size table alone, without drawing anything. A request for 20x20
    // picks 24 and is scaled down to 20x20; 100x100 picks 64 and stays 64x64, because pictures are
    // not enlarged.
    QSize actual(kSizes[pick(size)], kSizes[pick(size)]);
    if (actual.width() > size.width() || actual.height() > size.height())
      actual.scale(size, Qt::KeepAspectRatio);
    return actual;
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
  {
    // The ratio of 1.0 makes size a plain pixel count, so no screen scaling is applied on top of
    // it.
    return (m_whole.isNull() ? pictureFor(size) : m_whole).pixmap(size, 1.0, mode, state);
  }
  void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override
  {
    // The first added pixmap or file forces all the sizes to be drawn into m_whole. From then on
    // m_whole answers the requests, so additions are weighed together with the drawn pictures.
    whole().addPixmap(pixmap, mode, state);
  }
  void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override
  {
    whole().addFile(fileName, size, mode, state);
  }
  QString key() const override { return QStringLiteral("QPixmapIconEngine"); }
  // The copy shares the drawing function and takes along the pictures drawn so far, so they are
  // not painted again.
  QIconEngine* clone() const override { return new DrawnOnDemandEngine(*this); }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
  {
    if (!m_whole.isNull())
      return m_whole.availableSizes(mode, state);
    QList<QSize> sizes;
    // The pictures are held for Normal and Off; other modes and states are derived from them when
    // asked for.
    if (mode == QIcon::Normal && state == QIcon::Off)
      for (int size : kSizes)
        sizes.append(QSize(size, size));
    return sizes;
  }
  // Answered without drawing, since a picture can be made at any time.
  bool isNull() override { return false; }
  // Streamed as the plain pixmap engine its key names, so that an icon
  // written out reads back with all its pictures.
  bool write(QDataStream& out) const override
  {
    // QIcon's stream operator writes the engine key and then calls this method, so the key is
    // already in the stream. The complete icon is therefore streamed to a buffer first and its
    // leading key left out of what is copied.
    QByteArray bytes;
    {
      QDataStream whole(&bytes, QIODevice::WriteOnly);
      // Both buffer streams use the version of the target, because the encoding depends on it and
      // the reader will decode with that version.
      whole.setVersion(out.version());
      // The const_cast is needed because whole() fills its members on first use.
      whole << const_cast<DrawnOnDemandEngine*>(this)->whole();
    }
    QDataStream skip(bytes);
    skip.setVersion(out.version());
    QString key;
    skip >> key;
    // After the key has been read, the position marks where the engine's own data begins.
    const qint64 at = skip.device()->pos();
    return out.writeRawData(bytes.constData() + at, int(bytes.size() - at)) == bytes.size() - at;
  }

private:
  // The index in kSizes of the picture for `size`: the smallest whose area
  // covers it, else the largest.
  static int pick(const QSize& size)
  {
    // Compares areas, in 64 bits so that large sizes do not overflow. 16x24 has area 384, which
    // 16x16 (256) does not cover and 24x24 (576) does, so index 1 is returned. An empty size gives
    // index 0.
    const qint64 wanted = qint64(size.width()) * size.height();
    for (int i = 0; i < kSizeCount; ++i)
      if (qint64(kSizes[i]) * kSizes[i] >= wanted)
        return i;
    return kSizeCount - 1;
  }
  const QPixmap& drawn(int i)
  {
    // Drawn once and kept; later requests for the same index return the stored pixmap.
    if (m_pictures[size_t(i)].isNull())
      m_pictures[size_t(i)] = (*m_draw)(kSizes[i]);
    return m_pictures[size_t(i)];
  }
  // An icon of the one picture for `size`, which answers as the whole
  // icon would for that size.
  const QIcon& pictureFor(const QSize& size)
  {
    const int i = pick(size);
    // One QIcon is kept per size, so variants that QIcon derives from the picture come from a
    // lasting object. The returned reference is valid as long as this engine.
    QIcon& single = m_singles[size_t(i)];
    if (single.isNull())
      single.addPixmap(drawn(i));
    return single;
  }
  // Every picture in one icon, once pictures are added to it.
  QIcon& whole()
  {
    if (m_whole.isNull())
      for (int i = 0; i < kSizeCount; ++i)
        m_whole.addPixmap(drawn(i));
    return m_whole;
  }

  // Shared between clones and never null; whatever the function captured lives until the last
  // clone is gone.
  std::shared_ptr<const Drawing> m_draw;
  std::array<QPixmap, kSizeCount> m_pictures;
  std::array<QIcon, kSizeCount> m_singles;
  QIcon m_whole;
};

QIcon drawnOnDemand(Drawing draw)
{
  // The QIcon takes ownership of the engine.
  return QIcon(new DrawnOnDemandEngine(std::make_shared<const Drawing>(std::move(draw))));
}

QIcon iconFromSvg(const QString& path, bool disabled)
{
  // The file is parsed here, once, and the renderer is shared by the drawings of all sizes. Later
  // changes to the file do not affect this icon.
  auto renderer = std::make_shared<QSvgRenderer>(path);
  return drawnOnDemand([renderer, disabled](int size) {
    QPixmap pixmap = renderSvg(*renderer, QSize(size, size));
    return disabled ? greyed(pixmap) : pixmap;
  });
}

// A coloured square with up to three initials, the colour derived from the
// name so that different names look different.
QPixmap paintPlaceholder(const QString& name, int size)
{
  const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
  // The cast to quint8 keeps the hue from going negative where char is signed. A first byte of 128
  // gives hue 180, and 255 gives 358, so the hue stays below 360.
  const QColor colour = QColor::fromHsv(quint8(hash.at(0)) * 360 / 256, 160, 200);
  QString initials;
  const QString base = QFileInfo(name).completeBaseName();
  // The first letter or digit is taken in any case, later ones only if upper case:
  // "AddFeatureType" gives "AF", and "document-save.svg" gives "D".
  for (const QChar c : base) {
    if (c.isLetterOrNumber() && (initials.isEmpty() || c.isUpper()))
      initials += c.toUpper();
    if (initials.size() == 2)
      break;
  }
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QColor(32, 32, 32));
  painter.setBrush(colour);
  // The half-pixel inset keeps the one-pixel outline inside the image.
  painter.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 8.0, size / 8.0);
  QFont font = painter.font();
  // Size 16 gives a 6 pixel font and size 64 gives 25; the lower bound keeps smaller squares from
  // asking for less than 6.
  font.setPixelSize(qMax(6, size * 2 / 5));
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, initials);
  painter.end();
  return QPixmap::fromImage(image);
}

QIcon placeholderIcon(const QString& name, bool disabled = false)
{
  return drawnOnDemand([name, disabled](int size) {
    QPixmap pixmap = paintPlaceholder(name, size);
    return disabled ? greyed(pixmap) : pixmap;
  });
}

QString drawnPath(const char* name)
{
  return QStringLiteral(":/qvexres/icons/%1.svg").arg(QLatin1String(name));
}

QString badgePath(const char* name)
{
  return QStringLiteral(":/qvexres/icons/badge-%1.svg").arg(QLatin1String(name));
}

// The theme's picture at exactly size x size pixels. Themes carry a few fixed
// sizes: a missing one is scaled from the nearest larger (else the largest).
QPixmap themePixmap(const QIcon& themed, int size)
{
  const QSize wanted(size, size);
  QPixmap pixmap = themed.pixmap(wanted, 1.0);
  if (pixmap.size() == wanted)
    return pixmap;
  // With 16, 32 and 48 available and 24 wanted, the 32 is chosen and scaled down.
  QSize best;
  for (const QSize& available : themed.availableSizes()) {
    if (available.width() >= size && (!best.isValid() || available.width() < best.width()))
      best = available;
  }
  // Nothing is large enough, so the largest is enlarged: with 16 and 48 available, 64 is made from
  // the 48.
  if (!best.isValid()) {
    for (const QSize& available : themed.availableSizes()) {
      if (!best.isValid() || available.width() > best.width())
        best = available;
    }
  }
  if (best.isValid())
    pixmap = themed.pixmap(best, 1.0);
  if (pixmap.isNull())
    return pixmap;
  // Keeping the aspect ratio can leave one side shorter than wanted; buildIcon() centres the
  // result.
  return pixmap.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

struct Built
{
  QIcon icon;
  Source source;
};

// The key's picture from the theme or the drawn set, its badges painted over
// it; the key's initials when neither has the picture.
Built buildIcon(qvexres::Icon key, bool disabled)
{
  // Needs a valid key; the callers check it first.
  const qvexres::IconLook& look = qvexres::iconLook(key);
  QIcon themed;
  std::shared_ptr<QSvgRenderer> drawn;
  // The theme name decides: the drawn picture is tried only for an entry without one. A theme name
  // that finds no icon therefore leads to the initials.
  if (look.themeName) {
    themed = QIcon::fromTheme(QLatin1String(look.themeName));
  } else if (look.drawn) {
    drawn = std::make_shared<QSvgRenderer>(drawnPath(look.drawn));
    // A missing or unreadable drawing is dropped here so that the initials are used instead of an
    // empty picture.
    if (!drawn->isValid())
      drawn.reset();
  }
  if (themed.isNull() && !drawn)
    return {placeholderIcon(QVEXResourceManager::keyName(key).mid(1), disabled), Source::Letters};
  std::vector<std::shared_ptr<QSvgRenderer>> badges;
  for (const char* badge : look.badges) {
    if (badge)
      badges.push_back(std::make_shared<QSvgRenderer>(badgePath(badge)));
  }
  const bool greyedLook = look.greyed;
  // Everything is captured by value, because the drawing runs long after this function has
  // returned. The renderers are shared, so each SVG is parsed once for all sizes.
  QIcon icon = drawnOnDemand([themed, drawn, badges, greyedLook, disabled](int size) {
    QPixmap picture = drawn ? renderSvg(*drawn, QSize(size, size)) : themePixmap(themed, size);
    // The order matters: greying the picture before the badges are painted leaves them in full
    // colour, while the disabled variant below greys the finished image, badges included.
    if (greyedLook)
      picture = greyed(picture);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Centres a picture that is not square: 64x48 in a 64 pixel icon is drawn 8 pixels down.
    painter.drawPixmap((size - picture.width()) / 2, (size - picture.height()) / 2, picture);
    for (const auto& badge : badges)
      badge->render(&painter, QRectF(0, 0, size, size));
    painter.end();
    const QPixmap pixmap = QPixmap::fromImage(image);
    return disabled ? greyed(pixmap) : pixmap;
  });
  return {icon, drawn ? Source::Drawn : Source::Theme};
}

QIcon remember(const QIcon& icon, const Origin& origin)
{
  // Copies of a QIcon share its cache key, so a copy set on a widget is still recognised. Changing
  // a copy, for instance by adding a pixmap, gives it a new key and loses the link.
  cache().origins.insert(icon.cacheKey(), origin);
  return icon;
}

// Guards the indexing of the name table and the calls to iconLook(), since any int can be cast to
// Icon.
bool validKey(qvexres::Icon key) { return int(key) >= 0 && int(key) < kKeyTotal; }

} // namespace

// Stands outside the unnamed namespace because Q_INIT_RESOURCE cannot be used inside one. It has
// to run before any ":/qvexres" path is opened.
static void qvexresInitResources()
{
  static const bool done = [] {
    Q_INIT_RESOURCE(icons);
    return true;
  }();
  Q_UNUSED(done);
}

QString QVEXResourceManager::keyName(qvexres::Icon key)
{
  return validKey(key) ? QString::fromLatin1(kKeyNames[int(key)]) : QString();
}

int QVEXResourceManager::keyCount() { return kKeyTotal; }

QString QVEXResourceManager::defaultIconTheme() { return QStringLiteral("Adwaita"); }

void QVEXResourceManager::useIconTheme()
{
  // Changing the search paths empties Qt's icon cache: only when needed.
  const QString system = QStringLiteral("/usr/share/icons");
  QStringList paths = QIcon::themeSearchPaths();
  if (!paths.contains(system) && !paths.contains(system + QLatin1Char('/'))) {
    paths << system;
    QIcon::setThemeSearchPaths(paths);
  }
  // Without a desktop the platform names no theme, or only the bare
  // "hicolor" base that holds no action icons.
  const auto unset = [](const QString& name) { return name.isEmpty() || name == QLatin1String("hicolor"); };
  // A theme named by the platform is kept. The fallback theme is judged separately, so a desktop
  // with its own theme can still get the default for names that theme lacks.
  if (unset(QIcon::themeName()))
    QIcon::setThemeName(defaultIconTheme());
  if (unset(QIcon::fallbackThemeName()))
    QIcon::setFallbackThemeName(defaultIconTheme());
}

QString QVEXResourceManager::getResource(qvexres::Icon key)
{
  qvexresInitResources();
  if (!validKey(key))
    return {};
  const qvexres::IconLook& look = qvexres::iconLook(key);
  return look.drawn ? drawnPath(look.drawn) : QString();
}

QString QVEXResourceManager::getResource(const QString& path)
{
  qvexresInitResources();
  return QFile::exists(path) ? path : QString();
}

QStringList QVEXResourceManager::getResources(qvexres::Icon key)
{
  // For a key pictured by the theme the list holds just its badges, and for an invalid key it is
  // empty.
  QStringList paths;
  const QString path = getResource(key);
  if (!path.isEmpty())
    paths << path;
  if (validKey(key)) {
    for (const char* badge : qvexres::iconLook(key).badges) {
      if (badge)
        paths << badgePath(badge);
    }
  }
  return paths;
}

QIcon QVEXResourceManager::getResourceIcon(qvexres::Icon key)
{
  ensureRegistered();
  if (!validKey(key))
    return {};
  Cache& c = cache();
  auto it = c.normal.constFind(int(key));
  if (it != c.normal.constEnd())
    return *it;
  qvexresInitResources();
  const Built built = buildIcon(key, false);
  // Recorded before it is cached, so the cached icon and every copy returned later carry the
  // recorded cache key.
  const QIcon icon = remember(built.icon, Origin{int(key), false, {}});
  c.normal.insert(int(key), icon);
  c.sources.insert(int(key), built.source);
  return icon;
}

QIcon QVEXResourceManager::getDisabledResourceIcon(qvexres::Icon key)
{
  ensureRegistered();
  if (!validKey(key))
    return {};
  Cache& c = cache();
  auto it = c.disabled.constFind(int(key));
  if (it != c.disabled.constEnd())
    return *it;
  qvexresInitResources();
  const Built built = buildIcon(key, true);
  const QIcon icon = remember(built.icon, Origin{int(key), true, {}});
  c.disabled.insert(int(key), icon);
  c.sources.insert(int(key), built.source);
  return icon;
}

QIcon QVEXResourceManager::getResourceIcon(const QString& resourcePath)
{
  ensureRegistered();
  qvexresInitResources();
  Cache& c = cache();
  // Whether the file exists is checked on the first request alone; a file that appears later is
  // not picked up until clearIconCache().
  auto it = c.byPath.constFind(resourcePath);
  if (it != c.byPath.constEnd())
    return *it;
  QIcon icon;
  if (!resourcePath.isEmpty() && QFile::exists(resourcePath)) {
    if (resourcePath.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
      icon = iconFromSvg(resourcePath, false);
    else
      icon = QIcon(resourcePath);
  } else {
    icon = placeholderIcon(resourcePath);
  }
  // The key of -1 makes keyOf() reject the icon, while resourcePathOf() returns the path.
  icon = remember(icon, Origin{-1, false, resourcePath});
  c.byPath.insert(resourcePath, icon);
  return icon;
}

QIcon QVEXResourceManager::getIcon(int type)
{
  // These names are meant to match no file, so the path lookup paints a placeholder. Type 7
  // becomes "generated:Type7", and asking again returns the same cached icon.
  switch (type) {
  case 11:
    return getResourceIcon(QStringLiteral("generated:GenericDocument"));
  case 12:
    return getResourceIcon(QStringLiteral("generated:TextColour"));
  default:
    return getResourceIcon(QStringLiteral("generated:Type%1").arg(type));
  }
}

QIcon QVEXResourceManager::getThemeIcon(const QString& themeName, qvexres::Icon fallback)
{
  ensureRegistered();
  // The fallback is built even if the theme has the name. keyOf() recognises the result only when
  // the fallback was used, as theme icons are not recorded.
  return QIcon::fromTheme(themeName, getResourceIcon(fallback));
}

QCursor QVEXResourceManager::getCursor(int kind)
{
  if (kind != 0 && kind != 1)
    return QCursor(Qt::ArrowCursor);
  // A magnifier: a ring with a handle and a plus (zoom in) or minus sign.
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 2));
  painter.setBrush(QColor(255, 255, 255, 200));
  painter.drawEllipse(QRectF(2, 2, 18, 18));
  painter.setPen(QPen(Qt::black, 3));
  painter.drawLine(QPointF(17, 17), QPointF(28, 28));
  painter.setPen(QPen(Qt::black, 2));
  painter.drawLine(QPointF(7, 11), QPointF(15, 11));
  if (kind == 0)
    painter.drawLine(QPointF(11, 7), QPointF(11, 15));
  painter.end();
  // The hot spot is the centre of the ring: 2 + 18 / 2 = 11 in both directions.
  return QCursor(pixmap, 11, 11);
}

QPixmap QVEXResourceManager::getPixmapFromSVG(const QString& file, const QSize& size, QIcon::Mode mode,
                                              QIcon::State state, qreal scale)
{
  Q_UNUSED(state);
  ensureRegistered();
  qvexresInitResources();
  // Counted before any check, so calls that return a null pixmap count as well.
  svgCalls.fetchAndAddRelaxed(1);
  const qreal ratio = scale > 0 ? scale : 1.0;
  // A 16x16 request with scale 2 renders 32x32 pixels and, with the ratio set at the end, still
  // measures 16x16 in logical units.
  const QSize pixels = size * ratio;
  if (pixels.isEmpty())
    return {};
  if (!QFile::exists(file))
    return {};
  QPixmap pixmap;
  if (file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
    QSvgRenderer renderer(file);
    if (!renderer.isValid())
      return {};
    pixmap = renderSvg(renderer, pixels);
  } else {
    QImage image(file);
    if (image.isNull())
      return {};
    // Unlike an SVG, which fills the requested size, an image keeps its proportions: 100x50 asked
    // for at 32x32 becomes 32x16.
    pixmap = QPixmap::fromImage(image.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  }
  if (mode == QIcon::Disabled)
    pixmap = greyed(pixmap);
  pixmap.setDevicePixelRatio(ratio);
  return pixmap;
}

void QVEXResourceManager::clearIconCache()
{
  // Icons already handed out stay usable, but the next request builds a new QIcon with another
  // cache key. Both then map to the same origin.
  Cache& c = cache();
  c.normal.clear();
  c.disabled.clear();
  c.byPath.clear();
  c.sources.clear();
}

std::optional<qvexres::Icon> QVEXResourceManager::keyOf(const QIcon& icon, bool* disabled)
{
  const auto it = cache().origins.constFind(icon.cacheKey());
  // Default-constructed icons share the cache key 0, so null icons are rejected whatever the table
  // holds. On this path *disabled is left untouched.
  if (icon.isNull() || it == cache().origins.constEnd() || it->key < 0)
    return std::nullopt;
  if (disabled)
    *disabled = it->disabled;
  return qvexres::Icon(it->key);
}

QVEXResourceManager::IconSource QVEXResourceManager::iconSource(qvexres::Icon key)
{
  if (!validKey(key))
    return IconSource::Letters;
  // Called for its side effect: building the icon fills in the source read below.
  getResourceIcon(key);
  return cache().sources.value(int(key), IconSource::Letters);
}

QString QVEXResourceManager::resourcePathOf(const QIcon& icon)
{
  const auto it = cache().origins.constFind(icon.cacheKey());
  if (icon.isNull() || it == cache().origins.constEnd())
    return {};
  // Empty for icons built from a key, whose origin has no path.
  return it->path;
}

int QVEXResourceManager::getPixmapFromSVGCallCount() { return svgCalls.loadRelaxed(); }
