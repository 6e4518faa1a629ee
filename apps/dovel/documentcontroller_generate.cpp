// Workspace generation: the session names the workspace the worker is to
// write and its generation file; at the end of the run the generated
// workspace replaces the open one.

#include "documentcontroller.h"

#include "dovapp.h"
#include "dovgenerateworkspacedialog.h"
#include "dovmainwindow.h"
#include "dovtranswndmgr.h"
#include "qvexstring.h"
#include "viewcontroller.h"

#include "dovio.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovmodelfunctions.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovparameters.h"
#include "dovports.h"
#include "dovrecovery.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexlog/qvexlogfilewidget.h"
#include "seams/calls.h"
#include "vexformat.h"
#include "vexobj/isession.h"
#include "vexuicore/text.h"
#include "vexutil/vexutil.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <utility>

namespace {

// Both prefixes are matched with their exact case and cut off by length in
// adoptGenerationParameterFile: "--SourceCSV_X" becomes "CSV_X" for the reader list, "--DestCSV_X"
// becomes the same for the writer list.
const QString kSourcePrefix = QStringLiteral("--Source");
const QString kDestPrefix = QStringLiteral("--Dest");

// A substring test that ignores case, so "CSV_PASSWORD" and "DbPasswordHint" both match. Names it
// accepts are kept out of the generation directives stored on the document.
bool isPasswordName(const QString& name)
{
  return name.contains(QLatin1String("password"), Qt::CaseInsensitive);
}

// A generated workspace the loader can be handed: present and not empty.
bool hasContent(const QString& path)
{
  // isFile() turns down a folder of that name, and the size test turns down a file that was
  // created but never filled.
  const QFileInfo info(path);
  return !path.isEmpty() && info.isFile() && info.size() > 0;
}

QString generationFailedText()
{
  return QCoreApplication::translate("DocumentController",
                                     "An error occurred while creating the workspace.  Check the log window "
                                     "for more information.");
}

} // namespace

// Runs the checks and questions that must be settled before a worker starts, then hands over to
// one of the two startWorkspaceGeneration overloads. It returns while the worker is still running;
// the result is taken in by workspaceGenerationFinished, which engineRunFinished calls.
void DocumentController::generateWorkspace(const QString& source)
{
  platform::seams::Calls::record(QStringLiteral("DocumentController"), QStringLiteral("generateWorkspace"),
                                 {source});
  // Without a data file the user names the reader and the writer first.
  QString readerFormat;
  QString readerDataset;
  QString writerFormat;
  QString writerDataset;
  // An empty source or one starting with "@" opens the dialog; "@CSV" passes "CSV" to it and an
  // empty source passes an empty string. Anything else, such as "C:/data/a.csv", is taken as the
  // path of a data file.
  const bool wizard = source.isEmpty() || source.startsWith(QLatin1Char('@'));
  if (wizard) {
    DovGenerateWorkspaceDialog dialog(DovApp::dialogParent(), source.mid(1));
    if (dialog.exec() != QDialog::Accepted)
      return;
    readerFormat = dialog.readerFormat();
    readerDataset = dialog.readerDataset();
    writerFormat = dialog.writerFormat();
    writerDataset = dialog.writerDataset();
    // The writer dataset may stay empty: addGeneratedWriter then leaves the dataset parameter of
    // the new writer alone.
    if (readerFormat.isEmpty() || readerDataset.isEmpty() || writerFormat.isEmpty()) {
      QVEXMessageBox::showError(DovApp::dialogParent(), tr("A workspace could not be generated."),
                                tr("A reader format, its dataset and a writer format are needed. The open "
                                   "workspace is unchanged."),
                                DovApp::applicationDisplayName(), QString(), QString());
      return;
    }
  }
  DovTransWndMgr* runner = DovApp::translationRunner();
  if (runner && runner->isRunning()) {
    QVEXMessageBox::showInformation(DovApp::dialogParent(),
                                    tr("A workspace cannot be generated while a translation runs."),
                                    QString(), DovApp::applicationDisplayName());
    return;
  }
  // The save question comes first; the open workspace is replaced only
  // once the generated one has been read (workspaceGenerationFinished).
  if (!confirmClose(false))
    return;
  // The length of the undo history at the start, taken after the save question.
  // workspaceGenerationFinished compares it with the length at the end to notice edits made
  // meanwhile; -1 means there is nothing to compare.
  m_generationHistoryMark = superDoc() ? superDoc()->operationStack->count() : -1;
  // Kept in members because the writer is added only after the run. For a data file both are
  // empty, which makes addGeneratedWriter do nothing.
  m_generationWriterFormat = writerFormat;
  m_generationWriterDataset = writerDataset;
  const bool started = wizard ? startWorkspaceGeneration(readerFormat, readerDataset, writerFormat)
                              : startWorkspaceGeneration(source);
  if (!started) {
    m_generationWriterFormat.clear();
    m_generationWriterDataset.clear();
    QVEXMessageBox::showError(DovApp::dialogParent(),
                              tr("A workspace could not be generated from '%1'.").arg(source),
                              tr("Its format is not known or the file cannot be read. The open workspace is "
                                 "unchanged."),
                              DovApp::applicationDisplayName(), QString(), QString());
    return;
  }
  m_viewController->refreshDocumentPanels();
  m_viewController->updateFrameTitle();
}

