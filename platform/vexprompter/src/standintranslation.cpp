/*
 * Converts feature lists to files and back for formats picked by a case-insensitive name. Reading
 * and writing share one shape: NULL succeeds at once without touching the path, canRead vets the
 * name, the file is opened, then one branch per format does the work. JSON-based formats go
 * through featureJson and featureFromJson, tables through the cell helpers. Failures return false
 * with a message in error.
 */
#include "standintranslation.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>

namespace vexprompter {

namespace {

// Walks the line with one flag: inside quotes a comma is plain text and a doubled quote means one
// quote, so a,"b,""c""" gives the cells a and b,"c". The last cell is added after the loop, hence
// an empty line yields one empty cell, never an empty list.
QStringList splitCsvLine(const QString& line)
{
  QStringList cells;
  QString cell;
  bool quoted = false;
  for (int i = 0; i < line.size(); ++i) {
    const QChar c = line.at(i);
    if (quoted) {
      // The pair is tested before the single quote; otherwise the first half of a doubled quote
      // would end the quoted part.
      if (c == QLatin1Char('"') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
        cell += c;
        ++i;
      } else if (c == QLatin1Char('"')) {
        quoted = false;
      } else {
        cell += c;
      }
    } else if (c == QLatin1Char('"')) {
      quoted = true;
    } else if (c == QLatin1Char(',')) {
      cells << cell;
      cell.clear();
    } else {
      cell += c;
    }
  }
  cells << cell;
  return cells;
}

// Quotes only where splitCsvLine would need it: ab passes unchanged, a"b becomes "a""b".
QString csvCell(const QString& text)
{
  if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
      !text.contains(QLatin1Char('\n')))
    return text;
  QString out = text;
  out.replace(QLatin1String("\""), QLatin1String("\"\""));
  return QLatin1Char('"') + out + QLatin1Char('"');
}

QString cellText(const QJsonValue& v)
{
  if (v.isString())
    return v.toString();
  // Fifteen significant digits drop binary rounding noise: 0.1 + 0.2 is written as 0.3.
  if (v.isDouble())
    return QString::number(v.toDouble(), 'g', 15);
  if (v.isBool())
    return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
  if (v.isNull() || v.isUndefined())
    return {};
  return QString::fromUtf8(
      QJsonDocument(v.isObject() ? QJsonDocument(v.toObject()) : QJsonDocument(v.toArray()))
          .toJson(QJsonDocument::Compact));
}

QJsonObject featureJson(const Feature& f)
{
  QJsonObject o{{"vexfeature", 1}, {"featureType", f.featureType}, {"attributes", f.attributes}};
  if (!f.geometry.isUndefined() && !f.geometry.isNull())
    o.insert("geometry", f.geometry);
  return o;
}

// Refuses an object with neither an attributes object nor a featureType key, which covers {} and
// list entries that are not objects. fallbackType steps in when featureType is missing or not a
// string.
bool featureFromJson(const QJsonObject& o, const QString& fallbackType, Feature& f)
{
  if (!o.value("attributes").isObject() && !o.contains("featureType"))
    return false;
  f.featureType = o.value("featureType").toString(fallbackType);
  f.attributes = o.value("attributes").toObject();
  f.geometry = o.value("geometry");
  return true;
}

} // namespace

bool canRead(const QString& format)
{
  // Names must be upper case to match toUpper(). readDataset and writeDataset both end in an
  // unconditional CSV branch, so a name added here without its own branch is treated as CSV.
  static const QSet<QString> formats{"VXS", "CSV", "FEATJSON", "LINEFILE", "NULL"};
  return formats.contains(format.toUpper());
}

bool canWrite(const QString& format) { return canRead(format); }

