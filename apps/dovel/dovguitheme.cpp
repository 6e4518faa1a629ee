/*
 * Answers what the canvas asks when it draws and lays out objects: colours, fonts, pictures, sizes
 * and switches, with built-in defaults. An object is reduced to its kind bits and a few
 * properties, which choose a theme key; a kind without its own key falls back to the one under
 * Object/. Parsed values and pixmaps are cached and dropped when the generation of the shared
 * QVEXThemeSettings changes, while SVG renderers stay and are reloaded in place. Grid and guide
 * settings come from the user's SettingsManager instead, with the theme's colours as their
 * fallback.
 */
#include "dovguitheme.h"

#include "dovconstsettings.h"

#include <qvexext/qvexthemesettings.h>
#include <vexuicore/dovsettingsmgr.h>
#include <vexuicore/settingsmanager.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QMetaEnum>
#include <QPainter>
#include <QPalette>
#include <QSettings>
#include <QStyleOptionGraphicsItem>
#include <QSvgRenderer>

#include <cmath>
#include <limits>
#include <optional>

using ui::core::Colour;

namespace {

QVEXThemeSettings* settingsObject() { return QVEXThemeSettings::instance(); }

// Leaves spec as a new Colour has it, so the result reads as RGB in toColor only because that is
// the initial spec. Components are not checked here; toColor does that.
Colour<int> rgb(int r, int g, int b, int a = 255)
{
  Colour<int> c;
  c.c1 = r;
  c.c2 = g;
  c.c3 = b;
  c.alpha = a;
  return c;
}

// One shared bit is enough, so a mask can name several kinds at once: 0x0C is true for kind 4 as
// well as for kind 8.
bool hasBit(int kind, int mask) { return (kind & mask) != 0; }

// The colours the theme stores, parsed, by (kind, property) or by key (kind
// kPlainKey), for one load of the theme: every paint of every node and connection
// asks for the same few colours, and building the key and parsing its text
// each time was a large share of a repaint. None: not stored or no colour.
constexpr int kPlainKey = std::numeric_limits<int>::min();
using StoredColours = QHash<QPair<int, QString>, std::optional<Colour<int>>>;
// Callers must fetch the map through this function at each read, since the check against the
// theme's generation happens here and a reference kept over a theme change would still show the
// old colours. The map has no lock, so reads have to stay on one thread.
StoredColours& storedColours()
{
  static StoredColours colours;
  static quint64 generation = 0;
  const quint64 now = settingsObject()->generation();
  if (now != generation) {
    colours.clear();
    generation = now;
  }
  return colours;
}

std::optional<Colour<int>> parsedColour(const QString& key)
{
  // themeValue answers its default for a text that is no colour: asked
  // with two different defaults, only a parsed colour comes back twice.
  QVEXThemeSettings* settings = settingsObject();
  if (!settings->contains(key))
    return std::nullopt;
  Colour<int> first;
  Colour<int> second;
  // Makes the two defaults unequal. A text that is no colour answers once with c1 as a new Colour
  // has it and once with -2, the comparison fails, and the key counts as having no colour.
  second.c1 = -2;
  const Colour<int> answer = settings->themeValue(key, first);
  if (answer != settings->themeValue(key, second))
    return std::nullopt;
  return answer;
}

// A null object gives kind 0, which matches no bit mask and is named Object, so the general keys
// and defaults apply to it.
int kindOf(const DovObjProps* object) { return object ? object->objectType() : 0; }

// A record without the enabled property draws enabled, as does no record.
bool isEnabled(const DovObjProps* object)
{
  if (!object || !object->hasProperty(DovObjProps::PropEnabled))
    return true;
  return object->property(DovObjProps::PropEnabled).toBool();
}

// 0 and 1 pick the custom-transformer keys; no value picks the plain key.
int customKind(const DovObjProps* object)
{
  // Gives -1 for a null object, a missing property and a value that does not convert. Other
  // numbers are passed on as they are, and the switches that use them send 2 or more to the same
  // default branch as -1.
  if (!object || !object->hasProperty(DovObjProps::PropCustomKind))
    return -1;
  bool ok = false;
  const int value = object->property(DovObjProps::PropCustomKind).toInt(&ok);
  return ok ? value : -1;
}

bool boolProperty(const DovObjProps* object, int key) { return object && object->property(key).toBool(); }

// The stored value as one text: the INI store splits texts holding a comma
// into lists.
QVariant storedValue(const QString& key)
{
  // An invalid variant is how the readers below recognise "not stored", so an empty key leads to
  // their default.
  if (key.isEmpty())
    return QVariant();
  return settingsObject()->value(key);
}

QString asText(const QVariant& value)
{
  // Joins such a list again: a stored 10,20 that arrives as the two texts "10" and "20" becomes
  // "10,20".
  if (value.typeId() == QMetaType::QStringList)
    return value.toStringList().join(QLatin1Char(','));
  return value.toString();
}

// The stored value parsed as a finite number, kept per load of the theme
// (lengths and sizes are read at every paint of every connection and port);
// none when not stored or not a number.
std::optional<double> storedNumber(const QString& key)
{
  // The cache belongs to one settings object and one generation, and either change empties it.
  // While the generation is still 0 it is emptied at each call, so nothing read before the first
  // counted load of a theme is kept.
  static QHash<QString, std::optional<double>> numbers;
  static quint64 generation = 0;
  static const QVEXThemeSettings* owner = nullptr;
  const QVEXThemeSettings* settings = settingsObject();
  if (owner != settings || generation != settings->generation() || generation == 0) {
    numbers.clear();
    generation = settings->generation();
    owner = settings;
  }
  const auto found = numbers.constFind(key);
  if (found != numbers.constEnd())
    return *found;
  std::optional<double> number;
  const QVariant value = storedValue(key);
  if (value.isValid()) {
    bool ok = false;
    const double parsed = asText(value).trimmed().toDouble(&ok);
    if (ok && std::isfinite(parsed))
      number = parsed;
  }
  // A miss is kept as well, as an empty optional, so a key the theme does not hold is looked up
  // once per load. The caller's default is not part of the entry, which lets callers with
  // different defaults share it.
  numbers.insert(key, number);
  return number;
}

// The hexadecimal ARGB name colour maps are keyed by ("aarrggbb").
QString argbName(const QColor& colour) { return colour.name(QColor::HexArgb).mid(1).toLower(); }

// The match is exact and includes alpha: #ff94a7ff is in the bookmark table, the same colour with
// alpha e6 is not. The invalid colour returned for a miss tells the callers to go on to their next
// step.
QColor builtInMapEntry(const QHash<QString, QString>& table, const QColor& colour)
{
  const auto it = table.constFind(QLatin1Char('#') + argbName(colour));
  return it == table.constEnd() ? QColor() : QColor::fromString(*it);
}

// Fill colour to outline colour, for instance #e6afd2f6 to #e6539fec. Keys must be in lower case
// with alpha first, because argbName builds the searched text that way; a key in capitals would
// not be found.
const QHash<QString, QString>& annotationOutlineTable()
{
  static const QHash<QString, QString> table = {{"#e6fff4cc", "#e6ffe999"}, {"#e6ffe999", "#e6ffc800"},
                                                {"#e6afd2f6", "#e6539fec"}, {"#e6c7d1ff", "#e694a7ff"},
                                                {"#e6cee2d6", "#e6adceba"}, {"#e6ebebeb", "#e6e0e0e0"},
                                                {"#e6f7a5b8", "#e6f37694"}, {"#e6ecc7b1", "#e6e3a987"}};
  return table;
}

// Bookmark colour to outline colour. These keys are opaque (alpha ff), unlike the annotation
// outlines with their alpha e6, so the two tables cannot stand in for each other.
const QHash<QString, QString>& bookmarkOutlineTable()
{
  static const QHash<QString, QString> table = {{"#ff539fec", "#ff3377ba"}, {"#ff94a7ff", "#ff002cfa"},
                                                {"#ffadceba", "#ff7a9986"}, {"#ffe0e0e0", "#ffb3b3b3"},
                                                {"#fff7a5b8", "#ffef476f"}, {"#ffe3a987", "#ffcf6e35"},
                                                {"#ffffe999", "#ffffc800"}};
  return table;
}

// Turns an opaque colour into the paler annotation fill with alpha e6. Its results are keys of
// annotationOutlineTable, so the two chain: #ff539fec gives the fill #e6afd2f6, and that fill
// gives the outline #e6539fec. A fill added here needs an outline there, or it gets a computed
// one.
const QHash<QString, QString>& annotationFillTable()
{
  static const QHash<QString, QString> table = {{"#ff539fec", "#e6afd2f6"}, {"#ff94a7ff", "#e6c7d1ff"},
                                                {"#ffadceba", "#e6cee2d6"}, {"#ffe0e0e0", "#e6ebebeb"},
                                                {"#fff7a5b8", "#e6f7a5b8"}, {"#ffe3a987", "#e6ecc7b1"},
                                                {"#ffffe999", "#e6ffe999"}};
  return table;
}

// Ends without a slash on purpose: the suffix completes the name, so "Color" makes
// BlankCanvasHint/HintTextColor.
const QString kHintPrefix = QStringLiteral("BlankCanvasHint/HintText");

} // namespace

