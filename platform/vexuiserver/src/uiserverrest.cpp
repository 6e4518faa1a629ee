/*
 * Answers the repository, connection, deployment parameter and API calls from a local folder under
 * the temporary folder and from name lists held in memory, without a network. The public functions
 * take the lock of the one shared Store, mostly record the call as text, and then work through
 * helpers that receive the Store. Those helpers take no lock themselves and expect it to be held;
 * QMutex is not recursive here, so code under the lock must not call a public function. Names set
 * through the testing namespace win over what the folder holds.
 */
#include "uiserverrest.h"

#include "seams/folders.h"
#include "seams/reset.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSaveFile>

namespace ui::server::rest {

namespace {

// The state behind every function here; the mutex guards all the other fields.
struct Store
{
  QMutex mutex;
  // Lists set by tests, by kind. A kind that is present with an empty list still counts as set and
  // hides the folder's content.
  QHash<QString, QStringList> names;
  // Calls in the order they came, each as a name followed by its arguments; calls that then fail
  // are in it too.
  QStringList calls;
  QString folder; // the server folder made for the current temporary folder
};

QString repositoriesFolder(Store& s);
QStringList storedDeploymentParameters(Store& s);

// Names of a listing kind: those tests set, else what the server folder
// holds for the repository kinds and the deployment parameters.
QStringList namesOf(Store& s, const QString& kind)
{
  if (s.names.contains(kind))
    return s.names.value(kind);
  if (kind == QLatin1String("deploymentParameters"))
    return storedDeploymentParameters(s);
  // The repository is part of the kind: "repositoryItems/Demo" lists the files in
  // repositories/Demo.
  const QString repositoryPrefix = QStringLiteral("repositoryItems/");
  if (kind == QLatin1String("repositories"))
    return QDir(repositoriesFolder(s)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  if (kind.startsWith(repositoryPrefix)) {
    const QString repository = kind.mid(repositoryPrefix.size());
    // The name becomes part of a path, so an empty one, one with a slash or one with a leading dot
    // yields no items. Removal relies on this, as it looks an item up here before it builds a
    // path.
    if (repository.isEmpty() || repository.contains(QLatin1Char('/')) ||
        repository.startsWith(QLatin1Char('.')))
      return {};
    return QDir(repositoriesFolder(s) + QLatin1Char('/') + repository).entryList(QDir::Files, QDir::Name);
  }
  return {};
}

// Copies the content of one folder into another, keeping relative paths. Hidden entries are left
// out because the filter does not ask for them, and QFile::copy does not overwrite, so files
// already in the target stay.
void copyTree(const QString& from, const QString& to)
{
  QDir().mkpath(to);
  QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    // The path relative to the source root keeps the nesting: a/b.txt below the source becomes
    // a/b.txt below the target.
    const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(path);
    if (it.fileInfo().isDir())
      QDir().mkpath(target);
    else
      QFile::copy(path, target);
  }
}

// Gives the server folder, making it when needed. The temporary folder is asked for on each call,
// so a change of it moves the server to a new place. The helpers that build paths go through here,
// so they also work on first use.
QString ensureFolder(Store& s)
{
  const QString folder = platform::seams::Folders::tempFolder() + QStringLiteral("/vessen-server");
  if (s.folder != folder || !QFileInfo(folder).isDir()) {
    s.folder = folder;
    // The fixture is copied only when the folder is missing. One that already exists keeps its
    // content, which is how repositories and parameters last from one session to the next.
    if (!QFileInfo(folder).isDir())
      copyTree(platform::seams::Folders::fixtureRoot() + QStringLiteral("server"), folder);
    QDir().mkpath(folder + QStringLiteral("/repositories"));
  }
  return folder;
}

QString repositoriesFolder(Store& s) { return ensureFolder(s) + QStringLiteral("/repositories"); }

// The server keeps its deployment parameters from one session to the next,
// as it keeps its repositories.
QString deploymentParametersFile(Store& s)
{
  return ensureFolder(s) + QStringLiteral("/deploymentParameters.json");
}

QStringList storedDeploymentParameters(Store& s)
{
  QFile file(deploymentParametersFile(s));
  // A missing file means that no parameter has been stored yet, which is the same as an empty
  // list.
  if (!file.open(QIODevice::ReadOnly))
    return {};
  QStringList names;
  // Content that is not a JSON array gives no names, and values that are not strings read as empty
  // and are skipped. The first of several equal names stays: ["A", "", "A", 3, "B"] gives A, B.
  for (const QJsonValue& v : QJsonDocument::fromJson(file.readAll()).array())
    if (!v.toString().isEmpty() && !names.contains(v.toString()))
      names << v.toString();
  return names;
}

bool storeDeploymentParameters(Store& s, const QStringList& names)
{
  // QSaveFile writes to a temporary file and replaces the real one on commit, so a failed write
  // leaves the earlier list in place. A write error also makes commit return false, so the result
  // of write needs no check of its own.
  QSaveFile file(deploymentParametersFile(s));
  if (!file.open(QIODevice::WriteOnly))
    return false;
  file.write(QJsonDocument(QJsonArray::fromStringList(names)).toJson());
  return file.commit();
}

// A repository or item name that stays inside its folder.
bool isPlainName(const QString& name)
{
  return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
         name != QLatin1String(".") && name != QLatin1String("..") && !name.startsWith(QLatin1Char('.'));
}

Store& store()
{
  // Made on first use and never deleted, so the pointer the reset hook captured stays valid. The
  // static initialiser runs once, which also registers the hook just once.
  static Store* s = [] {
    auto* created = new Store;
    // Tests start from an empty server.
    platform::seams::onReset([created] {
      QMutexLocker lock(&created->mutex);
      created->names.clear();
      created->calls.clear();
      // Clearing the remembered path makes the next ensureFolder look at the disk again.
      created->folder.clear();
    });
    return created;
  }();
  return *s;
}

QStringList list(const QString& kind, const QString& call)
{
  Store& s = store();
  QMutexLocker lock(&s.mutex);
  s.calls << call;
  return namesOf(s, kind);
}

// Records the call, then deletes the name from wherever its kind is kept: the list set by tests,
// the parameter file or the folder. True means that something was removed.
bool remove(const QString& kind, const QString& name, const QString& call)
{
  Store& s = store();
  QMutexLocker lock(&s.mutex);
  // The call text may already hold an argument: deleting a.txt from Demo is recorded as
  // "deleteItem Demo a.txt".
  s.calls << call + QLatin1Char(' ') + name;
  // A list set by tests is changed in memory only; nothing on disk is touched, even for
  // repositories.
  if (s.names.contains(kind))
    return s.names[kind].removeAll(name) > 0;
  if (kind == QLatin1String("deploymentParameters")) {
    QStringList names = storedDeploymentParameters(s);
    // The file is written again only when the name was in it, so an unknown name returns false
    // without a write.
    return names.removeAll(name) > 0 && storeDeploymentParameters(s, names);
  }
  // Both tests come before a path is built, so only a name that the listing shows can be deleted
  // from disk.
  if (!isPlainName(name) || !namesOf(s, kind).contains(name))
    return false;
  if (kind == QLatin1String("repositories"))
    return QDir(repositoriesFolder(s) + QLatin1Char('/') + name).removeRecursively();
  const QString repositoryPrefix = QStringLiteral("repositoryItems/");
  if (kind.startsWith(repositoryPrefix))
    return QFile::remove(repositoriesFolder(s) + QLatin1Char('/') + kind.mid(repositoryPrefix.size()) +
                         QLatin1Char('/') + name);
  return false;
}

} // namespace

QStringList repositories() { return list(QStringLiteral("repositories"), QStringLiteral("repositories")); }
bool deleteRepository(const QString& name)
{
  return remove(QStringLiteral("repositories"), name, QStringLiteral("deleteRepository"));
}
bool deleteItem(const QString& repository, const QString& item)
{
  return remove(QStringLiteral("repositoryItems/") + repository, item,
                QStringLiteral("deleteItem ") + repository);
}
bool deleteDeploymentParameter(const QString& name)
{
  return remove(QStringLiteral("deploymentParameters"), name, QStringLiteral("deleteDeploymentParameter"));
}
QStringList deploymentParameters()
{
  return list(QStringLiteral("deploymentParameters"), QStringLiteral("deploymentParameters"));
}
// Adds a parameter name at the end of the list. Returns false for an invalid name, for one already
// there (case matters) and when the file cannot be written.
bool createDeploymentParameter(const QString& name)
{
  // A letter or underscore, then letters, digits or underscores: "_key1" passes, while "1key",
  // "my-key" and an empty name do not.
  static const QRegularExpression valid(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  Store& s = store();
  QMutexLocker lock(&s.mutex);
  s.calls << QStringLiteral("createDeploymentParameter ") + name;
  const QString kind = QStringLiteral("deploymentParameters");
  QStringList names = namesOf(s, kind);
  if (!valid.match(name).hasMatch() || names.contains(name))
    return false;
  names << name;
  // A list set by tests takes the new name itself; writing it to the file would have no visible
  // effect, since namesOf prefers the set list.
  if (s.names.contains(kind)) {
    s.names[kind] = names;
    return true;
  }
  return storeDeploymentParameters(s, names);
}
QStringList webConnections(int limit)
{
  // The limit shows only in the recorded call, for example "webConnections 10". This kind has no
  // folder behind it, so the list is empty until a test sets one.
  return list(QStringLiteral("webConnections"), QStringLiteral("webConnections %1").arg(limit));
}
bool deleteWebConnection(const QString& name)
{
  return remove(QStringLiteral("webConnections"), name, QStringLiteral("deleteWebConnection"));
}
QStringList webServices() { return list(QStringLiteral("webServices"), QStringLiteral("webServices")); }
bool deleteWebService(const QString& name)
{
  return remove(QStringLiteral("webServices"), name, QStringLiteral("deleteWebService"));
}
QStringList databaseConnections(const QString& type, QObject* details)
{
  Q_UNUSED(details);
  return list(QStringLiteral("databaseConnections"), QStringLiteral("databaseConnections ") + type);
}
bool deleteDatabaseConnection(const QString& name)
{
  return remove(QStringLiteral("databaseConnections"), name, QStringLiteral("deleteDatabaseConnection"));
}
QStringList databaseTypes() { return list(QStringLiteral("databaseTypes"), QStringLiteral("databaseTypes")); }
bool deleteDatabaseType(const QString& name)
{
  return remove(QStringLiteral("databaseTypes"), name, QStringLiteral("deleteDatabaseType"));
}

QStringList items(const QString& repository)
{
  return list(QStringLiteral("repositoryItems/") + repository, QStringLiteral("items ") + repository);
}

namespace {

// The upload itself; the caller holds the store's lock.
bool uploadLocked(Store& s, const QString& repository, const QString& item, const QString& file,
                  QString& error)
{
  if (!isPlainName(item)) {
    error = QStringLiteral("\"%1\" is not a valid item name").arg(item);
    return false;
  }
  if (!isPlainName(repository) || !namesOf(s, QStringLiteral("repositories")).contains(repository)) {
    error = QStringLiteral("The repository \"%1\" does not exist").arg(repository);
    return false;
  }
  const QString folder = repositoriesFolder(s) + QLatin1Char('/') + repository;
  // A repository known only from a list set by tests has no folder yet.
  QDir().mkpath(folder);
  const QString target = folder + QLatin1Char('/') + item;
  // QFile::copy refuses an existing target, so an earlier item of the same name has to go first.
  QFile::remove(target);
  if (!QFile::copy(file, target)) {
    error = QStringLiteral("Cannot upload %1").arg(file);
    return false;
  }
  // The copy takes over the permissions of its source; a read-only file would otherwise give a
  // read-only item.
  QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  // With a list set by tests the folder is not read, so the new item is added there, once.
  // Otherwise the next listing finds the file itself.
  if (s.names.contains(QStringLiteral("repositoryItems/") + repository) &&
      !s.names[QStringLiteral("repositoryItems/") + repository].contains(item))
    s.names[QStringLiteral("repositoryItems/") + repository] << item;
  return true;
}

QString apisFolder(Store& s) { return ensureFolder(s) + QStringLiteral("/dataVirtualization"); }

// An unreadable file gives an API with default fields, and a missing key gives an empty string, so
// callers recognise a missing API by its empty name.
DataVirtualizationApi readApi(const QString& path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
  DataVirtualizationApi api;
  api.name = o.value(QStringLiteral("name")).toString();
  api.apiNamespace = o.value(QStringLiteral("namespace")).toString();
  api.version = o.value(QStringLiteral("version")).toString();
  api.repository = o.value(QStringLiteral("repository")).toString();
  api.item = o.value(QStringLiteral("item")).toString();
  return api;
}

QStringList apiNamesLocked(Store& s)
{
  QStringList names;
  for (const QString& file :
       QDir(apisFolder(s)).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
    names << QFileInfo(file).completeBaseName();
  return names;
}

} // namespace

bool publishItem(const QString& repository, const QString& item, const QString& file, QString& error)
{
  Store& s = store();
  QMutexLocker lock(&s.mutex);
  s.calls << QStringLiteral("publishItem %1 %2").arg(repository, item);
  return uploadLocked(s, repository, item, file, error);
}

bool publishDataVirtualization(const QString& repository, const QString& item, const QString& file,
                               const DataVirtualizationApi& api, QString& error)
{
  // The name also becomes a file name, and this pattern admits neither dots nor slashes.
  static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_-]*$"));
  static const QRegularExpression dotted(
      QStringLiteral("^[A-Za-z][A-Za-z0-9_-]*(\\.[A-Za-z][A-Za-z0-9_-]*)*$"));
  // Groups of digits joined by single dots: "1" and "1.0.2" pass, "v1" and "1." do not.
  static const QRegularExpression number(QStringLiteral("^[0-9]+(\\.[0-9]+)*$"));
  Store& s = store();
  QMutexLocker lock(&s.mutex);
  // All five values go into one arg call, so a "%1" inside one of them is not replaced by the
  // next.
  s.calls << QStringLiteral("publishDataVirtualization %1 %2 %3 %4 %5")
                 .arg(repository, item, api.name, api.apiNamespace, api.version);
  // The API fields are checked before the upload, so a rejected definition leaves the repository
  // as it was.
  if (!identifier.match(api.name).hasMatch()) {
    error = QStringLiteral("\"%1\" is not a valid API name").arg(api.name);
    return false;
  }
  if (!dotted.match(api.apiNamespace).hasMatch()) {
    error = QStringLiteral("\"%1\" is not a valid API namespace").arg(api.apiNamespace);
    return false;
  }
  if (!number.match(api.version).hasMatch()) {
    error = QStringLiteral("\"%1\" is not a valid API version").arg(api.version);
    return false;
  }
  if (!uploadLocked(s, repository, item, file, error))
    return false;
  QDir().mkpath(apisFolder(s));
  // One file per API name: publishing the same name again replaces the earlier definition.
  QSaveFile out(apisFolder(s) + QLatin1Char('/') + api.name + QStringLiteral(".json"));
  const QJsonObject o{{QStringLiteral("name"), api.name},
                      {QStringLiteral("namespace"), api.apiNamespace},
                      {QStringLiteral("version"), api.version},
                      {QStringLiteral("repository"), repository},
                      {QStringLiteral("item"), item}};
  // The order matters: commit is reached only after a complete write, and without it QSaveFile
  // drops the new content.
  if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(o).toJson()) < 0 || !out.commit()) {
    error = QStringLiteral("Cannot define the API \"%1\"").arg(api.name);
    return false;
  }
  return true;
}

