#pragma once
// Feature cache bookkeeping of one super document.

#include "dovobjprops.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <tuple>

class DovSuperDoc;
class DovFeatPort;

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
  // A cache file's identity, size and modification time (none: missing).
  using FileStamp = std::tuple<qint64, qint64, qint64>;

  enum RunState
  {
    Crashed = 0,
    Failed = 1,
    Succeeded = 2
  };

  explicit DovFeatureCacheManager(DovSuperDoc* superDoc);
  ~DovFeatureCacheManager() override;

  // The output ports of the nodes to run (the super document's
  // objectsToRun, every node when empty) become "updating" (1).
  void updateCacheBeforeRun();
  // Succeeded: every port whose cache file is valid becomes up to date (2)
  // and remembers what its node and everything upstream of it were; a port
  // the run carried no features through has an empty cache (up to date, no
  // file: an older file is removed); failed or crashed: ports still
  // updating go back to what they were before (3 when a valid file exists,
  // else 0).
  void updateCacheAfterRun(int runState);
  // Recomputes every state: a cache whose node, or a node upstream of it,
  // changed since its run is stale (3); a missing, empty or foreign file
  // is none (0). Reports the changes (key 40).
  void updateStateAll();
  void removeCacheFiles(const QSet<QString>& portUniqueIds);
  void resetCache();
  void validateCacheDir();

  // State of the port with this unique identifier (DovObjProps::CacheState).
  int portState(const QString& portUniqueId) const;
  // Some port has a state: without, every port's state is none, and nobody
  // needs to work out a port's unique identifier to ask.
  bool hasPortStates() const { return !m_ports.isEmpty(); }
  // The port's cache holds no features (there is no file to show).
  bool isEmptyCache(const QString& portUniqueId) const;
  // Inspector marks (key 41) by port id.
  bool isViewing(DovObjectID portId) const;
  void setViewing(DovObjectID portId, bool viewing);
  // Drops every viewing mark (no inspection runs).
  void clearViewing();
  // Forgets the states and marks of the documents being closed (their
  // cache files stay; a workspace opened next reads its own index).
  void forget();
  // A feature store the engine wrote: a ".vxs" file whose first line is
  // the store's header. A missing, empty or foreign file is none.
  static bool isValidCacheFile(const QString& path);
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
  // The primary document's "VEX_DOCUMENT_GUID", as the file holds it.
  QString documentGuid() const;

private:
  struct PortCache
  {
    int state = 0;
    int stateBeforeRun = 0;
    QByteArray fingerprint; // of the port's node and everything upstream, at its run
    bool empty = false;     // the run carried no features through the port
  };
  // Sets a port's state and reports it (port and node) when it changed.
  void setState(DovFeatPort* port, int state);
  QList<DovFeatPort*> cachePorts() const;
  // The fingerprints of the caches, beside them in the cache folder.
  void saveIndex() const;
  void loadIndex();
  DovSuperDoc* m_superDoc;
  QHash<QString, PortCache> m_ports; // by port unique identifier
  QSet<DovObjectID> m_viewing;
  QString m_indexFolder; // the cache folder whose index was read
  // The run between updateCacheBeforeRun and updateCacheAfterRun.
  bool m_runActive = false;
  bool m_runCaching = false;
  QHash<QString, FileStamp> m_runStamps; // cache files before the run
};
