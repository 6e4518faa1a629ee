#include "vxwcomponentreader.h"

#include "ui/xform/def/vxtfile.h"

#include <QFile>
#include <QXmlStreamReader>

namespace {
// Reads the first line; the rest of the file stays in `file`.
bool readWorkspaceStart(QFile& file, const QString& path)
{
  file.setFileName(path);
  if (!file.open(QIODevice::ReadOnly))
    return false;
  QByteArray line = file.readLine(64);
  if (line.endsWith('\n'))
    line.chop(1);
  if (line.endsWith('\r'))
    line.chop(1);
  return line == "VXW0001";
}
} // namespace

bool IVXWComponentReader::isValidVXWFile(const tmk::ex::UString<>& path)
{
  QFile file;
  if (!readWorkspaceStart(file, path.toQString()))
    return false;
  QXmlStreamReader reader(&file);
  if (!reader.readNextStartElement() || reader.name() != QLatin1String("WORKSPACE"))
    return false;
  return reader.attributes().value(QStringLiteral("TYPE")).toInt() != 3;
}

QList<ComponentVersion> IVXWComponentReader::getVersions(const QString& path, QString& nameInOut)
{
  ui::xform::def::VxtFile file;
  QStringList errors;
  ui::xform::def::readVxtFile(path, file, errors); // what could be read is answered
  if (!file.name.isEmpty())
    nameInOut = file.name;
  QList<ComponentVersion> versions;
  for (const ui::xform::def::VxtVersion& v : std::as_const(file.versions))
    versions.append({v.number, v.text});
  return versions;
}

QString IVXWComponentReader::headerValue(const QString& path, const QString& name)
{
  if (ui::xform::def::isVxtFile(path)) {
    ui::xform::def::VxtFile vxt;
    QStringList errors;
    ui::xform::def::readVxtFile(path, vxt, errors);
    return vxt.header.value(name);
  }
  QFile file;
  if (!readWorkspaceStart(file, path))
    return QString();
  QXmlStreamReader r(&file);
  if (!r.readNextStartElement() || r.name() != QLatin1String("WORKSPACE"))
    return QString();
  while (r.readNextStartElement()) {
    if (r.name() != QLatin1String("DOCUMENT")) {
      r.skipCurrentElement();
      continue;
    }
    while (r.readNextStartElement()) {
      if (r.name() != QLatin1String("PROPERTIES")) {
        r.skipCurrentElement();
        continue;
      }
      while (r.readNextStartElement()) {
        if (r.name() == QLatin1String("PROPERTY") && r.attributes().value(QStringLiteral("NAME")) == name)
          return r.attributes().value(QStringLiteral("VALUE")).toString();
        r.skipCurrentElement();
      }
      return QString();
    }
    return QString();
  }
  return QString();
}
