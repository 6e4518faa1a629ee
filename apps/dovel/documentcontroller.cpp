/*
 * Takes a workspace through saving and closing, and answers the document model's requests with
 * dialogs, log entries and signals. A close first settles unsaved changes, then a running
 * translation, and then empties the super document, which the session keeps for the next
 * workspace. save writes to the present path or falls back to saveAs; both write through
 * saveContentTo and afterwards bring the build number, recovery state and frame title up to date.
 * The modified flag on the operation stack decides whether a close has to ask.
 */
#include "documentcontroller.h"

#include "dovdiffmanager.h"

#include "dovtranswndmgr.h"

#include "dovapp.h"
#include "dovconstworkspacedoc.h"
#include "doveldebugger.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"
#include "qvextgnotifier.h"
#include "runparameterdialog.h"
#include "viewcontroller.h"

#include "dovplatform.h"
#include "seams/calls.h"

#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovdoccanvasnotifier.h"
#include "dovguitheme.h"
#include "dovmodeltesthooks.h"
#include "dovprogramend.h"
#include "qvexext/qvexcursor.h"
#include "qvexext/qvexfilechoosers.h"
#include "qvexext/qvexpasswordpromptdialog.h"
#include "qvexext/qvexutils.h"
#include "ui/param/model/defaultmanager.h"
#include "vexobj/obsoletestrings.h"
#include "vexobj/vexobj.h"
#include "vexuicore/localizer.h"
#include "vexuicore/services.h"

#include "vex_archive/vexarchive.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <utility>

DocumentController::DocumentController()
{
  setObjectName("DocumentController");
  m_viewController = new ViewController(this);
  // Queued: a path the model changes reaches the recent files only once the
  // model's call has returned to the event loop.
  connect(
      this, &DocumentController::filePathUpdated, this,
      [this](DovSuperDoc*) {
        // The document is fetched again on delivery instead of using the signal's argument, since
        // the workspace may have been closed or replaced while the call was queued.
        DovSuperDoc* doc = superDoc();
        if (doc && !doc->filePath.isEmpty())
          DovApp::addRecentFile(doc->filePath);
      },
      Qt::QueuedConnection);
}

DocumentController::~DocumentController()
{
  removeMailCopies();
  delete m_debugger;
}

namespace {
const QString kPasswordKeyword = QStringLiteral("PASSWORD");

// The keyword value as the "PASSWORD" keyword holds it elsewhere: sealed,
// never the plain text.
QString sealPassword(const QString& plain)
{
  // Sealing a sealed text again would leave a value that one unsealing does not turn back into the
  // password.
  if (plain.startsWith(QLatin1String("vexsealed:")))
    return plain; // the password field hands it over sealed already
  VEXObsoleteStringImp in(plain.toUtf8());
  VEXObsoleteStringImp unused;
  VEXObsoleteStringImp out;
  VEXObsoleteStringImp unused2;
  // A failure is reported as an empty string. maybeSave then logs it and leaves the keyword alone,
  // so the plain text never lands in the document.
  if (VEXRSAEncrypt(in, unused, out, unused2) != 0)
    return QString();
  return QString::fromUtf8(out.data(), int(out.length()));
}
} // namespace

QString DocumentController::askDocumentPassword()
{
  // In a test run there is nobody to answer a modal dialog; the empty result reads as "no password
  // wanted".
  if (ui::core::SettingsManager::instance()->testEnvironment)
    return QString();
  DovSuperDoc* doc = superDoc();
  const int type = doc ? doc->documentType() : DovSuperDoc::WorkspaceType;
  QString noun = tr("Workspace");
  if (type == DovSuperDoc::CustomTransformerType)
    noun = tr("Transformer");
  else if (type == DovSuperDoc::CustomFormatType)
    noun = tr("Format");
  else if (type == DovSuperDoc::EtlToolType)
    noun = tr("ETLTool");
  bool skip = false;
  const QMessageBox::StandardButton answer = QVEXMessageBox::showMessageBox(
      DovApp::dialogParent(), QMessageBox::Question, tr("Embedded passwords"),
      tr("%1 contains passwords.").arg(noun),
      tr("To protect against unauthorized access, set a password on the %1.\n\nWould you "
         "like to set password on the %1 now?")
          .arg(noun.toLower()),
      QString(), tr("Skip this question in the future"), QString(), QString(),
      QMessageBox::Yes | QMessageBox::No, QMessageBox::No, 1, &skip, QVEXButtonLabels(), false, false);
  if (answer != QMessageBox::Yes)
    return QString();
  // The one-field form; its value is never logged or recorded.
  QHash<QString, QString> values;
  // The name "ws_password" inside the form's description is the key of the answer read below, so
  // the two must stay the same. A cancelled form gives an empty string, just like a No to the
  // question before.
  if (!runParameterDialog(tr("Enter Password"), QStringList(),
                          {QStringLiteral("GUI OPTIONAL PASSWORD_CONFIRM ws_password not_used ") +
                           tr("New %1 Password").arg(noun)},
                          values))
    return QString();
  return values.value(QStringLiteral("ws_password"));
}

