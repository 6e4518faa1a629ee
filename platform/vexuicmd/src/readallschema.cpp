/*
 * Collects the feature type schemas of a dataset as a list of SchemaResult. run() takes them from
 * one of three sources: the header lines of VXS files when READ_CACHED_SCHEMA is among the
 * directives, a matching entry of the JSON fixture, or the engine's reader. Whichever source
 * served, the list is stored under resultsMutex_ and then emitted with resultReady; a failure or
 * an abort returns earlier and leaves results_ as it was. The fixture path and the read counter
 * are shared by all commands of the process.
 */
#include "ui/cmd/readallschema.h"

#include "seams/failures.h"
#include "seams/folders.h"
#include "seams/reset.h"
#include "vexengine/datasetengine.h"
#include "vexuicore/text.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QThread>

#include <atomic>

namespace ui::cmd {

namespace {

QMutex fixtureMutex;
QString fixtureOverride;
std::atomic<int> reads{0};

QString fixtureFile()
{
  QMutexLocker lock(&fixtureMutex);
  return fixtureOverride.isEmpty() ? platform::seams::Folders::fixtureRoot() + QStringLiteral("schemas.json")
                                   : fixtureOverride;
}

SchemaResult resultFromJson(const QJsonObject& object)
{
  SchemaResult result;
  result.name = object.value(QStringLiteral("name")).toString();
  for (const QJsonValue& pair : object.value(QStringLiteral("attributes")).toArray()) {
    const QJsonArray a = pair.toArray();
    const QString name = a.at(0).toString();
    result.attributeNames << name;
    // A pair without a type, or with a null one, still lists the attribute but gets no typeMap
    // entry, so a missing type stays distinct from an empty one.
    if (a.size() > 1 && !a.at(1).isNull())
      result.typeMap.insert(name, a.at(1).toString());
  }
  // Native types share typeMap with the attributes; the "*" keeps them apart, so a native key "id"
  // is stored as "*id" and leaves the attribute "id" alone.
  const QJsonObject native = object.value(QStringLiteral("native")).toObject();
  for (auto it = native.begin(); it != native.end(); ++it)
    result.typeMap.insert(QStringLiteral("*") + it.key(), it.value().toString());
  const QJsonObject fallback = object.value(QStringLiteral("fallback")).toObject();
  for (auto it = fallback.begin(); it != fallback.end(); ++it)
    result.fallbackTypeMap.insert(it.key(), it.value().toString());
  for (const QJsonValue& v : object.value(QStringLiteral("kept")).toArray())
    result.keptNames << v.toString();
  for (const QJsonValue& v : object.value(QStringLiteral("geometries")).toArray())
    result.genericGeometries << v.toString();
  return result;
}

// The reader settings among the directives: the "RUNTIME_MACROS" pairs
// the prompt gave ("CSV_SEPARATOR", "SEMICOLON", ...).
QList<QPair<QString, QString>> settingsIn(const QStringList& directives)
{
  QList<QPair<QString, QString>> settings;
  // Directives alternate name and value. The bound i + 1 drops a last name that has no value, and
  // the inner loop does the same: a list of three pieces yields one pair.
  for (qsizetype i = 0; i + 1 < directives.size(); i += 2) {
    if (directives.at(i) != QLatin1String("RUNTIME_MACROS"))
      continue;
    const QStringList pairs = ui::core::sdfStringToList(directives.at(i + 1), QLatin1Char(','));
    for (qsizetype k = 0; k + 1 < pairs.size(); k += 2)
      settings.append({pairs.at(k), pairs.at(k + 1)});
  }
  return settings;
}

// The feature types the engine's reader finds in each dataset of the list
// (blank- or comma-separated, quoted where a path holds a blank).
QList<SchemaResult> readDatasetSchemas(const QString& format, const QString& datasets,
                                       const QList<QPair<QString, QString>>& settings, QString* error)
{
  QList<SchemaResult> found;
  QStringList paths = ui::core::pathSplitter(datasets, QLatin1Char(' '), QLatin1Char('"'));
  // Commas are tried only when splitting at blanks left a single piece that is not an existing
  // file, so a file whose own name holds a comma stays whole.
  if (paths.size() == 1 && paths.first().contains(QLatin1Char(',')) && !QFile::exists(paths.first()))
    paths = ui::core::pathSplitter(datasets, QLatin1Char(','), QLatin1Char('"'));
  for (QString path : std::as_const(paths)) {
    path = path.trimmed();
    if (path.isEmpty())
      continue;
    QList<FeatureTypeSchema> schemas;
    // One unreadable dataset discards the schemas already found, so the caller gets all datasets
    // or none.
    if (!DatasetEngine::schemas(format, path, settings, &schemas, error))
      return {};
    for (const FeatureTypeSchema& schema : std::as_const(schemas)) {
      SchemaResult result;
      result.name = schema.name;
      for (const auto& [name, type] : schema.attributes) {
        result.attributeNames << name;
        result.typeMap.insert(name, type);
      }
      found << result;
    }
  }
  return found;
}

// Looks at the even positions only, so a directive's value that happens to equal the name is not
// taken for a match.
bool hasDirective(const QStringList& pairs, const QString& name)
{
  for (qsizetype i = 0; i < pairs.size(); i += 2)
    if (pairs.at(i) == name)
      return true;
  return false;
}

} // namespace

ReadAllSchema::ReadAllSchema(int retrieveFlags, QObject* parent)
    : Command(parent), retrieveFlags_(retrieveFlags)
{
  // Registered under its qualified name so that resultReady can carry the list over a queued
  // connection.
  qRegisterMetaType<QList<ui::cmd::SchemaResult>>("QList<ui::cmd::SchemaResult>");
}

ReadAllSchema::~ReadAllSchema() = default;

QList<SchemaResult> ReadAllSchema::results() const
{
  QMutexLocker lock(&resultsMutex_);
  return results_;
}

void ReadAllSchema::setFixtureFile(const QString& path)
{
  // The static makes the reset handler register once, however often a fixture is set. An empty
  // path selects the default schemas.json again.
  static const bool registered = [] {
    platform::seams::onReset([] {
      QMutexLocker lock(&fixtureMutex);
      fixtureOverride.clear();
      reads = 0;
    });
    return true;
  }();
  Q_UNUSED(registered);
  QMutexLocker lock(&fixtureMutex);
  fixtureOverride = path;
}

int ReadAllSchema::readCount() { return reads; }

// Sleeps in steps of 5 ms so that an abort ends the wait early. A delay of zero or less skips the
// loop and just reports whether the command was aborted.
bool ReadAllSchema::waitUnlessAborted(int milliseconds) const
{
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < milliseconds) {
    if (isAborted())
      return false;
    QThread::msleep(5);
  }
  return !isAborted();
}

