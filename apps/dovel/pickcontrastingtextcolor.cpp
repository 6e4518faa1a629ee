#include "pickcontrastingtextcolor.h"

#include "dovguitheme.h"

#include <cstdlib>

namespace {

int luminance(const QColor& c) { return (11 * c.red() + 16 * c.green() + 5 * c.blue()) / 32; }

// The background as it shows over the canvas.
QColor blendOver(const QColor& background, const QColor& canvas)
{
  const double a = background.alphaF();
  auto mix = [a](int fg, int bg) { return int(fg * a + bg * (1.0 - a) + 0.5); };
  return QColor(mix(background.red(), canvas.red()), mix(background.green(), canvas.green()),
                mix(background.blue(), canvas.blue()));
}

} // namespace

bool pickContrastingTextColor(QColor& text, QColor& background)
{
  const QColor canvas = DovGUITheme::instance()->canvasColor();
  int lum = luminance(blendOver(background, canvas));
  const int canvasLevel = luminance(canvas);
  if (std::abs(canvasLevel - lum) <= 14) {
    background = canvasLevel > lum ? background.darker(110) : background.lighter(110);
    lum = luminance(blendOver(background, canvas));
  }
  if (std::abs(text.red() - lum) <= 57) {
    text = text.red() > 99 ? QColor(Qt::black) : QColor(244, 243, 237);
    return true;
  }
  return false;
}
