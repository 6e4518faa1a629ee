/*
 * Gives access to the active theme: its colours, numbers, alignments and pictures. load() points
 * the object at one folder under themes, opens its theme.ini if there is one and empties the
 * caches; the const getters then fill those caches as they are asked. Typed getters go through
 * value() and text() and fall back to a default when a key is missing or unreadable, while named
 * colours fall back to the built-in table. Pictures go from a name to a file path to a pixmap,
 * with a cache for each step. Nothing is refreshed from disk on its own account except through
 * findImageFileAgain(), so a changed theme needs reloadThemeSettings().
 */
#include "qvexext/qvexthemesettings.h"

#include <seams/reset.h>
#include <vexsafepath.h>
#include <vexuicore/files.h>
#include <vexuicore/settingsmanager.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMetaEnum>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

using ui::core::Colour;

namespace {

// One built-in colour. The name serves both as the lookup name and as the key inside the theme's
// Colours group; the numbers are red, green, blue and alpha.
struct NamedColour
{
  const char* name;
  int rgba[4];
};

// Built-in values of the named colours (those of the "Default" theme), in the
// order of the getters; every one distinct so that a reader can tell which
// getter answered.
const NamedColour kNamedColours[] = {
    {"canvasColor", {246, 247, 249, 255}},
    {"canvasPopupBorderColor", {182, 188, 198, 255}},
    {"invalidTooltipRed", {204, 41, 41, 255}},
    {"webPageBackgroundColor", {255, 255, 255, 255}},
    {"hintTextColor", {128, 130, 136, 255}},
    {"quickAddBorderColor", {120, 140, 172, 255}},
    {"quickAddThemeColor", {58, 110, 222, 255}},
    {"quickAddBackgroundColor", {250, 251, 253, 255}},
    {"quickAddHandleColor", {201, 206, 216, 255}},
    {"quickAddHeaderColor", {234, 238, 245, 255}},
    {"quickAddTableCaptionColor", {90, 97, 111, 255}},
    {"messageBannerWarningBackgroundColor", {255, 243, 205, 255}},
    {"messageBannerErrorBackgroundColor", {250, 216, 216, 255}},
    {"diffAddedHighlightColour", {52, 168, 83, 160}},
    {"diffDeletedHighlightColour", {219, 68, 55, 160}},
    {"diffModifiedHighlightColour", {244, 160, 0, 160}},
    {"diffAddedFilteredHighlightColour", {52, 168, 83, 70}},
    {"diffDeletedFilteredHighlightColour", {219, 68, 55, 70}},
    {"diffModifiedFilteredHighlightColour", {244, 160, 0, 70}},
    {"diffAddedOutlineColour", {30, 130, 60, 255}},
    {"diffDeletedOutlineColour", {180, 40, 30, 255}},
    {"diffModifiedOutlineColour", {200, 125, 0, 255}},
    {"diffAddedFilteredOutlineColour", {30, 130, 60, 110}},
    {"diffDeletedFilteredOutlineColour", {180, 40, 30, 110}},
    {"diffModifiedFilteredOutlineColour", {200, 125, 0, 110}},
    {"diffAddedLinkHighlightColour", {60, 180, 95, 200}},
    {"diffDeletedLinkHighlightColour", {225, 80, 66, 200}},
    {"diffModifiedLinkHighlightColour", {246, 170, 20, 200}},
    {"diffAddedFilteredLinkHighlightColour", {60, 180, 95, 90}},
    {"diffDeletedFilteredLinkHighlightColour", {225, 80, 66, 90}},
    {"diffModifiedFilteredLinkHighlightColour", {246, 170, 20, 90}},
    {"diffAddedTabColour", {214, 240, 221, 255}},
    {"diffDeletedTabColour", {248, 218, 214, 255}},
    {"diffModifiedTabColour", {253, 236, 200, 255}},
    {"diffEditableCanvasBackgroundColour", {247, 249, 252, 255}},
    {"diffReadOnlyCanvasBackgroundColour", {238, 240, 243, 255}},
    {"diffDeletedCustomXFormerTextColour", {160, 52, 44, 255}},
    {"diffCardTextColour", {40, 44, 52, 255}},
    {"diffCardHoverColour", {232, 238, 250, 255}},
    {"diffCardSelectColour", {208, 222, 248, 255}},
    {"diffCardOutlineColour", {196, 202, 212, 255}},
    {"diffCardHoveredTextColour", {20, 24, 30, 255}},
    {"diffCardOverviewTextColour", {100, 106, 118, 255}},
    {"diffCardHoveredOverviewTextColour", {70, 76, 88, 255}},
    {"diffDisabledCardBackgroundColour", {236, 237, 239, 255}},
    {"diffDisabledCardTextColour", {150, 152, 158, 255}},
    {"diffGroupCardTextColour", {58, 64, 76, 255}},
    {"diffGroupCardHoveredTextColour", {30, 34, 42, 255}},
    {"diffEmptyCardBackgroundColour", {244, 245, 247, 255}},
    {"diffEmptyCardAccentColour", {172, 178, 188, 255}},
    {"diffEmptyCardSelectedTextColour", {36, 80, 170, 255}},
    {"diffEmptyCardHoveredTextColour", {80, 86, 98, 255}},
    {"diffAddedCardBackgroundColour", {228, 246, 233, 255}},
    {"diffAddedCardAccentColour", {46, 160, 76, 255}},
    {"diffModifiedCardBackgroundColour", {254, 242, 214, 255}},
    {"diffModifiedCardAccentColour", {232, 150, 0, 255}},
    {"diffDeletedCardBackgroundColour", {252, 228, 225, 255}},
    {"diffDeletedCardAccentColour", {208, 60, 48, 255}},
    {"diffPropertyViewModifiedHighlightColour", {255, 236, 179, 255}},
    {"diffPropertyViewDeletedHighlightColour", {255, 205, 200, 255}},
    {"diffPropertyViewAddedHighlightColour", {200, 240, 210, 255}},
};

// QSettings takes the part before the slash as the section, so canvasColor is read from the
// [Colours] section of theme.ini.
const QString kColoursGroup = QStringLiteral("Colours/");

// Takes exactly four numbers, which the array reference enforces at compile time. The spec keeps
// the value that Colour gives it by default.
Colour<int> rgba(const int (&v)[4])
{
  Colour<int> c;
  c.c1 = v[0];
  c.c2 = v[1];
  c.c3 = v[2];
  c.alpha = v[3];
  return c;
}

// Parses the theme's colour text; false when it is no colour text. Ranges
// are not checked here: an out-of-range colour is still the stored colour.
bool parseColour(const QString& text, Colour<int>& out)
{
  QString body = text.trimmed();
  if (body.isEmpty())
    return false;
  // Only text with a leading # is handed to QColor. A colour word such as "red" goes on to the
  // number parsing and is rejected there.
  if (body.startsWith(QLatin1Char('#'))) {
    if (!QColor::isValidColorName(body))
      return false;
    out = Colour<int>::fromQColor(QColor::fromString(body));
    return true;
  }
  ui::core::ColourSpec spec = ui::core::kRGB;
  const struct
  {
    const char* prefix;
    ui::core::ColourSpec spec;
  } prefixes[] = {{"hsv:", ui::core::kHSV}, {"cmyk:", ui::core::kCMYK}, {"hsl:", ui::core::kHSL}};
  // Without a prefix the numbers are taken as RGB. "HSV:120,50,50" matches whatever its case, and
  // the prefix is cut off so that "120,50,50" remains.
  for (const auto& p : prefixes) {
    if (body.startsWith(QLatin1String(p.prefix), Qt::CaseInsensitive)) {
      spec = p.spec;
      body = body.mid(int(qstrlen(p.prefix)));
      break;
    }
  }
  const QStringList parts = body.split(QLatin1Char(','));
  QList<int> values;
  // One bad part rejects the whole text: "10,,30" and "1.5,2,3" both fail, while blanks around a
  // number are allowed.
  for (const QString& part : parts) {
    bool ok = false;
    const int v = part.trimmed().toInt(&ok);
    if (!ok)
      return false;
    values << v;
  }
  Colour<int> c;
  c.spec = spec;
  if (spec == ui::core::kCMYK) {
    // c,m,y,k,alpha; without black (c,m,y,alpha) black is 0.
    if (values.size() != 4 && values.size() != 5)
      return false;
    // With four values the last is alpha, not black: "cmyk:10,20,30,255" has black 0 and alpha
    // 255, and "cmyk:10,20,30,40,255" has black 40.
    c.c4 = values.size() == 5 ? values[3] : 0;
  } else if (values.size() != 3 && values.size() != 4) {
    return false;
  }
  c.c1 = values[0];
  c.c2 = values[1];
  c.c3 = values[2];
  // Three values mean opaque: "10,20,30" gets alpha 255, "10,20,30,128" gets 128. The CMYK forms
  // have at least four values, so their last one is always the alpha.
  c.alpha = values.size() == 3 ? 255 : values.last();
  // Written only on success, so a failed parse leaves the caller's colour as it was.
  out = c;
  return true;
}

// An empty name from the settings manager stands for the "Default" theme, so load() is not given
// an empty folder name from here.
QString activeThemeName()
{
  const QString name = ui::core::SettingsManager::instance()->getActiveTheme();
  return name.isEmpty() ? QStringLiteral("Default") : name;
}

} // namespace