// ---- Lifetime ------------------------------------------------------------

DovGUITheme* DovGUITheme::instance()
{
  // Built at the first call and owned by the application object, which deletes it. The first call
  // therefore has to come after the application exists, and the pointer must not be used once the
  // application is gone.
  static DovGUITheme* theInstance = new DovGUITheme(QCoreApplication::instance());
  return theInstance;
}

DovGUITheme::DovGUITheme(QObject* parent) : QObject(parent)
{
  // The order matters: pictures and the dark mode switch are brought up to date before
  // themeChanged goes out, so that a slot which repaints at once sees the new theme and not a
  // mixture of both.
  connect(settingsObject(), &QVEXThemeSettings::themeChanged, this, [this] {
    reloadSvgRenderers();
    syncDarkMode();
    emit themeChanged();
  });
  // The theme may have been loaded before this object connected, and no signal would come for that
  // load.
  syncDarkMode();
}

// A missing or unreadable DarkMode value counts as a light theme.
bool DovGUITheme::isDarkTheme() const { return readValue(QStringLiteral("DarkMode"), false); }

// Banners fill with the object's own colour and disabled fills follow the
// border only in dark mode, so the switch has to follow the theme.
void DovGUITheme::syncDarkMode() const { ui::core::SettingsManager::darkMode_ = isDarkTheme(); }

// Renderers are shared by items that keep their pointers, so they stay, but
// each takes the new theme's picture of its name: otherwise a switch to a
// dark theme would keep showing the light theme's pictures.
void DovGUITheme::reloadSvgRenderers()
{
  for (auto it = m_svgRenderers.cbegin(); it != m_svgRenderers.cend(); ++it) {
    // When the new theme has no file of that name the path is empty and the renderer keeps the
    // picture it had, rather than becoming an invalid renderer that draws nothing.
    const QString path = settingsObject()->findImageFile(it.key(), QVEXThemeSettings::SvgFile);
    if (!path.isEmpty())
      it.value()->load(path);
  }
}

// Needs no cache cleared first, because objectFont builds its font anew at each call.
void DovGUITheme::updateCanvasFont() { emit themeFontChanged(); }

void DovGUITheme::updateElideMode() { emit elideModeChanged(elideMode()); }

Qt::TextElideMode DovGUITheme::elideMode() const { return DovSettingsMgr::getTextTruncationMethod(); }

// ---- Keys and typed reads ------------------------------------------------

QString DovGUITheme::themeKindName(int kind)
{
  // Compares whole values, not bits. The combinations 0x43000 and 0xC000 are listed for
  // themselves; a mixture that is not listed, such as 0x30, is named Object.
  switch (kind) {
  case 1:
    return QStringLiteral("Bookmark");
  case 4:
    return QStringLiteral("SummaryAnnotation");
  case 8:
    return QStringLiteral("Annotation");
  case 0x10:
    return QStringLiteral("SubDocumentIONode");
  case 0x20:
    return QStringLiteral("RecordNode");
  case 0x40:
    return QStringLiteral("Transformer");
  case 0x100:
    return QStringLiteral("FeatureLink");
  case 0x200:
    return QStringLiteral("AttributeLink");
  case 0x400:
  case 0x800:
    return QStringLiteral("Port");
  case 0x1000:
  case 0x2000:
  case 0x40000:
  case 0x43000:
    return QStringLiteral("Attribute");
  case 0x4000:
  case 0xC000:
    return QStringLiteral("FeatureType");
  case 0x10000:
    return QStringLiteral("Breakpoint");
  default:
    return QStringLiteral("Object");
  }
}

// The type of the default picks the overload: 58.0 reads a double, 5 an int, true a switch.
// Changing a default from 100.0 to 100 would therefore also start cutting off stored fractions.
double DovGUITheme::readValue(const QString& key, double def) const
{
  // A malformed number keeps the default rather than collapsing to 0.
  return storedNumber(key).value_or(def);
}

int DovGUITheme::readValue(const QString& key, int def) const
{
  const std::optional<double> number = storedNumber(key);
  // Keeps the cast below defined, since converting a double outside the range of int is undefined
  // behaviour. A stored 3000000000 gives the default, while -7.9 passes and becomes -7.
  if (!number || std::fabs(*number) > std::numeric_limits<int>::max())
    return def;
  return int(*number); // truncates a fractional value
}

// Accepts four spellings for each state, in any case and with blanks around them. Other texts, "2"
// or an empty one among them, keep the default, whereas QVariant's own conversion would read "2"
// as true.
bool DovGUITheme::readValue(const QString& key, bool def) const
{
  const QVariant value = storedValue(key);
  if (!value.isValid())
    return def;
  const QString text = asText(value).trimmed().toLower();
  if (text == QLatin1String("true") || text == QLatin1String("1") || text == QLatin1String("yes") ||
      text == QLatin1String("on"))
    return true;
  if (text == QLatin1String("false") || text == QLatin1String("0") || text == QLatin1String("no") ||
      text == QLatin1String("off"))
    return false;
  return def;
}

// A text that is stored but empty is returned as empty; the default is for a missing key alone.
QString DovGUITheme::readValue(const QString& key, const QString& def) const
{
  const QVariant value = storedValue(key);
  return value.isValid() ? asText(value) : def;
}

// Needed for string literals: without this overload the language would prefer the built-in
// conversion from pointer to bool over the one to QString, and a call with a literal default would
// read a switch.
QString DovGUITheme::readValue(const QString& key, const char* def) const
{
  return readValue(key, QString::fromUtf8(def));
}

// Brings both stored forms to a list: a text the store has split is passed on, a single text
// becomes a list of one. A stored empty text gives an empty list, not the default.
QStringList DovGUITheme::readValue(const QString& key, const QStringList& def) const
{
  const QVariant value = storedValue(key);
  if (!value.isValid())
    return def;
  if (value.typeId() == QMetaType::QStringList)
    return value.toStringList();
  const QString text = value.toString();
  return text.isEmpty() ? QStringList() : QStringList{text};
}

// Prefers the kind's own key: kind 0x40 with PenWidth gives Transformer/PenWidth if the theme has
// it, otherwise Object/PenWidth, whether or not that one exists. Presence alone decides, so a
// malformed value under the kind's own key leads to the caller's default and not to the Object/
// value.
QString DovGUITheme::qualifiedKey(int kind, const QString& property) const
{
  const QString own = themeKindName(kind) + QLatin1Char('/') + property;
  return settingsObject()->contains(own) ? own : QStringLiteral("Object/") + property;
}

// Sits above the cache in storedNumber and saves building the key text. The result is kept without
// a default, so an empty optional means "not stored or no number" and each caller may bring its
// own default. The generation check has to precede the lookup, or numbers of the previous theme
// would be returned.
std::optional<double> DovGUITheme::kindNumber(int kind, const QString& property) const
{
  // Every layout of every node asks for the same few numbers: building the
  // qualified key and parsing its text is kept per theme load.
  keepNumbersOfThisLoad();
  const QPair<int, QString> key(kind, property);
  const auto found = m_numbers.constFind(key);
  if (found != m_numbers.constEnd())
    return *found;
  const std::optional<double> number = storedNumber(qualifiedKey(kind, property));
  m_numbers.insert(key, number);
  return number;
}

// Drops four caches together when the theme has been loaded again: the numbers, the stem length,
// and the look colours and look numbers. Their readers (kindNumber, keptLookColour, lookNumber and
// linkStemLength) call this before they look. A new cache built on theme values must either be
// cleared here too or, like the pixmaps, watch the generation itself.
void DovGUITheme::keepNumbersOfThisLoad() const
{
  const quint64 generation = settingsObject()->generation();
  if (generation == m_numberGeneration)
    return;
  m_numbers.clear();
  m_linkStemLength.reset();
  m_lookColours.clear();
  m_lookNumbers.clear();
  m_numberGeneration = generation;
}

namespace {

// Which kept look colour or number (DovGUITheme::keptLookColour).
enum LookPart : quint64
{
  // These values fill the top byte of lookKey, so they must differ from one another and stay below
  // 256. Two looks with the same value would read each other's entries.
  PenLook = 1,
  BorderLook,
  DisabledFillLook,
  BorderWidthLook,
  MultiplierLook,
  PenWidthLook
};

// The part, the marks that choose between its keys and the kind.
quint64 lookKey(LookPart part, int kind, quint32 marks = 0)
{
  // Bits 56 to 63 hold the part, 32 to 55 the marks and 0 to 31 the kind. The mask on the marks
  // keeps a large value from running into the part. PenLook with kind 0x100 and mark 1 gives
  // 0x0100000100000100.
  return (quint64(part) << 56) | (quint64(marks & 0xFFFFFF) << 32) | quint32(kind);
}

} // namespace

// Also empties the colours when the application palette changes, because penColor can take its
// default from the palette and would otherwise keep the old text colour. The pointer leads into
// the hash and holds only until the next insertion or clearing, so callers copy the colour at
// once. Null means not kept yet.
const QColor* DovGUITheme::keptLookColour(quint64 key) const
{
  keepNumbersOfThisLoad();
  const qint64 palette = QGuiApplication::palette().cacheKey();
  if (palette != m_lookPalette) {
    m_lookColours.clear();
    m_lookPalette = palette;
  }
  const auto found = m_lookColours.constFind(key);
  return found != m_lookColours.constEnd() ? &*found : nullptr;
}

