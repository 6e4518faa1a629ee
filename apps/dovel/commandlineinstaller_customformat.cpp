// Install mode's custom format attempt: a ".vds" file named on the command
// line is copied into the user's folder of custom formats, after the
// session's known formats were checked for its name.

#include "commandlineinstaller.h"

#include "dovapp.h"
#include "filereplacement.h"
#include "qvexresourceconflictdlg.h"
#include "qvexstring.h"
#include "qvexstringarray.h"

#include "dovplatform.h"
#include "vex/brelk_rest_api/qvexstorefetcher.h"
#include "vexresourcedirs.h"
#include "vexsafepath.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace {

struct KnownFormats
{
  QSet<QString> names;
  QHash<QString, QString> definitionFiles; // format name -> ".vds" path
};

// Every format the session knows and, where a definition file provides it,
// that file. One query per format, nothing cached.
KnownFormats askSessionForFormats(vex::v1_1::ISession* session)
{
  KnownFormats known;
  if (!session)
    return known;
  QVEXStringArray formats;
  session->getProperties("vex_session_prop_formats", formats);
  QVEXStringArray info;
  for (const QVEXString& format : std::as_const(formats)) {
    const QString name = format.toQString();
    known.names.insert(name);
    info.clearElements();
    info.appendCString("FORMAT_NAME");
    info.appendIString(format);
    session->getProperties("vex_session_prop_format_info", info);
    for (qsizetype i = 0; i + 1 < info.size(); i += 2) {
      if (info.at(i).bytes() == "VDS_FILE")
        known.definitionFiles.insert(name, QString::fromUtf8(info.at(i + 1).bytes()));
    }
  }
  return known;
}

// The same file, however it is named (relative, through links, ...).
bool isSameFile(const QString& a, const QString& b)
{
  if (a == b)
    return true;
  const QString ca = QFileInfo(a).canonicalFilePath();
  return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

} // namespace

bool CommandLineInstaller::installCustomFormat()
{
  if (m_fileName.isEmpty() || QFileInfo(m_fileName).suffix() != QLatin1String("vds"))
    return false;

  // A damaged file is refused with its reason, before any question.
  if (const QString problem = customFormatFileProblem(m_fileName); !problem.isEmpty()) {
    DovApp::logError(problem);
    showError(QObject::tr("Installation of custom format '%1' failed.")
                  .arg(QFileInfo(m_fileName).baseName().toUpper()),
              problem);
    m_outcome = Outcome::Failed;
    return true;
  }

  const KnownFormats known = askSessionForFormats(m_session);

  std::optional<VEXDirectory> folder = VEX_userResourceDirectory(kVEXFormatResources);
  if (!folder) {
    showError(tr("Could not create custom format folder"));
    m_outcome = Outcome::Failed;
    return true;
  }
  if (!folder->ensureExists()) {
    showError(
        tr("Could not create custom format folder '%1'").arg(folder->path(VEXDirectory::kSlashTrailing)));
    m_outcome = Outcome::Failed;
    return true;
  }
  const QString folderPath = QFileInfo(folder->path(VEXDirectory::kSlashTrailing)).absoluteFilePath();
  const QString formatName = QFileInfo(m_fileName).baseName().toUpper();
  // The session finds formats whatever the case of their names, so a known
  // name that differs only in case is the same format.
  QString knownName;
  for (const QString& name : known.names) {
    if (name == formatName) {
      knownName = name;
      break;
    }
    if (knownName.isEmpty() && name.compare(formatName, Qt::CaseInsensitive) == 0)
      knownName = name;
  }
  const bool isKnown = !knownName.isEmpty();
  const auto definition = known.definitionFiles.constFind(knownName);
  const bool hasDefinition = isKnown && definition != known.definitionFiles.cend();

  if (hasDefinition && isSameFile(*definition, m_fileName)) {
    showError(QObject::tr("The custom format '%1' is already installed.").arg(formatName));
    m_outcome = Outcome::AlreadyInstalled;
    return true;
  }

  if (hasDefinition) {
    QVEXResourceConflictDlg dialog(
        QObject::tr("Overwrite Custom Format"),
        QObject::tr("A format named <b>%1</b> is already installed.<br><br>Would you like to:")
            .arg(formatName.toHtmlEscaped()),
        QObject::tr("Overwrite the existing custom format"),
        QObject::tr("Install the custom format under the new name:"),
        QObject::tr("Don't install the custom format"), formatName, known.names, DovApp::dialogParent(), true,
        Qt::CaseInsensitive);
    if (dialog.exec() != QDialog::Accepted) {
      m_outcome = Outcome::Declined;
      return true;
    }
    if (dialog.overwriteChosen()) {
      // The existing definition is replaced where it lies, and kept when
      // the new one cannot be put in its place.
      FileReplacement replacement(m_fileName, {*definition});
      if (!replacement.install(*definition)) {
        DovApp::logError(replacement.errorString());
        showError(QObject::tr("Installation of custom format '%1' failed.").arg(formatName));
        m_outcome = Outcome::Failed;
        return true;
      }
      showInformation(QObject::tr("Successfully installed '%1'.").arg(formatName));
      m_outcome = Outcome::Installed;
      return true;
    }
    const QString newName = dialog.newName();
    const VEXSafePath named = VEXSafePath::join(folderPath, newName + QStringLiteral(".vds"));
    if (!named.ok()) {
      showError(QObject::tr("Installation of custom format '%1' failed.").arg(newName),
                QObject::tr("The name cannot be a file name: %1.").arg(named.reason()));
      m_outcome = Outcome::Failed;
      return true;
    }
    const QString target = uniqueFileName(named.path());
    // The definition may spell its own name in another case than the
    // upper-cased file name; the session's names ignore case, so do the lines.
    const QStringList pairs{QStringLiteral("# FORMAT 1 ") + formatName,
                            QStringLiteral("# FORMAT 1 ") + newName,
                            QStringLiteral("MACRO WORKSPACE_NAME ") + formatName,
                            QStringLiteral("MACRO WORKSPACE_NAME ") + newName};
    if (!copyReplacingText(m_fileName, target, pairs, Qt::CaseInsensitive)) {
      showError(QObject::tr("Installation of custom format '%1' failed.").arg(newName));
      m_outcome = Outcome::Failed;
      return true;
    }
    showInformation(QObject::tr("Successfully installed '%1'.").arg(newName));
    m_outcome = Outcome::Installed;
    return true;
  }

  if (isKnown) {
    showError(
        QObject::tr("A format named '%1' is already installed, and cannot be overwritten.").arg(formatName));
    m_outcome = Outcome::Rejected;
    return true;
  }

  if (m_query) {
    vex::brelk_rest_api::Cache::Document document;
    document.name = formatName;
    if (!QBrelkFetcher::showComponentInstallWarning(document, vex::brelk_rest_api::Cache::Formats,
                                                    DovApp::dialogParent())) {
      m_outcome = Outcome::Declined;
      return true;
    }
  }
  const QString target = uniqueFileName(folderPath + QLatin1Char('/') + QFileInfo(m_fileName).fileName());
  if (!ui::core::copyFile(m_fileName, target, false)) {
    showError(QObject::tr("Installation of custom format '%1' failed.").arg(formatName));
    m_outcome = Outcome::Failed;
    return true;
  }
  showInformation(QObject::tr("Successfully installed '%1'.").arg(formatName));
  m_outcome = Outcome::Installed;
  return true;
}
