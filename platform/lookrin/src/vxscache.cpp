/*
 * Holds feature rows that come either from a cache file or from a caller. For a file, open() takes
 * the type and attribute names from the header line, and readRows() then parses the features in
 * batches. Those batches are only returned: they count as stored once passed to appendRows().
 * Without a file, setHeader() takes the place of open().
 */
#include "vxscache.h"

#include <vexobj/ifeature.h>
#include <vexobj/obsoletestrings.h>
#include <vexobj/vexobj.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

bool VxsCache::open(const QString& path, QString* error)
{
  path_ = path;
  file_.setFileName(path);
  if (!file_.open(QIODevice::ReadOnly)) {
    *error = QStringLiteral("Cannot read '%1': %2").arg(path, file_.errorString());
    return false;
  }
  // A header longer than this limit is cut off, fails to parse as JSON and is refused.
  const QByteArray header = file_.readLine(64 * 1024);
  const QByteArray prefix("#VXS 1 ");
  QJsonParseError parseError{};
  const QJsonDocument doc = header.startsWith(prefix)
                                ? QJsonDocument::fromJson(header.mid(prefix.size()).trimmed(), &parseError)
                                : QJsonDocument();
  const QJsonObject o = doc.object();
  if (!header.startsWith(prefix) || parseError.error != QJsonParseError::NoError || !doc.isObject() ||
      !o.value("featureType").isString() || !o.value("attributes").isArray()) {
    *error = QStringLiteral("'%1' is not a feature cache: its first line is not a cache header").arg(path);
    file_.close();
    return false;
  }
  featureType_ = o.value("featureType").toString();
  for (const QJsonValue& a : o.value("attributes").toArray()) {
    const QJsonArray pair = a.toArray();
    if (pair.size() != 2 || !pair.at(0).isString()) {
      *error =
          QStringLiteral("'%1' is not a feature cache: an attribute of its header is malformed").arg(path);
      file_.close();
      return false;
    }
    attributeNames_ << pair.at(0).toString();
  }
  // A store of several feature types shows the attributes of each.
  for (const QJsonValue& type : o.value("featureTypes").toArray())
    for (const QJsonValue& a : type.toObject().value("attributes").toArray()) {
      // Names are merged in order of first appearance: a, b followed by b, c gives a, b, c. An
      // empty entry yields an empty name and is skipped.
      const QString name = a.toArray().at(0).toString();
      if (!name.isEmpty() && !attributeNames_.contains(name))
        attributeNames_ << name;
    }
  atEnd_ = file_.atEnd();
  return true;
}

QList<VxsCache::Row> VxsCache::readRows(int max)
{
  QList<Row> out;
  if (atEnd_)
    return out;
  // The feature must go back to VEX_destroyFeature, hence the custom deleter. One object is
  // rebuilt for each line.
  std::unique_ptr<vex::v1_1::IFeature, void (*)(vex::v1_1::IFeature*)> feature(VEX_createFeature(),
                                                                               VEX_destroyFeature);
  const VEXObsoleteStringArrayImp noDirectives;
  while (out.size() < max && !file_.atEnd()) {
    QByteArray line = file_.readLine(kMaxLineBytes);
    ++lineNumber_;
    // A missing newline before the end of the file means the limit cut the line. The last line may
    // lawfully lack one, so it is still parsed.
    if (!line.endsWith('\n') && !file_.atEnd()) {
      // Too long to be a feature: skip the rest of the line in pieces.
      while (!file_.atEnd() && !file_.readLine(1024 * 1024).endsWith('\n')) {
      }
      ++badLines_;
      continue;
    }
    line = line.trimmed();
    if (line.isEmpty())
      continue;
    if (!feature->rebuild(line.constData(), uint32_t(line.size()), noDirectives)) {
      ++badLines_;
      continue;
    }
    Row row;
    row.serialized = line;
    for (const QString& name : attributeNames_) {
      // A value is added for each name whatever the feature holds, which keeps values aligned with
      // attributeNames_.
      VEXObsoleteStringImp value;
      feature->attributeValue(name.toUtf8().constData(), value);
      row.values << QString::fromUtf8(value.bytes());
    }
    vex::v1_1::IGeometry* geometry = feature->geometry();
    row.geometryKind = QString::fromLatin1(vex::v1_1::geometryKindName(geometry->kind()));
    row.mask = vex::v1_1::geometryTypeMask(geometry);
    // The owner is the row's future index: with 100 rows stored and 5 in this batch, it is 105.
    // This holds only if each batch is appended before the next is read.
    QVEXFeatureGeometryView::collectShapes(geometry, int(rows_.size() + out.size()), row.shapes);
    out << row;
  }
  atEnd_ = file_.atEnd();
  return out;
}

void VxsCache::setHeader(const QString& path, const QString& featureType, const QStringList& attributeNames)
{
  path_ = path;
  featureType_ = featureType;
  attributeNames_ = attributeNames;
  // There is no file to read from, so readRows() returns an empty list at once.
  atEnd_ = true;
}

void VxsCache::appendRows(const QList<Row>& rows)
{
  for (const Row& r : rows)
    mask_ |= r.mask;
  rows_ << rows;
}