QVEXThemeSettings* QVEXThemeSettings::instance()
{
  // Created on first use and not deleted by this code, which keeps the pointer held by the reset
  // hook valid. The hook is registered once, together with the object.
  static QVEXThemeSettings* theInstance = [] {
    auto* settings = new QVEXThemeSettings;
    // Tests start from the active theme again, silently: nothing has been
    // drawn with the previous one in the new test.
    platform::seams::onReset([settings] { settings->load(activeThemeName()); });
    return settings;
  }();
  return theInstance;
}

QVEXThemeSettings::QVEXThemeSettings() { load(activeThemeName()); }

QVEXThemeSettings::~QVEXThemeSettings() = default;

QString QVEXThemeSettings::themeName() const { return m_themeName; }

// Emits even when the name is the same as before; reloadThemeSettings() relies on that to make
// listeners pick up changed files. The load comes first so that listeners read the new theme.
void QVEXThemeSettings::setThemeName(const QString& name)
{
  load(name);
  emit themeChanged();
}

void QVEXThemeSettings::reloadThemeSettings() { setThemeName(m_themeName); }

QString QVEXThemeSettings::themeFolder() const { return m_folder; }

// Drops everything of the previous theme before looking for the new one, so a theme that cannot be
// found does not leave old values behind. It emits nothing itself; setThemeName() adds the signal.
void QVEXThemeSettings::load(const QString& name)
{
  // On a reload, name refers to m_themeName itself, so that member must not be cleared here before
  // name has been used.
  m_themeName = name;
  m_folder.clear();
  m_settings.reset();
  m_pixmaps.clear();
  m_values.clear();
  m_imageFiles.clear();
  // Counts every load, including those that find no folder and the silent ones from the reset
  // hook.
  ++m_generation;
  // A theme name is one folder name: never a path out of the themes folder.
  const VEXSafePath themeFolder = VEXSafePath::join(ui::core::vexHome() + QStringLiteral("themes"), name);
  // The requested name stays set although no folder was found. Typed getters then return their
  // defaults and picture lookups find nothing.
  if (!themeFolder.ok() || !QFileInfo(themeFolder.path()).isDir())
    return;
  const QString folder = themeFolder.path() + QLatin1Char('/');
  // Set before theme.ini is looked for: a theme without that file can still supply pictures. The
  // trailing slash matters, since later paths are built by appending to it.
  m_folder = folder;
  const QString ini = folder + QStringLiteral("theme.ini");
  if (QFileInfo(ini).isFile())
    m_settings = std::make_unique<QSettings>(ini, QSettings::IniFormat);
}

