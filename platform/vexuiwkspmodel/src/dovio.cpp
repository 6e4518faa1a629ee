#include "dovio.h"
#include "dovloadprogress.h"

#include "dovloadlimits.h"
#include "dovmaindoc.h"
#include "dovmodeltesthooks.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovsuperdoc.h"
#include "dovsuperdocdelegate.h"
#include "dovsuperdocfileside.h"
#include "dovworkspacexml.h"

#include "ui/xform/def/vxtfile.h"

#include "vexuicore/services.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

// ---------------------------------------------------------------------------
// WorkspaceSaver

WorkspaceSaver::WorkspaceSaver(DovSuperDoc* superDoc, const QString& path, bool forTranslation,
                               bool forPublishing, const QString& inspectorFolder)
    : m_superDoc(superDoc), m_path(path), m_forTranslation(forTranslation), m_forPublishing(forPublishing),
      m_inspectorFolder(inspectorFolder)
{}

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

bool WorkspaceSaver::fetchDeploymentParametersForRun(QHash<QString, QString>& values, QString& server)
{
  values.clear();
  server.clear();
  m_error.clear();
  if (!m_superDoc)
    return true;
  DovSuperDocDelegate* delegate = m_superDoc->delegate();
  const auto serverInfo = delegate ? delegate->connectedServerInfo()
                                   : std::pair<QString, std::vector<ui::param::def::ParamHolder>>();
  server = serverInfo.first;
  QSet<QString> onServer;
  for (const ui::param::def::ParamHolder& p : serverInfo.second)
    onServer.insert(p.parameter().name);

  // Every deployment parameter a document references: a local value goes to
  // the engine; without one, the connected server must define it.
  QStringList missing;
  for (DovDoc* doc : m_superDoc->documents()) {
    GlobalParameterMgr* mgr = doc->globalParameterMgr();
    for (const GlobalParameterRecord& r : mgr->records()) {
      if (r.kind != DeploymentParameterKind || !mgr->hasOwners(r.name))
        continue;
      const QString value = r.localOverride ? *r.localOverride : r.value;
      if (r.localOverride || !value.isEmpty())
        values.insert(r.name, value);
      else if (!onServer.contains(r.name) && !missing.contains(r.name))
        missing << r.name;
    }
  }
  if (missing.isEmpty())
    return true;
  m_error = QStringLiteral("Missing deployment parameters: %1").arg(missing.join(QStringLiteral(", ")));
  return false;
}

QString WorkspaceSaver::errorText() const { return m_error; }
QString WorkspaceSaver::filePath() const { return m_path; }

// ---------------------------------------------------------------------------
// WorkspaceLoader

namespace {
// Ends the delegate's load bracket on every way out of loadFile.
struct LoadBracket
{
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

WorkspaceLoader::WorkspaceLoader(DovSuperDoc* superDoc, const QString& path)
    : m_superDoc(superDoc), m_path(path)
{}

bool WorkspaceLoader::fail(const QString& text)
{
  m_error = text;
  if (m_superDoc && m_superDoc->delegate())
    m_superDoc->delegate()->logError(text);
  return false;
}

// The file's content always replaces the super document's, whatever the
// first flag says: adding to an open workspace goes through loadDataset and
// the clipboard's loader.
bool WorkspaceLoader::loadFile(bool /*replaceContent*/, bool notify, int loadOption)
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
  // A file beyond what the load limits allow is refused before it is read.
  QString tooLarge;
  if (!DovLoadLimits::checkSize(file.size(), tooLarge))
    return fail(QStringLiteral("The file is too large to be opened: %1").arg(tooLarge));
  const QByteArray bytes = file.readAll();
  file.close();