// Returns true when the caller may go on with the close: nothing to save, saved, or changes given
// up. False means that the workspace stays open.
bool DocumentController::maybeSave()
{
  DovSuperDoc* doc = superDoc();
  if (!doc)
    return true;
  // In compare mode nothing the question leads to (a password written, the
  // save) is an edit to compare again after; on every way out the
  // re-comparison is switched on again while compare mode lasts.
  DovMainWindow* window = DovApp::mainWindow();
  DovDiffManager* diff = window && window->diffManager() && window->diffManager()->isCompareActive()
                             ? window->diffManager()
                             : nullptr;
  if (diff)
    diff->disableAutoRecompare();
  const auto reenable = qScopeGuard([diff] {
    if (diff && diff->isCompareActive())
      diff->enableAutoRecompare();
  });
  DovDoc* primary = doc->primaryDocument();
  // Kept so that a cancelled question leaves the document as it was.
  const bool wasModified = doc->operationStack->isModified();
  // These two serve the restore step below: the old keyword value, and whether this call replaced
  // it.
  QString previousPassword;
  bool passwordSet = false;
  if (primary) {
    previousPassword = primary->parameterValue(kPasswordKeyword, 2);
    // The offer is made only while no password is set and the document holds embedded ones.
    // Accepting it marks the document modified, so the save question follows even if nothing else
    // had changed.
    if (previousPassword.isEmpty() && doc->hasEmbeddedPasswords()) {
      const QString password = askDocumentPassword();
      if (!password.isEmpty()) {
        const QString sealed = sealPassword(password);
        if (sealed.isEmpty()) {
          DovApp::logError(tr("The workspace password could not be protected; it was not set."));
        } else {
          primary->setParameterValue(kPasswordKeyword, sealed, false);
          passwordSet = true;
          setModified();
        }
      }
    }
  }
  // Takes back just what this call did. The modified flag is put back after the keyword, to the
  // state noted before the password was written, and the title is refreshed last.
  auto restore = [&] {
    if (!passwordSet)
      return;
    primary->setParameterValue(kPasswordKeyword, previousPassword, false);
    doc->operationStack->setModified(wasModified);
    m_viewController->updateFrameTitle();
  };

  DovCanvas* canvas = window && window->tabWidget() ? window->tabWidget()->currentCanvas() : nullptr;
  // Edits still open on the canvas count as changes too, even while the operation stack is
  // unmodified.
  const bool pendingEdits = canvas && canvas->hasPendingEdits();
  if (!pendingEdits && !doc->operationStack->isModified())
    return true;
  QString name = DovApp::titleOverride().isEmpty() ? doc->workspaceTitle() : DovApp::titleOverride();
  if (!doc->filePath.isEmpty())
    name += QStringLiteral("\n (") + doc->filePath + QLatin1Char(')');
  bool checked = false;
  const QMessageBox::StandardButton answer = QVEXMessageBox::showMessageBox(
      DovApp::dialogParent(), QMessageBox::Question, DovApp::applicationDisplayName(),
      tr("Save changes to %1?").arg(name), QString(), QString(),
      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes, 0, checked);
  if (answer == QMessageBox::Yes) {
    // A save that fails or is cancelled, for example in the Save As dialog, counts as a cancelled
    // close: the password is taken out again and the workspace stays.
    if (save())
      return true;
    restore();
    return false;
  }
  if (answer == QMessageBox::No)
    return true;
  restore();
  return false;
}

bool DocumentController::confirmStopTranslation(bool quitting)
{
  DovMainWindow* window = DovApp::mainWindow();
  if (!window || (!window->isTranslationRunning() && !window->isDebugging()))
    return true;
  // The engine waits while the user decides, unless it already waits.
  const bool pausedHere =
      !window->isTranslationPaused() && !isStoppedAtBreakpoint() && window->pauseTranslation();
  const QString text =
      quitting
          ? tr("A translation is still in progress.\n\nDo you want to stop the translation and quit Dovel?")
          : tr("A translation is still in progress.\n\nDo you want to stop the translation and close the "
               "workspace?");
  bool checked = false;
  const QMessageBox::StandardButton answer = QVEXMessageBox::showMessageBox(
      window, QMessageBox::Warning, DovApp::applicationDisplayName(), text, QString(), QString(),
      QMessageBox::Yes | QMessageBox::No, QMessageBox::No, 0, checked);
  // Resumes the run only if this question paused it. A run that the user had paused, or that stood
  // at a breakpoint, stays as it was.
  if (answer == QMessageBox::No) {
    if (pausedHere)
      window->resumeTranslation();
    return false;
  }
  if (DovTransWndMgr* runner = DovApp::translationRunner())
    runner->stop();
  window->onTranslationFinished();
  return true;
}

bool DocumentController::confirmClose(bool quitting)
{
  // The order matters: cancelling the save question ends the evaluation, so the running
  // translation is neither paused nor stopped.
  return maybeSave() && confirmStopTranslation(quitting);
}

