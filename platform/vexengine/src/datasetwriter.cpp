#include "vexengine/datasetwriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cpl_error.h>
#include <cstdio>
#include <cstring>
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

bool writesNothing(const QString& format)
{
  return format == QLatin1String("NULL") || format == QLatin1String("VISUALIZER");
}

QString lastOgrError(const char* fallback)
{
  const char* message = CPLGetLastErrorMsg();
  return message && *message ? QString::fromUtf8(message) : QString::fromLatin1(fallback);
}

void setFieldType(OGRFieldDefn& field, const QString& type)
{
  if (type.startsWith(QLatin1String("vex_int64")) || type.startsWith(QLatin1String("vex_uint64"))) {
    field.SetType(OFTInteger64);
  } else if (type.startsWith(QLatin1String("vex_int")) || type.startsWith(QLatin1String("vex_uint"))) {
    field.SetType(OFTInteger);
  } else if (type.startsWith(QLatin1String("vex_real")) || type.startsWith(QLatin1String("vex_float"))) {
    field.SetType(OFTReal);
  } else if (type == QLatin1String("vex_boolean")) {
    field.SetType(OFTInteger);
    field.SetSubType(OFSTBoolean);
  }
}

QString typeForValue(const QVariant& value)
{
  switch (value.typeId()) {
  case QMetaType::Int:
  case QMetaType::UInt:
    return QStringLiteral("vex_int32");
  case QMetaType::LongLong:
  case QMetaType::ULongLong:
    return QStringLiteral("vex_int64");
  case QMetaType::Double:
  case QMetaType::Float:
    return QStringLiteral("vex_real64");
  case QMetaType::Bool:
    return QStringLiteral("vex_boolean");
  default:
    return QStringLiteral("vex_varchar(200)");
  }
}

// "out/roads.csv" -> "out/.roads.vexpart-123-1.csv": the driver still sees the
// destination's extension.
QString temporaryName(const QString& path)
{
  const QFileInfo info(path);
  const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
  static int serial = 0;
  return info.dir().filePath(
      QStringLiteral(".%1.vexpart-%2-%3%4")
          .arg(info.completeBaseName().isEmpty() ? info.fileName() : info.completeBaseName())
          .arg(QCoreApplication::applicationPid())
          .arg(++serial)
          .arg(suffix));
}

void removePath(const QString& path)
{
  const QFileInfo info(path);
  if (info.isDir())
    QDir(path).removeRecursively();
  else if (info.exists() || info.isSymLink())
    QFile::remove(path);
}

// Files a driver writes beside a dataset: a CSV table's types and projection.
QFileInfoList siblingsOf(const QString& path)
{
  const QFileInfo info(path);
  QFileInfoList out;
  for (const char* suffix : {"csvt", "prj"}) {
    const QFileInfo sibling(
        info.dir().filePath(info.completeBaseName() + QLatin1Char('.') + QLatin1String(suffix)));
    if (sibling.exists() && sibling.fileName() != info.fileName())
      out.append(sibling);
  }
  return out;
}

} // namespace

DatasetWriter::DatasetWriter() = default;

DatasetWriter::~DatasetWriter() { discard(); }

bool DatasetWriter::canWrite(const QString& format)
{
  return ogrDriver(format) || writesNothing(format) || format == QLatin1String("LINEFILE") ||
         format == QLatin1String("VXS") || format == QLatin1String("PACKSTORE");
}

bool DatasetWriter::open(const QString& format, const QString& path, const QList<FeatureTypeSchema>& declared,
                         QString* error)
{
  format_ = format;
  path_ = path;
  declared_ = declared;
  if (writesNothing(format)) {
    open_ = true;
    return true;
  }
  if (!canWrite(format)) {
    *error = QStringLiteral("The format %1 cannot be written by this engine").arg(format);
    return false;
  }
  if (path.trimmed().isEmpty()) {
    *error = QStringLiteral("The %1 writer names no destination dataset").arg(format);
    return false;
  }
  const QString folder = QFileInfo(path).absolutePath();
  if (!QDir().mkpath(folder)) {
    *error = QStringLiteral("Cannot write %1: the folder %2 cannot be created").arg(path, folder);
    return false;
  }
  temporary_ = temporaryName(path);
  removePath(temporary_);
  if (format == QLatin1String("VXS") || format == QLatin1String("PACKSTORE")) {
    store_ = std::make_unique<FeatureStoreWriter>();
    if (!store_->open(path, declared, error)) {
      store_.reset();
      return false;
    }
    open_ = true;
    return true;
  }
  if (format == QLatin1String("LINEFILE")) {
    lines_ = std::make_unique<QSaveFile>(path);
    if (!lines_->open(QIODevice::WriteOnly)) {
      *error = QStringLiteral("Cannot write %1: %2").arg(path, lines_->errorString());
      lines_.reset();
      return false;
    }
    open_ = true;
    return true;
  }
  GDALAllRegister();
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(ogrDriver(format));
  if (!driver) {
    *error = QStringLiteral("Cannot write %1: GDAL has no %2 driver")
                 .arg(path, QString::fromLatin1(ogrDriver(format)));
    return false;
  }
  CPLErrorReset();
  dataset_ = driver->Create(temporary_.toUtf8().constData(), 0, 0, 0, GDT_Unknown, nullptr);
  if (!dataset_) {
    *error =
        QStringLiteral("Cannot write %1 (%2 driver): %3")
            .arg(path, QString::fromLatin1(ogrDriver(format)), lastOgrError("the dataset cannot be created"));
    removePath(temporary_);
    return false;
  }
  if (format == QLatin1String("SQLITE3"))
    dataset_->StartTransaction();
  open_ = true;
  return true;
}

