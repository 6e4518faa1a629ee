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
  void updateCacheFilesFromTemplate(const DovFeatureCacheInfo& info);
  // Cache root + "/" + the primary document's "VEX_DOCUMENT_GUID".
  QString cacheFolder() const;

private:
  DovSuperDoc* m_superDoc;
};
