// The feature caches on the transformer's inputs and the attribute names
// and types stored in them, read on the session's command thread.

#include "dovtransformeruicontext.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovobjprops.h"
#include "dovports.h"
#include "ui/cmd/dispatcher.h"
#include "ui/cmd/readallschema.h"
#include "vexuicore/valuetypes.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSet>
#include <QSharedPointer>

#include <limits>

namespace {

using CachedSchema = QPair<QStringList, QStringList>;

// Schemas read in this process, keyed by the files as they were on disk.
QHash<QString, CachedSchema>& cachedSchemaTable()
{
  static QHash<QString, CachedSchema> table;
  return table;
}

// A cache rewritten by a later run changes its size or modification time,
// so its new attributes are read rather than the ones read before.
QString cacheKey(const QStringList& files)
{
  // Joins path, size and modification time for each file, as in "a|10|5;b|20|7". The order of the
  // files is part of the key, as it has to be: the first file decides the type of a shared name.
  QStringList parts;
  for (const QString& file : files) {
    const QFileInfo info(file);
    parts << file + QLatin1Char('|') + QString::number(info.size()) + QLatin1Char('|') +
                 QString::number(info.lastModified().toMSecsSinceEpoch());
  }
  return parts.join(QLatin1Char(';'));
}

// Maps the port's cache state to the numbers splitCacheFiles() sorts by: 0 for up to date, 1 for
// stale, 2 for anything else. Caches in state 2 land in neither list.
int stateOf(int cacheState)
{
  if (cacheState == DovObjProps::CacheUpToDate)
    return 0;
  if (cacheState == DovObjProps::CacheStale)
    return 1;
  return 2;
}

} // namespace

QPair<QStringList, QStringList> DovTransformerUIContext::readCachedSchemas(const QStringList& files)
{
  const QString key = cacheKey(files);
  const auto cached = cachedSchemaTable().constFind(key);
  if (cached != cachedSchemaTable().cend())
    return *cached;
  QStringList names;
  QStringList types;
  // Shared by all the files, so a name met in an earlier file is skipped in later ones. Names and
  // types are appended together and stay parallel: types[i] belongs to names[i].
  QSet<QString> seen;
  for (const QString& file : files) {
    QSharedPointer<ui::cmd::ReadAllSchema> command(new ui::cmd::ReadAllSchema(14));
    command->setFormatName(QStringLiteral("VXS"));
    command->setDatasetName(file);
    command->setDirectives({QStringLiteral("READ_CACHED_SCHEMA"), QStringLiteral("CACHED_SCHEMA_STANDARD")});
    command->setCacheFeaturesEnabled(true);
    command->setOpenDatasetEnabled(true);
    command->setKeepDatasetOpenEnabled(false);
    command->setKeepReaderAliveEnabled(false);
    // Lives for one pass of the loop only, so the connection ends with it and the lambda cannot be
    // called after its captured locals are gone.
    QObject receiver;
    // Runs on the command thread while this thread waits below: the lists
    // have no other user meanwhile.
    QObject::connect(
        command.get(), &ui::cmd::ReadAllSchema::resultReady, &receiver,
        [&](const QList<ui::cmd::SchemaResult>& results) {
          for (const ui::cmd::SchemaResult& r : results)
            for (const QString& n : r.attributeNames) {
              if (n.startsWith(QLatin1String("vex_geometry{")) || seen.contains(n))
                continue;
              seen.insert(n);
              names << n;
              // A name missing from the type map gets the default type, and "text" is reported as
              // "buffer".
              QString type = r.typeMap.value(n, ui::core::Core::kDefaultAttributeType);
              if (type == QLatin1String("text"))
                type = QStringLiteral("buffer");
              types << type;
            }
        },
        Qt::DirectConnection);
    ui::cmd::Dispatcher::instance()->postCommand(command.staticCast<ui::cmd::Command>(), QUuid());
    // The lambda writes to this function's locals by reference, so the function must not go on
    // before the command has finished; hence the largest possible timeout.
    command->waitForFinished(std::numeric_limits<unsigned long>::max());
  }
  cachedSchemaTable().insert(key, {names, types});
  return {names, types};
}

std::vector<ui::param::def::InputFeatureCache> DovTransformerUIContext::getInputFeatureCaches() const
{
  std::vector<ui::param::def::InputFeatureCache> caches;
  DovTransformerNode* node = transformerNode();
  if (!node)
    return caches;
  QSet<QString> seen;
  for (const DovFeatPort* input : node->inputs())
    for (const DovFeatPort* connected : input->connectedPorts()) {
      const QString file = connected->featureStoreFile();
      // Several connections can lead to the same cache file. It is listed once, with the state and
      // name of the first port that had it.
      if (seen.contains(file))
        continue;
      seen.insert(file);
      caches.push_back({stateOf(connected->cacheState()), connected->name(), file});
    }
  return caches;
}

// Returns four lists in a fixed order: names and types from the up-to-date caches, then names and
// types from the stale ones. The callers below pick them by index.
std::array<QStringList, 4>
DovTransformerUIContext::splitCacheFiles(const std::vector<ui::param::def::InputFeatureCache>& caches) const
{
  if (caches.empty())
    return {};
  QStringList current;
  QStringList stale;
  for (const ui::param::def::InputFeatureCache& cache : caches) {
    // Missing and empty files never reach a reading.
    if (QFileInfo(cache.cacheFile).size() == 0)
      continue;
    if (cache.state == 0)
      current << cache.cacheFile;
    else if (cache.state == 1)
      stale << cache.cacheFile;
  }
  const CachedSchema first = readCachedSchemas(current);
  const CachedSchema second = readCachedSchemas(stale);
  return {first.first, first.second, second.first, second.second};
}

// The two lists hold attribute names, not file paths: index 0 is the names from up-to-date caches,
// index 2 those from stale ones. The types are dropped.
QPair<QStringList, QStringList>
DovTransformerUIContext::getCacheFileLists(const std::vector<ui::param::def::InputFeatureCache>& caches) const
{
  const std::array<QStringList, 4> split = splitCacheFiles(caches);
  return {split[0], split[2]};
}

QPair<QStringList, QStringList> DovTransformerUIContext::getInputCacheFileLists() const
{
  const std::array<QStringList, 4> split = splitCacheFiles(getInputFeatureCaches());
  return {split[0], split[2]};
}
