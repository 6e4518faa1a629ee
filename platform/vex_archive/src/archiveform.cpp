#include "archiveform.h"

#include <QStringList>

namespace vexarchive {

QString unsafePathReason(const QString& path)
{
  if (path.isEmpty())
    return QStringLiteral("empty path");
  if (path.contains(QChar('\\')))
    return QStringLiteral("path holds a backslash");
  if (path.contains(QChar(0)))
    return QStringLiteral("path holds a null character");
  // "/x", and drive forms such as "C:x" or "C:/x".
  if (path.startsWith(QChar('/')) || (path.size() >= 2 && path.at(1) == QChar(':')))
    return QStringLiteral("absolute path");
  const QStringList parts = path.split(QChar('/'));
  for (int i = 0; i < parts.size(); ++i) {
    if (parts.at(i) == QStringLiteral(".."))
      return QStringLiteral("path holds \"..\"");
    if (parts.at(i).isEmpty() && i != parts.size() - 1)
      return QStringLiteral("empty path part");
  }
  if (path.endsWith(QChar('/')))
    return QStringLiteral("path names a folder");
  return {};
}

} // namespace vexarchive