  const QByteArray firstLine = bytes.left(bytes.indexOf('\n')).trimmed();
  // A custom transformer container: one version's body is the model file.
  // Any "#! VXT <n>" line is one, so that a newer container is named as such.
  const bool isContainer = firstLine.startsWith("#! VXT ");
  ui::xform::def::VxtFile container;
  int versionIndex = 0;
  if (isContainer) {
    QStringList errors;
    if (!ui::xform::def::readVxtData(bytes, container, errors, m_path))
      return fail(errors.join(QLatin1Char('\n')));
    if (loadOption > 0) {
      versionIndex = -1;
      for (int i = 0; i < container.versions.size(); ++i)
        if (container.versions[i].number == loadOption)
          versionIndex = i;
      if (versionIndex < 0)
        return fail(QStringLiteral("%1 has no version %2").arg(m_path).arg(loadOption));
    } else {
      // Versions are listed newest first; the highest number wins anyway.
      for (int i = 1; i < container.versions.size(); ++i)
        if (container.versions[i].number > container.versions[versionIndex].number)
          versionIndex = i;
    }
    // Only a custom transformer definition may come out of the container.
    const ui::xform::def::VxtVersion& version = container.versions[versionIndex];
    DovWorkspaceXml::StagedWorkspace header;
    QString headerError;
    if (!DovWorkspaceXml::readHeader(version.workspace, header, headerError))
      return fail(QStringLiteral("%1 (version %2): %3").arg(m_path).arg(version.number).arg(headerError));
    if (header.type != DovSuperDoc::CustomTransformerType)
      return fail(QStringLiteral("%1 (version %2): the definition is not a custom transformer")
                      .arg(m_path)
                      .arg(version.number));
  }
  if (firstLine != DovWorkspaceXml::kFirstLine && !controlFileEncoding(firstLine).isEmpty()) {
    // A control file: the application's reader fills a scratch document
    // first, so that a file it cannot read leaves the open workspace as it
    // was; what it read then replaces the content as a workspace file would.
    DovSuperDoc scratch(nullptr);
    QHash<QString, QString> keywordMap;
    QSet<QString> added;
    bool flag = false;
    try {
      if (!delegate || !scratch.mainDocument() ||
          !delegate->readControlFile(scratch.mainDocument(), m_path, &keywordMap, &added, &flag))
        return fail(QStringLiteral("Cannot read %1").arg(m_path));
      DovWorkspaceXml::LoadResult read;
      QString error;
      if (!DovWorkspaceXml::load(*m_superDoc, DovWorkspaceXml::write(scratch, {}), notify, {}, read, error))
        return fail(QStringLiteral("Cannot read %1: %2").arg(m_path, error));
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

  // The workspace of a template just unpacked by openTemplate.
  auto& side = DovSuperDocFileAccess::side(*m_superDoc);
  const QString canonical = QFileInfo(m_path).canonicalFilePath();
  const bool fromTemplate = side.pendingTemplate && side.pendingTemplate->workspacePath == canonical;
  if (fromTemplate && side.pendingTemplate->isRunOnly()) {
    // Run-only: the caller offers to extract the archive instead; nothing
    // is loaded and nothing is reported here.
    m_superDoc->runOnlyTemplate = true;
    m_error = QStringLiteral("The template is run-only: its contents can only be extracted to a folder");
    return false;
  }

  DovWorkspaceXml::LoadQuestions questions;
  const int systemBuild = ui::core::programBuildNumber();
  questions.confirmBuild = [&](int build, QString& refusal) {
    m_buildNumber = build;
    // A file from a newer release always asks, whichever way it is opened.
    if (build > systemBuild && delegate &&
        !delegate->confirmBuildCompatibility(m_superDoc, build, systemBuild, QString::number(build))) {
      refusal = QStringLiteral("Loading a workspace of a newer build was cancelled");
      return false;
    }
    return true;
  };
  questions.checkPassword = [&](const QString& password, QString& refusal) {
    const QString answer =
        delegate ? delegate->askPassword(
                       QStringLiteral("Enter the password of %1:").arg(QFileInfo(m_path).fileName()))
                 : QString();
    const QString expected = DovModelTestHooks::hasPasswordCipher()
                                 ? DovModelTestHooks::decryptPassword(password)
                                 : ui::core::rsaDecrypt(password);
    if (answer.isEmpty() || answer != expected) {
      refusal = QStringLiteral("Incorrect password");
      return false;
    }
    return true;
  };

  questions.inProgress = DovLoadProgress::handler();

  if (isContainer) {
    // The container's header holds the password of a protected custom
    // transformer (its body may carry none): ask before loading anything,
    // and accept the same password again when the body carries it too.
    const QString sealed = container.header.value(QStringLiteral("PASSWORD"));
    if (!sealed.isEmpty()) {
      QString refusal;
      if (!questions.checkPassword(sealed, refusal))
        return fail(refusal);
      auto askBody = questions.checkPassword;
      questions.checkPassword = [sealed, askBody](const QString& password, QString& refusal) {
        return password == sealed || askBody(password, refusal);
      };
    }
  }

  DovWorkspaceXml::LoadResult result;
  QString error;
  const QByteArray& body = isContainer ? container.versions[versionIndex].workspace : bytes;
  if (!DovWorkspaceXml::load(*m_superDoc, body, notify, questions, result, error))
    return fail(isContainer ? QStringLiteral("%1 (version %2): %3")
                                  .arg(m_path)
                                  .arg(container.versions[versionIndex].number)
                                  .arg(error)
                            : error);
  m_buildNumber = result.buildNumber;
  side.vxtContainer.reset();
  m_superDoc->linkedTransformerOriginal.clear();
  if (isContainer) {
    // The header is what the catalogue reads: its settings fill in what the
    // definition does not carry itself, so that a save writes them back.
    DovDoc* primary = m_superDoc->primaryDocument();
    for (const auto& key : dovVxtHeaderSettings()) {
      const QString value = container.header.value(key.first);
      if (!value.isEmpty() && primary->parameterValue(key.second, 0).isEmpty())
        primary->setParameterValue(key.second, value, false);
    }
    m_superDoc->primaryDocument()->setParameterValue(QStringLiteral("VEX_LINKED_TRANSFORMER_VERSION"),
                                                     QString::number(container.versions[versionIndex].number),
                                                     false);
    m_superDoc->versionCount = int(container.versions.size());
    m_superDoc->linkedTransformerVersionPending = true;
    side.vxtContainer = std::move(container);
  } else {
    m_superDoc->versionCount = 0;
    m_superDoc->linkedTransformerVersionPending = false;
  }
  if (fromTemplate) {
    side.templateDoc = std::move(side.pendingTemplate);
    side.templateDoc->caches = result.caches;
  } else {
    side.templateDoc.reset();
    side.pendingTemplate.reset();
    m_superDoc->runOnlyTemplate = false;
  }
  if (delegate && delegate->reportsFlag()) {
    QStringList dropped;
    for (const QString& w : std::as_const(result.warnings)) {
      delegate->logWarning(w);
      if (w.startsWith(QLatin1String("A second ")))
        dropped << w;
    }
    // Whole sections left out are lost at the next save: the user is told
    // in one box, not only in the log.
    if (!dropped.isEmpty())
      delegate->showWarningMessage(
          QStringLiteral("Parts of %1 were not read.").arg(QDir::toNativeSeparators(m_path)),
          QStringLiteral("Saving writes the workspace without them:\n") + dropped.join(QLatin1Char('\n')),
          QString(), QString(), QString(), false);
  }
  // A workspace written by an older build is brought in line with this
  // build's pairs of Python and Ombrelmap settings as it opens for editing.
  if (delegate && notify && !isContainer && result.buildNumber > 0 && result.buildNumber < systemBuild)
    delegate->reconcileCompatibilitySettings(m_superDoc);
  return true;
}

bool WorkspaceLoader::loadDataset(bool isReader, const QString& role, bool updateFeatureTypes)
{
  m_error.clear();
  if (!m_superDoc || !m_superDoc->mainDocument())
    return fail(QStringLiteral("There is no main document to add the dataset to"));
  DovSuperDocDelegate* delegate = m_superDoc->delegate();
  LoadBracket bracket(delegate);
  DovMainDoc* main = m_superDoc->mainDocument();

  QFile file(m_path);
  if (!file.open(QIODevice::ReadOnly))
    return fail(QStringLiteral("Cannot open %1: %2").arg(m_path, file.errorString()));
  const QByteArray firstLine = file.readLine().trimmed();
  file.close();
  if (firstLine != DovWorkspaceXml::kFirstLine && !controlFileEncoding(firstLine).isEmpty()) {
    // A control file: the application's reader adds the dataset.
    QHash<QString, QString> keywordMap;
    QSet<QString> added;
    try {
      if (!delegate || !delegate->readControlFilePart(main, m_path, isReader, role, updateFeatureTypes,
                                                      &keywordMap, &added, controlFileEncoding(firstLine)))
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

  // The generated workspace is read on its own; its single dataset, with
  // its feature types, comes over as a clip under new ids.
  DovSuperDoc generated(nullptr);
  WorkspaceLoader reader(&generated, m_path);
  if (!reader.loadFile(true, false, -1))
    return fail(reader.errorText());
  DovMainDoc* source = generated.mainDocument();
  const QList<DatasetMgr*> datasets = source ? source->datasets() : QList<DatasetMgr*>();
  QList<DatasetMgr*> wanted;
  for (DatasetMgr* d : datasets)
    if ((d->role == QLatin1String("WRITER")) != isReader)
      wanted << d;
  if (wanted.size() != 1)
    return fail(QStringLiteral("The generated workspace %1 holds %2 %3 datasets, not one")
                    .arg(m_path)
                    .arg(wanted.size())
                    .arg(isReader ? QStringLiteral("reader") : QStringLiteral("writer")));
  DatasetMgr* dataset = wanted.first();
  if (!role.isEmpty())
    dataset->role = role;
  // The dataset comes with its feature types (a generated workspace holds
  // exactly the ones asked for); updateFeatureTypes only matters to the
  // control-file reader.
  QByteArray clip;
  QBuffer buffer(&clip);
  XMLComponentWriter writer(&buffer, generated.documentType());
  DovSuperDocSaver saver(&generated, &writer, false);
  if (!saver.saveDatasetClip({dataset->keyword}, source))
    return fail(saver.errorText());
  VXWLoader loader(m_superDoc, 0);
  loader.newDatasets = true;
  if (!loader.loadClipboardBuffer(clip, main, true, false, QPointF(), false, false, false, nullptr, true))
    return fail(loader.errorText().isEmpty()
                    ? QStringLiteral("The dataset of %1 could not be added").arg(m_path)
                    : loader.errorText());
  return true;
}

int WorkspaceLoader::buildNumber() const { return m_buildNumber; }
QString WorkspaceLoader::errorText() const { return m_error; }
