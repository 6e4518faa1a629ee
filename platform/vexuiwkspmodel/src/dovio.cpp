#include "dovio.h"

#include "dovmaindoc.h"
#include "dovmodeltesthooks.h"
#include "dovsuperdoc.h"
#include "dovsuperdocdelegate.h"
#include "dovworkspacexml.h"
#include "stub.h"

#include "vexuicore/services.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

// ---------------------------------------------------------------------------
// WorkspaceSaver

WorkspaceSaver::WorkspaceSaver(DovSuperDoc* superDoc, const QString& path, bool forTranslation,
                               bool forPublishing, const QString& inspectorFolder)
    : m_superDoc(superDoc), m_path(path), m_forTranslation(forTranslation), m_forPublishing(forPublishing),
      m_inspectorFolder(inspectorFolder)
{
}

bool WorkspaceSaver::saveAll(bool withPresentation, bool allSubDocuments)
{
  auto text = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
  DovModelTestHooks::recordCall(QStringLiteral("WorkspaceSaver %1 %2 %3 %4 %5")
                                    .arg(text(m_forTranslation), text(m_forPublishing), m_inspectorFolder,
                                         text(withPresentation), text(allSubDocuments)));
  if (!m_superDoc) {
    m_error = QStringLiteral("There is no document to save");
    return false;
  }
  DovWorkspaceXml::WriteOptions options;
  options.forTranslation = m_forTranslation;
  options.inspectorFolder = m_inspectorFolder;
  m_error.clear();
  return DovWorkspaceXml::writeFile(*m_superDoc, m_path, options, m_error);
}

QString WorkspaceSaver::errorText() const { return m_error; }
QString WorkspaceSaver::filePath() const { return m_path; }

// ---------------------------------------------------------------------------
// WorkspaceLoader

namespace {
// Ends the delegate's load bracket on every way out of loadFile.
struct LoadBracket {
  DovSuperDocDelegate* delegate;
  explicit LoadBracket(DovSuperDocDelegate* d) : delegate(d)
  {
    if (delegate)
      delegate->beginOperation(nullptr, false);
  }
  ~LoadBracket()
  {
    if (delegate)
      delegate->endOperation(nullptr, false);
  }
};

QString controlFileEncoding(const QByteArray& firstLine)
{
  static const QRegularExpression re(QStringLiteral(R"re(^#!.*encoding="([^"]*)")re"));
  const QRegularExpressionMatch m = re.match(QString::fromUtf8(firstLine));
  return m.hasMatch() ? m.captured(1) : QString();
}
} // namespace

WorkspaceLoader::WorkspaceLoader(DovSuperDoc* superDoc, const QString& path) : m_superDoc(superDoc), m_path(path)
{
}

bool WorkspaceLoader::fail(const QString& text)
{
  m_error = text;
  if (m_superDoc && m_superDoc->delegate())
    m_superDoc->delegate()->logError(text);
  return false;
}

bool WorkspaceLoader::loadFile(bool replaceContent, bool notify, int loadOption)
{
  m_error.clear();
  if (!m_superDoc)
    return fail(QStringLiteral("There is no document to load into"));
  DovSuperDocDelegate* delegate = m_superDoc->delegate();
  LoadBracket bracket(delegate);

  QString reason;
  if (DovModelTestHooks::takeLoadFailure(reason))
    return fail(reason);

  QFile file(m_path);
  if (!file.open(QIODevice::ReadOnly))
    return fail(QStringLiteral("Cannot open %1: %2").arg(m_path, file.errorString()));
  const QByteArray bytes = file.readAll();
  file.close();

  const QByteArray firstLine = bytes.left(bytes.indexOf('\n')).trimmed();
  if (firstLine == "#! VXT 1") {
    dovStub("WorkspaceLoader::loadFile (custom transformer file)");
    return fail(QStringLiteral("Custom transformer files cannot be opened yet"));
  }
  if (firstLine != DovWorkspaceXml::kFirstLine && !controlFileEncoding(firstLine).isEmpty()) {
    // A control file: the application's reader fills the cleared document.
    m_superDoc->clear();
    QHash<QString, QString> keywordMap;
    QSet<QString> added;
    bool flag = false;
    try {
      if (!delegate || !delegate->readControlFile(m_superDoc->mainDocument(), m_path, &keywordMap, &added, &flag))
        return fail(QStringLiteral("Cannot read %1").arg(m_path));
    } catch (const WorkspaceLoaderException& e) {
      m_error = e.message;
      if (delegate) {
        if (e.firstFlag)
          delegate->showErrorMessage(e.message, QString(), delegate->applicationName(), QString());
        else
          delegate->logError(e.message);
      }
      return false;
    }
    return true;
  }

  DovWorkspaceXml::StagedWorkspace staged;
  QString error;
  if (!DovWorkspaceXml::read(bytes, staged, error))
    return fail(error);
  m_buildNumber = staged.buildNumber;

  const int systemBuild = ui::core::programBuildNumber();
  if (loadOption != -1 && staged.buildNumber > systemBuild && delegate &&
      !delegate->confirmBuildCompatibility(m_superDoc, staged.buildNumber, systemBuild,
                                           QString::number(staged.buildNumber)))
    return fail(QStringLiteral("Loading a workspace of a newer build was cancelled"));

  const QString password = staged.primarySetting(QStringLiteral("PASSWORD"));
  if (!password.isEmpty()) {
    const QString answer =
        delegate ? delegate->askPassword(QStringLiteral("Enter the password of %1:").arg(QFileInfo(m_path).fileName()))
                 : QString();
    const QString expected = DovModelTestHooks::hasPasswordCipher() ? DovModelTestHooks::decryptPassword(password)
                                                                     : ui::core::rsaDecrypt(password);
    if (answer.isEmpty() || answer != expected)
      return fail(QStringLiteral("Incorrect password"));
  }

  if (!replaceContent) {
    dovStub("WorkspaceLoader::loadFile (merge into the open document)");
    return fail(QStringLiteral("Merging a workspace into the open document is not supported yet"));
  }
  QStringList warnings;
  DovWorkspaceXml::apply(*m_superDoc, staged, notify, &warnings);
  if (delegate && delegate->reportsFlag())
    for (const QString& w : std::as_const(warnings))
      delegate->logWarning(w);
  return true;
}

bool WorkspaceLoader::loadDataset(bool isReader, const QString& role, bool updateFeatureTypes)
{
  Q_UNUSED(isReader);
  Q_UNUSED(role);
  Q_UNUSED(updateFeatureTypes);
  dovStub("WorkspaceLoader::loadDataset");
  m_error = QStringLiteral("Datasets cannot be merged yet");
  return false;
}

int WorkspaceLoader::buildNumber() const { return m_buildNumber; }
QString WorkspaceLoader::errorText() const { return m_error; }