// Reads a key through a cache that also remembers misses, stored as invalid variants. A key once
// asked for therefore keeps its answer until the next load, even if the settings object has
// changed meanwhile.
QVariant QVEXThemeSettings::value(const QString& key) const
{
  if (!m_settings)
    return QVariant();
  const auto cached = m_values.constFind(key);
  if (cached != m_values.constEnd())
    return *cached;
  // The test keeps a missing key apart from one stored with empty text: the first is invalid, the
  // second is a valid empty value for contains().
  const QVariant stored = m_settings->contains(key) ? m_settings->value(key) : QVariant();
  m_values.insert(key, stored);
  return stored;
}

bool QVEXThemeSettings::contains(const QString& key) const { return value(key).isValid(); }

// Null when the theme has no theme.ini. The object belongs to this class and is destroyed by the
// next load, so the pointer should not be kept.
QSettings* QVEXThemeSettings::settings() const { return m_settings.get(); }

// QSettings splits an unquoted value with commas into a list, so 10,20,30 in the ini file arrives
// as three strings. Joining them gives "10,20,30" again, which the colour parser expects; a quoted
// value arrives as one string and passes straight through.
QString QVEXThemeSettings::text(const QString& key) const
{
  const QVariant v = value(key);
  if (v.typeId() == QMetaType::QStringList)
    return v.toStringList().join(QLatin1Char(','));
  return v.toString();
}

