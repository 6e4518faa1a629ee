// Install mode's custom transformer attempt: a ".vxt" file named on the
// command line is compared with the catalogue and with every custom
// transformer file of the resource folders, and copied into the user's
// folder of custom transformers, unchanged or under a new name.

#include "commandlineinstaller.h"

#include "dovapp.h"
#include "filereplacement.h"
#include "foundfiles.h"
#include "qvexresourceconflictdlg.h"

#include "compoundtransformercfg.h"
#include "dovplatform.h"
#include "transformermgr.h"
#include "ui/xform/def/vxtfile.h"
#include "vex/brelk_rest_api/qvexstorefetcher.h"
#include "vexresourcedirs.h"
#include "vexsafepath.h"
#include "vexuicore/text.h"
#include "vxwcomponentreader.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <set>

namespace {

using VersionSet = std::set<int>;

bool isSubset(const VersionSet& part, const VersionSet& whole)
{
  return std::includes(whole.begin(), whole.end(), part.begin(), part.end());
}

// "1 2 5"
QString versionText(const VersionSet& versions)
{
  QString text;
  for (int v : versions)
    text += QString::number(v) + QLatin1Char(' ');
  return text.trimmed();
}

// What the resource folders hold of one transformer.
struct InstalledState
{
  QStringList files;            // files of that transformer, in the order found
  VersionSet versions;          // their versions together
  VersionSet identicalVersions; // those equal to the file's entry of that number
  QSet<QString> takenNames;     // every transformer name a scanned file holds
};

InstalledState scanResourceFolders(const QString& transformerName, const QMap<int, QString>& fileVersionTexts)
{
  InstalledState state;
  QSet<QString> scanned;
  for (const VEXDirectory& folder : VEX_resourceDirectories(kVEXTransformerResources)) {
    const FoundFiles found = findMatchingFiles(folder, tmk::ex::URegex(), false, false);
    for (const FoundFile& entry : found) {
      const QString path = entry.file().path(VEXDirectory::kSlashTrailing);
      // A folder listed twice is read once.
      const QString canonical = QFileInfo(path).canonicalFilePath();
      if (scanned.contains(canonical.isEmpty() ? path : canonical))
        continue;
      scanned.insert(canonical.isEmpty() ? path : canonical);

      QString name;
      const QList<ComponentVersion> versions = IVXWComponentReader::getVersions(path, name);
      if (!name.isEmpty())
        state.takenNames.insert(name);
      if (name != transformerName)
        continue;
      VersionSet fileSet;
      for (const ComponentVersion& v : versions) {
        fileSet.insert(v.version);
        const auto own = fileVersionTexts.constFind(v.version);
        if (own != fileVersionTexts.cend() && *own == v.text)
          state.identicalVersions.insert(v.version);
      }
      state.files << path;
      state.versions.insert(fileSet.begin(), fileSet.end());
    }
  }
  return state;
}

} // namespace

QString CommandLineInstaller::customTransformerFileProblem(const QString& path)
{
  const QString shown = QDir::toNativeSeparators(path);
  ui::xform::def::VxtFile file;
  QStringList errors;
  if (!ui::xform::def::readVxtFile(path, file, errors))
    return tr("'%1' is not a sound custom transformer file: %2")
        .arg(shown, errors.join(QStringLiteral("; ")));
  // The name becomes the file name of a renamed copy and the catalogue's
  // name: one plain file name or nothing.
  const VEXSafePath name = VEXSafePath::checkName(file.name);
  if (!name.ok())
    return tr("'%1' names its transformer \"%2\", which cannot be a file name: %3.")
        .arg(shown, file.name, name.reason());
  for (const ui::xform::def::VxtVersion& version : std::as_const(file.versions)) {
    const QString problem = workspaceTextProblem(version.workspace);
    if (!problem.isEmpty())
      return tr("'%1' is not a sound custom transformer file: in version %2, %3.")
          .arg(shown)
          .arg(version.number)
          .arg(problem);
  }
  return QString();
}

