#include "vexengine/datasetreader.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cpl_error.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

namespace {

const char* ogrDriver(const QString& format)
{
  if (format == QLatin1String("CSV"))
    return "CSV";
  if (format == QLatin1String("FEATJSON"))
    return "GeoJSON";
  if (format == QLatin1String("SQLITE3"))
    return "SQLite";
  return nullptr;
}

QString typeOf(const OGRFieldDefn* field)
{
  switch (field->GetType()) {
  case OFTInteger:
    return field->GetSubType() == OFSTBoolean ? QStringLiteral("vex_boolean") : QStringLiteral("vex_int32");
  case OFTInteger64:
    return QStringLiteral("vex_int64");
  case OFTReal:
    return QStringLiteral("vex_real64");
  case OFTDate:
    return QStringLiteral("vex_date");
  case OFTBinary:
    return QStringLiteral("vex_buffer");
  default:
    return field->GetWidth() > 0 ? QStringLiteral("vex_varchar(%1)").arg(field->GetWidth())
                                 : QStringLiteral("vex_varchar(200)");
  }
}

QString lastOgrError(const char* fallback)
{
  const char* message = CPLGetLastErrorMsg();
  return message && *message ? QString::fromUtf8(message) : QString::fromLatin1(fallback);
}

// A text format's file that holds bytes no text holds is not of that format,
// whatever a lenient driver makes of it.
bool looksLikeText(const QString& path, QString* reason)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return true;
  const QByteArray head = file.read(64 * 1024);
  if (head.contains('\0')) {
    *reason = QStringLiteral("the file holds binary data, not text");
    return false;
  }
  QByteArray probe = head;
  // A multi-byte character cut by the probe's end is not a fault.
  while (!probe.isEmpty() && (uchar(probe.back()) & 0x80))
    probe.chop(1);
  if (QString::fromUtf8(probe).contains(QChar::ReplacementCharacter) && !probe.contains("\xEF\xBF\xBD")) {
    *reason = QStringLiteral("the file is not UTF-8 text");
    return false;
  }
  return true;
}

// The CSV driver only knows a file by a separator in its header line, so a
// file of one column is not a CSV file to it. Such a file is read as the
// same lines with an empty second column, copied into memory without it.
GDALDataset* openSingleColumnCsv(const QString& path, const char* const* options)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return nullptr;
  const QByteArray header = file.readLine(64 * 1024).trimmed();
  if (header.isEmpty() || header.contains(',') || header.contains(';') || header.contains('\t') ||
      header.contains('|'))
    return nullptr;
  file.seek(0);
  QByteArray widened;
  while (!file.atEnd()) {
    QByteArray line = file.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
      line.chop(1);
    widened += line.trimmed().isEmpty() ? QByteArray("\n") : line + ",\n";
  }
  const QByteArray copyName = QByteArrayLiteral("/vsimem/vexengine_single_column_") +
                              QByteArray::number(quintptr(&file), 16) + ".csv";
  VSILFILE* copy = VSIFileFromMemBuffer(copyName.constData(), reinterpret_cast<GByte*>(widened.data()),
                                        vsi_l_offset(widened.size()), FALSE);
  if (!copy)
    return nullptr;
  VSIFCloseL(copy);
  const char* const drivers[] = {"CSV", nullptr};
  GDALDataset* source = static_cast<GDALDataset*>(
      GDALOpenEx(copyName.constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers, options, nullptr));
  GDALDataset* memory = nullptr;
  GDALDriver* memoryDriver = GetGDALDriverManager()->GetDriverByName("Memory");
  if (source && source->GetLayerCount() == 1 && memoryDriver) {
    memory = memoryDriver->Create("", 0, 0, 0, GDT_Unknown, nullptr);
    OGRLayer* layer = memory ? memory->CopyLayer(source->GetLayer(0),
                                                 QFileInfo(path).completeBaseName().toUtf8().constData())
                             : nullptr;
    // The driver drops a last column that is empty throughout; any other
    // it names "field_2".
    const int fields = layer ? layer->GetLayerDefn()->GetFieldCount() : 0;
    if (fields == 2)
      layer->DeleteField(1);
    if (fields == 1 || fields == 2) {
      layer->ResetReading();
    } else {
      GDALClose(memory);
      memory = nullptr;
    }
  }
  if (source)
    GDALClose(source);
  VSIUnlink(copyName.constData());
  return memory;
}

} // namespace

