/*
 * Tracks for each output port whether its feature cache on disk still matches the workspace, as a
 * state and a fingerprint kept in m_ports under the port's unique identifier. updateCacheBeforeRun
 * stamps the cache files and marks the ports as updating; updateCacheAfterRun compares the stamps,
 * fingerprints each written or empty cache's node with everything upstream, and saves the result
 * in a JSON index. updateStateAll merges that index and compares the stored fingerprints with
 * fresh ones. Removal, reset and copying from a template work on the same folder, which is named
 * by the document GUID.
 */
#include "dovfeaturecache.h"

#include "dovdoc.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmodeltesthooks.h"
#include "dovmodelxml.h"
#include "dovnodes.h"
#include "dovports.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "dovtemplatedoc.h"

#include "seams/calls.h"
#include "vexsafepath.h"
#include "vexuicore/settingsmanager.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QVariant>

#include <sys/stat.h>

namespace {
const QString kComponent = QStringLiteral("DovFeatureCacheManager");
void record(const QString& member, const QVariantList& arguments = {})
{
  platform::seams::Calls::record(kComponent, member, arguments);
}
} // namespace

// The super document is also the QObject parent, so it deletes this manager when it is destroyed.
DovFeatureCacheManager::DovFeatureCacheManager(DovSuperDoc* superDoc)
    : QObject(superDoc), m_superDoc(superDoc)
{}
DovFeatureCacheManager::~DovFeatureCacheManager() = default;

// ---------------------------------------------------------------------------
// What a cache was made from