// Belongs after a keptLookColour call with the same key that found nothing: that call has already
// dropped outdated entries, and this one makes no check of its own. It returns the colour so that
// callers can end with it.
QColor DovGUITheme::keepLookColour(quint64 key, const QColor& colour) const
{
  m_lookColours.insert(key, colour);
  return colour;
}

// Unlike kindNumber this keeps the number with its default already applied. A key must therefore
// go with the same property and the same default each time; a default that depends on more than
// the kind would need a mark in the key.
double DovGUITheme::lookNumber(quint64 key, int kind, const QString& property, double def) const
{
  keepNumbersOfThisLoad();
  const auto found = m_lookNumbers.constFind(key);
  if (found != m_lookNumbers.constEnd())
    return *found;
  return *m_lookNumbers.insert(key, readDouble(kind, property, def));
}

double DovGUITheme::readDouble(int kind, const QString& property, double def) const
{
  // A malformed number keeps the default rather than collapsing to 0.
  return kindNumber(kind, property).value_or(def);
}

int DovGUITheme::readInt(int kind, const QString& property, int def) const
{
  const std::optional<double> number = kindNumber(kind, property);
  // The same limits as in readValue for int: out of range means the default, so the cast stays
  // defined.
  if (!number || std::fabs(*number) > std::numeric_limits<int>::max())
    return def;
  return int(*number); // truncates a fractional value
}

// Looks in the colour cache by kind and property and parses on the first miss of a load. The entry
// stays empty when the theme has no usable colour, so the default is applied anew at each call and
// may differ between callers. The result is still a Colour whose ranges are unchecked; toColor
// turns bad ones into an invalid QColor.
Colour<int> DovGUITheme::readColour(int kind, const QString& property, const Colour<int>& def) const
{
  StoredColours& colours = storedColours();
  const QPair<int, QString> key(kind, property);
  auto found = colours.constFind(key);
  if (found == colours.constEnd())
    found = colours.insert(key, parsedColour(qualifiedKey(kind, property)));
  return found->value_or(def);
}

// The theme gives the alignment as the number of a Qt flag. A word such as "left" does not parse
// as a number and gives the default.
int DovGUITheme::textAlignment(int kind, bool description) const
{
  return readInt(kind, description ? QStringLiteral("DescriptionAlignment") : QStringLiteral("TextAlignment"),
                 int(Qt::AlignLeft));
}

// Ranges are tested before the QColor is built, so a bad component gives an invalid colour without
// reaching Qt. A hue ends at 359, the other components at 255: an HSV hue of 360 is refused, while
// a red of 255 passes. The components of an unset Colour are negative and so come out invalid too.
QColor DovGUITheme::toColor(const Colour<int>& colour)
{
  auto inRange = [](int v, int max) { return v >= 0 && v <= max; };
  const bool hue = colour.spec == ui::core::kHSV || colour.spec == ui::core::kHSL;
  if (!inRange(colour.c1, hue ? 359 : 255) || !inRange(colour.c2, 255) || !inRange(colour.c3, 255) ||
      !inRange(colour.alpha, 255))
    return QColor();
  switch (colour.spec) {
  case ui::core::kRGB:
    return QColor::fromRgb(colour.c1, colour.c2, colour.c3, colour.alpha);
  case ui::core::kHSV:
    return QColor::fromHsv(colour.c1, colour.c2, colour.c3, colour.alpha);
  case ui::core::kCMYK: {
    // A CMYK colour written without its black component has no black.
    const int black = colour.c4.value_or(0);
    if (!inRange(black, 255))
      return QColor();
    return QColor::fromCmyk(colour.c1, colour.c2, colour.c3, black, colour.alpha);
  }
  case ui::core::kHSL:
    return QColor::fromHsl(colour.c1, colour.c2, colour.c3, colour.alpha);
  }
  return QColor();
}

// Keeps the colour in its own model instead of converting it to RGB, so that toColor gives back
// the same components. An invalid colour leaves c1 to c3 unset and converts back to an invalid
// one.
Colour<int> DovGUITheme::fromColor(const QColor& colour)
{
  Colour<int> c;
  c.alpha = 255;
  switch (colour.spec()) {
  case QColor::Rgb:
    c = rgb(colour.red(), colour.green(), colour.blue(), colour.alpha());
    break;
  case QColor::Hsv:
    c.spec = ui::core::kHSV;
    c.c1 = qMax(0, colour.hsvHue()); // a grey has hue -1, which would not convert back
    c.c2 = colour.hsvSaturation();
    c.c3 = colour.value();
    c.alpha = colour.alpha();
    break;
  case QColor::Cmyk:
    c.spec = ui::core::kCMYK;
    c.c1 = colour.cyan();
    c.c2 = colour.magenta();
    c.c3 = colour.yellow();
    c.c4 = colour.black();
    c.alpha = colour.alpha();
    break;
  case QColor::Hsl:
    c.spec = ui::core::kHSL;
    // As for HSV, a grey has hue -1, which toColor would refuse. With saturation 0 the hue has no
    // effect, so 0 gives the same grey.
    c.c1 = qMax(0, colour.hslHue());
    c.c2 = colour.hslSaturation();
    c.c3 = colour.lightness();
    c.alpha = colour.alpha();
    break;
  default:
    break; // -1, -1, -1: converts back to an invalid colour
  }
  return c;
}

// For keys that are complete as they stand; there is no fallback to Object/ here. The cache is
// shared with readColour, and kPlainKey in the place of the kind keeps a plain key from meeting an
// entry of some kind.
QColor DovGUITheme::themeColour(const QString& key, const Colour<int>& def) const
{
  StoredColours& colours = storedColours();
  const QPair<int, QString> cacheKey(kPlainKey, key);
  auto found = colours.constFind(cacheKey);
  if (found == colours.constEnd())
    found = colours.insert(cacheKey, parsedColour(key));
  return toColor(found->value_or(def));
}

// The default travels to a Colour and back, so an invalid default is returned as an invalid colour
// when the theme has none.
QColor DovGUITheme::kindColour(int kind, const QString& property, const QColor& def) const
{
  return toColor(readColour(kind, property, fromColor(def)));
}

// ---- Fonts ---------------------------------------------------------------

QFont DovGUITheme::objectFont(int kind) const
{
  // Divides the size by the theme's zoom scale, so that text has its nominal size when the canvas
  // is shown at that scale: 10 points at a scale of 0.25 become 40. QFont holds either a point or
  // a pixel size and gives -1 for the other, hence the two branches. Pixel sizes are rounded and
  // held at 1 or more, since setPixelSize does not accept 0.
  QFont font = hasBit(kind, 0x0C) ? DovSettingsMgr::annotationFont() : DovSettingsMgr::workspaceFont();
  const double scale = settingsObject()->defaultZoomScale();
  if (font.pointSizeF() > 0)
    font.setPointSizeF(font.pointSizeF() / scale);
  else if (font.pixelSize() > 0)
    font.setPixelSize(qMax(1, int(std::lround(font.pixelSize() / scale))));
  return font;
}

// A font description contains commas, so the store hands it over as a list. Reading it as a list
// and joining it restores the one text the parser expects; a missing key gives an empty text,
// passed on with def.
QFont DovGUITheme::themeFont(const QString& key, const QFont& def) const
{
  return QVEXStringToFont(readValue(key, QStringList()).join(QLatin1Char(',')), def);
}

// ---- Images --------------------------------------------------------------

QString DovGUITheme::stateSuffix(int stateFlags)
{
  // The order of the suffixes is part of the picture's name: disabled and hovered together look
  // for "_disabled_hovered". ImageSelected adds nothing to the name.
  QString suffix;
  if (stateFlags & DovObjProps::ImageDisabled)
    suffix += QStringLiteral("_disabled");
  if (stateFlags & DovObjProps::ImagePressed)
    suffix += QStringLiteral("_pressed");
  if (stateFlags & DovObjProps::ImageHovered)
    suffix += QStringLiteral("_hovered");
  return suffix;
}

// An empty name stays empty, so that no picture called just "_hovered" is looked for.
QString DovGUITheme::imageKey(const QString& name, int stateFlags)
{
  return name.isEmpty() ? QString() : name + stateSuffix(stateFlags);
}

QPixmap DovGUITheme::themePixmap(const QString& name, int stateFlags) const
{
  if (name.isEmpty())
    return QPixmap();
  // Asked for by every banner and port on every paint and layout: the
  // answer is kept until the theme is loaded again.
  QVEXThemeSettings* settings = settingsObject();
  // The pixmaps compare the generation themselves and are not covered by keepNumbersOfThisLoad.
  if (m_pixmapGeneration != settings->generation()) {
    m_pixmaps.clear();
    m_pixmapGeneration = settings->generation();
  }
  const auto key = qMakePair(name, stateFlags);
  const auto cached = m_pixmaps.constFind(key);
  if (cached != m_pixmaps.constEnd())
    return *cached;
  const QPixmap found = findThemePixmap(name, stateFlags);
  // A null pixmap is kept too, so the chain of attempts for a missing picture runs once per load
  // for that name and state.
  m_pixmaps.insert(key, found);
  return found;
}