DatasetReader::DatasetReader() = default;

DatasetReader::~DatasetReader()
{
  if (dataset_)
    GDALClose(dataset_);
}

bool DatasetReader::canRead(const QString& format)
{
  return ogrDriver(format) || format == QLatin1String("LINEFILE") || format == QLatin1String("VXS") ||
         format == QLatin1String("PACKSTORE") || format == QLatin1String("NULL");
}

bool DatasetReader::open(const QString& format, const QString& path, QString* error)
{
  format_ = format;
  path_ = path;
  if (format == QLatin1String("NULL"))
    return true;
  if (!canRead(format)) {
    *error = QStringLiteral("The format %1 cannot be read by this engine").arg(format);
    return false;
  }
  const QFileInfo info(path);
  if (!info.exists()) {
    *error = QStringLiteral("Cannot read %1: the file does not exist").arg(path);
    return false;
  }
  if (!info.isFile() && format != QLatin1String("CSV")) {
    *error = QStringLiteral("Cannot read %1: it is not a file").arg(path);
    return false;
  }
  if (!info.isReadable()) {
    *error = QStringLiteral("Cannot read %1: permission denied").arg(path);
    return false;
  }
  if (const char* driver = ogrDriver(format))
    return openOgr(driver, error);
  if (format == QLatin1String("LINEFILE"))
    return openLines(error);
  return openStore(error);
}

bool DatasetReader::openOgr(const char* driver, QString* error)
{
  static const bool registered = [] {
    GDALAllRegister();
    return true;
  }();
  Q_UNUSED(registered);
  QString reason;
  if (format_ != QLatin1String("SQLITE3") && QFileInfo(path_).isFile() && !looksLikeText(path_, &reason)) {
    *error = QStringLiteral("Cannot read %1 as %2: %3").arg(path_, format_, reason);
    return false;
  }
  const char* const drivers[] = {driver, nullptr};
  const char* const csvOptions[] = {"AUTODETECT_TYPE=YES", "KEEP_GEOM_COLUMNS=NO", "EMPTY_STRING_AS_NULL=YES",
                                    nullptr};
  CPLErrorReset();
  dataset_ = static_cast<GDALDataset*>(
      GDALOpenEx(path_.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers,
                 format_ == QLatin1String("CSV") ? csvOptions : nullptr, nullptr));
  if (!dataset_ && format_ == QLatin1String("CSV") && QFileInfo(path_).isFile())
    dataset_ = openSingleColumnCsv(path_, csvOptions);
  if (!dataset_) {
    *error = QStringLiteral("Cannot read %1 as %2 (%3 driver): %4")
                 .arg(path_, format_, QString::fromLatin1(driver),
                      lastOgrError("the driver does not recognise the file"));
    return false;
  }
  for (int i = 0; i < dataset_->GetLayerCount(); ++i) {
    OGRLayer* layer = dataset_->GetLayer(i);
    layers_.append(layer);
    FeatureTypeSchema schema;
    schema.name = QString::fromUtf8(layer->GetName());
    OGRFeatureDefn* defn = layer->GetLayerDefn();
    for (int f = 0; f < defn->GetFieldCount(); ++f)
      schema.attributes.append(
          {QString::fromUtf8(defn->GetFieldDefn(f)->GetNameRef()), typeOf(defn->GetFieldDefn(f))});
    schemas_.append(schema);
  }
  if (format_ == QLatin1String("CSV") && !schemas_.isEmpty() && schemas_.constFirst().attributes.isEmpty()) {
    *error = QStringLiteral("Cannot read %1 as CSV: the file has no header line").arg(path_);
    return false;
  }
  return true;
}

bool DatasetReader::openLines(QString* error)
{
  file_.setFileName(path_);
  if (!file_.open(QIODevice::ReadOnly)) {
    *error = QStringLiteral("Cannot read %1: %2").arg(path_, file_.errorString());
    return false;
  }
  QString reason;
  if (!looksLikeText(path_, &reason)) {
    *error = QStringLiteral("Cannot read %1 as LINEFILE: %2").arg(path_, reason);
    return false;
  }
  schemas_.append({QFileInfo(path_).completeBaseName(),
                   {{QStringLiteral("text_line_data"), QStringLiteral("vex_varchar(200)")}}});
  return true;
}

