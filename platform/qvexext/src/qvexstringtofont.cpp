#include "qvexext/qvexstringtofont.h"

QFont QVEXStringToFont(const QString& text, const QFont& def)
{
  const QString description = text.trimmed();
  if (description.isEmpty())
    return def;
  QFont font = def;
  if (!font.fromString(description))
    return def;
  // A description whose size is no number leaves no usable size.
  if (font.pointSizeF() <= 0 && font.pixelSize() <= 0)
    return def;
  return font;
}