bool CommandLineInstaller::installCustomTransformer()
{
  if (m_fileName.isEmpty() || QFileInfo(m_fileName).suffix() != QLatin1String("vxt"))
    return false;

  // A damaged file is refused with its reason, before any question.
  if (const QString problem = customTransformerFileProblem(m_fileName); !problem.isEmpty()) {
    DovApp::logError(problem);
    showError(QObject::tr("Installation of transformer '%1' failed.").arg(QFileInfo(m_fileName).baseName()),
              problem);
    m_outcome = Outcome::Failed;
    return true;
  }

  std::optional<VEXDirectory> userFolder = VEX_userResourceDirectory(kVEXTransformerResources);
  if (!userFolder) {
    showError(tr("Could not create custom transformer folder"));
    m_outcome = Outcome::Failed;
    return true;
  }
  if (!userFolder->ensureExists()) {
    showError(tr("Could not create custom transformer folder '%1'")
                  .arg(userFolder->path(VEXDirectory::kSlashTrailing)));
    m_outcome = Outcome::Failed;
    return true;
  }
  const QString userFolderPath = QFileInfo(userFolder->path(VEXDirectory::kSlashTrailing)).absoluteFilePath();

  TransformerMgr* catalogue = TransformerMgr::getTransformerMgr();
  catalogue->loadTransformers();

  QString transformerName;
  QString recordedName;
  {
    const ExternalTransformerNetwork network(m_fileName, ITransformerMgr::NEWEST_VERSION, catalogue);
    recordedName = network.getName();
    transformerName = recordedName.isEmpty() ? QFileInfo(m_fileName).baseName() : recordedName;
  }

  if (const TransformerCfg* existing =
          catalogue->getTransformer(transformerName, ITransformerMgr::NEWEST_VERSION);
      existing && existing->kind() != 3) {
    showInformation(QObject::tr("A transformer named '%1' is already installed, and cannot be overwritten.")
                        .arg(transformerName));
    m_outcome = Outcome::Rejected;
    return true;
  }

  VersionSet fileVersions;
  QMap<int, QString> fileVersionTexts;
  for (const ComponentVersion& v : IVXWComponentReader::getVersions(m_fileName, recordedName)) {
    fileVersions.insert(v.version);
    fileVersionTexts.insert(v.version, v.text);
  }

  InstalledState installed = scanResourceFolders(transformerName, fileVersionTexts);

  const auto installPlainly = [&]() {
    FileReplacement replacement(m_fileName, installed.files);
    if (!replacement.install(userFolderPath + QLatin1Char('/') + QFileInfo(m_fileName).fileName())) {
      DovApp::logError(replacement.errorString());
      showError(QObject::tr("Installation of transformer '%1' failed.").arg(transformerName));
      m_outcome = Outcome::Failed;
      return;
    }
    for (const QString& backup : replacement.leftoverBackups())
      DovApp::logWarning(QObject::tr("Could not delete '%1'.").arg(backup));
    showInformation(QObject::tr("Successfully installed '%1'.").arg(transformerName));
    m_outcome = Outcome::Installed;
  };

  if (!fileVersions.empty() && isSubset(fileVersions, installed.identicalVersions)) {
    showInformation(QObject::tr("The transformer '%1' is already installed.").arg(transformerName));
    m_outcome = Outcome::AlreadyInstalled;
    return true;
  }
  if (installed.files.isEmpty() || isSubset(installed.versions, installed.identicalVersions)) {
    if (m_query) {
      vex::brelk_rest_api::Cache::Document document;
      document.name = transformerName;
      if (!QBrelkFetcher::showComponentInstallWarning(document, vex::brelk_rest_api::Cache::Transformers,
                                                      DovApp::dialogParent())) {
        m_outcome = Outcome::Declined;
        return true;
      }
    }
    installPlainly();
    return true;
  }

  // A conflict: the new name may not be one any transformer already has.
  catalogue->restartIteration();
  while (const TransformerCfg* definition = catalogue->getNextTransformer())
    installed.takenNames.insert(definition->name());

  const QString installedText = versionText(installed.versions);
  const QString fileText = versionText(fileVersions);
  const bool mayOverwrite = isSubset(installed.versions, fileVersions);
  QString title;
  QString message;
  QString overwriteText;
  QString renameText;
  if (mayOverwrite) {
    title = QObject::tr("Overwrite Custom Transformer");
    message = QObject::tr("Version(s) {%1} of transformer named '%2' already exist in the "
                          "system<br>and conflict with version(s) {%3} in the file you are "
                          "requesting to install.<br><br>Would you like to:");
    overwriteText = QObject::tr("Overwrite the existing version(s)");
    renameText = QObject::tr("Install the transformer under a new name:");
  } else {
    title = QObject::tr("Rename Custom Transformer");
    message = QObject::tr("Version(s) {%1} of transformer named '%2' already exist in the "
                          "system<br>and conflict with version(s) {%3} in the file you are "
                          "requesting to install.<br><br>The existing version(s) cannot be "
                          "overwritten.");
    overwriteText = QStringLiteral(" ");
    renameText = QObject::tr("Would you like to install the transformer under a new name:");
  }
  message =
      message.arg(installedText.toHtmlEscaped(), transformerName.toHtmlEscaped(), fileText.toHtmlEscaped());

  QVEXResourceConflictDlg dialog(title, message, overwriteText, renameText,
                                 QObject::tr("Don't install the transformer"), transformerName,
                                 installed.takenNames, DovApp::dialogParent(), mayOverwrite);
  if (dialog.exec() != QDialog::Accepted) {
    m_outcome = Outcome::Declined;
    return true;
  }
  if (mayOverwrite && dialog.overwriteChosen()) {
    installPlainly();
    return true;
  }

  const QString newName = dialog.newName();
  const VEXSafePath named = VEXSafePath::join(userFolderPath, newName + QStringLiteral(".vxt"));
  if (!named.ok()) {
    showError(QObject::tr("Installation of transformer '%1' failed.").arg(newName),
              QObject::tr("The name cannot be a file name: %1.").arg(named.reason()));
    m_outcome = Outcome::Failed;
    return true;
  }
  const QString destination = uniqueFileName(named.path());
  const QStringList pairs{
      QStringLiteral("# TRANSFORMER_BEGIN ") + recordedName, QStringLiteral("# TRANSFORMER_BEGIN ") + newName,
      // Header values are written parsable-encoded.
      QStringLiteral("#! TITLE=\"") + ui::core::vexParsableTextEncode(recordedName) + QLatin1Char('"'),
      QStringLiteral("#! TITLE=\"") + ui::core::vexParsableTextEncode(newName) + QLatin1Char('"'),
      recordedName + QStringLiteral("_WORKSPACE_NAME"), newName + QStringLiteral("_WORKSPACE_NAME")};
  if (!copyReplacingText(m_fileName, destination, pairs)) {
    showError(QObject::tr("Installation of transformer '%1' failed.").arg(newName));
    m_outcome = Outcome::Failed;
    return true;
  }
  showInformation(QObject::tr("Successfully installed '%1'.").arg(newName));
  m_outcome = Outcome::Installed;
  return true;
}