bool DatasetReader::openStore(QString* error)
{
  file_.setFileName(path_);
  if (!file_.open(QIODevice::ReadOnly)) {
    *error = QStringLiteral("Cannot read %1: %2").arg(path_, file_.errorString());
    return false;
  }
  const QByteArray first = file_.readLine(1024 * 1024);
  const QByteArray prefix("#VXS 1 ");
  QJsonParseError parseError;
  const QJsonObject header =
      first.startsWith(prefix)
          ? QJsonDocument::fromJson(first.mid(prefix.size()).trimmed(), &parseError).object()
          : QJsonObject();
  if (header.isEmpty()) {
    *error = QStringLiteral("Cannot read %1 as %2: the file is not a feature store (no \"#VXS 1\" header)")
                 .arg(path_, format_);
    return false;
  }
  const auto attributesOf = [](const QJsonArray& list) {
    QList<QPair<QString, QString>> out;
    for (const QJsonValue& v : list)
      out.append({v.toArray().at(0).toString(), v.toArray().at(1).toString()});
    return out;
  };
  const QJsonArray types = header.value(QStringLiteral("featureTypes")).toArray();
  for (const QJsonValue& v : types)
    schemas_.append({v.toObject().value(QStringLiteral("name")).toString(),
                     attributesOf(v.toObject().value(QStringLiteral("attributes")).toArray())});
  if (types.isEmpty())
    schemas_.append({header.value(QStringLiteral("featureType")).toString(),
                     attributesOf(header.value(QStringLiteral("attributes")).toArray())});
  line_ = 1;
  return true;
}

bool DatasetReader::select(const QString& featureType, QString* error)
{
  wanted_.clear();
  allLayers_ = featureType.isEmpty();
  if (dataset_) {
    layer_ = -1;
    for (int i = 0; i < layers_.size(); ++i)
      if (schemas_.at(i).name == featureType || layers_.size() == 1 || allLayers_) {
        layer_ = i;
        break;
      }
    if (layer_ < 0) {
      *error = QStringLiteral("%1 holds no feature type \"%2\"").arg(path_, featureType);
      return false;
    }
    layers_.at(layer_)->ResetReading();
    return true;
  }
  if (format_ == QLatin1String("LINEFILE")) {
    file_.seek(0);
    line_ = 0;
  } else if (file_.isOpen()) {
    file_.seek(0);
    file_.readLine(1024 * 1024);
    line_ = 1;
    if (schemas_.size() > 1)
      wanted_ = featureType;
  }
  return true;
}

bool DatasetReader::next(EngineFeature* feature, QString* error)
{
  if (dataset_)
    return nextOgr(feature, error);
  if (!file_.isOpen())
    return false;
  return format_ == QLatin1String("LINEFILE") ? nextLine(feature, error) : nextStored(feature, error);
}