// The wizard's way in: it writes the parameter file itself, where the overload for a data file
// gets one from the session. False means that no worker was started.
bool DocumentController::startWorkspaceGeneration(const QString& readerFormat, const QString& readerDataset,
                                                  const QString& writerFormat)
{
  Q_UNUSED(writerFormat); // added when the generated workspace is read (addGeneratedWriter)
  DovSuperDoc* doc = superDoc();
  DovTransWndMgr* runner = DovApp::translationRunner();
  if (!doc || !runner)
    return false;
  // The generate command as the session writes it: the two formats, the
  // dataset and the workspace to write, in a file only the user can read.
  const QString parameterFile =
      vexutil::tempFileName(QString(), QStringLiteral("dov-gen-XXXXXX"), QStringLiteral(".txt"));
  const QString workspace =
      vexutil::tempFileName(QString(), QStringLiteral("dov-gen-XXXXXX"), QStringLiteral(".vxw"));
  // One name may have been made and the other not, so both are removed; removing an empty name
  // merely fails.
  if (parameterFile.isEmpty() || workspace.isEmpty()) {
    QFile::remove(parameterFile);
    QFile::remove(workspace);
    return false;
  }
  // Only the name is wanted. With no file there, hasContent finds a workspace at the end of the
  // run only if one was written during it.
  QFile::remove(workspace);
  QStringList tokens;
  // The order matters: adoptGenerationParameterFile looks for "generate", takes the token after it
  // as the reader format and expects four values in all.
  for (const QString& token :
       {QStringLiteral("generate"), readerFormat, writerFormat, readerDataset, workspace})
    tokens << QVEXQuotifyForVexParameterFile(token);
  QSaveFile file(parameterFile);
  if (!file.open(QIODevice::WriteOnly)) {
    QFile::remove(parameterFile);
    return false;
  }
  // Set before the content is written, so the text does not first sit in a file with wider
  // permissions.
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  file.write("#! encoding=\"utf-8\"\n" + tokens.join(QLatin1Char(' ')).toUtf8());
  // QSaveFile remembers a failed write and then refuses to commit, so this one test covers the
  // write above as well. The empty file made with the name is still there and has to be removed.
  if (!file.commit()) {
    QFile::remove(parameterFile);
    return false;
  }
  if (DovMainWindow* window = DovApp::mainWindow())
    if (QVEXLogFileWidget* log = window->logWidget())
      log->publicFlag = true;
  // Both names must be on the document before the run starts, since workspaceGenerationFinished
  // reads them from there to load the result and to delete the files.
  doc->workerRunFile = workspace;
  doc->generationParameterFile = parameterFile;
  adoptGenerationParameterFile(parameterFile);
  runner->startTranslation(parameterFileArguments(parameterFile), QString(), DovTransWndMgr::GenerationRun,
                           false, true, false);
  return true;
}

// The data file's way in: the session prepares the generation, and its parameter file is adopted
// before the worker is started on it.
bool DocumentController::startWorkspaceGeneration(const QString& datasetPath)
{
  DovSuperDoc* doc = superDoc();
  DovTransWndMgr* runner = DovApp::translationRunner();
  if (!doc || !runner)
    return false;
  if (DovMainWindow* window = DovApp::mainWindow()) {
    if (QVEXLogFileWidget* log = window->logWidget())
      log->publicFlag = true;
  }
  // Both strings go in holding the dataset path and are read back after the call: the first as the
  // workspace to be written, the second as the parameter file.
  QVEXString first(datasetPath);
  QVEXString second(datasetPath);
  vex::v1_1::ISession* session = DovApp::session();
  if (!session || !session->generate(second, first))
    return false;
  doc->workerRunFile = first.toQString();
  doc->generationParameterFile = second.toQString();
  // Comes before the start because it may rewrite the parameter file, and the worker has to be
  // given the rewritten one.
  adoptGenerationParameterFile(doc->generationParameterFile);
  runner->startTranslation(parameterFileArguments(doc->generationParameterFile), QString(),
                           DovTransWndMgr::GenerationRun, false, true, false);
  return true;
}