double QVEXThemeSettings::themeNumber(const QString& key, double def) const
{
  if (!contains(key))
    return def;
  bool ok = false;
  const double v = text(key).trimmed().toDouble(&ok);
  return ok && std::isfinite(v) ? v : def;
}

// The key's value is itself a picture name, which is then looked up in the theme's images folder.
// A missing key gives a null pixmap.
QPixmap QVEXThemeSettings::themeImage(const QString& key) const
{
  if (!contains(key))
    return QPixmap();
  return loadPixmap(text(key).trimmed());
}

// Needs no theme and has no default to fall back on: unreadable text gives a default-constructed
// colour, so a caller cannot tell from the result alone that parsing failed.
Colour<int> QVEXThemeSettings::colourFromText(const QString& text)
{
  Colour<int> c;
  if (!parseColour(text, c))
    return Colour<int>();
  return c;
}

Colour<int> QVEXThemeSettings::themeValue(const QString& key, const Colour<int>& def) const
{
  if (!contains(key))
    return def;
  Colour<int> c;
  return parseColour(text(key), c) ? c : def;
}

// Accepts either the flags as a number or their names. "132" is 4 plus 128, horizontal and
// vertical centre; "Qt::AlignLeft | Qt::AlignTop" is stripped to "AlignLeft|AlignTop" and gives
// 33. A negative number or an unknown name gives the default.
Qt::Alignment QVEXThemeSettings::themeValue(const QString& key, Qt::Alignment def) const
{
  if (!contains(key))
    return def;
  const QString value = text(key).trimmed();
  bool ok = false;
  const int number = value.toInt(&ok);
  if (ok)
    return number >= 0 ? Qt::Alignment(number) : def;
  const QMetaEnum flags = QMetaEnum::fromType<Qt::Alignment>();
  QString names = value;
  names.remove(QStringLiteral("Qt::"));
  names.remove(QLatin1Char(' '));
  const int parsed = flags.keysToValue(names.toLatin1().constData(), &ok);
  return ok ? Qt::Alignment(parsed) : def;
}

double QVEXThemeSettings::defaultZoomScale() const
{
  const double scale = themeNumber(QStringLiteral("DefaultZoomScale"), 1.0);
  // Zero or a negative number would be no usable scale, so both count as 1.0.
  return scale > 0 ? scale : 1.0;
}

bool QVEXThemeSettings::isAcceptableImageName(const QString& name)
{
  return VEXSafePath::checkName(name).ok();
}

// Resolves a picture name to a full path, or to an empty string. Misses are cached as well, so a
// picture added later stays unfound here until the theme is loaded again or findImageFileAgain()
// finds it.
QString QVEXThemeSettings::findImageFile(const QString& name, FileTypes types) const
{
  if (m_folder.isEmpty() || !isAcceptableImageName(name))
    return QString();
  // Asked for on every paint of every picture: the file system is asked once.
  const QString cacheKey = QString::number(int(types)) + QLatin1Char(':') + name;
  const auto cached = m_imageFiles.constFind(cacheKey);
  if (cached != m_imageFiles.constEnd())
    return *cached;
  // The file types are part of the cache key because the same name can give a PNG for one caller
  // and an SVG, or nothing, for another.
  const QString found = locateImageFile(name, types);
  m_imageFiles.insert(cacheKey, found);
  return found;
}

// Repeats the search only when the cached answer is empty, and stores a late find under the same
// key so that findImageFile() sees it too. A path already cached is returned without checking that
// the file still exists.
QString QVEXThemeSettings::findImageFileAgain(const QString& name, FileTypes types) const
{
  const QString cached = findImageFile(name, types);
  // Without a folder the search would run on a path relative to the working directory, so it must
  // stop here.
  if (!cached.isEmpty() || m_folder.isEmpty() || !isAcceptableImageName(name))
    return cached;
  const QString found = locateImageFile(name, types);
  if (!found.isEmpty())
    m_imageFiles.insert(QString::number(int(types)) + QLatin1Char(':') + name, found);
  return found;
}