namespace {

// Feeds the elements of the file form into a hash, leaving out what does
// not change the features a node puts out (where it is drawn, how its
// connections look, its key).
class FingerprintOut : public DovXmlOut
{
public:
  explicit FingerprintOut(QCryptographicHash& hash) : m_hash(hash) {}
  void start(const QString& tag) override
  {
    ++m_depth;
    // The skip is set before the tag is added, so the annotation's own start is left out too.
    if (m_skipDepth == 0 && tag == QLatin1String("PARM_ANNOTATION"))
      m_skipDepth = m_depth;
    add('<', tag);
  }
  void attr(const QString& name, const QString& value) override
  {
    static const QSet<QString> presentation{
        QStringLiteral("POSITION"),     QStringLiteral("SIZE"),          QStringLiteral("COLLAPSED"),
        QStringLiteral("NEXT_CHILD"),   QStringLiteral("EXTRA_POINTS"),  QStringLiteral("LINK_STYLE_NAME"),
        QStringLiteral("COLOUR"),       QStringLiteral("PEN_WIDTH"),     QStringLiteral("PEN_STYLE"),
        QStringLiteral("HIDDEN"),       QStringLiteral("PARMS_EDITED"),  QStringLiteral("LAST_PARM_EDIT"),
        QStringLiteral("UID"),          QStringLiteral("PALETTE_COLOR"), QStringLiteral("IS_EDITABLE"),
        QStringLiteral("ZOOM_SCALE"),   QStringLiteral("VIEW_POSITION"), QStringLiteral("IS_VISIBLE"),
        QStringLiteral("PORT_ID"),      QStringLiteral("CACHE_FILE"),    QStringLiteral("SIZE_POLICY"),
        QStringLiteral("EXECUTION_IDX")};
    // Parallel processing changes how fast, not what: its parameter (which
    // a caching run switches off) does not count.
    if (name == QLatin1String("PARM_NAME") && value == QLatin1String("VEX_PROCESS_COUNT") && m_skipDepth == 0)
      m_skipDepth = m_depth;
    if (!presentation.contains(name)) {
      add('@', name);
      add('=', value);
    }
  }
  void text(const QString& text) override { add('"', text); }
  void end() override
  {
    // The closing mark is added before the skip is cleared, so a skipped element also leaves out
    // its end. With a skip at depth 3, a child ending at depth 4 clears nothing; the end at depth
    // 3 does.
    add('>', QString());
    if (m_skipDepth == m_depth)
      m_skipDepth = 0;
    --m_depth;
  }

private:
  void add(char kind, const QString& text)
  {
    if (m_skipDepth != 0)
      return;
    const QByteArray bytes = text.toUtf8();
    // Each piece goes in as its kind, its length in UTF-8 bytes and the bytes. The length keeps
    // neighbouring texts apart: "ab" and "c" (2, 1) hash differently from "a" and "bc" (1, 2).
    m_hash.addData(QByteArrayView(&kind, 1));
    const quint32 size = quint32(bytes.size());
    m_hash.addData(QByteArrayView(reinterpret_cast<const char*>(&size), sizeof size));
    m_hash.addData(bytes);
  }
  QCryptographicHash& m_hash;
  int m_depth = 0;
  // Depth of the element being left out, 0 when there is none.
  int m_skipDepth = 0;
};

// Fingerprints of nodes together with everything upstream of them, for one
// computation (the model does not change meanwhile).
class Fingerprints
{
public:
  QByteArray of(const DovNetworkNode* node)
  {
    // A node that feeds several others is hashed once and its result reused.
    if (auto it = m_done.constFind(node); it != m_done.cend())
      return *it;
    // A node still being hashed further up the recursion closes a loop; a fixed word stands in for
    // it and ends the recursion.
    if (m_busy.contains(node))
      return QByteArrayLiteral("cycle");
    m_busy.insert(node);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    FingerprintOut out(hash);
    dovxml::writeObject(out, *node, true);
    // The settings of the record node's dataset live in the main document, not in the node, and
    // are hashed with it.
    if (auto* record = dynamic_cast<const DovRecordNode*>(node))
      if (DovMainDoc* main = record->mainDocument())
        if (DatasetMgr* dataset = main->datasetMgr(record->keyword()))
          dovxml::writeDatasetElement(out, *dataset, true);
    // The definition's content counts as well, so an edit inside it makes the caches of the
    // transformers that use it stale, and those downstream.
    if (auto* t = dynamic_cast<const DovTransformerNode*>(node))
      if (DovSubDoc* sub = t->subDocument())
        hash.addData(ofDefinition(sub));
    // What arrives at each input, in port and connection order.
    for (DovFeatPort* in : node->inputs()) {
      hash.addData(node->portId(in).toUtf8());
      for (DovFeatLink* l : in->connectedFeatureLinks()) {
        DovFeatPort* from = l->fromPort();
        DovNetworkNode* source = from ? from->parentNode() : nullptr;
        // Disabled links and links without a source node add nothing to the hash, so switching off
        // a link has the same effect as removing it.
        if (!l->isEnabled() || !source)
          continue;
        // The source's port counts too: moving a link to another output of the same node changes
        // the fingerprint.
        hash.addData(QByteArrayLiteral("|") + source->portId(from).toUtf8() + QByteArrayLiteral("|"));
        hash.addData(of(source));
      }
    }
    m_busy.remove(node);
    const QByteArray result = hash.result();
    m_done.insert(node, result);
    return result;
  }

private:
  QByteArray ofDefinition(const DovSubDoc* sub)
  {
    // Several transformers can share one definition; it is written out and hashed once per
    // computation.
    if (auto it = m_definitions.constFind(sub); it != m_definitions.cend())
      return *it;
    QCryptographicHash hash(QCryptographicHash::Sha1);
    FingerprintOut out(hash);
    dovxml::WriteSelection all;
    all.forTranslation = true;
    out.start(QStringLiteral("SUBDOCUMENT"));
    dovxml::writeDocument(out, *sub, all);
    out.end();
    const QByteArray result = hash.result();
    m_definitions.insert(sub, result);
    return result;
  }
  QHash<const DovNetworkNode*, QByteArray> m_done;
  QSet<const DovNetworkNode*> m_busy;
  QHash<const DovSubDoc*, QByteArray> m_definitions;
};

// File identity, size and modification time (to the nanosecond): tells a
// cache the engine wrote during the run from the one that was there before.
DovFeatureCacheManager::FileStamp fileStamp(const QString& path)
{
  struct stat info;
  // An empty path or a missing file gives the default stamp, which stands for "no file" in the
  // comparison after a run.
  if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
    return {};
  return {qint64(info.st_ino), qint64(info.st_size),
          qint64(info.st_mtim.tv_sec) * 1000000000 + qint64(info.st_mtim.tv_nsec)};
}

} // namespace

namespace {
// What each cache was made from, kept beside the caches so that a reopened
// workspace knows which of them are still up to date.
const QString kIndexName = QStringLiteral("caches.json");
} // namespace

