/*
 * Maps a name one UTF-16 unit at a time, so different names can give the same result.
 */
#include "ui/xform/view/inlinequerier.h"

namespace ui::xform::view {

QString InlineQuerier::makeValidRVariable(const QString& name)
{
  QString out;
  out.reserve(name.size() + 1);
  for (QChar c : name) {
    // isLetterOrNumber also accepts letters such as "é", hence the separate ASCII test.
    const bool ascii = c.unicode() < 128;
    out += (ascii && (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.')))
               ? c
               : QLatin1Char('_');
  }
  // "2nd run" becomes "X2nd_run".
  if (out.isEmpty() || out.front().isDigit())
    out.prepend(QLatin1Char('X'));
  return out;
}

} // namespace ui::xform::view
