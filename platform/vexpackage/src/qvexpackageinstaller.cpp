#include "vexpackage/qvexpackageinstaller.h"

#include "qvexext/qvexmessagebox.h"
#include "qvexlog/qvexlogmanager.h"
#include "seams/folders.h"
#include "seams/reset.h"
#include "transformermgr.h"
#include "vex_archive/vexarchive.h"
#include "vexpackage/qvexpackagemanager.h"
#include "vexsafepath.h"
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
#include <QUuid>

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

class Installation
{
public:
  explicit Installation(const QString& path) { record.path = path; }
  ~Installation()
  {
    if (!staging_.isEmpty())
      QDir(staging_).removeRecursively();
  }

  // The reason when the package cannot be installed, "" once installed.
  QString run();

  QVEXPackageInstaller::Record record;

private:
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
  const int requiredBuild = description.value(QStringLiteral("requiredBuild")).toInt();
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
  auto plan = [&](const QStringList& files, const QString& targetFolder) -> QString {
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
      copies << qMakePair(source.path(), target.path());
    }
    return {};
  };
  QString problem = plan(textList(description.value(QStringLiteral("transformers"))),
                         userFolder + QStringLiteral("/transformers"));
  if (problem.isEmpty())
    problem =
        plan(textList(description.value(QStringLiteral("formats"))), userFolder + QStringLiteral("/formats"));
  const QString help = description.value(QStringLiteral("help")).toString();
  const QString packageFolder = QVEXPackageManager::packageFolder(record.name);
  if (problem.isEmpty() && !help.isEmpty())
    problem = plan({help}, packageFolder);
  if (!problem.isEmpty())
    return problem;

  // Files the installed version brought that the new one does not.
  const QStringList previousFiles = textList(QVEXPackageManager::instance()
                                                 ->packageDescription(record.name)
                                                 .value(QStringLiteral("installedFiles")));

  QStringList written;
  for (const auto& copy : copies) {
    QByteArray bytes;
    if (!readFile(copy.first, bytes) || !writeFile(copy.second, bytes)) {
      for (const QString& file : written)
        if (!previousFiles.contains(file))
          QFile::remove(file);
      return QStringLiteral("'%1' could not be written.").arg(QDir::toNativeSeparators(copy.second));
    }
    written << copy.second;
  }
  for (const QString& old : previousFiles) {
    // Only files inside the user folder were ever recorded; check anyway.
    if (!written.contains(old) && VEXSafePath::liesUnder(userFolder, old) && QFileInfo(old).isFile())
      QFile::remove(old);
  }
  description.insert(QStringLiteral("installedFiles"), QJsonArray::fromStringList(written));
  const QString recordFile = packageFolder + QStringLiteral("/package.json");
  if (!writeFile(recordFile, QJsonDocument(description).toJson(QJsonDocument::Indented))) {
    for (const QString& file : written)
      QFile::remove(file);
    return QStringLiteral("'%1' could not be written.").arg(QDir::toNativeSeparators(recordFile));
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
  Installation installation(path);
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