bool DocumentController::closeDocument(bool quitting)
{
  DovSuperDoc* doc = superDoc();
  // With no document there is nothing to hold up a close, so the answer is yes.
  if (!doc)
    return true;
  if (m_readingFile) {
    // Half read, the workspace can be neither saved nor dropped: the close
    // (or the quit) is done once the read has ended.
    runAfterRead([this, quitting] {
      DovMainWindow* window = DovApp::mainWindow();
      if (quitting && window)
        window->close();
      else if (!quitting)
        closeDocument(false);
    });
    // The answer is no for now. After the read, a quit starts again from the window's close, and a
    // plain close calls this method again.
    return false;
  }
  if (!confirmClose(quitting))
    return false;
  // Reached only after the confirmation, so a refused close leaves the recovery state untouched.
  if (doc->recoveryManager)
    doc->recoveryManager->unlink();
  {
    // On quit everything the user made is written or given up by now: large
    // scenes and documents are left to the process's end instead of being
    // destroyed item by item.
    DovCanvasSceneController::setProgramEnding(quitting);
    // The guard ends with this block, so the flag is down again before the document is cleared
    // below.
    auto ended = qScopeGuard([] { DovCanvasSceneController::setProgramEnding(false); });
    if (quitting)
      dovCloseAtProgramEnd(*doc);
    else
      doc->close(true);
  }
  // The session keeps its super document, emptied: no path, no documents
  // of the closed workspace.
  doc->clear();
  doc->operationStack->reset();
  doc->operationStack->setModified(false);
  // The folders are handed to the application before the list is emptied; the other way round,
  // nobody would know of them any more.
  DovApp::adoptLeftoverTempDirs(doc->leftoverTempDirs);
  doc->clearLeftoverTempDirs();
  // On quit the panels, log and start page are about to go away, so they are not refreshed.
  if (!quitting)
    refreshAfterClose();
  return true;
}

void DocumentController::forgetOneRunAnswers()
{
  // The answers given for one run only belonged to the closed workspace:
  // the next workspace's prompt must not start from them.
  ui::param::model::DefaultManager(QStringLiteral("VEX_SAVE_TO_WORKSPACE"))
      .updateDefaultSetValues(ui::param::model::DefaultManager::kVexObjDefaultSetId, {});
}

// Brings the window back to its state without a workspace. It runs after the document has been
// emptied, so that the panels and the title are rebuilt from the empty document.
void DocumentController::refreshAfterClose()
{
  m_viewController->refreshDocumentPanels();
  m_viewController->updateFrameTitle();
  emit QVEXTgNotifier::instance()->embeddedTransformersChanged();
  forgetOneRunAnswers();
  clearLog();
  if (DovTransWndMgr* runner = DovApp::translationRunner())
    runner->purgeTemporaryFiles(false);
  if (DovMainWindow* window = DovApp::mainWindow()) {
    // The outcome of the closed workspace's last run is not the next one's.
    window->setStatus(QString());
    window->tabWidget()->showStartPage(true);
  }
}

namespace {
// The build number given to a document after a successful save. backupAndSave compares it with the
// number the document came with.
constexpr int kOwnBuildNumber = 24627;

bool developerMode() { return ui::core::SettingsManager::instance()->isInternalTellmarkDeveloperMode(); }

QString workspaceFilterEntry()
{
  return QCoreApplication::translate("DocumentController", "VEX Dovel Files") + QStringLiteral("(*.vxw)");
}
QString transformerFilterEntry()
{
  return QCoreApplication::translate("DocumentController", "VEX Transformer Files") +
         QStringLiteral("(*.vxt)");
}
QString mappingFilterEntry()
{
  return QCoreApplication::translate("DocumentController", "VEX Mapping Files") + QStringLiteral("(*.vex)");
}

// Names and patterns alternate, separated by bars. Outside developer mode the text ends in a bar,
// which leaves an unpaired empty part that parseFileFilters drops.
QString rawSaveAsFilter()
{
  QString raw = workspaceFilterEntry() + QStringLiteral("|*.vxw|") + transformerFilterEntry() +
                QStringLiteral("|*.vxt|");
  if (developerMode())
    raw += mappingFilterEntry() + QStringLiteral("|*.vex");
  return raw;
}
} // namespace

QList<QPair<QString, QStringList>> DocumentController::parseFileFilters(const QString& text)
{
  static const QRegularExpression parenthesised(QStringLiteral("\\s*\\([^)]*\\)"));
  QList<QPair<QString, QStringList>> result;
  const QStringList parts = text.split(QLatin1Char('|'), Qt::KeepEmptyParts);
  // Steps through pairs and stops before a part without a partner.
  // "A(*.vxw)|*.vxw|B(*.vxt)|*.vxt|" splits into five parts; the loop takes 0 with 1 and 2 with 3,
  // and leaves the empty fifth.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString name = parts.at(i);
    name.replace(QLatin1Char('_'), QLatin1Char(' '));
    // The patterns are removed from the name because saveAsFilterString appends them again.
    // "My_Files (*.a)" with "*.a;*.b" becomes "My Files" with the two patterns "*.a" and "*.b".
    name.remove(parenthesised);
    QString patterns = parts.at(i + 1);
    patterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));
    result.append({name, patterns.split(QLatin1Char(';'), Qt::KeepEmptyParts)});
  }
  return result;
}

QString DocumentController::saveAsFilterString()
{
  // Built on the first call and kept for the life of the process, so later changes of language or
  // developer mode do not alter the text.
  static QString filter;
  if (!filter.isEmpty())
    return filter;
  QStringList entries;
  for (const auto& [name, patterns] : parseFileFilters(rawSaveAsFilter())) {
    QString entry = ui::core::Localizer::localize(name) + QStringLiteral(" (") +
                    patterns.join(QLatin1Char(' ')).toLower();
    // Upper-case patterns are added so that a file dialog that respects case also shows such
    // files: "A (*.vxw *.VXW)". For a lone "*" this would just repeat it.
    if (!(patterns.size() == 1 && patterns.first() == QStringLiteral("*")))
      entry += QLatin1Char(' ') + patterns.join(QLatin1Char(' ')).toUpper();
    entries << entry + QLatin1Char(')');
  }
  filter = entries.join(QStringLiteral(";;"));
  return filter;
}