// Splits the options after the "generate" command into reader and writer directives and stores
// them on the document, where workspaceGenerationFinished picks them up for the loaded datasets.
// The file itself is written again only if the exposed attributes of the reader were changed.
void DocumentController::adoptGenerationParameterFile(const QString& path)
{
  DovSuperDoc* doc = superDoc();
  if (!doc)
    return;
  doc->readerGenDirectives.clear();
  QStringList tokens;
  if (!ui::core::tokenizeFile(path, tokens))
    return;
  doc->newDatasetProperties = false;

  qsizetype start = -1;
  for (qsizetype i = 0; i < tokens.size(); ++i) {
    // The first match counts, in any letter case; a later value that happens to read "generate" is
    // not taken for the command.
    if (tokens.at(i).compare(QLatin1String("generate"), Qt::CaseInsensitive) == 0) {
      start = i;
      break;
    }
  }
  // The command and its four values must all be there: a file without
  // them is left as it is and gives no directives.
  if (start < 0 || tokens.size() - start < 5) {
    // The reader directives were cleared on entry; clearing these too keeps the values of an
    // earlier generation from reaching this workspace.
    doc->writerGenDirectives.clear();
    DovApp::logError(tr("The generation file %1 does not hold the \"generate\" command with its four values; "
                        "the generated workspace gets no generation directives.")
                         .arg(path));
    return;
  }

  QStringList out = tokens.mid(start, 5);
  const QString sourceFormat = tokens.at(start + 1);
  QStringList reader;
  QStringList writer;
  bool rewrite = false;
  // Options come as name and value pairs after the five command tokens. A last name without a
  // value gets an empty one. A wizard file has exactly five tokens, so the loop is skipped and
  // only the geometry setting below is stored.
  for (qsizetype k = start + 5; k < tokens.size(); k += 2) {
    const QString name = tokens.at(k);
    QString value = k + 1 < tokens.size() ? tokens.at(k + 1) : QString();
    if (name.startsWith(kSourcePrefix)) {
      const QString stripped = name.mid(kSourcePrefix.size());
      // With the source format "CSV" this is the option "--SourceCSV_EXPOSE_FORMAT_ATTRS". What
      // the call leaves in value is used twice: in the reader directives and in the tokens for the
      // rewritten file.
      if (stripped == sourceFormat + QStringLiteral("_EXPOSE_FORMAT_ATTRS")) {
        doc->newDatasetProperties = removeAttributeFromExposedList(QStringLiteral("vex_geometry"), value);
        if (doc->newDatasetProperties)
          rewrite = true;
      }
      if (!isPasswordName(stripped) && !value.isEmpty())
        reader << stripped << value;
    } else if (name.startsWith(kDestPrefix)) {
      const QString stripped = name.mid(kDestPrefix.size());
      if (!isPasswordName(stripped) && !value.isEmpty())
        writer << stripped << value;
    } else if (name == QLatin1String("METAFILE")) {
      if (!value.isEmpty())
        reader << name << value;
    } else if (name == QLatin1String("+ID")) {
      // Switched back on in workspaceGenerationFinished after the load attempt.
      if (DovDoc* primary = doc->primaryDocument())
        primary->featureTypeChoice = false;
    }
    // Every pair is kept here, also the password options left out of the directives, because the
    // worker still needs them if the file is rewritten.
    out << name << value;
  }
  reader << QStringLiteral("VEX_GEOMETRY_HANDLING") << QStringLiteral("Enhanced");
  doc->readerGenDirectives = ui::core::vexParsableTextEncodedJoin(reader, QStringLiteral(","));
  doc->writerGenDirectives = ui::core::vexParsableTextEncodedJoin(writer, QStringLiteral(","));

  if (!rewrite)
    return;
  // The file keeps its owner-only permissions; a failed write leaves it as
  // it was.
  if (!writeOwnerOnlyFile(path, generationParameterFileBytes(out)))
    DovApp::logWarning(tr("The generation file %1 could not be rewritten.").arg(path));
}

