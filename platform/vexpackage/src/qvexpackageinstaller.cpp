#include "vexpackage/qvexpackageinstaller.h"

#include "qvexext/qvexmessagebox.h"
#include "qvexlog/qvexlogmanager.h"
#include "seams/folders.h"
#include "seams/reset.h"
#include "transformermgr.h"
#include "vex_archive/vexarchive.h"
#include "vexpackage/qvexpackagemanager.h"
#include "vexsafepath.h"
#include "vexuicore/requiredbuild.h"
#include "vexuicore/services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>
#include <QSet>
#include <QUuid>
#include <QVersionNumber>

#include <algorithm>

namespace {

const QString kTitle = QStringLiteral("Install Package");

struct RecordStore
{
  QMutex mutex;
  QList<QVEXPackageInstaller::Record> records;
};

RecordStore& store()
{
  static RecordStore s;
  static const bool registered = [] {
    platform::seams::onReset([] { QVEXPackageInstaller::clearRecords(); });
    return true;
  }();
  Q_UNUSED(registered);
  return s;
}

void addRecord(const QVEXPackageInstaller::Record& record)
{
  RecordStore& s = store();
  QMutexLocker lock(&s.mutex);
  s.records << record;
}

// A package name becomes a folder name: one name that stays in the packages
// folder, and no dot in front (no hidden record folders). Empty when usable.
QString packageNameProblem(const QString& name)
{
  const VEXSafePath check = VEXSafePath::checkName(name);
  if (!check.ok())
    return check.reason();
  if (name.startsWith(QChar('.')))
    return QStringLiteral("starts with a dot");
  return {};
}

QStringList textList(const QJsonValue& value)
{
  QStringList list;
  for (const QJsonValue& v : value.toArray())
    list << v.toString();
  return list;
}

bool writeFile(const QString& target, const QByteArray& bytes)
{
  if (!QDir().mkpath(QFileInfo(target).absolutePath()))
    return false;
  QSaveFile out(target);
  return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

bool readFile(const QString& path, QByteArray& bytes)
{
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly))
    return false;
  bytes = in.readAll();
  return true;
}

// Every file another installed package recorded as its own.
QSet<QString> filesOfOtherPackages(const QString& name)
{
  QSet<QString> owned;
  QVEXPackageManager* packages = QVEXPackageManager::instance();
  for (const QString& other : packages->installedPackages()) {
    if (other == name)
      continue;
    for (const QString& file :
         textList(packages->packageDescription(other).value(QStringLiteral("installedFiles"))))
      owned.insert(QFileInfo(file).absoluteFilePath());
  }
  return owned;
}

QString nativeList(const QStringList& paths)
{
  QStringList shown;
  for (const QString& path : paths)
    shown << QDir::toNativeSeparators(path);
  return shown.join(QLatin1Char('\n'));
}

class Installation
{
public:
  Installation(const QString& path, bool interactive, QWidget* parent)
      : interactive_(interactive), parent_(parent)
  {
    record.path = path;
  }
  ~Installation()
  {
    if (!staging_.isEmpty())
      QDir(staging_).removeRecursively();
  }

  // The reason when the package cannot be installed, "" once installed.
  QString run();

  QVEXPackageInstaller::Record record;

private:
  // True when the user lets the installation go on; without a user to ask,
  // the answer is no.
  bool ask(const QString& text, const QString& informative) const
  {
    return interactive_ && QVEXMessageBox::showQuestion(parent_, text, informative, kTitle);
  }

  bool interactive_ = false;
  QWidget* parent_ = nullptr;
  QString staging_;
};

