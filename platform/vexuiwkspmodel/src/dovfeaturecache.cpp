#include "dovfeaturecache.h"

#include "dovdoc.h"
#include "dovmodeltesthooks.h"
#include "dovsuperdoc.h"
#include "dovtemplatedoc.h"

#include "seams/calls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariant>

namespace {
const QString kComponent = QStringLiteral("DovFeatureCacheManager");
void record(const QString& member, const QVariantList& arguments = {})
{
  platform::seams::Calls::record(kComponent, member, arguments);
}
} // namespace

DovFeatureCacheManager::DovFeatureCacheManager(DovSuperDoc* superDoc)
    : QObject(superDoc), m_superDoc(superDoc)
{}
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
  const DovTemplateDoc* doc = m_superDoc ? m_superDoc->templateDoc() : nullptr;
  return doc ? doc->caches : std::nullopt;
}

namespace {
// A plain file name: no folder part, nothing that leaves a folder.
bool isPlainFileName(const QString& name)
{
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}
// A relative folder inside the template ("caches", "data/caches").
bool isInsideFolder(const QString& folder)
{
  if (folder.isEmpty())
    return true;
  if (QDir::isAbsolutePath(folder) || folder.contains(QLatin1Char('\\')) || folder.contains(QLatin1Char(':')))
    return false;
  for (const QString& part : folder.split(QLatin1Char('/'), Qt::SkipEmptyParts))
    if (part == QLatin1String(".."))
      return false;
  return true;
}
} // namespace

void DovFeatureCacheManager::updateCacheFilesFromTemplate(const DovFeatureCacheInfo& info)
{
  record(QStringLiteral("updateCacheFilesFromTemplate"), {info.folder});
  const DovTemplateDoc* doc = m_superDoc ? m_superDoc->templateDoc() : nullptr;
  if (!doc || !isInsideFolder(info.folder))
    return;
  const QString source = QDir::cleanPath(doc->folder + QLatin1Char('/') + info.folder);
  const QString target = cacheFolder();
  if (!QDir().mkpath(target))
    return;
  QStringList files = info.portFiles.values();
  for (const QString& f : info.files)
    if (!files.contains(f))
      files << f;
  for (const QString& name : std::as_const(files)) {
    // Only plain file names: a template must not copy from or to elsewhere.
    if (!isPlainFileName(name))
      continue;
    const QString from = source + QLatin1Char('/') + name;
    const QFileInfo fromInfo(from);
    if (!fromInfo.isFile() || fromInfo.isSymLink())
      continue;
    const QString to = target + QLatin1Char('/') + name;
    QFile::remove(to);
    QFile::copy(from, to);
  }
}

QString DovFeatureCacheManager::cacheFolder() const
{
  QString guid;
  if (m_superDoc && m_superDoc->primaryDocument())
    guid = m_superDoc->primaryDocument()->parameterValue(QStringLiteral("VEX_DOCUMENT_GUID"), 0);
  return DovModelTestHooks::cacheRoot() + QLatin1Char('/') + guid;
}
