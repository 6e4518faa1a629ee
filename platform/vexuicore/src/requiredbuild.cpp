/*
 * Reads a required build number from a JSON value, given as a number or as a string of digits:
 * absent or null means 0, and whatever is not a whole, non-negative number gives -1.
 */
#include "vexuicore/requiredbuild.h"

#include <QRegularExpression>
#include <QString>
#include <cmath>
#include <limits>

namespace ui::core {

int requiredBuildNumber(const QJsonValue& value)
{
  if (value.isUndefined() || value.isNull())
    return 0;
  double number = -1;
  if (value.isDouble()) {
    number = value.toDouble();
  } else if (value.isString()) {
    const QString text = value.toString().trimmed();
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(text).hasMatch())
      return -1;
    bool ok = false;
    number = text.toDouble(&ok);
    if (!ok)
      return -1;
  }
  if (!std::isfinite(number) || number < 0 || number != std::floor(number))
    return -1;
  // Clamped before the cast, since converting a double beyond int's range is undefined.
  return number >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(number);
}

} // namespace ui::core