QString Installation::run()
{
  const QString& path = record.path;
  VEXArchive archive{VEXFile(path)};
  if (!QFileInfo(path).isFile() || !archive.isReadable())
    return QStringLiteral("'%1' is not a readable package.").arg(QDir::toNativeSeparators(path));

  bool found = false;
  const QByteArray descriptionBytes = archive.entryData(QStringLiteral("package.json"), &found);
  QJsonParseError parseError;
  const QJsonDocument descriptionDocument = QJsonDocument::fromJson(descriptionBytes, &parseError);
  if (!found || parseError.error != QJsonParseError::NoError || !descriptionDocument.isObject())
    return QStringLiteral("'%1' holds no package description.").arg(QDir::toNativeSeparators(path));
  QJsonObject description = descriptionDocument.object();
  record.name = description.value(QStringLiteral("name")).toString();
  record.version = description.value(QStringLiteral("version")).toString();
  if (const QString problem = packageNameProblem(record.name); !problem.isEmpty())
    return QStringLiteral("The package name '%1' is not valid: %2.").arg(record.name, problem);
  const int requiredBuild = ui::core::requiredBuildNumber(description.value(QStringLiteral("requiredBuild")));
  if (requiredBuild < 0)
    return QStringLiteral("Package %1 gives no valid required build: %2.")
        .arg(record.name,
             QString::fromUtf8(QJsonDocument(QJsonArray{description.value(QStringLiteral("requiredBuild"))})
                                   .toJson(QJsonDocument::Compact)));
  if (requiredBuild > ui::core::programBuildNumber())
    return QStringLiteral("Package %1 requires build %2.").arg(record.name).arg(requiredBuild);

  // Unpack into a private folder first; a package with a single unsafe entry
  // path is refused as a whole.
  staging_ = platform::seams::Folders::tempFolder() + QStringLiteral("/package-") +
             QUuid::createUuid().toString(QUuid::Id128);
  const int extracted = archive.extractAll(VEXDirectory(staging_));
  record.skippedEntries = archive.skippedEntries();
  if (!record.skippedEntries.isEmpty()) {
    for (const QString& entry : record.skippedEntries)
      QVEXLogManager::instance()->logWarning(
          QStringLiteral("Package %1: skipped entry %2").arg(QDir::toNativeSeparators(path), entry));
    return QStringLiteral("The package holds entries that would be written outside its folder: %1")
        .arg(record.skippedEntries.join(QStringLiteral("; ")));
  }
  if (extracted < 0)
    return QStringLiteral("'%1' could not be unpacked.").arg(QDir::toNativeSeparators(path));

  // Every listed file must be in the package, under a safe name.
  const QString userFolder = platform::seams::Folders::userResourceFolder();
  QList<QPair<QString, QString>> copies; // (staged source, target)
  QSet<QString> targets;
  // Each list holds only the kinds of file its folder is read for: anything
  // else would lie there unread, or be read as what it is not.
  auto plan = [&](const QStringList& files, const QString& targetFolder, const QStringList& kinds,
                  const QString& what) -> QString {
    for (const QString& file : files) {
      const VEXSafePath source = VEXSafePath::joinRelative(staging_, file);
      if (!source.ok())
        return QStringLiteral("The package names the file '%1', which was refused: %2.")
            .arg(file, source.reason());
      if (!QFileInfo(source.path()).isFile())
        return QStringLiteral("The package does not hold '%1'.").arg(file);
      const VEXSafePath target = VEXSafePath::join(targetFolder, QFileInfo(file).fileName());
      if (!target.ok())
        return QStringLiteral("The package file '%1' was refused: %2.").arg(file, target.reason());
      const QString fileName = QFileInfo(file).fileName();
      if (!std::any_of(kinds.cbegin(), kinds.cend(), [&fileName](const QString& kind) {
            return fileName.size() > kind.size() && fileName.endsWith(kind, Qt::CaseInsensitive);
          }))
        return QStringLiteral(
                   "The package file '%1' is not a kind of file a package may hold: %2 are %3 files.")
            .arg(file, what, kinds.join(QStringLiteral(", ")));
      // A file listed twice (or two files of one name) would be written
      // twice and recorded once: the package is refused as a whole.
      if (targets.contains(target.path()))
        return QStringLiteral("The package lists the file '%1' more than once.").arg(file);
      targets.insert(target.path());
      copies << qMakePair(source.path(), target.path());
    }
    return {};
  };
  QString problem = plan(textList(description.value(QStringLiteral("transformers"))),
                         userFolder + QStringLiteral("/transformers"),
                         {QStringLiteral(".vxt"), QStringLiteral(".vxtj"), QStringLiteral(".vxdef.json")},
                         QStringLiteral("transformers"));
  if (problem.isEmpty())
    problem =
        plan(textList(description.value(QStringLiteral("formats"))), userFolder + QStringLiteral("/formats"),
             {QStringLiteral(".vds")}, QStringLiteral("formats"));
  const QString help = description.value(QStringLiteral("help")).toString();
  const QString packageFolder = QVEXPackageManager::packageFolder(record.name);
  if (problem.isEmpty() && !help.isEmpty())
    problem = plan({help}, packageFolder, {QStringLiteral(".md"), QStringLiteral(".txt")},
                   QStringLiteral("help texts"));
  if (!problem.isEmpty())
    return problem;

  // Files the installed version brought that the new one does not.
  const QJsonObject installed = QVEXPackageManager::instance()->packageDescription(record.name);
  const QStringList previousFiles = textList(installed.value(QStringLiteral("installedFiles")));
  const QSet<QString> previous(previousFiles.cbegin(), previousFiles.cend());

  // A lower version over a higher one goes on only when the user says so.
  const QString installedVersion = installed.value(QStringLiteral("version")).toString();
  if (!installed.isEmpty() &&
      QVersionNumber::fromString(record.version) < QVersionNumber::fromString(installedVersion) &&
      !ask(QStringLiteral("Package %1 version %2 is older than the installed version %3.")
               .arg(record.name, record.version, installedVersion),
           QStringLiteral("Install the older version?")))
    return QStringLiteral("Package %1 version %2 was not installed over the newer version %3.")
        .arg(record.name, record.version, installedVersion);

  // A file another package owns is never replaced; a file of the user's own
  // only when the user says so.
  const QSet<QString> othersOwn = filesOfOtherPackages(record.name);
  QStringList ownedByOthers;
  QStringList usersOwn;
  for (const auto& copy : copies) {
    const QString target = QFileInfo(copy.second).absoluteFilePath();
    if (othersOwn.contains(target))
      ownedByOthers << copy.second;
    else if (QFileInfo::exists(copy.second) && !previous.contains(copy.second))
      usersOwn << copy.second;
  }
  if (!ownedByOthers.isEmpty())
    return QStringLiteral("Package %1 would replace files another package installed:\n%2")
        .arg(record.name, nativeList(ownedByOthers));
  if (!usersOwn.isEmpty() &&
      !ask(QStringLiteral("Package %1 would replace files that are not part of it:\n%2")
               .arg(record.name, nativeList(usersOwn)),
           QStringLiteral("Replace these files?")))
    return QStringLiteral("Package %1 was not installed: it would replace files that are not part of it:\n%2")
        .arg(record.name, nativeList(usersOwn));

  // What each target held before, put back when a later write fails: the
  // package installs whole or not at all.
  QHash<QString, QByteArray> before;
  for (const auto& copy : copies) {
    QByteArray bytes;
    if (QFileInfo(copy.second).isFile() && readFile(copy.second, bytes))
      before.insert(copy.second, bytes);
  }
  auto undo = [&](const QStringList& written) {
    for (const QString& file : written) {
      if (before.contains(file))
        writeFile(file, before.value(file));
      else
        QFile::remove(file);
    }
  };

  QStringList written;
  for (const auto& copy : copies) {
    QByteArray bytes;
    if (!readFile(copy.first, bytes) || !writeFile(copy.second, bytes)) {
      undo(written);
      return QStringLiteral("'%1' could not be written.").arg(QDir::toNativeSeparators(copy.second));
    }
    written << copy.second;
  }
  description.insert(QStringLiteral("installedFiles"), QJsonArray::fromStringList(written));
  const QString recordFile = packageFolder + QStringLiteral("/package.json");
  if (!writeFile(recordFile, QJsonDocument(description).toJson(QJsonDocument::Indented))) {
    undo(written);
    return QStringLiteral("'%1' could not be written.").arg(QDir::toNativeSeparators(recordFile));
  }
  for (const QString& old : previousFiles) {
    // Only files inside the user folder were ever recorded; a file another
    // package has since installed is that package's.
    if (!targets.contains(old) && !othersOwn.contains(QFileInfo(old).absoluteFilePath()) &&
        VEXSafePath::liesUnder(userFolder, old) && QFileInfo(old).isFile())
      QFile::remove(old);
  }
  record.files = written;
  record.files << recordFile;
  record.installed = true;
  return {};
}

} // namespace