QString ReadAllSchema::errorText() const
{
  QMutexLocker lock(&resultsMutex_);
  return errorText_;
}

// Reads only the first line of each file in the ";"-separated list. A file that cannot be opened,
// lacks the expected head or has no usable JSON object after it is skipped without an error, so
// the list can be shorter than the number of paths.
QList<SchemaResult> ReadAllSchema::readCachedSchemas() const
{
  QList<SchemaResult> found;
  for (const QString& path : datasetName().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
      continue;
    const QByteArray line = file.readLine().trimmed();
    static const QByteArray head("#VXS 1 ");
    if (!line.startsWith(head))
      continue;
    const QJsonObject header = QJsonDocument::fromJson(line.mid(head.size())).object();
    if (header.isEmpty())
      continue;
    SchemaResult result;
    result.name = header.value(QStringLiteral("featureType")).toString();
    for (const QJsonValue& pair : header.value(QStringLiteral("attributes")).toArray()) {
      const QJsonArray a = pair.toArray();
      result.attributeNames << a.at(0).toString();
      if (a.size() > 1 && !a.at(1).isNull())
        result.typeMap.insert(a.at(0).toString(), a.at(1).toString());
    }
    found << result;
  }
  return found;
}

void ReadAllSchema::run()
{
  // Counted before anything can fail or abort, so unsuccessful runs are included.
  ++reads;
  QList<SchemaResult> found;
  if (formatName() == QLatin1String("VXS") &&
      hasDirective(directives(), QStringLiteral("READ_CACHED_SCHEMA"))) {
    found = readCachedSchemas();
  } else {
    // Tells an entry without feature types from no entry at all: the first gives an empty result,
    // the second goes on to the engine. A missing or malformed fixture file leaves entries empty
    // and so counts as not listed.
    bool listed = false;
    QFile file(fixtureFile());
    QJsonArray entries;
    if (file.open(QIODevice::ReadOnly))
      entries = QJsonDocument::fromJson(file.readAll()).array();
    for (const QJsonValue& value : entries) {
      const QJsonObject entry = value.toObject();
      if (entry.value(QStringLiteral("format")).toString() != formatName() ||
          entry.value(QStringLiteral("dataset")).toString() != datasetName())
        continue;
      if (!waitUnlessAborted(entry.value(QStringLiteral("delayMs")).toInt()))
        return;
      if (entry.value(QStringLiteral("fail")).toBool()) {
        setFailed();
        return;
      }
      for (const QJsonValue& ft : entry.value(QStringLiteral("featureTypes")).toArray())
        found << resultFromJson(ft.toObject());
      listed = true;
      break;
    }
    // A dataset the fixture does not list is read by the engine's reader,
    // with the settings the user gave its format.
    if (!listed && DatasetEngine::canRead(formatName())) {
      QString error;
      found = readDatasetSchemas(formatName(), datasetName(), settingsIn(directives()), &error);
      if (!error.isEmpty()) {
        {
          // The text is stored before setFailed(), so code reacting to the failure can already
          // read it, and the inner block frees the mutex that errorText() takes.
          QMutexLocker lock(&resultsMutex_);
          errorText_ = error;
        }
        setFailed();
        return;
      }
    }
  }
  // Checked after every source, so the switch also fails a read that found its schemas.
  if (platform::seams::Failures::isOn(QStringLiteral("schema.read"))) {
    setFailed();
    return;
  }
  // readDatasetSchemas() does not check for an abort itself, so one requested during that read is
  // noticed here and the list is dropped.
  if (isAborted())
    return;
  {
    QMutexLocker lock(&resultsMutex_);
    results_ = found;
  }
  // Emitted after the lock is released, because a directly connected slot may call results(),
  // which takes the same mutex.
  emit resultReady(found);
}

} // namespace ui::cmd
