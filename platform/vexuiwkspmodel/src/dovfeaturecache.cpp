#include "dovfeaturecache.h"

#include "dovdoc.h"
#include "dovmodeltesthooks.h"
#include "dovsuperdoc.h"

#include "seams/calls.h"

#include <QVariant>

namespace {
const QString kComponent = QStringLiteral("DovFeatureCacheManager");
void record(const QString& member, const QVariantList& arguments = {})
{
  platform::seams::Calls::record(kComponent, member, arguments);
}
} // namespace

DovFeatureCacheManager::DovFeatureCacheManager(DovSuperDoc* superDoc) : QObject(superDoc), m_superDoc(superDoc) {}
DovFeatureCacheManager::~DovFeatureCacheManager() = default;

// Feature caches need ports, which arrive with the model's objects; until
// then every member only records its call.
void DovFeatureCacheManager::updateCacheBeforeRun() { record(QStringLiteral("updateCacheBeforeRun")); }
void DovFeatureCacheManager::updateCacheAfterRun(int runState)
{
  record(QStringLiteral("updateCacheAfterRun"), {runState});
}
void DovFeatureCacheManager::updateStateAll() { record(QStringLiteral("updateStateAll")); }
void DovFeatureCacheManager::removeCacheFiles(const QSet<QString>& portUniqueIds)
{
  QStringList ids(portUniqueIds.begin(), portUniqueIds.end());
  ids.sort();
  record(QStringLiteral("removeCacheFiles"), {ids});
}
void DovFeatureCacheManager::resetCache() { record(QStringLiteral("resetCache")); }
void DovFeatureCacheManager::validateCacheDir() { record(QStringLiteral("validateCacheDir")); }

std::optional<DovFeatureCacheInfo> DovFeatureCacheManager::loadCacheInfo() const
{
  record(QStringLiteral("loadCacheInfo"));
  return std::nullopt;
}

void DovFeatureCacheManager::updateCacheFilesFromTemplate(const DovFeatureCacheInfo& info)
{
  record(QStringLiteral("updateCacheFilesFromTemplate"), {info.folder});
}

QString DovFeatureCacheManager::cacheFolder() const
{
  QString guid;
  if (m_superDoc && m_superDoc->primaryDocument())
    guid = m_superDoc->primaryDocument()->parameterValue(QStringLiteral("VEX_DOCUMENT_GUID"), 0);
  return DovModelTestHooks::cacheRoot() + QLatin1Char('/') + guid;
}