QPixmap DovGUITheme::findThemePixmap(const QString& name, int stateFlags) const
{
  QVEXThemeSettings* settings = settingsObject();
  QPixmap pixmap = settings->loadPixmap(imageKey(name, stateFlags));
  if (!pixmap.isNull())
    return pixmap;
  // Give up states one by one; "disabled" is kept, so a disabled picture
  // never turns into the enabled one.
  int remaining = stateFlags;
  // The order sets which state is given up first. For a picture "x" that is disabled, pressed and
  // hovered the names tried are x_disabled_pressed_hovered, x_disabled_pressed and x_disabled.
  for (int bit :
       {int(DovObjProps::ImageSelected), int(DovObjProps::ImageHovered), int(DovObjProps::ImagePressed)}) {
    if (!(remaining & bit))
      continue;
    remaining &= ~bit;
    pixmap = settings->loadPixmap(imageKey(name, remaining));
    if (!pixmap.isNull())
      return pixmap;
  }
  // Reached when no attempt succeeded. The result may be null, which the callers have to expect.
  return settings->loadPixmap(imageKey(name, remaining));
}

// Callers with the same name get the same renderer. The theme owns it as its parent, so they must
// not delete it. Null means there is no such document at the moment.
QSvgRenderer* DovGUITheme::svgRenderer(const QString& name) const
{
  const auto cached = m_svgRenderers.constFind(name);
  if (cached != m_svgRenderers.constEnd())
    return *cached;
  // No renderer is kept for a missing document: one added later is found.
  const QString path = settingsObject()->findImageFileAgain(name, QVEXThemeSettings::SvgFile);
  if (path.isEmpty())
    return nullptr;
  // A QObject parent cannot be const, but this method is; the cast is there for the ownership
  // alone.
  auto* renderer = new QSvgRenderer(path, const_cast<DovGUITheme*>(this));
  m_svgRenderers.insert(name, renderer);
  return renderer;
}

// Tests the exact name for the given state and gives up no states, so it can answer false where
// themePixmap would still find a picture of a lesser state.
bool DovGUITheme::hasThemeImage(const QString& name, int fileTypes, int stateFlags) const
{
  // Drawn by the items themselves; no picture needed.
  if (name == QLatin1String("ManualDrawOval"))
    return true;
  return !settingsObject()
              ->findImageFile(imageKey(name, stateFlags), QVEXThemeSettings::FileTypes(fileTypes))
              .isEmpty();
}

// ---- Level of detail -----------------------------------------------------

bool DovGUITheme::isLowDetail(const QPainter* painter) const
{
  // Without a painter there is no scale to judge, and full detail is assumed.
  if (!painter)
    return false;
  return isLowDetailScale(QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform()));
}

bool DovGUITheme::isLowDetailScale(double scale) const
{
  // Asked at every paint of every item: the theme's zoom scale is parsed
  // once per load of the theme.
  static double threshold = 0.5;
  static quint64 generation = 0;
  static const QVEXThemeSettings* owner = nullptr;
  const QVEXThemeSettings* settings = settingsObject();
  // A generation of 0 makes the threshold be read again at each call until a load has been
  // counted.
  if (owner != settings || generation != settings->generation() || generation == 0) {
    // Low detail starts below half of the default zoom. With a default scale of 0.5 the threshold
    // is 0.25; a scale of exactly 0.25 still draws in full.
    threshold = 0.5 * settings->defaultZoomScale();
    generation = settings->generation();
    owner = settings;
  }
  return scale < threshold;
}

// ---- Colours -------------------------------------------------------------

QColor DovGUITheme::canvasColor() const { return toColor(settingsObject()->canvasColor()); }

// The default has alpha 0, so nothing shows unless the theme gives a colour.
QColor DovGUITheme::canvasPopupToolbarColor() const
{
  return themeColour(QStringLiteral("CanvasPopupToolbarColor"), rgb(0, 0, 0, 0));
}

QColor DovGUITheme::guideHighlightColor() const
{
  return themeColour(QStringLiteral("View/GuideHighlightColor"), rgb(0, 44, 250));
}

// A name the theme does not know gives light grey, not an invalid colour, so gridColor and
// guideColor can rely on it as their fallback.
QColor DovGUITheme::viewColor(const QString& name) const
{
  return themeColour(QStringLiteral("View/") + name, rgb(204, 204, 204));
}

QColor DovGUITheme::dragTargetColor() const
{
  return themeColour(QStringLiteral("DragTarget/Color"), rgb(35, 173, 25));
}

// Also serves as the default of portHighlightColor, so a change here reaches ports whose kind has
// no highlight of its own.
QColor DovGUITheme::highlightColor() const
{
  return themeColour(QStringLiteral("HighlightColor"), rgb(168, 203, 237, 128));
}

QColor DovGUITheme::attributePortHighlightColor() const
{
  return themeColour(QStringLiteral("Attribute/PortHighlightColor"), rgb(224, 224, 224));
}

QColor DovGUITheme::selectionOutlinedColor() const
{
  return themeColour(QStringLiteral("Selection/OutlinedColor"), rgb(148, 167, 255));
}

QColor DovGUITheme::smartDeleteColor() const
{
  return themeColour(QStringLiteral("Selection/SmartDeleteColor"), rgb(35, 173, 25, 128));
}

QColor DovGUITheme::disconnectColor() const
{
  return themeColour(QStringLiteral("Selection/DisconnectColor"), rgb(184, 9, 9, 128));
}

QColor DovGUITheme::includeInRunColor() const
{
  return themeColour(QStringLiteral("Selection/IncludeInRun"), rgb(112, 202, 105, 128));
}

QColor DovGUITheme::portConnectionColor() const
{
  return themeColour(QStringLiteral("Port/ConnectionColor"), rgb(112, 202, 105, 150));
}

QColor DovGUITheme::bookmarkFillColorDisabled() const
{
  return themeColour(QStringLiteral("Bookmark/FillColorDisabled"), rgb(224, 224, 224));
}

QColor DovGUITheme::canvasResizeItemColor() const
{
  return themeColour(QStringLiteral("CanvasResizeItemColor"), fromColor(QColor(Qt::darkGray)));
}

QColor DovGUITheme::overviewBackgroundColor() const
{
  return themeColour(QStringLiteral("OverviewBackgroundColor"), fromColor(QColor(Qt::gray)));
}

// An unlisted type falls to the ordinary selection colour, so a caller gets a highlight for plain
// selection as well. The diff cases ask the settings object directly and have no defaults of their
// own here.
QColor DovGUITheme::selectionColor(int highlightType) const
{
  QVEXThemeSettings* s = settingsObject();
  switch (highlightType) {
  case DovObjProps::NormalHover:
    return highlightColor();
  case DovObjProps::DragConnect:
    return dragTargetColor();
  case DovObjProps::PortConnect:
    return portConnectionColor();
  case DovObjProps::SmartDelete:
    return smartDeleteColor();
  case DovObjProps::IncludeInRun:
    return includeInRunColor();
  case DovObjProps::Disconnect:
    return disconnectColor();
  case DovObjProps::DiffAddition:
    return toColor(s->diffAddedHighlightColour());
  case DovObjProps::DiffDeletion:
    return toColor(s->diffDeletedHighlightColour());
  case DovObjProps::DiffModification:
    return toColor(s->diffModifiedHighlightColour());
  case DovObjProps::DiffAdditionFiltered:
    return toColor(s->diffAddedFilteredHighlightColour());
  case DovObjProps::DiffDeletionFiltered:
    return toColor(s->diffDeletedFilteredHighlightColour());
  case DovObjProps::DiffModificationFiltered:
    return toColor(s->diffModifiedFilteredHighlightColour());
  default:
    return themeColour(QStringLiteral("Selection/Color"), rgb(0, 44, 250));
  }
}

// Types other than the six diff states give an invalid colour, which callers must test for. This
// differs from selectionColor, which has a colour for them.
QColor DovGUITheme::diffOutlineColour(int highlightType) const
{
  QVEXThemeSettings* s = settingsObject();
  switch (highlightType) {
  case DovObjProps::DiffAddition:
    return toColor(s->diffAddedOutlineColour());
  case DovObjProps::DiffDeletion:
    return toColor(s->diffDeletedOutlineColour());
  case DovObjProps::DiffModification:
    return toColor(s->diffModifiedOutlineColour());
  case DovObjProps::DiffAdditionFiltered:
    return toColor(s->diffAddedFilteredOutlineColour());
  case DovObjProps::DiffDeletionFiltered:
    return toColor(s->diffDeletedFilteredOutlineColour());
  case DovObjProps::DiffModificationFiltered:
    return toColor(s->diffModifiedFilteredOutlineColour());
  default:
    return QColor();
  }
}