void DovFeatureCacheManager::saveIndex() const
{
  const QString folder = cacheFolder();
  // The folder is not created here; without it there is nothing to describe.
  if (folder.isEmpty() || !QFileInfo(folder).isDir())
    return;
  // Entries without a fingerprint are left out: after reopening, a valid file of such a port
  // counts as stale.
  QJsonObject index;
  // "-" marks an empty cache (no file).
  for (auto it = m_ports.cbegin(); it != m_ports.cend(); ++it)
    if (!it->fingerprint.isEmpty())
      index.insert(it.key(), (it->empty ? QStringLiteral("-") : QString()) +
                                 QString::fromLatin1(it->fingerprint.toHex()));
  // QSaveFile puts the new index in place only at commit, so a write that breaks off leaves the
  // previous index whole.
  QSaveFile file(folder + QLatin1Char('/') + kIndexName);
  if (file.open(QIODevice::WriteOnly)) {
    file.write(QJsonDocument(index).toJson(QJsonDocument::Compact));
    file.commit();
  }
}

void DovFeatureCacheManager::loadIndex()
{
  const QString folder = cacheFolder();
  // The index is read once per folder; later calls for the same folder return here.
  if (folder == m_indexFolder)
    return;
  // The folder is remembered before the reading, so a missing or damaged index is not tried again
  // until the folder changes or forget() clears the name.
  m_indexFolder = folder;
  if (folder.isEmpty())
    return;
  QFile file(folder + QLatin1Char('/') + kIndexName);
  // A damaged or foreign index tells nothing: its caches count as stale.
  if (!file.open(QIODevice::ReadOnly) || file.size() > 16 * 1024 * 1024)
    return;
  const QJsonObject index = QJsonDocument::fromJson(file.readAll()).object();
  for (auto it = index.constBegin(); it != index.constEnd(); ++it) {
    QString text = it.value().toString();
    const bool empty = text.startsWith(QLatin1Char('-'));
    const QByteArray fingerprint = QByteArray::fromHex(text.mid(empty ? 1 : 0).toLatin1());
    // A SHA-1 result has 20 bytes, so a usable entry has 40 hex digits, or 41 characters with the
    // leading "-". Other lengths are ignored.
    if (fingerprint.size() != 20)
      continue;
    PortCache& entry = m_ports[it.key()];
    // What this session already knows wins: a port that has a fingerprint or is being written by a
    // run is not overwritten from the file.
    if (entry.fingerprint.isEmpty() && entry.state != DovObjProps::CacheUpdating) {
      entry.fingerprint = fingerprint;
      entry.empty = empty;
    }
  }
}

bool DovFeatureCacheManager::isValidCacheFile(const QString& path)
{
  if (path.isEmpty())
    return false;
  const QFileInfo info(path);
  if (!info.isFile() || info.size() == 0)
    return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return false;
  // The feature store's header line: "#VXS <version> <header>".
  const QByteArray first = file.read(7);
  return first == QByteArrayLiteral("#VXS 1 ");
}

// The output ports that can have a cache, from every document of the super document; bookmarks are
// left out.
QList<DovFeatPort*> DovFeatureCacheManager::cachePorts() const
{
  QList<DovFeatPort*> ports;
  if (!m_superDoc)
    return ports;
  for (DovDoc* doc : m_superDoc->documents())
    for (DovNetworkNode* node : doc->networkNodes())
      if (node->objectType() != DovObjProps::Bookmark)
        ports << node->outputs();
  return ports;
}

void DovFeatureCacheManager::setState(DovFeatPort* port, int state)
{
  // Adds an entry if the port has none yet, so callers that only look use value() instead.
  PortCache& entry = m_ports[port->uniqueIdentifier()];
  if (entry.state == state)
    return;
  // The state is stored before the notices go out, so a listener that asks portState gets the new
  // one.
  entry.state = state;
  port->notifyOfChange(DovObjProps::ModGeneral);
  if (DovNetworkNode* node = port->parentNode())
    node->notifyOfChange(DovObjProps::ModGeneral);
}

int DovFeatureCacheManager::portState(const QString& portUniqueId) const
{
  // An unknown port gives the state of a default entry, and no entry is added.
  return m_ports.value(portUniqueId).state;
}

bool DovFeatureCacheManager::isEmptyCache(const QString& portUniqueId) const
{
  return m_ports.value(portUniqueId).empty;
}

bool DovFeatureCacheManager::isViewing(DovObjectID portId) const { return m_viewing.contains(portId); }

