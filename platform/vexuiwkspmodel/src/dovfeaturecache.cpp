#include "dovfeaturecache.h"

#include "dovdoc.h"
#include "dovmodeltesthooks.h"
#include "dovsuperdoc.h"
#include "dovtemplatedoc.h"

#include "seams/calls.h"
#include "vexsafepath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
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

QStringList DovFeatureCacheManager::updateCacheFilesFromTemplate(const DovFeatureCacheInfo& info)
{
  record(QStringLiteral("updateCacheFilesFromTemplate"), {info.folder});
  QStringList problems;
  const DovTemplateDoc* doc = m_superDoc ? m_superDoc->templateDoc() : nullptr;
  if (!doc)
    return problems;
  // The GUID, the folder and every file name come from the template: each
  // must stay inside its folder, whatever the template says.
  const QString target = cacheFolder();
  if (target.isEmpty()) {
    problems << cacheFolderProblem();
    return problems;
  }
  QString sourceFolder = doc->folder;
  if (!info.folder.isEmpty()) {
    const VEXSafePath source = VEXSafePath::joinRelative(doc->folder, info.folder);
    if (!source.ok()) {
      problems << QStringLiteral("The cache folder \"%1\" of the template was refused: %2")
                      .arg(info.folder, source.reason());
      return problems;
    }
    sourceFolder = source.path();
  }
  if (!QDir().mkpath(target)) {
    problems << QStringLiteral("Cannot create the feature cache folder %1").arg(target);
    return problems;
  }
  QStringList files = info.portFiles.values();
  files.sort();
  for (const QString& f : info.files)
    if (!files.contains(f))
      files << f;
  for (const QString& name : std::as_const(files)) {
    const VEXSafePath from = VEXSafePath::join(sourceFolder, name);
    const VEXSafePath to = VEXSafePath::join(target, name);
    if (!from.ok() || !to.ok()) {
      problems << QStringLiteral("The cache file \"%1\" was refused: %2")
                      .arg(name, from.ok() ? to.reason() : from.reason());
      continue;
    }
    const QFileInfo fromInfo(from.path());
    if (!fromInfo.isFile() || fromInfo.isSymLink() || QFileInfo(to.path()).isDir())
      continue;
    QFile in(from.path());
    if (!in.open(QIODevice::ReadOnly))
      continue;
    const QByteArray bytes = in.readAll();
    QSaveFile out(to.path());
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
      problems << QStringLiteral("Cannot write the cache file %1").arg(to.path());
  }
  return problems;
}

QString DovFeatureCacheManager::documentGuid() const
{
  if (m_superDoc && m_superDoc->primaryDocument())
    return m_superDoc->primaryDocument()->parameterValue(QStringLiteral("VEX_DOCUMENT_GUID"), 0);
  return QString();
}

QString DovFeatureCacheManager::cacheFolder() const
{
  return VEXSafePath::join(DovModelTestHooks::cacheRoot(), documentGuid()).path();
}

QString DovFeatureCacheManager::cacheFolderProblem() const
{
  const QString guid = documentGuid();
  const VEXSafePath folder = VEXSafePath::join(DovModelTestHooks::cacheRoot(), guid);
  if (folder.ok())
    return QString();
  return QStringLiteral("The document GUID \"%1\" cannot name the feature cache folder: %2")
      .arg(guid, folder.reason());
}