bool DocumentController::saveWorkspaceContent()
{
  DovSuperDoc* doc = superDoc();
  return doc && saveContentTo(doc->filePath);
}

bool DocumentController::saveContentTo(const QString& path)
{
  DovSuperDoc* doc = superDoc();
  // This test stands before the wait cursor is set, so each cursor set here is also restored.
  if (!doc || path.isEmpty())
    return false;
  QVEXSetCursorToWait();
  // The start page shows saved workspaces by their thumbnail.
  if (DovMainWindow* window = DovApp::mainWindow())
    if (DovSuperDocView* view = window->tabWidget(); view && view->superDocument() == doc)
      view->captureThumbnail();
  const bool written = doc->saveContent(path);
  // The cursor is restored before the error is logged, whether or not the write succeeded.
  QVEXRestoreCursor();
  if (!written)
    DovApp::logError(tr("Could not save '%1': %2").arg(path, doc->lastError()));
  return written;
}

bool DocumentController::askSaveToNewLocation()
{
  return QVEXMessageBox::showQuestion(DovApp::dialogParent(),
                                      tr("Cannot save. Try saving to a new location?"), QString(),
                                      DovApp::applicationDisplayName(), QString());
}

// Returns true once the workspace is written, be it to its own path or through saveAs. Any
// cancelled question returns false, which maybeSave treats as a cancelled close.
bool DocumentController::save()
{
  DovSuperDoc* doc = superDoc();
  if (!doc)
    return false;
  // A path whose file does not exist is not taken for read-only; the write itself then shows
  // whether it works.
  if (!doc->filePath.isEmpty() && QFileInfo::exists(doc->filePath) &&
      !DovModelTestHooks::isWritable(doc->filePath)) {
    // A tool lives in its toolbox, so there is no Save As to fall back on; the save ends here.
    if (doc->documentType() == DovSuperDoc::EtlToolType) {
      QVEXMessageBox::showError(
          DovApp::dialogParent(),
          tr("The toolbox containing this tool is read-only. The tool cannot be saved."), QString(),
          DovApp::applicationDisplayName(), QString(), QString());
      return false;
    }
    QVEXMessageBox::showInformation(DovApp::dialogParent(),
                                    tr("The current file is read-only.  Please select a new file name."),
                                    QString(), DovApp::applicationDisplayName());
    return saveAs();
  }
  if (doc->filePath.isEmpty())
    return saveAs();
  if (doc->linkedTransformerVersionPending) {
    // A linked custom transformer is used by other workspaces: saving it
    // over the version they use is the user's choice, never a default.
    const QMessageBox::StandardButton answer = QVEXMessageBox::showMessageBox(
        DovApp::dialogParent(), QMessageBox::Question, tr("Save Transformer"),
        tr("Do you want to overwrite the existing transformer or create a new version of the transformer."),
        tr("Overwriting the current transformer will affect all workspaces that currently use this "
           "transformer."),
        QString(), QString(), QStringLiteral("dov_custom_transformers_versioning"), QString(),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes, 0, nullptr,
        QVEXButtonLabels{{QMessageBox::Yes, tr("New Version")},
                         {QMessageBox::No, tr("Overwrite")},
                         {QMessageBox::Cancel, tr("Cancel")}});
    // Cancel, or closing the box, leaves the pending flag set, so the next save asks again.
    if (answer != QMessageBox::Yes && answer != QMessageBox::No)
      return false;
    if (answer == QMessageBox::Yes) {
      // The file's bytes are read now because the save below writes to the same path. If the file
      // cannot be opened, linkedTransformerOriginal keeps what it held.
      QFile current(doc->filePath);
      if (current.open(QIODevice::ReadOnly))
        doc->linkedTransformerOriginal = current.readAll();
      doc->linkedTransformerVersionPending = false;
      DovDoc* primary = doc->primaryDocument();
      bool ok = false;
      int version =
          primary->parameterValue(QStringLiteral("VEX_LINKED_TRANSFORMER_VERSION"), 2).toInt(&ok, 10);
      // A version that is not a decimal number counts as 2. So "4" is stored as 5, and an empty or
      // unreadable text as 3.
      if (!ok)
        version = 2;
      primary->setParameterValue(QStringLiteral("VEX_LINKED_TRANSFORMER_VERSION"),
                                 QString::number(version + 1), true);
      // Set ahead of backupAndSave on purpose: with equal build numbers it returns Yes without
      // asking about a backup.
      doc->buildNumber = kOwnBuildNumber;
      // Both GUID keywords are emptied, so the new version does not carry those of the transformer
      // it started from.
      primary->setParameterValue(QStringLiteral("VEX_DOCUMENT_PRIORGUID"), QString(), true);
      primary->setParameterValue(QStringLiteral("VEX_DOCUMENT_GUID"), QString(), true);
      m_viewController->refreshDocumentPanels();
      if (backupAndSave() == QMessageBox::Cancel)
        return false;
    } else {
      doc->linkedTransformerVersionPending = false;
      if (backupAndSave() == QMessageBox::Cancel) {
        // The flag goes back up when the backup question is cancelled; otherwise the next save
        // would overwrite the transformer without asking.
        doc->linkedTransformerVersionPending = true;
        return false;
      }
    }
  } else if (backupAndSave() == QMessageBox::Cancel) {
    return false;
  }
  // A failed write leaves the modified flag and the recovery copy alone, so nothing is lost if the
  // user declines a new location.
  if (!saveWorkspaceContent())
    return askSaveToNewLocation() ? saveAs() : false;
  doc->operationStack->setModified(false);
  if (doc->recoveryManager)
    doc->recoveryManager->clear();
  // From now on the document counts as written by this build, so the next save does not bring up
  // the backup question again.
  doc->buildNumber = kOwnBuildNumber;
  m_viewController->updateFrameTitle();
  return true;
}