// Appends to out without clearing it, so features already in the list stay.
bool readDataset(const QString& format, const QString& path, QList<Feature>& out, QString& error)
{
  const QString f = format.toUpper();
  if (f == QLatin1String("NULL"))
    return true;
  if (!canRead(f)) {
    error = QObject::tr("The format '%1' cannot be read here").arg(format);
    return false;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = QObject::tr("Cannot open '%1': %2").arg(path, file.errorString());
    return false;
  }
  const QString baseName = QFileInfo(path).completeBaseName();
  if (f == QLatin1String("FEATJSON")) {
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    // Accepts a bare array or an object with a features key. An empty list is a valid dataset;
    // only a parse error or a missing key fails below.
    const QJsonArray list =
        doc.isArray() ? doc.array() : doc.object().value(QStringLiteral("features")).toArray();
    if (parseError.error != QJsonParseError::NoError ||
        (!doc.isArray() && !doc.object().contains("features"))) {
      error = QObject::tr("'%1' is not a feature list").arg(path);
      return false;
    }
    for (const QJsonValue& v : list) {
      Feature feature;
      if (featureFromJson(v.toObject(), baseName, feature))
        out << feature;
    }
    return true;
  }
  QTextStream in(&file);
  in.setEncoding(QStringConverter::Utf8);
  if (f == QLatin1String("VXS")) {
    const QString header = in.readLine();
    if (!header.startsWith(QLatin1String("#VXS 1 "))) {
      error = QObject::tr("'%1' is not a feature store").arg(path);
      return false;
    }
    // mid(7) skips the seven characters of "#VXS 1 " to reach the header's JSON. The type found
    // there, or else the file's base name, serves lines without their own.
    const QString type =
        QJsonDocument::fromJson(header.mid(7).toUtf8()).object().value("featureType").toString(baseName);
    while (!in.atEnd()) {
      const QString line = in.readLine();
      Feature feature;
      if (!line.trimmed().isEmpty() &&
          featureFromJson(QJsonDocument::fromJson(line.toUtf8()).object(), type, feature))
        out << feature;
    }
    return true;
  }
  if (f == QLatin1String("LINEFILE")) {
    while (!in.atEnd()) {
      Feature feature;
      feature.featureType = baseName;
      feature.attributes.insert(QStringLiteral("text_line_data"), in.readLine());
      out << feature;
    }
    return true;
  }
  // CSV: a header row of names, one feature per further row.
  const QStringList names = splitCsvLine(in.readLine());
  if (names.isEmpty() || (names.size() == 1 && names.first().isEmpty())) {
    error = QObject::tr("'%1' has no header row").arg(path);
    return false;
  }
  while (!in.atEnd()) {
    const QString line = in.readLine();
    if (line.isEmpty())
      continue;
    const QStringList cells = splitCsvLine(line);
    Feature feature;
    feature.featureType = baseName;
    // The header decides the attributes: with names a,b,c the row 1,2 gives c an empty string, and
    // surplus cells are ignored. Values stay strings, even numeric ones.
    for (int i = 0; i < names.size(); ++i)
      feature.attributes.insert(names.at(i), cells.value(i));
    out << feature;
  }
  return true;
}

bool writeDataset(const QString& format, const QString& path, const QList<Feature>& features, QString& error)
{
  const QString f = format.toUpper();
  if (f == QLatin1String("NULL"))
    return true;
  if (!canWrite(f)) {
    error = QObject::tr("The format '%1' cannot be written here").arg(format);
    return false;
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    error = QObject::tr("Cannot write '%1': %2").arg(path, file.errorString());
    return false;
  }
  QByteArray bytes;
  if (f == QLatin1String("FEATJSON")) {
    QJsonArray list;
    for (const Feature& feature : features)
      list.append(featureJson(feature));
    bytes = QJsonDocument(QJsonObject{{"features", list}}).toJson();
  } else if (f == QLatin1String("VXS")) {
    QJsonArray attributes;
    QSet<QString> seen;
    // Declares each attribute once, typed by the first feature that has it: 5 there and "x" later
    // still gives vex_real64.
    for (const Feature& feature : features)
      for (auto it = feature.attributes.constBegin(); it != feature.attributes.constEnd(); ++it)
        if (!seen.contains(it.key())) {
          seen.insert(it.key());
          attributes.append(QJsonArray{it.key(), it.value().isDouble() ? "vex_real64" : "vex_varchar(200)"});
        }
    const QString type =
        features.isEmpty() ? QFileInfo(path).completeBaseName() : features.first().featureType;
    bytes = "#VXS 1 " +
            QJsonDocument(QJsonObject{{"featureType", type}, {"attributes", attributes}})
                .toJson(QJsonDocument::Compact) +
            "\n";
    for (const Feature& feature : features)
      bytes += QJsonDocument(featureJson(feature)).toJson(QJsonDocument::Compact) + "\n";
  } else if (f == QLatin1String("LINEFILE")) {
    for (const Feature& feature : features)
      bytes += (feature.attributes.contains("text_line_data")
                    ? feature.attributes.value("text_line_data").toString()
                    : QString::fromUtf8(QJsonDocument(feature.attributes).toJson(QJsonDocument::Compact)))
                   .toUtf8() +
               "\n";
  } else {
    // Columns are all keys in order of first appearance, sorted within a feature by QJsonObject:
    // {b,a} then {a,c} gives a,b,c. A feature lacking a column gets an empty cell.
    QStringList names;
    for (const Feature& feature : features)
      for (auto it = feature.attributes.constBegin(); it != feature.attributes.constEnd(); ++it)
        if (!names.contains(it.key()))
          names << it.key();
    QStringList header;
    for (const QString& n : names)
      header << csvCell(n);
    bytes = header.join(QLatin1Char(',')).toUtf8() + "\n";
    for (const Feature& feature : features) {
      QStringList row;
      for (const QString& n : names)
        row << csvCell(cellText(feature.attributes.value(n)));
      bytes += row.join(QLatin1Char(',')).toUtf8() + "\n";
    }
  }
  // commit() moves the temporary file onto path. After a short write it is skipped, and the
  // QSaveFile destructor discards the temporary file, leaving an existing destination as it was.
  if (file.write(bytes) != bytes.size() || !file.commit()) {
    error = QObject::tr("Cannot write '%1': %2").arg(path, file.errorString());
    return false;
  }
  return true;
}

} // namespace vexprompter