// engineRunFinished does not pass the outcome of the run on, so the generated file alone decides
// whether there is a result. It is also engineRunFinished that holds this call back while another
// file is being read.
void DocumentController::workspaceGenerationFinished()
{
  DovSuperDoc* doc = superDoc();
  if (!doc)
    return;
  // Local copies, because the load below works on the same document and both names are still
  // needed for the removal afterwards.
  const QString generated = doc->workerRunFile;
  const QString parameterFile = doc->generationParameterFile;
  // The generation file may hold private values: it goes whatever the
  // outcome, and so does what the worker left.
  auto removeRunFiles = [&] {
    if (!generated.isEmpty())
      QFile::remove(generated);
    if (!parameterFile.isEmpty())
      QFile::remove(parameterFile);
  };

  if (!hasContent(generated)) {
    removeRunFiles();
    QVEXMessageBox::showInformation(DovApp::dialogParent(), generationFailedText(), QString(),
                                    DovApp::applicationDisplayName());
    return;
  }

  // Edits made while the worker ran would go with the workspace the result
  // replaces: the user may save them first, or keep the workspace and drop
  // the result.
  const int mark = std::exchange(m_generationHistoryMark, -1);
  // With a mark of 4 and a history of 6 entries the user is asked; with 4 and 4 the load goes
  // straight on. The exchange above makes each mark count once.
  if (mark >= 0 && doc->operationStack->count() != mark && !confirmClose(false)) {
    removeRunFiles();
    DovApp::log(tr("The generated workspace was discarded; the open workspace is kept."), 3);
    return;
  }

  // The loader reads the whole file before it replaces anything: a file it
  // cannot read (or a newer one the user declines) leaves the open
  // workspace as it was.
  VEXFormat::beginItemRenameTracking();
  WorkspaceLoader loader(doc, generated);
  // Cleared before the load so that a value found afterwards belongs to this load. It holds back
  // the failure message when the user declined the file.
  m_loadDeclined = false;
  const bool loaded = loader.loadFile(true, true, -1);
  DovApp::reportRenamedNames();
  if (loaded) {
    if (doc->recoveryManager)
      doc->recoveryManager->unlink();
    DovApp::adoptLeftoverTempDirs(doc->leftoverTempDirs);
    doc->clearLeftoverTempDirs();
    // The generated file is deleted below, so the workspace must not keep its path as its own.
    doc->setPathName(QString(), false);
    if (DovMainDoc* main = doc->mainDocument()) {
      for (const QString& keyword : main->keywords(true, true)) {
        if (main->isReader(keyword)) {
          main->setReaderGenDirectives(keyword, doc->readerGenDirectives);
          main->updateFeatureTypesToRead();
        } else {
          main->setWriterGenDirectives(keyword, doc->writerGenDirectives);
        }
        main->setNewDatasetProperties(keyword, doc->newDatasetProperties);
      }
    }
    if (DovMainDoc* main = doc->mainDocument())
      addGeneratedWriter(main);
    notifyPropertiesChanged(doc);
    notifyActiveDocChanged(doc->primaryDocument());
    if (DovMainDoc* main = doc->mainDocument())
      arrangeGeneratedWorkspace(main);
    notifyTitleChanged(doc);
    doc->operationStack->reset();
    // Set after the reset, so that the workspace ends up marked as modified: it has no saved file
    // of its own yet.
    doc->operationStack->setModified(true);
  }
  if (DovDoc* primary = doc->primaryDocument())
    primary->featureTypeChoice = true;
  // Not before this point, since the loader reads the generated file.
  removeRunFiles();
  m_viewController->refreshDocumentPanels();
  m_viewController->updateFrameTitle();
  // Cleared only now because addGeneratedWriter reads them during the load branch.
  m_generationWriterFormat.clear();
  m_generationWriterDataset.clear();
  if (!loaded && !m_loadDeclined)
    QVEXMessageBox::showInformation(DovApp::dialogParent(), generationFailedText(), QString(),
                                    DovApp::applicationDisplayName());
  m_loadDeclined = false;
}

void DocumentController::addGeneratedWriter(DovMainDoc* main)
{
  // The worker generates the reader; the writer the wizard named takes the
  // reader's feature types, each fed by the one it copies.
  if (m_generationWriterFormat.isEmpty() || !main->writers().isEmpty())
    return;
  const QString writer = main->addWriter(m_generationWriterFormat);
  DatasetMgr* dataset = main->datasetMgr(writer);
  if (!dataset)
    return;
  if (!m_generationWriterDataset.isEmpty())
    dataset->setParameterValue(main->keywordDatasetMacro(writer), m_generationWriterDataset, true);
  // The list is taken before any copy is made, so the loop visits the reader's feature types and
  // not the ones it adds.
  const QList<DovRecordNode*> sources = main->recordNodeMgr()->getList(true);
  for (DovRecordNode* source : sources) {
    DovRecordNode* copy = source->duplicateOnDestination(writer);
    if (!copy)
      continue;
    // Shifts the copy to the right on the same height: a source at (100, 50) gets its copy at
    // (1000, 50).
    copy->setPosition(source->position() + QPointF(900, 0));
    const QList<DovFeatPort*> outputs = source->outputs();
    const QList<DovFeatPort*> inputs = copy->inputs();
    // Links the first output to the first input. If either side has no port, the copy stays in the
    // workspace without a link.
    if (!outputs.isEmpty() && !inputs.isEmpty())
      main->addFeatureLink(outputs.first(), inputs.first(), DovObject::INVALID_ID, true, -1, true);
  }
}