DatasetWriter::Layer* DatasetWriter::layerFor(const EngineFeature& feature, QString* error)
{
  auto found = layers_.find(feature.featureType);
  if (found != layers_.end())
    return &found.value();
  FeatureTypeSchema schema{feature.featureType, {}};
  for (const FeatureTypeSchema& d : std::as_const(declared_))
    if (d.name == feature.featureType)
      schema = d;
  if (schema.attributes.isEmpty())
    for (const auto& a : feature.attributes)
      schema.attributes.append({a.first, typeForValue(a.second)});

  const bool geometry = feature.geometry != nullptr;
  char** options = nullptr;
  if (format_ == QLatin1String("CSV")) {
    // The types file beside the table keeps the attributes' types.
    options = CSLSetNameValue(options, "CREATE_CSVT", "YES");
    options = CSLSetNameValue(options, "STRING_QUOTING", "IF_NEEDED");
    if (geometry)
      options = CSLSetNameValue(options, "GEOMETRY", "AS_WKT");
  }
  const QByteArray name = feature.featureType.toUtf8();
  CPLErrorReset();
  OGRLayer* layer =
      dataset_->CreateLayer(name.isEmpty() ? "features" : name.constData(), nullptr,
                            geometry || format_ != QLatin1String("CSV") ? wkbUnknown : wkbNone, options);
  CSLDestroy(options);
  if (!layer) {
    *error = QStringLiteral("Cannot write the feature type %1 to %2 (%3 driver): %4")
                 .arg(feature.featureType, path_, QString::fromLatin1(ogrDriver(format_)),
                      lastOgrError("the layer cannot be created"));
    return nullptr;
  }
  Layer made;
  made.layer = layer;
  for (const auto& a : std::as_const(schema.attributes)) {
    OGRFieldDefn field(a.first.toUtf8().constData(), OFTString);
    setFieldType(field, a.second);
    if (layer->CreateField(&field) != OGRERR_NONE) {
      *error = QStringLiteral("Cannot write the attribute %1 to %2: %3")
                   .arg(a.first, path_, lastOgrError("the field cannot be created"));
      return nullptr;
    }
    made.names.append(a.first);
  }
  return &layers_.insert(feature.featureType, made).value();
}

bool DatasetWriter::writeOgr(const EngineFeature& feature, QString* error)
{
  Layer* layer = layerFor(feature, error);
  if (!layer)
    return false;
  OGRFeature out(layer->layer->GetLayerDefn());
  for (int i = 0; i < layer->names.size(); ++i) {
    const QVariant value = feature.value(layer->names.at(i));
    if (value.isNull()) {
      out.SetFieldNull(i);
      continue;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
      out.SetField(i, value.toInt());
      break;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      out.SetField(i, GIntBig(value.toLongLong()));
      break;
    case QMetaType::Double:
    case QMetaType::Float:
      out.SetField(i, value.toDouble());
      break;
    default:
      out.SetField(i, value.toString().toUtf8().constData());
    }
  }
  if (feature.geometry) {
    const QByteArray wkb = EngineGeometry::toWkb(feature.geometry.get());
    OGRGeometry* geometry = nullptr;
    if (OGRGeometryFactory::createFromWkb(wkb.constData(), nullptr, &geometry, wkb.size()) == OGRERR_NONE)
      out.SetGeometryDirectly(geometry);
  }
  CPLErrorReset();
  if (layer->layer->CreateFeature(&out) != OGRERR_NONE) {
    *error = QStringLiteral("Cannot write a feature of %1 to %2 (%3 driver): %4")
                 .arg(feature.featureType, path_, QString::fromLatin1(ogrDriver(format_)),
                      lastOgrError("the feature was refused"));
    return false;
  }
  return true;
}