QString QVEXThemeSettings::locateImageFile(const QString& name, FileTypes types) const
{
  const QString base = m_folder + QStringLiteral("images/") + name;
  const bool raster = types.testFlag(RasterFile);
  const bool svg = types.testFlag(SvgFile);
  auto existing = [](const QString& path) { return QFileInfo(path).isFile() ? path : QString(); };
  // A name that carries its file suffix names the file itself.
  if (name.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
    return raster ? existing(base) : QString();
  if (name.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
    return svg ? existing(base) : QString();
  if (raster) {
    const QString path = existing(base + QStringLiteral(".png"));
    if (!path.isEmpty())
      return path;
  }
  if (svg)
    return existing(base + QStringLiteral(".svg"));
  return QString();
}

// Loads a picture at its own size, from a PNG or an SVG. Any failure gives a null pixmap.
QPixmap QVEXThemeSettings::loadPixmap(const QString& name) const
{
  const QString path = findImageFile(name, FileTypes(RasterFile | SvgFile));
  if (path.isEmpty())
    return QPixmap();
  // Keyed by path rather than name, so "logo" and "logo.png" share one pixmap when they lead to
  // the same file.
  const auto cached = m_pixmaps.constFind(path);
  if (cached != m_pixmaps.constEnd())
    return *cached;
  QPixmap pixmap;
  if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
    QSvgRenderer renderer(path);
    const QSize size = renderer.defaultSize();
    // An SVG without a usable default size cannot be given an image to draw into, so it counts as
    // unreadable.
    if (!renderer.isValid() || size.isEmpty())
      return QPixmap();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without this fill, the parts the SVG leaves open would
    // show garbage.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    // Painting has to be finished before the image is converted, as the painter is still alive in
    // this scope.
    painter.end();
    pixmap = QPixmap::fromImage(image);
  } else {
    pixmap.load(path);
  }
  // Failures are not cached, so an unreadable file is tried again on each call.
  if (!pixmap.isNull())
    m_pixmaps.insert(path, pixmap);
  return pixmap;
}

// Lists full paths of matching pictures, read from the folder on every call. The pattern goes
// without a suffix: "logo" with both types becomes the filters logo.png and logo.svg. The result
// is sorted by file name, so the two types are mixed, and a missing images folder gives an empty
// list.
QStringList QVEXThemeSettings::getFiles(const QString& pattern, FileTypes types) const
{
  if (m_folder.isEmpty() || !isAcceptableImageName(pattern))
    return {};
  QStringList filters;
  if (types.testFlag(RasterFile))
    filters << pattern + QStringLiteral(".png");
  if (types.testFlag(SvgFile))
    filters << pattern + QStringLiteral(".svg");
  // An empty filter list would make entryList() return every file, not none.
  if (filters.isEmpty())
    return {};
  const QDir dir(m_folder + QStringLiteral("images"));
  QStringList paths;
  for (const QString& file : dir.entryList(filters, QDir::Files, QDir::Name))
    paths << dir.absoluteFilePath(file);
  return paths;
}

// Names in table order, without the "Colours/" prefix that the theme file needs.
QStringList QVEXThemeSettings::namedColourKeys()
{
  QStringList keys;
  for (const NamedColour& c : kNamedColours)
    keys << QLatin1String(c.name);
  return keys;
}

// The table decides which names exist: an unknown name gives a default-constructed colour, even if
// the theme has such a key. For a known name the theme's value wins, and a missing or malformed
// one gives the built-in colour.
Colour<int> QVEXThemeSettings::namedColour(const QString& name) const
{
  for (const NamedColour& c : kNamedColours) {
    if (name == QLatin1String(c.name))
      return themeValue(kColoursGroup + name, rgba(c.rgba));
  }
  return Colour<int>();
}

// This getter and those below pass their own name as text, which must match a table row exactly,
// including case. The compiler does not notice a misspelling; the getter would return a
// default-constructed colour.
ui::core::Colour<int> QVEXThemeSettings::canvasColor() const
{
  return namedColour(QStringLiteral("canvasColor"));
}
ui::core::Colour<int> QVEXThemeSettings::canvasPopupBorderColor() const
{
  return namedColour(QStringLiteral("canvasPopupBorderColor"));
}
ui::core::Colour<int> QVEXThemeSettings::invalidTooltipRed() const
{
  return namedColour(QStringLiteral("invalidTooltipRed"));
}
ui::core::Colour<int> QVEXThemeSettings::webPageBackgroundColor() const
{
  return namedColour(QStringLiteral("webPageBackgroundColor"));
}
ui::core::Colour<int> QVEXThemeSettings::hintTextColor() const
{
  return namedColour(QStringLiteral("hintTextColor"));
}
ui::core::Colour<int> QVEXThemeSettings::quickAddBorderColor() const
{
  return namedColour(QStringLiteral("quickAddBorderColor"));
}
ui::core::Colour<int> QVEXThemeSettings::quickAddThemeColor() const
{
  return namedColour(QStringLiteral("quickAddThemeColor"));
}
ui::core::Colour<int> QVEXThemeSettings::quickAddBackgroundColor() const
{
  return namedColour(QStringLiteral("quickAddBackgroundColor"));
}
ui::core::Colour<int> QVEXThemeSettings::quickAddHandleColor() const
{
  return namedColour(QStringLiteral("quickAddHandleColor"));
}
ui::core::Colour<int> QVEXThemeSettings::quickAddHeaderColor() const
{
  return namedColour(QStringLiteral("quickAddHeaderColor"));
}
ui::core::Colour<int> QVEXThemeSettings::quickAddTableCaptionColor() const
{
  return namedColour(QStringLiteral("quickAddTableCaptionColor"));
}
ui::core::Colour<int> QVEXThemeSettings::messageBannerWarningBackgroundColor() const
{
  return namedColour(QStringLiteral("messageBannerWarningBackgroundColor"));
}
ui::core::Colour<int> QVEXThemeSettings::messageBannerErrorBackgroundColor() const
{
  return namedColour(QStringLiteral("messageBannerErrorBackgroundColor"));
}
// The names from here on end in "Colour", those before mostly in "Color". The theme's keys follow
// the same spelling, so a theme has to write each as its getter does.
ui::core::Colour<int> QVEXThemeSettings::diffAddedHighlightColour() const
{
  return namedColour(QStringLiteral("diffAddedHighlightColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffDeletedHighlightColour() const
{
  return namedColour(QStringLiteral("diffDeletedHighlightColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffModifiedHighlightColour() const
{
  return namedColour(QStringLiteral("diffModifiedHighlightColour"));
}
// The built-in filtered highlights repeat the red, green and blue of the unfiltered ones with
// alpha 70 in place of 160. That link exists only in the table: a theme that changes
// diffAddedHighlightColour must set this key as well.
ui::core::Colour<int> QVEXThemeSettings::diffAddedFilteredHighlightColour() const
{
  return namedColour(QStringLiteral("diffAddedFilteredHighlightColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffDeletedFilteredHighlightColour() const
{
  return namedColour(QStringLiteral("diffDeletedFilteredHighlightColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffModifiedFilteredHighlightColour() const
{
  return namedColour(QStringLiteral("diffModifiedFilteredHighlightColour"));
}
// Outlines are opaque by default, and their filtered forms below have alpha 110.
ui::core::Colour<int> QVEXThemeSettings::diffAddedOutlineColour() const
{
  return namedColour(QStringLiteral("diffAddedOutlineColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffDeletedOutlineColour() const
{
  return namedColour(QStringLiteral("diffDeletedOutlineColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffModifiedOutlineColour() const
{
  return namedColour(QStringLiteral("diffModifiedOutlineColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffAddedFilteredOutlineColour() const
{
  return namedColour(QStringLiteral("diffAddedFilteredOutlineColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffDeletedFilteredOutlineColour() const
{
  return namedColour(QStringLiteral("diffDeletedFilteredOutlineColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffModifiedFilteredOutlineColour() const
{
  return namedColour(QStringLiteral("diffModifiedFilteredOutlineColour"));
}
// Link highlights have their own, slightly lighter values, with alpha 200, or 90 when filtered.
ui::core::Colour<int> QVEXThemeSettings::diffAddedLinkHighlightColour() const
{
  return namedColour(QStringLiteral("diffAddedLinkHighlightColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffDeletedLinkHighlightColour() const
{
  return namedColour(QStringLiteral("diffDeletedLinkHighlightColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffModifiedLinkHighlightColour() const
{
  return namedColour(QStringLiteral("diffModifiedLinkHighlightColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffAddedFilteredLinkHighlightColour() const
{
  return namedColour(QStringLiteral("diffAddedFilteredLinkHighlightColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffDeletedFilteredLinkHighlightColour() const
{
  return namedColour(QStringLiteral("diffDeletedFilteredLinkHighlightColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffModifiedFilteredLinkHighlightColour() const
{
  return namedColour(QStringLiteral("diffModifiedFilteredLinkHighlightColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffAddedTabColour() const
{
  return namedColour(QStringLiteral("diffAddedTabColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffDeletedTabColour() const
{
  return namedColour(QStringLiteral("diffDeletedTabColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffModifiedTabColour() const
{
  return namedColour(QStringLiteral("diffModifiedTabColour"));
}
// Independent of canvasColor: a theme that changes only that key leaves both diff canvas
// backgrounds at their built-in values.
ui::core::Colour<int> QVEXThemeSettings::diffEditableCanvasBackgroundColour() const
{
  return namedColour(QStringLiteral("diffEditableCanvasBackgroundColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffReadOnlyCanvasBackgroundColour() const
{
  return namedColour(QStringLiteral("diffReadOnlyCanvasBackgroundColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffDeletedCustomXFormerTextColour() const
{
  return namedColour(QStringLiteral("diffDeletedCustomXFormerTextColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffCardTextColour() const
{
  return namedColour(QStringLiteral("diffCardTextColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffCardHoverColour() const
{
  return namedColour(QStringLiteral("diffCardHoverColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffCardSelectColour() const
{
  return namedColour(QStringLiteral("diffCardSelectColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffCardOutlineColour() const
{
  return namedColour(QStringLiteral("diffCardOutlineColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffCardHoveredTextColour() const
{
  return namedColour(QStringLiteral("diffCardHoveredTextColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffCardOverviewTextColour() const
{
  return namedColour(QStringLiteral("diffCardOverviewTextColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffCardHoveredOverviewTextColour() const
{
  return namedColour(QStringLiteral("diffCardHoveredOverviewTextColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffDisabledCardBackgroundColour() const
{
  return namedColour(QStringLiteral("diffDisabledCardBackgroundColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffDisabledCardTextColour() const
{
  return namedColour(QStringLiteral("diffDisabledCardTextColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffGroupCardTextColour() const
{
  return namedColour(QStringLiteral("diffGroupCardTextColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffGroupCardHoveredTextColour() const
{
  return namedColour(QStringLiteral("diffGroupCardHoveredTextColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffEmptyCardBackgroundColour() const
{
  return namedColour(QStringLiteral("diffEmptyCardBackgroundColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffEmptyCardAccentColour() const
{
  return namedColour(QStringLiteral("diffEmptyCardAccentColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffEmptyCardSelectedTextColour() const
{
  return namedColour(QStringLiteral("diffEmptyCardSelectedTextColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffEmptyCardHoveredTextColour() const
{
  return namedColour(QStringLiteral("diffEmptyCardHoveredTextColour"));
}
// Each card state has a background and a stronger accent under separate keys, so a theme can
// override one and keep the built-in value of the other.
ui::core::Colour<int> QVEXThemeSettings::diffAddedCardBackgroundColour() const
{
  return namedColour(QStringLiteral("diffAddedCardBackgroundColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffAddedCardAccentColour() const
{
  return namedColour(QStringLiteral("diffAddedCardAccentColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffModifiedCardBackgroundColour() const
{
  return namedColour(QStringLiteral("diffModifiedCardBackgroundColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffModifiedCardAccentColour() const
{
  return namedColour(QStringLiteral("diffModifiedCardAccentColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffDeletedCardBackgroundColour() const
{
  return namedColour(QStringLiteral("diffDeletedCardBackgroundColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffDeletedCardAccentColour() const
{
  return namedColour(QStringLiteral("diffDeletedCardAccentColour"));
}
// Opaque by default, unlike diffModifiedHighlightColour with its alpha of 160, and read from a key
// of its own.
ui::core::Colour<int> QVEXThemeSettings::diffPropertyViewModifiedHighlightColour() const
{
  return namedColour(QStringLiteral("diffPropertyViewModifiedHighlightColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffPropertyViewDeletedHighlightColour() const
{
  return namedColour(QStringLiteral("diffPropertyViewDeletedHighlightColour"));
}
ui::core::Colour<int> QVEXThemeSettings::diffPropertyViewAddedHighlightColour() const
{
  return namedColour(QStringLiteral("diffPropertyViewAddedHighlightColour"));
}