// Follows diffOutlineColour: an invalid colour for types that are no diff state.
QColor DovGUITheme::diffLinkHighlightColour(int highlightType) const
{
  QVEXThemeSettings* s = settingsObject();
  switch (highlightType) {
  case DovObjProps::DiffAddition:
    return toColor(s->diffAddedLinkHighlightColour());
  case DovObjProps::DiffDeletion:
    return toColor(s->diffDeletedLinkHighlightColour());
  case DovObjProps::DiffModification:
    return toColor(s->diffModifiedLinkHighlightColour());
  case DovObjProps::DiffAdditionFiltered:
    return toColor(s->diffAddedFilteredLinkHighlightColour());
  case DovObjProps::DiffDeletionFiltered:
    return toColor(s->diffDeletedFilteredLinkHighlightColour());
  case DovObjProps::DiffModificationFiltered:
    return toColor(s->diffModifiedFilteredLinkHighlightColour());
  default:
    return QColor();
  }
}

QColor DovGUITheme::borderColourDisabled(int kind) const
{
  return toColor(readColour(kind, QStringLiteral("BorderColourDisabled"), rgb(179, 179, 179)));
}

QColor DovGUITheme::moveArrowColor(int kind) const
{
  return toColor(readColour(kind, QStringLiteral("MoveArrowColor"), rgb(160, 160, 164)));
}

// Reads the same key as penColor does for an enabled connection, but with a fixed near-black
// default, where penColor takes the palette's text colour.
QColor DovGUITheme::featureLinkPenColor() const
{
  return toColor(readColour(DovObjProps::FeatureLink, QStringLiteral("PenColor"), rgb(13, 13, 12)));
}

QColor DovGUITheme::attributeLinkPenColor() const
{
  return toColor(readColour(DovObjProps::AttributeLink, QStringLiteral("PenColor"), rgb(160, 160, 164)));
}

QColor DovGUITheme::penColorRevealed() const
{
  return toColor(
      readColour(DovObjProps::FeatureLink, QStringLiteral("PenColorRevealed"), rgb(192, 192, 192)));
}

// The disabled state has a key of its own. A theme that sets BannerPenColor alone leaves disabled
// banners with the built-in grey.
QColor DovGUITheme::bannerPenColor(const DovObjProps* object) const
{
  const int kind = kindOf(object);
  if (isEnabled(object))
    return toColor(readColour(kind, QStringLiteral("BannerPenColor"), rgb(0, 0, 0)));
  return toColor(readColour(kind, QStringLiteral("BannerPenColorDisabled"), rgb(156, 163, 166)));
}

QColor DovGUITheme::penColor(const DovObjProps* object) const
{
  const int kind = kindOf(object);
  const bool enabled = isEnabled(object);
  const bool hit =
      hasBit(kind, DovObjProps::FeatureLink) && boolProperty(object, DovObjProps::PropBreakpointHit);
  // The marks hold what decides the key besides the kind: bit 0 for enabled, bit 1 for a
  // breakpoint hit, so enabled with a hit is 3. A new condition below must be added here as well,
  // or objects that differ in it would share one kept colour.
  const quint64 look = lookKey(PenLook, kind, quint32(enabled) | quint32(hit) << 1);
  if (const QColor* kept = keptLookColour(look))
    return *kept;
  Colour<int> def = fromColor(QGuiApplication::palette().color(QPalette::WindowText));
  QString key = QStringLiteral("PenColor");
  if (hasBit(kind, DovObjProps::FeatureLink)) {
    if (hit) {
      key = QStringLiteral("PenColorBreakpointHit");
      def = rgb(184, 9, 9);
    }
    // Tested after the hit, so disabled wins: a disabled connection with a breakpoint hit is drawn
    // in the disabled colour.
    if (!enabled) {
      key = QStringLiteral("PenColorDisabled");
      def = rgb(215, 215, 215);
    }
  } else if (hasBit(kind, DovObjProps::AttributeLink)) {
    def = rgb(160, 160, 164);
  } else if (!enabled) {
    // 0x71 covers kinds 1, 0x10, 0x20 and 0x40. 0x4F000 covers the attribute and feature type
    // kinds. A disabled kind outside both, such as an annotation, keeps the ordinary pen colour.
    if (hasBit(kind, 0x71)) {
      key = QStringLiteral("PenColorDisabled");
      def = rgb(94, 94, 94);
    } else if (hasBit(kind, 0x4F000)) {
      key = QStringLiteral("PenColorDisabled");
      def = rgb(128, 128, 128);
    }
  }
  return keepLookColour(look, toColor(readColour(kind, key, def)));
}

namespace {
// The last step shared by the border and the decoration colour.
Colour<int> nodeKindDefault(int kind)
{
  // Kinds without a colour of their own start fully transparent, so no border or decoration shows
  // unless the theme asks for it. Transformers do not get this far, since both callers handle them
  // first.
  Colour<int> def = DovGUITheme::fromColor(QColor(Qt::transparent));
  if (hasBit(kind, DovObjProps::RecordNode))
    def = rgb(247, 118, 70);
  if (hasBit(kind, DovObjProps::SubDocIONode))
    def = rgb(29, 186, 29);
  return def;
}
} // namespace

QColor DovGUITheme::borderColour(const DovObjProps* object) const
{
  const int kind = kindOf(object);
  const bool enabled = isEnabled(object);
  const int custom = customKind(object);
  // Adding 1 turns the -1 of "no custom kind" into 0, so that it does not set all the mark bits
  // and hide the enabled bit. Enabled with custom kind 1 gives 1 | (2 << 1), which is 5.
  const quint64 look = lookKey(BorderLook, kind, quint32(enabled) | quint32(custom + 1) << 1);
  if (const QColor* kept = keptLookColour(look))
    return *kept;
  QColor colour;
  // Comes before the transformer cases, so a disabled custom transformer takes the common disabled
  // border and not that of its custom kind.
  if (!enabled)
    colour = borderColourDisabled(kind);
  else if (hasBit(kind, DovObjProps::Transformer)) {
    // These keys are read as they stand, without the fallback to Object/: a theme that sets just
    // Object/BorderColour does not change the transformers.
    switch (custom) {
    case 0:
      colour = themeColour(QStringLiteral("Transformer/CTBorderColour"), rgb(29, 186, 29));
      break;
    case 1:
      colour = themeColour(QStringLiteral("Transformer/LCTBorderColour"), rgb(95, 125, 108));
      break;
    default:
      colour = themeColour(QStringLiteral("Transformer/BorderColour"), rgb(76, 110, 228));
    }
  } else if (hasBit(kind, 0x0C))
    colour = penColor(object);
  else
    colour = toColor(readColour(kind, QStringLiteral("BorderColour"), nodeKindDefault(kind)));
  return keepLookColour(look, colour);
}

// Decides in the same order as borderColour: disabled, then the transformer keys, then the kind's
// own key with nodeKindDefault. Annotations get no special branch here.
QColor DovGUITheme::decorationColour(const DovObjProps* object) const
{
  const int kind = kindOf(object);
  if (!isEnabled(object))
    return toColor(readColour(kind, QStringLiteral("DecorationColourDisabled"), rgb(179, 179, 179)));
  if (hasBit(kind, DovObjProps::Transformer)) {
    switch (customKind(object)) {
    case 0:
      return themeColour(QStringLiteral("Transformer/CTDecorationColour"), rgb(29, 186, 29));
    case 1:
      return themeColour(QStringLiteral("Transformer/LCTDecorationColour"), rgb(95, 125, 108));
    default:
      return themeColour(QStringLiteral("Transformer/DecorationColour"), rgb(76, 110, 228));
    }
  }
  return toColor(readColour(kind, QStringLiteral("DecorationColour"), nodeKindDefault(kind)));
}

// The enabled state plays no part. For a custom transformer the key itself changes, so when it is
// missing the search goes on with Object/CTSummaryAnnotationColour and then the built-in colour,
// not with the transformer's plain SummaryAnnotationColour.
QColor DovGUITheme::summaryAnnotationColour(const DovObjProps* object) const
{
  const int kind = kindOf(object);
  QString key = QStringLiteral("SummaryAnnotationColour");
  Colour<int> def = rgb(170, 230, 255, 200);
  if (hasBit(kind, DovObjProps::Transformer)) {
    switch (customKind(object)) {
    case 0:
      key = QStringLiteral("CTSummaryAnnotationColour");
      def = rgb(192, 243, 192);
      break;
    case 1:
      key = QStringLiteral("LCTSummaryAnnotationColour");
      def = rgb(206, 226, 214);
      break;
    default:
      def = rgb(199, 209, 255);
      break;
    }
  } else if (hasBit(kind, DovObjProps::RecordNode)) {
    def = rgb(253, 227, 217);
  } else if (hasBit(kind, DovObjProps::SubDocIONode)) {
    def = rgb(192, 243, 192);
  }
  return toColor(readColour(kind, key, def));
}

