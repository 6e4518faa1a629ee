/*
 * Writes features to one file: open() puts down a header with the feature types, write() adds a
 * line for each feature, and commit() or discard() ends the work. file_ holds the file being
 * written and is null outside that span, so write() needs an open() that succeeded. Nothing new
 * shows under path_ until commit() puts the finished file there.
 */
#include "vexengine/featurestorewriter.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonArray attributeList(const FeatureTypeSchema& schema)
{
  QJsonArray out;
  for (const auto& a : schema.attributes)
    out.append(QJsonArray{a.first, a.second});
  return out;
}

} // namespace

bool FeatureStoreWriter::open(const QString& path, const QList<FeatureTypeSchema>& featureTypes,
                              QString* error)
{
  path_ = path;
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
    *error = QStringLiteral("Cannot write %1: its folder cannot be created").arg(path);
    return false;
  }
  file_ = std::make_unique<QSaveFile>(path);
  if (!file_->open(QIODevice::WriteOnly)) {
    *error = QStringLiteral("Cannot write %1: %2").arg(path, file_->errorString());
    file_.reset();
    return false;
  }
  QJsonArray types;
  for (const FeatureTypeSchema& schema : featureTypes)
    types.append(QJsonObject{{QStringLiteral("name"), schema.name},
                             {QStringLiteral("attributes"), attributeList(schema)}});
  // The first type also stands at the top level, in the form FeatureCacheWriter uses. An empty
  // list gives a default schema here instead of an access out of range.
  const FeatureTypeSchema first = featureTypes.value(0);
  const QJsonObject header{{QStringLiteral("featureType"), first.name},
                           {QStringLiteral("attributes"), attributeList(first)},
                           {QStringLiteral("featureTypes"), types}};
  file_->write("#VXS 1 " + QJsonDocument(header).toJson(QJsonDocument::Compact) + '\n');
  return true;
}

bool FeatureStoreWriter::write(const EngineFeature& feature, QString* error)
{
  const QByteArray line = QJsonDocument(feature.toJson()).toJson(QJsonDocument::Compact) + '\n';
  if (file_->write(line) != line.size()) {
    *error = QStringLiteral("Cannot write %1: %2").arg(path_, file_->errorString());
    return false;
  }
  ++written_;
  return true;
}

// With no file open the result is true, so a call after discard() or a second commit() succeeds.
// The file is released on failure too.
bool FeatureStoreWriter::commit(QString* error)
{
  if (!file_)
    return true;
  const bool ok = file_->commit();
  if (!ok)
    *error = QStringLiteral("Cannot write %1: %2").arg(path_, file_->errorString());
  file_.reset();
  return ok;
}

// Drops the temporary file; what stood at the path before stays.
void FeatureStoreWriter::discard()
{
  if (file_)
    file_->cancelWriting();
  file_.reset();
}