bool DatasetWriter::write(const EngineFeature& feature, QString* error)
{
  if (!open_)
    return false;
  bool ok = true;
  if (dataset_) {
    ok = writeOgr(feature, error);
  } else if (store_) {
    // A feature type that declares its attributes stores those alone.
    const FeatureTypeSchema* schema = nullptr;
    for (const FeatureTypeSchema& d : std::as_const(declared_))
      if (d.name == feature.featureType && !d.attributes.isEmpty())
        schema = &d;
    if (schema) {
      EngineFeature kept;
      kept.featureType = feature.featureType;
      kept.geometry = feature.geometry;
      for (const auto& a : schema->attributes)
        kept.attributes.append({a.first, feature.value(a.first)});
      ok = store_->write(kept, error);
    } else {
      ok = store_->write(feature, error);
    }
  } else if (lines_) {
    QString text = feature.value(QStringLiteral("text_line_data")).toString();
    if (!feature.has(QStringLiteral("text_line_data"))) {
      QStringList values;
      for (const auto& a : feature.attributes)
        values << a.second.toString();
      text = values.join(QLatin1Char(' '));
    }
    const QByteArray line = text.toUtf8() + '\n';
    ok = lines_->write(line) == line.size();
    if (!ok)
      *error = QStringLiteral("Cannot write %1: %2").arg(path_, lines_->errorString());
  }
  if (ok)
    ++written_;
  return ok;
}

bool DatasetWriter::commit(QString* error)
{
  if (!open_)
    return false;
  open_ = false;
  if (store_) {
    const bool ok = store_->commit(error);
    store_.reset();
    return ok;
  }
  if (lines_) {
    const bool ok = lines_->commit();
    if (!ok)
      *error = QStringLiteral("Cannot write %1: %2").arg(path_, lines_->errorString());
    lines_.reset();
    return ok;
  }
  if (!dataset_)
    return true;
  // A writer that received nothing still writes its declared feature
  // types, empty: a run that passed no feature leaves no stale output.
  if (layers_.isEmpty()) {
    QList<FeatureTypeSchema> empty = declared_;
    if (empty.isEmpty())
      empty.append({QFileInfo(path_).completeBaseName(), {}});
    for (const FeatureTypeSchema& schema : std::as_const(empty)) {
      EngineFeature none;
      none.featureType = schema.name;
      if (!layerFor(none, error)) {
        discard();
        return false;
      }
    }
  }
  if (format_ == QLatin1String("SQLITE3"))
    dataset_->CommitTransaction();
  CPLErrorReset();
  GDALClose(dataset_);
  dataset_ = nullptr;
  if (CPLGetLastErrorType() >= CE_Failure) {
    *error = QStringLiteral("Cannot write %1: %2").arg(path_, lastOgrError("the dataset cannot be closed"));
    for (const QFileInfo& sibling : siblingsOf(temporary_))
      QFile::remove(sibling.absoluteFilePath());
    removePath(temporary_);
    return false;
  }
  const QFileInfo destination(path_);
  if (!QFileInfo::exists(temporary_)) {
    // The driver writes no file for a dataset without a feature.
    removePath(path_);
    QSaveFile empty(path_);
    if (!empty.open(QIODevice::WriteOnly) || !empty.commit()) {
      *error = QStringLiteral("Cannot write %1: %2").arg(path_, empty.errorString());
      return false;
    }
    return true;
  }
  for (const QFileInfo& sibling : siblingsOf(temporary_)) {
    const QString target =
        destination.dir().filePath(destination.completeBaseName() + QLatin1Char('.') + sibling.suffix());
    QFile::remove(target);
    QFile::rename(sibling.absoluteFilePath(), target);
  }
  if (QFileInfo(path_).isDir())
    QDir(path_).removeRecursively();
  if (std::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(path_).constData()) != 0) {
    *error = QStringLiteral("Cannot write %1: %2").arg(path_, QString::fromLocal8Bit(std::strerror(errno)));
    removePath(temporary_);
    return false;
  }
  return true;
}

void DatasetWriter::discard()
{
  open_ = false;
  if (store_)
    store_->discard();
  store_.reset();
  if (lines_)
    lines_->cancelWriting();
  lines_.reset();
  if (dataset_) {
    GDALClose(dataset_);
    dataset_ = nullptr;
    for (const QFileInfo& sibling : siblingsOf(temporary_))
      QFile::remove(sibling.absoluteFilePath());
    removePath(temporary_);
  }
}