// Chooses as summaryAnnotationColour does, but kinds without a built-in colour take the theme's
// general highlight. With no theme entry at all a port gets 168, 203, 237 at alpha 128.
QColor DovGUITheme::portHighlightColor(const DovObjProps* object) const
{
  const int kind = kindOf(object);
  QString key = QStringLiteral("PortHighlightColor");
  Colour<int> def = fromColor(highlightColor());
  if (hasBit(kind, DovObjProps::Transformer)) {
    switch (customKind(object)) {
    case 0:
      key = QStringLiteral("CTPortHighlightColor");
      def = rgb(111, 225, 111);
      break;
    case 1:
      key = QStringLiteral("LCTPortHighlightColor");
      def = rgb(173, 206, 186);
      break;
    default:
      def = rgb(148, 167, 255);
      break;
    }
  } else if (hasBit(kind, DovObjProps::RecordNode)) {
    def = rgb(251, 190, 168);
  } else if (hasBit(kind, DovObjProps::SubDocIONode)) {
    def = rgb(111, 225, 111);
  }
  return toColor(readColour(kind, key, def));
}

QColor DovGUITheme::disabledFillColor(const DovObjProps* object) const
{
  // In dark mode a disabled object is filled with its border colour, which depends on the kind.
  // This return comes before the kept colour, so such a fill does not end up in the shared entry.
  if (!isEnabled(object) && ui::core::SettingsManager::darkMode_)
    return borderColour(object);
  // Kind 0 and no marks, because the fill below is the same for every object.
  const quint64 look = lookKey(DisabledFillLook, 0);
  if (const QColor* kept = keptLookColour(look))
    return *kept;
  return keepLookColour(look, bookmarkFillColorDisabled());
}

QColor DovGUITheme::breakpointFillColor(const DovObjProps* object, bool hovered) const
{
  if (isEnabled(object)) {
    return hovered ? themeColour(QStringLiteral("Breakpoint/FillColorEnabledHover"), rgb(157, 7, 7))
                   : themeColour(QStringLiteral("Breakpoint/FillColorEnabled"), rgb(206, 9, 9));
  }
  return hovered ? themeColour(QStringLiteral("Breakpoint/FillColorDisabledHover"), rgb(204, 204, 204))
                 : themeColour(QStringLiteral("Breakpoint/FillColorDisabled"), rgb(224, 224, 224));
}

// A rejected port is decided first and ignores selection. For the other modes selection picks the
// key, and hovering then picks the more transparent default, alpha 192 when selected and 100 when
// not.
QColor DovGUITheme::featureCountFillColor(int featureCountMode, bool hovered, bool selected) const
{
  if (featureCountMode == DovObjProps::CountRejectedPort) {
    return hovered ? themeColour(QStringLiteral("FeatureCount/RejectedHoverFillColor"), rgb(157, 7, 7))
                   : themeColour(QStringLiteral("FeatureCount/RejectedFillColor"), rgb(206, 9, 9));
  }
  if (selected) {
    return hovered
               ? themeColour(QStringLiteral("FeatureCount/SelectedHoverFillColor"), rgb(255, 255, 255, 192))
               : themeColour(QStringLiteral("FeatureCount/SelectedFillColor"), rgb(255, 255, 255));
  }
  return hovered ? themeColour(QStringLiteral("FeatureCount/HoverFillColor"), rgb(255, 255, 255, 100))
                 : themeColour(QStringLiteral("FeatureCount/NormalFillColor"), rgb(255, 255, 255));
}

QColor DovGUITheme::featureCountPenColor(int featureCountMode) const
{
  switch (featureCountMode) {
  case DovObjProps::CountRejectedPort:
    return themeColour(QStringLiteral("FeatureCount/RejectedPenColor"), rgb(255, 255, 255));
  case DovObjProps::CountEarlierRun:
    return themeColour(QStringLiteral("FeatureCount/InspectOldPenColor"), fromColor(QColor(Qt::gray)));
  default:
    return themeColour(QStringLiteral("FeatureCount/NormalPenColor"), rgb(0, 0, 0));
  }
}

// Replaces the colour's own alpha, whatever it was. The default 26 of 255 is about a tenth. The
// bounds turn a stored 300 into 255 and -5 into 0, since setAlpha takes 0 to 255.
QColor DovGUITheme::bookmarkFillColor(const QColor& colour) const
{
  QColor fill = colour;
  fill.setAlpha(qBound(0, readValue(QStringLiteral("Bookmark/FillAlpha"), 26), 255));
  return fill;
}

// ---- Sizes, metrics and switches -----------------------------------------

double DovGUITheme::minimumWidth(const DovObjProps* object) const
{
  const int kind = kindOf(object);
  // 0x4F070 joins the node kinds 0x10, 0x20 and 0x40 with the attribute and feature type kinds of
  // 0x4F000. For other kinds except bookmarks 0 means there is no minimum unless the theme sets
  // one.
  const double def = hasBit(kind, 0x4F070) ? 357 : (kind == DovObjProps::Bookmark ? 80 : 0);
  return readDouble(kind, QStringLiteral("MinimumWidth"), def);
}

double DovGUITheme::minimumHeight(const DovObjProps* object) const
{
  const int kind = kindOf(object);
  // Splits the mask used for the width: nodes get 65, attributes and feature types 60. Bookmarks
  // have a default minimum width but no minimum height.
  const double def = hasBit(kind, 0x70) ? 65 : (hasBit(kind, 0x4F000) ? 60 : 0);
  return readDouble(kind, QStringLiteral("MinimumHeight"), def);
}

double DovGUITheme::bannerHeight(int kind) const
{
  return readDouble(kind, QStringLiteral("BannerHeight"), kind == DovObjProps::Bookmark ? 60 : 0);
}

double DovGUITheme::decorationBarWidth(int kind) const
{
  return readDouble(kind, QStringLiteral("DecorationBarWidth"), 73);
}

double DovGUITheme::decorationImageWidth(int kind) const
{
  return readDouble(kind, QStringLiteral("DecorationImageWidth"), 65);
}

double DovGUITheme::componentMargin(int kind) const
{
  return readDouble(kind, QStringLiteral("ComponentMargin"), kind == DovObjProps::Bookmark ? 30 : 0);
}

double DovGUITheme::componentHorizontalSpacing(int kind) const
{
  return readDouble(kind, QStringLiteral("ComponentHorizontalSpacing"),
                    kind == DovObjProps::Bookmark ? 10 : 0);
}

double DovGUITheme::componentVerticalSpacing(int kind) const
{
  return readDouble(kind, QStringLiteral("ComponentVerticalSpacing"), kind == DovObjProps::Bookmark ? 10 : 0);
}

double DovGUITheme::hoverColorMultiplier(int kind) const
{
  return readDouble(kind, QStringLiteral("HoverColorMultiplier"), kind == DovObjProps::Bookmark ? 100 : 110);
}

// Goes through lookNumber, which is possible because its default is the same for every kind.
double DovGUITheme::componentColorMultiplier(int kind) const
{
  return lookNumber(lookKey(MultiplierLook, kind), kind, QStringLiteral("ComponentColorMultiplier"), 110);
}

double DovGUITheme::textHeight(int kind) const
{
  return readDouble(kind, QStringLiteral("TextHeight"), hasBit(kind, 0x4F000) ? 35 : 40);
}

double DovGUITheme::penWidth(const DovObjProps* object) const
{
  const int kind = kindOf(object);
  // Read past the kept look numbers: PenWidthLook carries no mark for a breakpoint hit, so keeping
  // 12 under it would widen the other connections too.
  if (hasBit(kind, DovObjProps::FeatureLink) && boolProperty(object, DovObjProps::PropBreakpointHit))
    return readDouble(kind, QStringLiteral("PenWidthWithBreakpoint"), 12);
  return lookNumber(lookKey(PenWidthLook, kind), kind, QStringLiteral("PenWidth"), 4);
}

double DovGUITheme::moveArrowHLength(int kind) const
{
  return readDouble(kind, QStringLiteral("MoveArrowHLength"), 80);
}

double DovGUITheme::moveArrowVLength(int kind) const
{
  return readDouble(kind, QStringLiteral("MoveArrowVLength"), 80);
}

double DovGUITheme::moveArrowheadSize(int kind) const
{
  return readDouble(kind, QStringLiteral("MoveArrowheadSize"), 30);
}

double DovGUITheme::moveArrowPenSize(int kind) const
{
  return readDouble(kind, QStringLiteral("MoveArrowPenSize"), 5);
}

// 0x0D stands for kinds 1, 4 and 8, bookmarks and both sorts of annotation, which get the rounder
// corners.
double DovGUITheme::borderRadius(int kind) const
{
  return readDouble(kind, QStringLiteral("BorderRadius"), hasBit(kind, 0x0D) ? 20 : 12);
}

double DovGUITheme::borderWidth(const DovObjProps* object) const
{
  // The early return comes before the theme is read, so a BorderWidth under Object/ cannot give a
  // connection or a port a border. 0x7D lets kinds 1, 4, 8, 0x10, 0x20 and 0x40 through.
  const int kind = kindOf(object);
  // Connections, ports and inner parts have no border.
  if (!hasBit(kind, 0x7D))
    return 0;
  return lookNumber(lookKey(BorderWidthLook, kind), kind, QStringLiteral("BorderWidth"),
                    hasBit(kind, DovObjProps::Bookmark) ? 2 : 3);
}

