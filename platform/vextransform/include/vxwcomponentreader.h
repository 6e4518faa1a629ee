#pragma once
// Static helpers that read workspace and custom transformer files without
// building a document.

#include "tmk/ustring.h"

#include <QList>
#include <QString>

struct ComponentVersion {
  int version = 0;
  QString text;
};

class IVXWComponentReader
{
public:
  // The first line is exactly "VXW0001" and the root element that follows is
  // WORKSPACE with a TYPE other than 3.
  static bool isValidVXWFile(const tmk::ex::UString<>& path);
  // Versions of a ".vxt" file in file order and the transformer name in it.
  static QList<ComponentVersion> getVersions(const QString& path, QString& nameInOut);
  // VALUE of the PROPERTY `name` in the first DOCUMENT's PROPERTIES of a
  // workspace file; "" when absent.
  static QString headerValue(const QString& path, const QString& name);
};