bool DatasetReader::nextOgr(EngineFeature* out, QString* error)
{
  while (layer_ >= 0 && layer_ < layers_.size()) {
    OGRLayer* layer = layers_.at(layer_);
    CPLErrorReset();
    OGRFeatureUniquePtr feature(layer->GetNextFeature());
    if (!feature) {
      if (CPLGetLastErrorType() >= CE_Failure) {
        *error = QStringLiteral("Cannot read %1: %2").arg(path_, lastOgrError("the dataset is damaged"));
        return false;
      }
      if (!allLayers_)
        return false;
      ++layer_;
      if (layer_ < layers_.size())
        layers_.at(layer_)->ResetReading();
      continue;
    }
    out->featureType = schemas_.at(layer_).name;
    out->attributes.clear();
    out->attributes.reserve(feature->GetFieldCount());
    for (int i = 0; i < feature->GetFieldCount(); ++i) {
      const OGRFieldDefn* field = feature->GetFieldDefnRef(i);
      const QString name = QString::fromUtf8(field->GetNameRef());
      if (!feature->IsFieldSetAndNotNull(i)) {
        out->attributes.append({name, QVariant()});
        continue;
      }
      switch (field->GetType()) {
      case OFTInteger:
        if (field->GetSubType() == OFSTBoolean)
          out->attributes.append({name, feature->GetFieldAsInteger(i) != 0});
        else
          out->attributes.append({name, feature->GetFieldAsInteger(i)});
        break;
      case OFTInteger64:
        out->attributes.append({name, qlonglong(feature->GetFieldAsInteger64(i))});
        break;
      case OFTReal:
        out->attributes.append({name, feature->GetFieldAsDouble(i)});
        break;
      default:
        out->attributes.append({name, QString::fromUtf8(feature->GetFieldAsString(i))});
      }
    }
    out->geometry.reset();
    if (const OGRGeometry* geometry = feature->GetGeometryRef()) {
      QByteArray wkb(int(geometry->WkbSize()), Qt::Uninitialized);
      geometry->exportToWkb(wkbNDR, reinterpret_cast<unsigned char*>(wkb.data()), wkbVariantIso);
      QString geometryError;
      out->geometry = EngineGeometry::fromWkb(reinterpret_cast<const unsigned char*>(wkb.constData()),
                                              size_t(wkb.size()), &geometryError);
      if (!out->geometry) {
        *error = QStringLiteral("Cannot read the geometry of feature %1 in %2: %3")
                     .arg(feature->GetFID())
                     .arg(path_, geometryError);
        return false;
      }
    }
    return true;
  }
  return false;
}

bool DatasetReader::nextLine(EngineFeature* out, QString* error)
{
  Q_UNUSED(error);
  if (file_.atEnd())
    return false;
  QByteArray bytes = file_.readLine();
  ++line_;
  if (bytes.endsWith('\n'))
    bytes.chop(1);
  if (bytes.endsWith('\r'))
    bytes.chop(1);
  QString text = QString::fromUtf8(bytes);
  out->featureType = schemas_.constFirst().name;
  out->attributes.clear();
  out->geometry.reset();
  // A line may end in a tab and its geometry as WKT.
  const qsizetype tab = text.lastIndexOf(QLatin1Char('\t'));
  if (tab >= 0) {
    QString geometryError;
    if (EngineGeometry::Ptr g = EngineGeometry::fromWkt(text.mid(tab + 1).trimmed(), &geometryError)) {
      out->geometry = g;
      text.truncate(tab);
    }
  }
  out->attributes.append({QStringLiteral("text_line_data"), text});
  if (!lineAttributes_.isEmpty()) {
    QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 0; i < lineAttributes_.size(); ++i) {
      QString value;
      if (i == lineAttributes_.size() - 1)
        value = words.mid(i).join(QLatin1Char(' '));
      else
        value = words.value(i);
      bool isNumber = false;
      const qlonglong number = value.toLongLong(&isNumber);
      out->attributes.append({lineAttributes_.at(i), isNumber ? QVariant(number) : QVariant(value)});
    }
  }
  return true;
}

bool DatasetReader::nextStored(EngineFeature* out, QString* error)
{
  while (!file_.atEnd()) {
    const QByteArray bytes = file_.readLine().trimmed();
    ++line_;
    if (bytes.isEmpty())
      continue;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    QString featureError;
    if (!document.isObject() || !EngineFeature::fromJson(document.object(), out, &featureError)) {
      *error = QStringLiteral("Cannot read %1 line %2: %3")
                   .arg(path_)
                   .arg(line_)
                   .arg(featureError.isEmpty() ? parseError.errorString() : featureError);
      return false;
    }
    if (!wanted_.isEmpty() && out->featureType != wanted_)
      continue;
    // JSON objects sort their keys: the header's order is the feature type's.
    for (const FeatureTypeSchema& schema : std::as_const(schemas_)) {
      if (schema.name != out->featureType && schemas_.size() > 1)
        continue;
      QList<QPair<QString, QVariant>> ordered;
      for (const auto& a : schema.attributes)
        if (out->has(a.first))
          ordered.append({a.first, out->value(a.first)});
      for (const auto& a : std::as_const(out->attributes))
        if (!schema.attributes.contains(qMakePair(a.first, QString())) &&
            std::none_of(schema.attributes.cbegin(), schema.attributes.cend(),
                         [&](const auto& s) { return s.first == a.first; }))
          ordered.append(a);
      out->attributes = ordered;
      break;
    }
    return true;
  }
  return false;
}