// This and the similar readers below use a complete key, so neither the kind nor the Object/
// fallback takes part.
double DovGUITheme::bannerInputPortWidth() const
{
  return readValue(QStringLiteral("Transformer/BannerInputPortWidth"), 58.0);
}
double DovGUITheme::bannerInternalBorderWidth() const
{
  return readValue(QStringLiteral("Object/BannerInternalBorderWidth"), 3.0);
}
double DovGUITheme::resizeEdgeSize() const { return readValue(QStringLiteral("Resize/EdgeSize"), 15.0); }
double DovGUITheme::resizeCornerSize() const { return readValue(QStringLiteral("Resize/CornerSize"), 25.0); }
double DovGUITheme::portConnectionGravity() const
{
  return readValue(QStringLiteral("Port/ConnectionGravity"), 100.0);
}
double DovGUITheme::linkStemLength() const
{
  // Has to run before the test, because it resets the kept length when the theme has been loaded
  // again.
  keepNumbersOfThisLoad();
  if (!m_linkStemLength)
    m_linkStemLength = readValue(QStringLiteral("Port/LinkStemLength"), 0.0);
  return *m_linkStemLength;
}
double DovGUITheme::linkAttachPointShift() const
{
  return readValue(QStringLiteral("Port/LinkAttachPointShift"), 10.0);
}
double DovGUITheme::rejectedPortStemLength() const
{
  return readValue(QStringLiteral("Port/RejectedPortStemLength"), 5.0);
}
double DovGUITheme::rejectedPortSymbolSize() const
{
  return readValue(QStringLiteral("Port/RejectedPortSymbolSize"), 15.0);
}
double DovGUITheme::hiddenEllipseSize() const
{
  return readValue(QStringLiteral("FeatureLink/HiddenEllipseSize"), 32.0);
}
double DovGUITheme::layoutHorizontalSpace() const
{
  return readValue(QStringLiteral("Layout/HorizontalSpace"), 100.0);
}
double DovGUITheme::layoutVerticalSpace() const
{
  return readValue(QStringLiteral("Layout/VerticalSpace"), 30.0);
}
double DovGUITheme::layoutHeaderHeight() const
{
  return readValue(QStringLiteral("Layout/HeaderHeight"), 200.0);
}
double DovGUITheme::layoutMaxGenerateSpace() const
{
  return readValue(QStringLiteral("Layout/MaxGenerateSpace"), 3000.0);
}

double DovGUITheme::portOverlap(const DovObjProps* object) const
{
  // Compares the whole kind, not a bit, so the junction overlap needs exactly a transformer. A
  // null object takes the ordinary overlap.
  if (kindOf(object) == DovObjProps::Transformer && boolProperty(object, DovObjProps::PropJunction))
    return readValue(QStringLiteral("Port/JunctionOverlap"), 18.0);
  return readValue(QStringLiteral("Port/Overlap"), 60.0);
}

double DovGUITheme::junctionPortBoundsReduction() const
{
  return readValue(QStringLiteral("Port/JunctionPortBoundsReduction"), 5.0);
}
double DovGUITheme::breakpointMinimumSize() const
{
  return readValue(QStringLiteral("Breakpoint/MinimumSize"), 50.0);
}
double DovGUITheme::guideHighlightWidth() const
{
  return readValue(QStringLiteral("View/GuideHighlightWidth"), 4.0);
}
double DovGUITheme::guideHighlightZ() const { return readValue(QStringLiteral("View/GuideHighlightZ"), 1.0); }
double DovGUITheme::dragTargetSize() const { return readValue(QStringLiteral("DragTarget/Size"), 32.0); }
double DovGUITheme::dragTargetLeftOffset() const
{
  return readValue(QStringLiteral("DragTarget/LeftOffset"), 40.0);
}
double DovGUITheme::dragTargetRightOffset() const
{
  return readValue(QStringLiteral("DragTarget/RightOffset"), 45.0);
}
double DovGUITheme::dragTargetCornerRadius() const
{
  return readValue(QStringLiteral("DragTarget/CornerRadius"), 2.0);
}
double DovGUITheme::selectionOutlineBuffer() const
{
  return readValue(QStringLiteral("Selection/OutlineBuffer"), 25.0);
}
double DovGUITheme::bookmarkOutlineColourMultiplier() const
{
  return readValue(QStringLiteral("Bookmark/OutlineColourMultiplier"), 150.0);
}
double DovGUITheme::annotationFoldBorderRadius() const
{
  return readValue(QStringLiteral("Annotation/FoldBorderRadius"), 20.0);
}
double DovGUITheme::annotationFoldSize() const
{
  return readValue(QStringLiteral("Annotation/FoldSize"), 40.0);
}
double DovGUITheme::annotationOutlineColourMultiplier() const
{
  return readValue(QStringLiteral("Annotation/OutlineColourMultiplier"), 110.0);
}

// Stored as a number of Qt alignment flags; the centred default is 132 (0x84).
int DovGUITheme::alignment() const { return readValue(QStringLiteral("Alignment"), int(Qt::AlignCenter)); }
int DovGUITheme::layoutCollisionDetection() const
{
  return readValue(QStringLiteral("Layout/CollisionDetection"), 5);
}
bool DovGUITheme::selectionUseHighlight() const
{
  return readValue(QStringLiteral("Selection/UseHighlight"), true);
}
bool DovGUITheme::annotationDrawFold() const
{
  return readValue(QStringLiteral("Annotation/DrawFold"), true);
}

double DovGUITheme::bannerMargin(const DovObjProps* object, int component) const
{
  const int kind = kindOf(object);
  // The buttons have margins of their own that do not depend on the masks below. Where readInt is
  // used a stored fraction is cut off: 2.5 counts as 2, while readDouble keeps it.
  switch (component) {
  case DovObjProps::ParameterButton:
    return readDouble(kind, QStringLiteral("BannerParamButtonMargin"), 3);
  case DovObjProps::FeatureCacheButton:
    return readDouble(kind, QStringLiteral("BannerFeatureCacheButtonMargin"), 6);
  case DovObjProps::ExpandCollapseButton:
    return readInt(kind, QStringLiteral("BannerExpandButtonMargin"), 0);
  default:
    break;
  }
  // Attributes, feature types and the node kinds 0x10 and 0x20 have no margin by default; the
  // rest, transformers among them, get 8.
  if (hasBit(kind, 0x4F030))
    return readInt(kind, QStringLiteral("BannerMargin"), 0);
  return readDouble(kind, QStringLiteral("BannerMargin"), 8);
}

double DovGUITheme::bannerLeftEdgeMargin(const DovObjProps* object) const
{
  const int kind = kindOf(object);
  // An attribute with a banner picture starts at the very edge, and the theme cannot change that,
  // since 0 is returned without a read. Without a picture the text is moved in, by 60 by default.
  if (hasBit(kind, 0x43000)) {
    if (object && !object->property(DovObjProps::PropBannerImage).toString().isEmpty())
      return 0;
    return readInt(kind, QStringLiteral("BannerLeftEdgeMargin"), 60);
  }
  // The side depends on the direction of the data: a source node has 0 on the left and, in
  // bannerRightEdgeMargin, 60 on the right. A destination has 46 on the left and 12 on the right.
  if (hasBit(kind, 0x30)) {
    if (boolProperty(object, DovObjProps::PropDataSource))
      return readDouble(kind, QStringLiteral("DataSrcLeftEdgeMargin"), 0);
    return readDouble(kind, QStringLiteral("DataDestLeftEdgeMargin"), 46);
  }
  if (hasBit(kind, DovObjProps::Transformer))
    return readInt(kind, QStringLiteral("BannerLeftEdgeMargin"), 0);
  // Feature types with at least one column use the plain margin of 12. Otherwise the port
  // direction decides: an input port leaves 60, other directions 0. Without an object the
  // direction counts as 0.
  if (hasBit(kind, 0xC000)) {
    if (object && object->hasProperty(DovObjProps::PropColumns) &&
        object->property(DovObjProps::PropColumns).toInt() > 0)
      return readDouble(kind, QStringLiteral("BannerLeftEdgeMargin"), 12);
    const int direction = object ? object->property(DovObjProps::PropPortType).toInt() : 0;
    if (direction == DovObjProps::InputPort)
      return readInt(kind, QStringLiteral("DataSrcLeftEdgeMargin"), 60);
    return readInt(kind, QStringLiteral("DataDestLeftEdgeMargin"), 0);
  }
  return readDouble(kind, QStringLiteral("BannerLeftEdgeMargin"), 12);
}

// Tests the attribute and feature type kinds first, so their margin does not depend on the data
// direction or the columns, unlike on the left side.
double DovGUITheme::bannerRightEdgeMargin(const DovObjProps* object) const
{
  const int kind = kindOf(object);
  if (hasBit(kind, 0x4F000))
    return readInt(kind, QStringLiteral("BannerRightEdgeMargin"), 60);
  if (hasBit(kind, 0x30) && boolProperty(object, DovObjProps::PropDataSource))
    return readInt(kind, QStringLiteral("DataSrcRightEdgeMargin"), 60);
  return readDouble(kind, QStringLiteral("BannerRightEdgeMargin"), 12);
}

