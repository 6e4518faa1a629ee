/*
 * Converts colours between Colour, QColor and a comma-separated text. isValid() holds the range
 * rules, and toQColor() relies on it before it builds anything. toString() and fromString() share
 * the prefixes of prefixOf(), so a new colour model has to be added to each switch and to the
 * parser's prefix list. The converters are registered with Qt's metatype system while static
 * objects are initialised.
 */
#include "vexuicore/colour.h"

#include <QStringList>

namespace ui::core {

namespace {
// The casts test both ends at once: -1 becomes the largest unsigned value and so exceeds max.
bool inRange(int v, int max) { return unsigned(v) <= unsigned(max); }

const char* prefixOf(ColourSpec spec)
{
  switch (spec) {
  case kHSV:
    return "hsv:";
  case kCMYK:
    return "cmyk:";
  case kHSL:
    return "hsl:";
  default:
    return "";
  }
}

const bool kRegistered = [] {
  registerColourMetaType();
  return true;
}();
} // namespace

template <typename T, typename U>
bool Colour<T, U>::isValid() const
{
  // Hue is in degrees: a first component of 300 is valid for HSV and HSL but not for RGB or CMYK,
  // where 255 is the limit.
  const int hueMax = (spec == kHSV || spec == kHSL) ? 359 : 255;
  if (!inRange(c1, hueMax) || !inRange(c2, 255) || !inRange(c3, 255) || !inRange(alpha, 255))
    return false;
  // Black must be present for CMYK; toQColor() dereferences c4 on the strength of this check.
  if (spec == kCMYK)
    return c4.has_value() && inRange(*c4, 255);
  return true;
}

template <typename T, typename U>
QColor Colour<T, U>::toQColor() const
{
  if (!isValid())
    return QColor();
  switch (spec) {
  case kHSV:
    return QColor::fromHsv(c1, c2, c3, alpha);
  case kCMYK:
    return QColor::fromCmyk(c1, c2, c3, *c4, alpha);
  case kHSL:
    return QColor::fromHsl(c1, c2, c3, alpha);
  default:
    return QColor::fromRgb(c1, c2, c3, alpha);
  }
}

template <typename T, typename U>
Colour<T, U> Colour<T, U>::fromQColor(const QColor& colour)
{
  Colour<T, U> c;
  if (!colour.isValid())
    return c;
  c.alpha = colour.alpha();
  switch (colour.spec()) {
  case QColor::Hsv:
    c.spec = kHSV;
    c.c1 = qMax(0, colour.hsvHue()); // achromatic colours have hue -1
    c.c2 = colour.hsvSaturation();
    c.c3 = colour.value();
    break;
  case QColor::Cmyk:
    c.spec = kCMYK;
    c.c1 = colour.cyan();
    c.c2 = colour.magenta();
    c.c3 = colour.yellow();
    c.c4 = colour.black();
    break;
  case QColor::Hsl:
    c.spec = kHSL;
    // Hue is -1 for greys here too, and isValid() would reject it.
    c.c1 = qMax(0, colour.hslHue());
    c.c2 = colour.hslSaturation();
    c.c3 = colour.lightness();
    break;
  default:
    c.spec = kRGB;
    c.c1 = colour.red();
    c.c2 = colour.green();
    c.c3 = colour.blue();
    break;
  }
  return c;
}

template <typename T, typename U>
QString Colour<T, U>::toString() const
{
  QStringList parts{QString::number(c1), QString::number(c2), QString::number(c3)};
  // Black goes before alpha: "cmyk:10,20,30,40,255" against "10,20,30,255" for RGB.
  if (c4)
    parts << QString::number(*c4);
  parts << QString::number(alpha);
  return QLatin1String(prefixOf(spec)) + parts.join(QLatin1Char(','));
}

template <typename T, typename U>
Colour<T, U> Colour<T, U>::fromString(const QString& text)
{
  Colour<T, U> c;
  QString body = text.trimmed();
  ColourSpec spec = kRGB;
  // RGB is left out because its prefix is empty and would match every text.
  for (ColourSpec s : {kHSV, kCMYK, kHSL}) {
    const QLatin1String prefix(prefixOf(s));
    if (body.startsWith(prefix, Qt::CaseInsensitive)) {
      spec = s;
      body = body.mid(prefix.size());
      break;
    }
  }
  const QStringList parts = body.split(QLatin1Char(','));
  // Alpha is required: four numbers, or five with black. Ranges are not checked here, so
  // "300,0,0,255" parses and isValid() then returns false.
  if (parts.size() != (spec == kCMYK ? 5 : 4))
    return c;
  QList<int> values;
  for (const QString& p : parts) {
    bool ok = false;
    const int v = p.trimmed().toInt(&ok);
    if (!ok)
      return c;
    values << v;
  }
  // c is filled only after every number has parsed, so a failure returns a default Colour, never a
  // half-read one.
  c.spec = spec;
  c.c1 = values[0];
  c.c2 = values[1];
  c.c3 = values[2];
  if (spec == kCMYK)
    c.c4 = values[3];
  c.alpha = values.last();
  return c;
}

// The member definitions are in this source file, so each further component type needs its own
// instantiation here.
template struct Colour<int>;

void registerColourMetaType()
{
  // The static local makes repeated calls register the converters once.
  static const bool done = [] {
    qRegisterMetaType<Colour<int>>("ui::core::Colour<int>");
    QMetaType::registerConverter<Colour<int>, QColor>(&Colour<int>::toQColor);
    QMetaType::registerConverter<QColor, Colour<int>>(&Colour<int>::fromQColor);
    QMetaType::registerConverter<Colour<int>, QString>(&Colour<int>::toString);
    QMetaType::registerConverter<QString, Colour<int>>(&Colour<int>::fromString);
    return true;
  }();
  Q_UNUSED(done);
  Q_UNUSED(kRegistered);
}

} // namespace ui::core