void DovFeatureCacheManager::setViewing(DovObjectID portId, bool viewing)
{
  if (viewing == m_viewing.contains(portId))
    return;
  if (viewing)
    m_viewing.insert(portId);
  else
    m_viewing.remove(portId);
  // The flag is already changed at this point; without a super document, or when the port is not
  // found, only the notices are dropped.
  if (!m_superDoc)
    return;
  DovDoc* doc = m_superDoc->documentOfObject(portId);
  if (auto* port = doc ? dynamic_cast<DovFeatPort*>(doc->objectWithID(portId)) : nullptr) {
    port->notifyOfChange(DovObjProps::ModGeneral);
    if (DovNetworkNode* node = port->parentNode())
      node->notifyOfChange(DovObjProps::ModGeneral);
  }
}

void DovFeatureCacheManager::clearViewing()
{
  // setViewing removes ids from m_viewing, so the loop runs over a copy.
  const QList<DovObjectID> viewed(m_viewing.begin(), m_viewing.end());
  for (DovObjectID id : viewed)
    setViewing(id, false);
}

void DovFeatureCacheManager::updateCacheBeforeRun()
{
  record(QStringLiteral("updateCacheBeforeRun"));
  if (m_runActive)
    updateCacheAfterRun(Failed); // the run before never ended
  m_runActive = true;
  // The setting is read once here and kept for the run.
  m_runCaching = ui::core::SettingsManager::instance()->getRunWithFeatureCaching();
  m_runStamps.clear();
  if (!m_runCaching || !m_superDoc)
    return; // a run without caching leaves the caches as they are
  // The nodes to run: the super document's list, every node when empty.
  QList<DovFeatPort*> ports;
  // Set for bookmarks too: a list that holds only bookmarks marks no port, while a list without a
  // single node counts as empty and marks them all.
  bool any = false;
  for (DovObject* o : std::as_const(m_superDoc->objectsToRun))
    if (auto* node = dynamic_cast<DovNetworkNode*>(o)) {
      any = true;
      if (node->objectType() != DovObjProps::Bookmark)
        ports << node->outputs();
    }
  if (!any)
    ports = cachePorts();
  for (DovFeatPort* port : std::as_const(ports)) {
    const QString uid = port->uniqueIdentifier();
    // A port listed twice is handled once; a second pass would record CacheUpdating as its state
    // before the run.
    if (m_runStamps.contains(uid))
      continue;
    // The stamp has to be taken before the engine writes, as it is the only trace of the older
    // file.
    m_runStamps.insert(uid, fileStamp(port->featureStoreFile()));
    m_ports[uid].stateBeforeRun = m_ports.value(uid).state;
    setState(port, DovObjProps::CacheUpdating);
  }
}

void DovFeatureCacheManager::updateCacheAfterRun(int runState)
{
  record(QStringLiteral("updateCacheAfterRun"), {runState});
  if (!m_runActive)
    return; // one end per run
  // Cleared before the states are worked out again, because updateStateAll passes over updating
  // ports while a run is active.
  m_runActive = false;
  // One instance serves all ports, so shared upstream nodes are hashed once.
  Fingerprints fingerprints;
  for (DovFeatPort* port : cachePorts()) {
    const QString uid = port->uniqueIdentifier();
    // Only ports that updateCacheBeforeRun marked are judged; after a run without caching there
    // are none.
    if (m_ports.value(uid).state != DovObjProps::CacheUpdating)
      continue;
    const QString file = port->featureStoreFile();
    const bool valid = isValidCacheFile(file);
    PortCache& entry = m_ports[uid];
    if (runState == Succeeded) {
      // Written by this run: it holds what the node puts out now. Not
      // written: the run carried no features through the port, its cache
      // is empty (an older file would describe another run).
      const FileStamp after = fileStamp(file);
      // Any difference in inode, size or time counts as written: a file of 500 bytes before and
      // after, but with a later time, is new. No file, or an unchanged stamp, means not written.
      const bool written = after != FileStamp() && after != m_runStamps.value(uid);
      if (written && !valid) {
        // Something the run left that is no feature store: never a cache.
        entry.fingerprint.clear();
        entry.empty = false;
        setState(port, DovObjProps::CacheNone);
        continue;
      }
      if (!written && after != FileStamp())
        QFile::remove(file);
      // A port without a parent node gets an empty fingerprint, which updateStateAll rates as
      // stale.
      entry.fingerprint = port->parentNode() ? fingerprints.of(port->parentNode()) : QByteArray();
      entry.empty = !written;
      setState(port, DovObjProps::CacheUpToDate);
      continue;
    }
    // Failed or crashed: the engine may have left any cache half written.
    entry.fingerprint.clear();
    entry.empty = false;
    // A file with a good header is shown as stale, anything else as none. The cleared fingerprint
    // keeps a stale one from being rated up to date before a later run succeeds.
    setState(port, valid ? DovObjProps::CacheStale : DovObjProps::CacheNone);
  }
  m_runStamps.clear();
  // Saved before updateStateAll, which may read the index for the first time: an old index would
  // give failed ports back the fingerprints just cleared.
  saveIndex();
  updateStateAll();
}

