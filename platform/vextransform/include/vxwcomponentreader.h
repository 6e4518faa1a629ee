#pragma once
// Static helpers that read workspace and custom transformer files without
// building a document.

#include "tmk/ustring.h"

#include <QList>
#include <QString>

struct ComponentVersion
{
  int version = 0;
  QString text;
};

class IVXWComponentReader
{
public:
  // The first line is exactly "VXW0001" and the root element that follows is
  // WORKSPACE with a TYPE other than 3.
  static bool isValidVXWFile(const tmk::ex::UString<>& path);
  // Versions of a ".vxt" file in file order (newest first) and, in
  // nameInOut, the name of its "# TRANSFORMER_BEGIN" line (left unchanged
  // when the file names none). A damaged file answers what could be read.
  static QList<ComponentVersion> getVersions(const QString& path, QString& nameInOut);
  // VALUE of the PROPERTY `name` in the first DOCUMENT's PROPERTIES of a
  // workspace file, or the decoded "#! NAME=..." header value of a ".vxt"
  // container; "" when absent.
  static QString headerValue(const QString& path, const QString& name);
};
