/*
 * Judges a background as it will look once painted over the canvas, then shifts the background
 * away from the canvas or swaps the text colour. Both arguments are changed in place, and the
 * answer tells only of the text colour.
 */
#include "pickcontrastingtextcolor.h"

#include "dovguitheme.h"

namespace {

struct CanvasChannels
{
  int red;
  int green;
  int blue;
};

// The theme's canvas colour at the first call; a later theme change does
// not renew it.
const CanvasChannels& canvasChannels()
{
  static const CanvasChannels channels = [] {
    const QColor c = DovGUITheme::instance()->canvasColor();
    return CanvasChannels{c.red(), c.green(), c.blue()};
  }();
  return channels;
}

// Integer alpha mix, rounded down: alpha 128 over canvas 255 with own level 0 gives 127 * 255 /
// 255 = 127.
int blend(int alpha, int canvas, int own) { return ((255 - alpha) * canvas + alpha * own) / 255; }

} // namespace

bool pickContrastingTextColor(QColor& textColor, QColor& background)
{
  const CanvasChannels& c = canvasChannels();
  const int a = background.alpha();
  const int r = blend(a, c.red, background.red());
  const int g = blend(a, c.green, background.green());
  const int b = blend(a, c.blue, background.blue());
  // The weights add up to 32, so a grey keeps its level. Text with red 100 on luminance 127
  // differs by 27, within 57, and as 100 is above 99 it turns black.
  const int luminance = (11 * r + 16 * g + 5 * b) / 32;
  const int fromCanvas = c.red - luminance;
  if (fromCanvas >= -14 && fromCanvas <= 14)
    background = c.red < luminance ? background.lighter(110) : background.darker(110);
  const int fromText = luminance - textColor.red();
  if (fromText > 57 || fromText < -57)
    return false;
  textColor = textColor.red() > 99 ? QColor(Qt::black) : QColor(244, 243, 237);
  return true;
}