void DovFeatureCacheManager::updateStateAll()
{
  record(QStringLiteral("updateStateAll"));
  const QString folder = cacheFolder();
  // One listing of the folder instead of one look-up per port.
  QSet<QString> files;
  if (!folder.isEmpty()) {
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.vxs")}, QDir::Files);
    files = QSet<QString>(names.begin(), names.end());
  }
  if (files.isEmpty() && m_ports.isEmpty())
    return;
  // Has to come before the loop, which compares against the fingerprints the index fills in.
  loadIndex();
  Fingerprints fingerprints;
  for (DovFeatPort* port : cachePorts()) {
    const QString uid = port->uniqueIdentifier();
    const PortCache entry = m_ports.value(uid);
    // The engine may be writing these files right now; updateCacheAfterRun settles their state.
    if (entry.state == DovObjProps::CacheUpdating && m_runActive)
      continue;
    int state = DovObjProps::CacheNone;
    const QString name = uid + QStringLiteral(".vxs");
    // The listing is asked first, so only files that exist are opened for the header check.
    const bool file = files.contains(name) && isValidCacheFile(folder + QLatin1Char('/') + name);
    if (file && entry.empty)
      m_ports[uid].empty = false; // a file came after all: it is what counts
    // A cache exists if there is a valid file, or if it was recorded as empty and no file has that
    // name. An invalid file under the name of an empty cache gives none.
    if (file || (entry.empty && !files.contains(name))) {
      // Without a stored fingerprint the origin is unknown and the cache is stale. The fresh
      // fingerprint is computed only when there is one to compare with.
      const bool same = !entry.fingerprint.isEmpty() && port->parentNode() &&
                        fingerprints.of(port->parentNode()) == entry.fingerprint;
      state = same ? DovObjProps::CacheUpToDate : DovObjProps::CacheStale;
    }
    // Calling setState for every port would add an entry for each one that never had a cache.
    if (state != entry.state)
      setState(port, state);
  }
}

void DovFeatureCacheManager::removeCacheFiles(const QSet<QString>& portUniqueIds)
{
  QStringList ids(portUniqueIds.begin(), portUniqueIds.end());
  // A set has no fixed order; sorting makes the recorded call the same each time.
  ids.sort();
  record(QStringLiteral("removeCacheFiles"), {ids});
  const QString folder = cacheFolder();
  if (folder.isEmpty())
    return;
  // The folder is read once: a large delete names thousands of ports, and
  // most of them never had a cache file.
  const QString suffix = QStringLiteral(".vxs");
  QSet<QString> changed;
  const QStringList files = QDir(folder).entryList({QLatin1Char('*') + suffix}, QDir::Files | QDir::Hidden);
  for (const QString& file : files) {
    const QString uid = file.chopped(suffix.size());
    if (!portUniqueIds.contains(uid))
      continue;
    // Only plain names: an identifier never leads out of the folder.
    const VEXSafePath path = VEXSafePath::join(folder, file);
    if (path.ok())
      QFile::remove(path.path());
    changed.insert(uid);
  }
  // A port can be known without having a file, for example with an empty cache; dropping its entry
  // is a change as well.
  for (const QString& uid : std::as_const(ids))
    if (m_ports.remove(uid))
      changed.insert(uid);
  // The index is written again so that the removed ports do not return from it when the workspace
  // is reopened.
  saveIndex();
  if (changed.isEmpty())
    return;
  // Ports report their new state (none).
  for (DovFeatPort* port : cachePorts())
    if (changed.contains(port->uniqueIdentifier())) {
      port->notifyOfChange(DovObjProps::ModGeneral);
      if (DovNetworkNode* node = port->parentNode())
        node->notifyOfChange(DovObjProps::ModGeneral);
    }
}