QStringList dataVirtualizationApis()
{
  Store& s = store();
  QMutexLocker lock(&s.mutex);
  s.calls << QStringLiteral("dataVirtualizationApis");
  return apiNamesLocked(s);
}

DataVirtualizationApi dataVirtualizationApi(const QString& name)
{
  Store& s = store();
  QMutexLocker lock(&s.mutex);
  if (!isPlainName(name))
    return {};
  return readApi(apisFolder(s) + QLatin1Char('/') + name + QStringLiteral(".json"));
}

// Reads the definitions in name order and returns the first that refers to the item; if "alpha"
// and "beta" both do, the answer is alpha. Fields are empty when none does.
DataVirtualizationApi dataVirtualizationApiOf(const QString& repository, const QString& item)
{
  Store& s = store();
  QMutexLocker lock(&s.mutex);
  for (const QString& name : apiNamesLocked(s)) {
    const DataVirtualizationApi api =
        readApi(apisFolder(s) + QLatin1Char('/') + name + QStringLiteral(".json"));
    if (api.repository == repository && api.item == item)
      return api;
  }
  return {};
}

// Copies an item into the given folder, replacing a file of that name, and returns the path of the
// copy. An empty result means failure, with the reason in error.
QString downloadItem(const QString& repository, const QString& item, const QString& folder, QString& error)
{
  Store& s = store();
  QMutexLocker lock(&s.mutex);
  s.calls << QStringLiteral("downloadItem %1 %2").arg(repository, item);
  if (!isPlainName(repository) || !namesOf(s, QStringLiteral("repositories")).contains(repository)) {
    error = QStringLiteral("The repository \"%1\" does not exist").arg(repository);
    return {};
  }
  const QString source = repositoriesFolder(s) + QLatin1Char('/') + repository + QLatin1Char('/') + item;
  // The file itself must exist; an item named only in a list set by tests cannot be downloaded.
  // The name is checked first, so the disk is not asked about a name that is not plain.
  if (!isPlainName(item) || !QFileInfo(source).isFile()) {
    error = QStringLiteral("The repository \"%1\" holds no item \"%2\"").arg(repository, item);
    return {};
  }
  QDir().mkpath(folder);
  const QString target = folder + QLatin1Char('/') + item;
  QFile::remove(target);
  if (!QFile::copy(source, target)) {
    error = QStringLiteral("Cannot write %1").arg(target);
    return {};
  }
  QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  return target;
}

QString serverFolder()
{
  Store& s = store();
  QMutexLocker lock(&s.mutex);
  return ensureFolder(s);
}

namespace testing {
// From here on the kind is answered from this list, not from the folder, until a reset.
void setNames(const QString& kind, const QStringList& names)
{
  Store& s = store();
  QMutexLocker lock(&s.mutex);
  s.names.insert(kind, names);
}
// Gives only what was set or changed in memory; a kind answered from the folder comes back empty.
QStringList names(const QString& kind)
{
  Store& s = store();
  QMutexLocker lock(&s.mutex);
  return s.names.value(kind);
}
QStringList calls()
{
  Store& s = store();
  QMutexLocker lock(&s.mutex);
  return s.calls;
}
// Forgets the set lists and the recorded calls; the server folder and its files stay as they are.
void reset()
{
  Store& s = store();
  QMutexLocker lock(&s.mutex);
  s.names.clear();
  s.calls.clear();
}
} // namespace testing

} // namespace ui::server::rest