bool QVEXPackageInstaller::install(const QString& path, QString& nameOrError, bool interactive,
                                   QWidget* parent)
{
  Installation installation(path, interactive, parent);
  const QString problem = installation.run();
  Record record = installation.record;
  if (!problem.isEmpty()) {
    record.installed = false;
    record.error = problem;
    addRecord(record);
    nameOrError = problem;
    QVEXLogManager::instance()->logWarning(problem);
    if (interactive)
      QVEXMessageBox::showError(parent, QStringLiteral("The package could not be installed."), problem,
                                kTitle);
    return false;
  }
  addRecord(record);
  nameOrError = record.name;
  QVEXPackageManager::instance()->reload();
  TransformerMgr* catalogue = TransformerMgr::getTransformerMgr();
  if (catalogue->isLoaded())
    catalogue->reloadTransformers();
  if (interactive)
    QVEXMessageBox::showInformation(
        parent, QStringLiteral("Package '%1' (version %2) was installed.").arg(record.name, record.version),
        {}, kTitle);
  return true;
}

QList<QVEXPackageInstaller::Record> QVEXPackageInstaller::records()
{
  RecordStore& s = store();
  QMutexLocker lock(&s.mutex);
  return s.records;
}

void QVEXPackageInstaller::clearRecords()
{
  RecordStore& s = store();
  QMutexLocker lock(&s.mutex);
  s.records.clear();
}