// Writes a backup copy if the user wants one, but does not save the workspace. Cancel tells the
// caller to stop; Yes and No both let it go on.
QMessageBox::StandardButton DocumentController::backupAndSave()
{
  DovSuperDoc* doc = superDoc();
  if (!doc)
    return QMessageBox::Cancel;
  int current = kOwnBuildNumber;
  int saved = doc->buildNumber;
  // In developer mode only the thousands are compared. A document from build 24100 is older than
  // 24627 and brings up the question, but in developer mode both become 24 and it does not.
  if (developerMode()) {
    current /= 1000;
    saved /= 1000;
  }
  const int kind = doc->documentType();
  // A negative build number is not compared at all, so such a document is saved without the
  // question.
  if (kind == DovSuperDoc::EtlToolType || doc->buildNumber < 0 || current <= saved)
    return QMessageBox::Yes;
  const QString kindName = doc->documentTypeName(false);
  QVEXButtonLabels labels;
  labels.insert(QMessageBox::Yes, tr("Backup and Save"));
  labels.insert(QMessageBox::No, tr("Save without Backup"));
  bool checked = false;
  const QMessageBox::StandardButton answer = QVEXMessageBox::showMessageBox(
      DovApp::dialogParent(), QMessageBox::Warning, DovApp::applicationDisplayName(),
      tr("Saved %1 may not open in older version of VEX Dovel.").arg(kindName),
      tr("This %1 was created with an older version of VEX Dovel. Saving it in this version may "
         "include updates not compatible with the older version. If you still wish to use the %1 "
         "with an older version of VEX Dovel then we strongly recommend you backup this %1.")
          .arg(kindName),
      QString(), QString(), QString(), QString(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
      QMessageBox::Yes, 0, &checked, labels, false, false);
  if (answer != QMessageBox::Yes)
    return answer;
  const QFileInfo info(doc->filePath);
  QString backup;
  // Custom formats and transformers keep their full name with an ending added, "a.vxt.backup".
  // Others keep their suffix, and earlier dots survive: "a.b.vxw" becomes "a.b (backup).vxw".
  if (kind == DovSuperDoc::CustomFormatType || kind == DovSuperDoc::CustomTransformerType)
    backup = QDir::fromNativeSeparators(doc->filePath) + QStringLiteral(".backup");
  else
    backup = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(" (backup).") +
             info.suffix();
  // QFile::copy does not overwrite an existing file, so an earlier backup has to go first.
  QFile::remove(backup);
  if (!QFile::copy(doc->filePath, backup)) {
    QVEXMessageBox::showError(DovApp::dialogParent(), tr("Failed to create backup for the %1.").arg(kindName),
                              tr("Please backup before continuing."), DovApp::applicationDisplayName(),
                              QString(), QString());
    // Without the copy the save must not go on, since it would overwrite the one file that the
    // older version can open.
    return QMessageBox::Cancel;
  }
  // Both texts go into one arg call, so a percent sign with a digit in the path is not mistaken
  // for a place to fill.
  DovApp::log(tr("Backup %2: %1").arg(backup, kindName), 4);
  return QMessageBox::Yes;
}

bool DocumentController::saveAs()
{
  DovSuperDoc* doc = superDoc();
  if (!doc)
    return false;
  const QString workspaceName = parseFileFilters(rawSaveAsFilter()).value(0).first;
  const QString mappingName = QCoreApplication::translate("DocumentController", "VEX Mapping Files");
  // The loop is left only by a return. A name that is open in another session, or a failed write
  // that the user wants to retry, leads back to the questions.
  for (;;) {
    // A custom format is copied under a new name and description; its file
    // follows the name into the custom format folder.
    const bool customFormat = doc->documentType() == DovSuperDoc::CustomFormatType;
    if (customFormat) {
      QString name = doc->vdsFormatName();
      QString description = doc->workspaceTitle();
      // Name and description are edited in local copies, so cancelling leaves the document
      // unchanged.
      if (!askCustomFormatNameAndDescription(tr("Copy Custom Format"), name, description, true))
        return false;
      doc->setVDSFormatName(name);
      doc->setTitle(description);
    }
    QString path = doc->filePath;
    // A custom format that has a path skips the file dialog, because its path follows from the
    // name just given.
    if (!customFormat || path.isEmpty()) {
      if (path.isEmpty())
        path = doc->newPathName();
      QString chosenFilter;
      path = QVEXSelectFileToSave(DovApp::dialogParent(), tr("Save As"), path, saveAsFilterString(),
                                  &chosenFilter);
      if (path.isEmpty())
        return false;
      const QString suffix = QFileInfo(path).suffix().toLower();
      // The dialog returns the whole filter entry; the part before the bracket is the localized
      // name, so "A (*.vxw *.VXW)" gives "A". It is compared with names localized in the same way.
      const QString chosenName = chosenFilter.section(QStringLiteral(" ("), 0, 0);
      // A missing suffix is appended, never swapped: "plan.txt" becomes "plan.txt.vxw". "Plan.VXW"
      // stays as it is, because the suffix was lowered before the test.
      if (chosenName == ui::core::Localizer::localize(workspaceName) && suffix != QStringLiteral("vxw"))
        path += QStringLiteral(".vxw");
      else if (chosenName == ui::core::Localizer::localize(mappingName) && suffix != QStringLiteral("vex"))
        path += QStringLiteral(".vex");
    }
    if (doc->recoveryManager && doc->recoveryManager->checkWorkspaceIsOpenRemote(path)) {
      // Saving over it would overwrite what the other session saves.
      showErrorMessage(tr("%1 is open in another session.").arg(QDir::toNativeSeparators(path)),
                       tr("Choose another name, or close it there first."), QString(), QString());
      continue;
    }
    // Let go only after the new path has passed the check. Both outcomes below call the recovery
    // manager's save again, so the document is not left without recovery.
    if (doc->recoveryManager)
      doc->recoveryManager->unlink();
    if (saveContentTo(path)) {
      if (path.endsWith(QStringLiteral(".vxw"), Qt::CaseInsensitive))
        doc->operationStack->setModified(false);
      doc->publishedToServer = false;
      if (doc->recoveryManager)
        doc->recoveryManager->save(QString());
      m_viewController->updateFrameTitle();
      doc->buildNumber = kOwnBuildNumber;
      return true;
    }
    // The document kept its old name: so does its recovery copy and lock.
    if (doc->recoveryManager)
      doc->recoveryManager->save(QString());
    if (!askSaveToNewLocation())
      return false;
  }
}

// --- Delegate operations -------------------------------------------------

void DocumentController::setSuperDoc(DovSuperDoc* doc)
{
  // The pointer is kept here and also handed to the base class; superDoc answers from this one, so
  // both must be set together.
  m_superDocument = doc;
  DovSuperDocDelegate::setSuperDoc(doc);
}

DovSuperDoc* DocumentController::superDoc() const { return m_superDocument; }

void DocumentController::notifyPropertiesChanged(DovSuperDoc* doc) { emit propertiesChanged(doc); }
void DocumentController::notifyTitleChanged(DovSuperDoc* doc) { emit titleChanged(doc); }
void DocumentController::notifyDocTitleChanged(DovDoc* doc) { emit docTitleChanged(doc); }

void DocumentController::notifyEmbeddedTransformersChanged()
{
  // The gallery rebuilds its folder of embedded transformers.
  emit QVEXTgNotifier::instance()->embeddedTransformersChanged();
}

void DocumentController::notifyDocumentClosed(DovSuperDoc* doc)
{
  // Emptied before the signal, so that its receivers do not find the closed workspace's failed
  // downloads.
  DovApp::downloadFailures().clear();
  emit documentClosed(doc);
}

void DocumentController::notifyFilePathUpdated(DovSuperDoc* doc) { emit filePathUpdated(doc); }
void DocumentController::notifyVisibilityChanged(DovDoc* doc) { emit visibilityChanged(doc); }
void DocumentController::notifyActiveDocChanged(DovDoc* doc) { emit activeDocChanged(doc); }
void DocumentController::notifyDeploymentParametersUpdated(DovDoc* doc)
{
  emit deploymentParametersUpdated(doc);
}
void DocumentController::notifyDocumentCreated(DovDoc* doc) { emit documentCreated(doc); }

void DocumentController::notifyDocumentRemoved(DovDoc* doc)
{
  // A removed document can no longer hold the breakpoint the run stopped at.
  if (DovApp::isDocumentReady()) {
    // The breakpoint state is cleared ahead of the signal below, so receivers do not see a stop in
    // a document that is gone.
    if (DovSuperDoc* super = superDoc())
      super->stoppedBreakpointId.clear();
    if (m_debugger)
      m_debugger->clearBreakpoints();
  }
  emit documentRemoved(doc);
}

// Empties the document without asking and without saving, unlike closeDocument. Callers must have
// settled unsaved changes beforehand.
void DocumentController::resetSuperDocument()
{
  DovSuperDoc* doc = superDoc();
  if (!doc)
    return;
  if (doc->recoveryManager)
    doc->recoveryManager->clear();
  doc->clear();
}

void DocumentController::notifyFeatLinkBreakpointUpdated(DovFeatLink* link)
{
  emit featLinkBreakpointUpdated(link);
}

void DocumentController::rememberTemplate(DovSuperDoc*, const QString& path, bool isTemplate)
{
  if (!isTemplate)
    return;
  DovApp::addRecentTemplate(path, QString());
  DovApp::commitRecentTemplates();
}

void DocumentController::notifySaved(DovSuperDoc*, const QString& path, bool asTemplate)
{
  if (asTemplate) {
    // A template copy leaves the workspace's own state alone.
    if (addsSavedFilesToRecent()) {
      DovApp::addRecentTemplate(path, QString());
      DovApp::commitRecentTemplates();
    }
    return;
  }
  if (addsSavedFilesToRecent())
    DovApp::addRecentFile(path);
  DovSuperDoc* doc = superDoc();
  // The file now matches the document, so neither the modified flag nor the recovery copy is
  // needed any longer.
  if (doc) {
    doc->operationStack->setModified(false);
    if (doc->recoveryManager)
      doc->recoveryManager->clear();
  }
  m_viewController->refreshDocumentPanels();
}

QList<DovObjProps::BannerComponent> DocumentController::bannerLayout(int kind)
{
  // An empty layout means that the theme has none for this kind, and the base class's layout is
  // used.
  const QList<DovObjProps::BannerComponent> themed = DovGUITheme::instance()->bannerLayout(kind);
  return themed.isEmpty() ? DovSuperDocDelegate::bannerLayout(kind) : themed;
}

DovDocAppNotifier* DocumentController::createDocNotifier(DovDoc* doc)
{
  return new DovDocCanvasNotifier(doc);
}

DovDoc* DocumentController::currentDocument()
{
  // Null when there is no window, no tab widget or no current document; callers have to test for
  // it.
  DovMainWindow* window = DovApp::mainWindow();
  return window && window->tabWidget() ? window->tabWidget()->currentDocument() : nullptr;
}

bool DocumentController::isEtlToolMode() { return DovApp::isEtlToolMode(); }
bool DocumentController::hasEtlToolOption() { return DovApp::hasEtlToolOption(); }
bool DocumentController::isRestrictedEditingMode() { return isEtlToolMode(); }
QString DocumentController::applicationName() { return DovApp::applicationDisplayName(); }

QString DocumentController::versionString()
{
  return QStringLiteral("%1 (build %2)")
      .arg(QCoreApplication::applicationVersion().isEmpty() ? QStringLiteral("2026.0")
                                                            : QCoreApplication::applicationVersion())
      .arg(ui::core::programBuildNumber());
}

void DocumentController::clearLog()
{
  if (DovMainWindow* window = DovApp::mainWindow())
    if (QVEXLogFileWidget* log = window->logWidget())
      log->clear();
}

void DocumentController::log(const QString& text, int level) { DovApp::log(text, level); }
void DocumentController::logWarning(const QString& text)
{
  // Warnings raised during a read are also collected in m_readWarnings, besides going to the log
  // like the rest.
  if (m_readingFile)
    m_readWarnings << text;
  log(text, 6);
}
void DocumentController::logInformation(const QString& text) { log(text, 4); }
void DocumentController::logError(const QString& text) { log(text, 7); }
void DocumentController::reportRenamedNames() { DovApp::reportRenamedNames(); }

void DocumentController::showErrorMessage(const QString& text, const QString& informative,
                                          const QString& title, const QString& details)
{
  // Silences one message, once. The stored text is cleared by the first error that arrives,
  // whether it matches or not; a different error is shown and a later repeat of the stored text is
  // shown as well.
  if (!m_silencedLoadMessage.isEmpty() && std::exchange(m_silencedLoadMessage, QString()) == text)
    return;
  QVEXMessageBox::showError(DovApp::dialogParent(), text, informative, title, details, QString());
}

void DocumentController::showInformationMessage(const QString& text, const QString& informative,
                                                const QString& title)
{
  QVEXMessageBox::showInformation(DovApp::dialogParent(), text, informative,
                                  title.isEmpty() ? DovApp::applicationDisplayName() : title);
}

bool DocumentController::showWarningMessage(const QString& text, const QString& informative,
                                            const QString& title, const QString& details,
                                            const QString& checkText, bool flag)
{
  // The five texts in the order received, the flag, a second flag true and
  // an empty last text.
  return QVEXMessageBox::showWarning(DovApp::dialogParent(), text, informative, title, details, checkText,
                                     flag, true, QString());
}

bool DocumentController::askOkCancel(const QString& text, const QString& informative, const QString& title)
{
  return QVEXMessageBox::showOkCancel(DovApp::dialogParent(), text, informative,
                                      title.isEmpty() ? DovApp::applicationDisplayName() : title);
}

bool DocumentController::askQuestion(const QString& text, const QString& informative, const QString& title,
                                     const QString& details)
{
  return QVEXMessageBox::showQuestion(DovApp::dialogParent(), text, informative,
                                      title.isEmpty() ? DovApp::applicationDisplayName() : title, details);
}

TransformerCfg* DocumentController::downloadTransformer(const QString& name, int version)
{
  return DovApp::downloadTransformer(name, version, false);
}

bool DocumentController::downloadPackage(const QString& name, const QString& version, QString& message)
{
  return DovApp::downloadPackage(name, version, message);
}

void DocumentController::clearSuperDocument() { resetSuperDocument(); }

void DocumentController::setModified()
{
  // The title is refreshed after the flag has been set, and also when there is no document.
  if (DovSuperDoc* doc = superDoc())
    doc->operationStack->setModified(true);
  m_viewController->updateFrameTitle();
}

void DocumentController::addFormerlyDisabledAttribute(DovAttribute* attribute)
{
  m_formerlyDisabledAttributes.append(attribute);
}

QString DocumentController::stripLinkColorFromHtml(const QString& html, bool flag)
{
  return QVEXStripLinkColorFromHtml(html, flag);
}

WId DocumentController::mainWindowId()
{
  DovMainWindow* window = DovApp::mainWindow();
  return window ? window->winId() : WId(0);
}

QObject* DocumentController::answerNull() { return nullptr; }

void DocumentController::setStatusMessage(const QString& text) { m_viewController->setStatusMessage(text); }

std::unique_ptr<DovSuperDocOperationItem>
DocumentController::createHistoryItem(const DovSuperDocOperation* op, const QString& text, int number,
                                      void* extra)
{
  // The pointer serves as a plain number here and is not dereferenced. The same holds for the
  // operation's address below, so the item does not keep the operation alive.
  auto item = std::make_unique<DovSuperDocOperationScreenshotItem>(
      static_cast<quint64>(reinterpret_cast<quintptr>(extra)), text, number);
  item->created = QDateTime::currentDateTime();
  if (op)
    item->optionalValue = static_cast<quint64>(reinterpret_cast<quintptr>(op));
  return item;
}

bool DocumentController::reportsFlag() { return true; }

QString DocumentController::condenseVersionText(const QString& text)
{
  const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  // The sixth word is used below, so shorter texts come back unchanged. "X(R) 1.2 (D - Build 24627
  // - Y)" has eight words and becomes "X 1.2 (Build 24627)".
  if (words.size() <= 5)
    return text;
  return QString(words.at(0)).remove(QStringLiteral("(R)")) + QLatin1Char(' ') + words.at(1) +
         QStringLiteral(" (") + words.at(4) + QLatin1Char(' ') + words.at(5) + QLatin1Char(')');
}

bool DocumentController::confirmBuildCompatibility(DovSuperDoc*, int fileBuild, int systemBuild,
                                                   const QString& versionText)
{
  // Only releases (builds divided by 1000) are compared.
  const int workspaceRelease = fileBuild / 1000;
  const int currentRelease = systemBuild / 1000;
  // Builds 24100 and 24627 are both release 24 and pass without a question; 25001 against 24627
  // counts as newer.
  if (workspaceRelease == currentRelease)
    return true;
  QString text;
  QString informative;
  QMessageBox::StandardButton defaultButton;
  if (workspaceRelease > currentRelease) {
    QString label1 = tr("Workspace created in VEX build");
    QString label2 = tr("Current VEX build");
    QString value1 = QString::number(fileBuild);
    QString value2 = QString::number(systemBuild);
    // Version texts replace the bare build numbers when the file has one; labels and values change
    // together so that both lines compare like with like.
    if (!versionText.isEmpty()) {
      label1 = tr("Workspace created in version");
      label2 = tr("Current version");
      value1 = condenseVersionText(versionText);
      value2 = condenseVersionText(QStringLiteral("VEX(R) 2024.0.0.0 (20240601 - Build %1 - linux-x64)")
                                       .arg(ui::core::programBuildNumber()));
    }
    text = tr("Workspace may not be compatible!");
    informative =
        tr("This workspace was created with a newer version of VEX Dovel.\n- %1 : %3\n- %2 : %4\n\nWe "
           "strongly recommend that you update VEX Dovel before opening this workspace.\n\nYou can "
           "download the latest version of VEX at ") +
        QStringLiteral("https://downloads.invalid/vex") + tr(".\n\nAre you sure you want to continue?");
    // Each arg call fills the lowest-numbered place left, so the labels take %1 and %2 and the
    // values %3 and %4, although the text shows them in another order.
    informative = informative.arg(label1).arg(label2).arg(value1).arg(value2);
    defaultButton = QMessageBox::No;
  } else {
    // An older workspace is questioned only if the setting asks for it; it is off by default. A
    // newer one is questioned regardless, with No as the default answer.
    if (!ui::core::SettingsManager::instance()->getSettingBool(QStringLiteral("Prompt when old workspaces"),
                                                               false, ui::core::kSwitch))
      return true;
    text = tr("Workspace was last saved in an older version of VEX Dovel.");
    informative = tr("This workspace was created with an older version of VEX Dovel (Build %1). Saving it "
                     "in this version may include updates not compatible with the older version."
                     "\n\nAre you sure you want to continue?")
                      .arg(fileBuild);
    defaultButton = QMessageBox::Yes;
  }
  bool checked = false;
  const QMessageBox::StandardButton answer = QVEXMessageBox::showMessageBox(
      DovApp::dialogParent(), QMessageBox::Warning, DovApp::applicationDisplayName(), text, informative,
      QString(), QMessageBox::Yes | QMessageBox::No, defaultButton, 0, checked);
  // Keeps the refusal in a member, since the return value alone lasts no longer than this call.
  if (answer == QMessageBox::No)
    m_loadDeclined = true;
  return answer != QMessageBox::No;
}

void DocumentController::beginOperation(const DovSuperDocOperation*, bool busy)
{
  DovApp::downloadFailures().clear();
  // Must be matched by endOperation with the same busy value, or the wait cursor stays on.
  if (busy)
    QVEXSetCursorToWait();
}

void DocumentController::endOperation(const DovSuperDocOperation*, bool busy)
{
  if (busy)
    QVEXRestoreCursor();
}

bool DocumentController::addsSavedFilesToRecent() { return true; }

void askRemoveMissingRecentFile(const QString& path)
{
  // The path is taken off the recent files and the recent templates alike, as it may stand in
  // either list. Answering No keeps the entries.
  const bool remove = QVEXMessageBox::showQuestion(
      DovApp::dialogParent(),
      QObject::tr("File '%1' does not exist.\nRemove it from recent files?").arg(path), QString(),
      DovApp::applicationDisplayName());
  if (remove) {
    DovApp::removeRecentFile(path);
    DovApp::removeRecentTemplate(path);
  }
}
