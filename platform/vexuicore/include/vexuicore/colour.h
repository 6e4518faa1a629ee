#pragma once
// A colour value with its colour space. Text form:
//   [hsv:|cmyk:|hsl:]c1,c2,c3[,c4],alpha   (no prefix for RGB)
// Registered as metatype "ui::core::Colour<int>" with converters to and
// from QColor and QString.

#include <QColor>
#include <QMetaType>
#include <QString>
#include <optional>

namespace ui::core {

enum ColourSpec
{
  kRGB = 0,
  kHSV = 1,
  kCMYK = 2,
  kHSL = 3
};

template <typename T, typename = void>
struct Colour
{
  T c1 = -1;
  T c2 = -1;
  T c3 = -1;
  std::optional<T> c4;
  T alpha = 255;
  ColourSpec spec = kRGB;

  bool isValid() const;
  QColor toQColor() const;
  static Colour fromQColor(const QColor& colour);
  QString toString() const;
  // An invalid colour (all -1) when the text is not of the form.
  static Colour fromString(const QString& text);

  bool operator==(const Colour& o) const
  {
    return c1 == o.c1 && c2 == o.c2 && c3 == o.c3 && c4 == o.c4 && alpha == o.alpha && spec == o.spec;
  }
  bool operator!=(const Colour& o) const { return !(*this == o); }
};

// Registers the metatype and its converters; done on first use of the
// library's settings, callable any number of times.
void registerColourMetaType();

} // namespace ui::core

Q_DECLARE_METATYPE(ui::core::Colour<int>)