double DovGUITheme::transformerBannerImageWidth() const
{
  // Four times the pixel width of the picture, so 10 pixels give 40. A missing picture has width
  // 0, and so has the result.
  return 4.0 * themePixmap(QStringLiteral("banner_xformer_t")).width();
}

// ---- Colour maps, banner layout, blank-canvas hint -----------------------

QColor DovGUITheme::mappedColour(const QString& mapName, const QColor& colour, const QColor& def) const
{
  // The theme's map is keyed by the bare ARGB digits, as in BookmarkOutlineColourMap/ff539fec, and
  // its values are stored without the leading #, which is added here. A missing entry leaves a
  // lone #, which is no valid colour name, and def is returned.
  const QString entry =
      QLatin1Char('#') + readValue(mapName + QLatin1Char('/') + argbName(colour), QString()).trimmed();
  if (QColor::isValidColorName(entry))
    return QColor::fromString(entry);
  return def;
}

// Tries three sources in turn: the theme's map, the built-in table, and a darker shade of the
// fill. The invalid default passed to mappedColour is what shows that the theme had no entry. A
// valid fill therefore gets an outline even when neither map knows it.
QColor DovGUITheme::annotationOutlineColour(const QColor& fill) const
{
  QColor result = mappedColour(QStringLiteral("AnnotationOutlineColourMap"), fill, QColor());
  if (!result.isValid())
    result = builtInMapEntry(annotationOutlineTable(), fill);
  // darker takes a percentage: the default 110 divides the brightness by 1.1. The cast drops a
  // fraction, so 110.9 works as 110.
  if (!result.isValid())
    result = fill.darker(int(annotationOutlineColourMultiplier()));
  return result;
}

// The same three steps as for annotations, with the bookmark map and table. The last step is
// stronger here: 150 divides the brightness by 1.5.
QColor DovGUITheme::bookmarkOutlineColour(const QColor& colour) const
{
  QColor result = mappedColour(QStringLiteral("BookmarkOutlineColourMap"), colour, QColor());
  if (!result.isValid())
    result = builtInMapEntry(bookmarkOutlineTable(), colour);
  if (!result.isValid())
    result = colour.darker(int(bookmarkOutlineColourMultiplier()));
  return result;
}

// Has no computed step: a colour that neither map knows is its own fill, alpha included.
QColor DovGUITheme::annotationFillColour(const QColor& colour) const
{
  QColor result = mappedColour(QStringLiteral("AnnotationFillColourMap"), colour, QColor());
  if (!result.isValid())
    result = builtInMapEntry(annotationFillTable(), colour);
  return result.isValid() ? result : colour;
}

QList<DovObjProps::BannerComponent> DovGUITheme::bannerLayout(int kind) const
{
  // A layout in the theme replaces the built-in one entirely, so a list made up of unknown names
  // gives an empty banner and not the default.
  const QStringList names = readValue(qualifiedKey(kind, QStringLiteral("BannerLayout")), QStringList());
  QList<DovObjProps::BannerComponent> layout;
  if (!names.isEmpty()) {
    const QMetaEnum components = QMetaEnum::fromType<DovObjProps::BannerComponent>();
    for (const QString& name : names) {
      for (int i = 0; i < components.keyCount(); ++i) {
        // Names are compared with the enum's keys without regard to case or blanks around them.
        // Unknown names are skipped, while order and repetitions stay: "title, other,
        // ParameterButton" gives Title and then ParameterButton.
        if (name.trimmed().compare(QLatin1String(components.key(i)), Qt::CaseInsensitive) == 0) {
          layout << DovObjProps::BannerComponent(components.value(i));
          break;
        }
      }
    }
    return layout;
  }
  // Compares whole kinds. A combination that is not listed, such as 0x43000, gets the title alone.
  switch (kind) {
  case DovObjProps::Transformer:
    return {DovObjProps::ParameterButton, DovObjProps::Title};
  case DovObjProps::Bookmark:
  case DovObjProps::SubDocIONode:
    return {DovObjProps::ExpandCollapseButton, DovObjProps::Title};
  case DovObjProps::RecordNode:
  case 0x4000:
  case 0xC000:
    return {DovObjProps::ExpandCollapseButton, DovObjProps::Title, DovObjProps::FeatureCacheButton};
  case 0x1000:
  case 0x2000:
  case 0x40000:
    return {DovObjProps::ObjectImage, DovObjProps::Title};
  default:
    return {DovObjProps::Title};
  }
}

DovGUITheme::BlankCanvasHintStyle DovGUITheme::blankCanvasHintStyle() const
{
  // The colours and the alignment are read straight from the settings object, not through the
  // colour cache. The fonts are used at the size given, without the zoom scaling of objectFont.
  QVEXThemeSettings* s = settingsObject();
  const Colour<int> grey = fromColor(QColor(128, 128, 128, 100));
  BlankCanvasHintStyle style;
  style.smallFont =
      themeFont(kHintPrefix + QStringLiteral("SmallFont"), QFont(QStringLiteral("Segoe UI"), 18));
  // The headline font has a key of its own, so a theme can size it apart.
  style.largeFont =
      themeFont(kHintPrefix + QStringLiteral("LargeFont"), QFont(QStringLiteral("Segoe UI"), 24));
  style.textColor = toColor(s->themeValue(kHintPrefix + QStringLiteral("Color"), grey));
  style.linkColor = toColor(s->themeValue(kHintPrefix + QStringLiteral("LinkColor"), grey));
  style.alignment = s->themeValue(kHintPrefix + QStringLiteral("Align"), Qt::Alignment(Qt::AlignCenter));
  return style;
}

// ---- Grid and guides -----------------------------------------------------

using namespace dovconst;

// The grid's show switch is not among these, so it is off by default. With gridEnabled also asking
// for gridShow, a new user starts without a grid, while guides are both shown and enabled.
bool DovGUITheme::defaultBoolSetting(const QString& key)
{
  return key == kSettingGuideEnable || key == kSettingGuideShow || key == kSettingGridEnable;
}

// An unlisted key gets 150, which includes both grid sizes. The defaults should stay whole and at
// 1 or more, since numberSetting casts them to int and falls back to them.
double DovGUITheme::defaultNumberSetting(const QString& key)
{
  if (key == kSettingGridGravity)
    return 40;
  if (key == kSettingGuideSensitivity)
    return 2000;
  if (key == kSettingGuideGravity)
    return 25;
  return 150;
}

namespace {
// Nothing is kept between calls, so a switch the user changes takes effect at the next question.
// The kind given here must be the one under which the switch is stored.
bool switchSetting(const QString& key)
{
  return ui::core::SettingsManager::instance()->getSettingBool(key, DovGUITheme::defaultBoolSetting(key),
                                                               ui::core::kSwitch);
}

double numberSetting(const QString& key)
{
  const int fallback = int(DovGUITheme::defaultNumberSetting(key));
  // Settings are read as whole numbers although the callers return doubles. A stored 0 for the
  // grid size gives 150.
  const int value = ui::core::SettingsManager::instance()->getSettingInt(key, fallback, ui::core::kValue);
  // A size or distance below 1 (a damaged settings file) would draw the
  // grid line by line for ever: it reads as the default.
  return value < 1 ? fallback : value;
}

QColor colourSetting(const QString& key, const QColor& themeColour)
{
  // The theme's colour is passed as the default, so a missing setting already answers with it; the
  // check that follows is for a stored value that is no colour.
  const QVariant value =
      ui::core::SettingsManager::instance()->value(ui::core::kValue, key, QVariant::fromValue(themeColour));
  // A QColor, or a stored colour name converted; anything else reads as
  // the theme's colour.
  const QColor colour = value.value<QColor>();
  return colour.isValid() ? colour : themeColour;
}
} // namespace

bool DovGUITheme::gridShow() const { return switchSetting(kSettingGridShow); }
bool DovGUITheme::guideShow() const { return switchSetting(kSettingGuideShow); }
// A hidden grid counts as disabled whatever its own switch says, so objects are not drawn to lines
// the user cannot see. Guides follow the same rule.
bool DovGUITheme::gridEnabled() const { return gridShow() && switchSetting(kSettingGridEnable); }
bool DovGUITheme::guidesEnabled() const { return guideShow() && switchSetting(kSettingGuideEnable); }
double DovGUITheme::gridSizeH() const { return numberSetting(kSettingGridSizeH); }
double DovGUITheme::gridSizeV() const { return numberSetting(kSettingGridSizeV); }
double DovGUITheme::gridGravity() const { return numberSetting(kSettingGridGravity); }
double DovGUITheme::guideSensitivity() const { return numberSetting(kSettingGuideSensitivity); }
double DovGUITheme::guideGravity() const { return numberSetting(kSettingGuideGravity); }

// Three sources in turn: the user's setting, the theme's View/GridColor, and the light grey of
// viewColor. The user's choice thus outlasts a change of theme.
QColor DovGUITheme::gridColor() const
{
  return colourSetting(kSettingGridColor, viewColor(QStringLiteral("GridColor")));
}

// Falls back as gridColor does, with View/GuideColor as the theme's entry.
QColor DovGUITheme::guideColor() const
{
  return colourSetting(kSettingGuideColor, viewColor(QStringLiteral("GuideColor")));
}