void DovFeatureCacheManager::resetCache()
{
  record(QStringLiteral("resetCache"));
  const QString folder = cacheFolder();
  if (!folder.isEmpty()) {
    QDir dir(folder);
    // Every file goes, hidden ones and the index included, not only the caches; subfolders stay.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
      dir.remove(name);
  }
  // The identifiers are taken before the clearing, as they tell which ports have to be notified.
  const QList<QString> uids = m_ports.keys();
  m_ports.clear();
  m_indexFolder = folder; // the index went with the files
  for (DovFeatPort* port : cachePorts())
    if (uids.contains(port->uniqueIdentifier())) {
      port->notifyOfChange(DovObjProps::ModGeneral);
      if (DovNetworkNode* node = port->parentNode())
        node->notifyOfChange(DovObjProps::ModGeneral);
    }
}

// Drops what is held in memory without touching files or notifying ports. With m_indexFolder
// cleared, the next loadIndex reads the index again, even for the same folder.
void DovFeatureCacheManager::forget()
{
  m_ports.clear();
  m_viewing.clear();
  m_runActive = false;
  m_runStamps.clear();
  m_indexFolder.clear();
}

void DovFeatureCacheManager::validateCacheDir()
{
  record(QStringLiteral("validateCacheDir"));
  const QString folder = cacheFolder();
  if (folder.isEmpty())
    return;
  QDir().mkpath(folder);
  // A folder not looked at yet (a workspace just opened): every state.
  if (folder != m_indexFolder) {
    updateStateAll();
    return;
  }
  // Called when the program is idle: only caches whose files vanished.
  if (m_ports.isEmpty())
    return;
  const QStringList names = QDir(folder).entryList({QStringLiteral("*.vxs")}, QDir::Files);
  const QSet<QString> files(names.begin(), names.end());
  // Empty caches have no file and updating ones may not have theirs yet, so neither kind can
  // vanish.
  QSet<QString> vanished;
  for (auto it = m_ports.cbegin(); it != m_ports.cend(); ++it)
    if ((it->state == DovObjProps::CacheUpToDate || it->state == DovObjProps::CacheStale) && !it->empty &&
        !files.contains(it.key() + QStringLiteral(".vxs")))
      vanished.insert(it.key());
  if (vanished.isEmpty())
    return;
  // Only the state changes; the fingerprint stays, so updateStateAll can rate the cache as up to
  // date again if the file returns.
  for (DovFeatPort* port : cachePorts())
    if (vanished.contains(port->uniqueIdentifier()))
      setState(port, DovObjProps::CacheNone);
}

std::optional<DovFeatureCacheInfo> DovFeatureCacheManager::loadCacheInfo() const
{
  record(QStringLiteral("loadCacheInfo"));
  const DovTemplateDoc* doc = m_superDoc ? m_superDoc->templateDoc() : nullptr;
  return doc ? doc->caches : std::nullopt;
}

// Copies the files and returns the problems as texts for the user; port states are not changed
// here. A bad folder ends the work, a bad file only skips that file.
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
  // The files of the ports come first, sorted because a hash has no fixed order; further files
  // follow unless already listed.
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
    // Missing files and symbolic links are passed over without a message; reading through a link
    // could leave the template's folder. A directory at the target cannot be replaced by a file.
    if (!fromInfo.isFile() || fromInfo.isSymLink() || QFileInfo(to.path()).isDir())
      continue;
    QFile in(from.path());
    if (!in.open(QIODevice::ReadOnly))
      continue;
    const QByteArray bytes = in.readAll();
    QSaveFile out(to.path());
    // A short write never reaches commit, so a cache file already at the target keeps its content.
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

// The other methods take an empty result as "no folder" and leave the disk alone.
QString DovFeatureCacheManager::cacheFolder() const
{
  return VEXSafePath::join(DovModelTestHooks::cacheRoot(), documentGuid()).path();
}

QString DovFeatureCacheManager::cacheFolderProblem() const
{
  const QString guid = documentGuid();
  // The same join as in cacheFolder, made again because only its result carries the reason for a
  // refusal.
  const VEXSafePath folder = VEXSafePath::join(DovModelTestHooks::cacheRoot(), guid);
  if (folder.ok())
    return QString();
  return QStringLiteral("The document GUID \"%1\" cannot name the feature cache folder: %2")
      .arg(guid, folder.reason());
}
