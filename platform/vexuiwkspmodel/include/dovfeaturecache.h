#pragma once
// Feature cache bookkeeping of one super document.

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class DovSuperDoc;

struct DovFeatureCacheInfo
{
  static const int latestVxsVersion = 1;
  int vxsVersion = latestVxsVersion;
  QStringList files;
  // The folder of the cache files, relative to the template ("caches").
  QString folder;
  // Port unique id -> cache file name inside `folder`.
  QHash<QString, QString> portFiles;
};

class DovFeatureCacheManager : public QObject
{
  Q_OBJECT
public:
  enum RunState
  {
    Crashed = 0,
    Failed = 1,
    Succeeded = 2
  };

  explicit DovFeatureCacheManager(DovSuperDoc* superDoc);
  ~DovFeatureCacheManager() override;

  void updateCacheBeforeRun();
  void updateCacheAfterRun(int runState);
  void updateStateAll();
  void removeCacheFiles(const QSet<QString>& portUniqueIds);
  void resetCache();
  void validateCacheDir();
  std::optional<DovFeatureCacheInfo> loadCacheInfo() const;
  // Copies the template's cache files into cacheFolder(). Answers what was
  // refused and why (a GUID or a folder or file name that would lead out of
  // its folder), one text each; nothing is written for those.
  QStringList updateCacheFilesFromTemplate(const DovFeatureCacheInfo& info);
  // Cache root + "/" + the primary document's "VEX_DOCUMENT_GUID"; empty
  // when the GUID cannot be one folder name below the cache root (empty,
  // "..", a path, ...): such a document has no feature caches.
  QString cacheFolder() const;
  // Why cacheFolder() is empty, naming the GUID; empty when it is not.
  QString cacheFolderProblem() const;

private:
  QString documentGuid() const;
  DovSuperDoc* m_superDoc;
};
