/*
 * Exports a sub-document as a .vxt file with the help of a second copy of the program. After the
 * dialogs, the workspace is saved to a temporary file, the second copy is started on it, and this
 * one waits for that file to disappear. Success is judged from the files alone, as nothing else is
 * reported back. A failure after the settings were changed restores them. On success the
 * transformer catalogue is reloaded and, for the linked modes, the sub-document's instances become
 * the installed transformer.
 */
#include "customtransformerexport.h"

#include "dovapp.h"
#include "dovconstcommandline.h"
#include "dovmainwindow.h"
#include "dovsaveastransformerdlg.h"
#include "dovsuperdocscopedoperation.h"
#include "qvexresourceconflictdlg.h"

#include "dovdoc.h"
#include "dovio.h"
#include "dovnodes.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexcursor.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexext/qvexprogressdialog.h"
#include "runvexcommand.h"
#include "seams/folders.h"
#include "transformercfg.h"
#include "transformermgr.h"
#include "vexutil/vexutil.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QWaitCondition>

namespace {

QString tr(const char* text) { return QCoreApplication::translate("CustomTransformerExport", text); }

QString option(const QString& key) { return QLatin1Char('-') + key; }

const QStringList kInsertModes = {QStringLiteral("Embedded by Default"), QStringLiteral("Linked by Default"),
                                  QStringLiteral("Embedded Always"), QStringLiteral("Linked Always")};

// Handles pending events for at most about 50 ms a call, so that the progress dialog can repaint
// while the export holds this thread.
void processEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents, 50); }

} // namespace

namespace customtransformerexport {

// Together these limit the wait for the second copy: 30 slices of 500 ms are 15 seconds, plus the
// time spent on events.
int waitSlices = 30;
int sliceMs = 500;

// Counts up from 2 until the catalogue does not know the name: with "Clip" and "Clip_2" present,
// "Clip" becomes "Clip_3". Without a catalogue the title is returned as it is.
QString proposedName(const QString& title, const TransformerMgr* catalogue)
{
  QString name = title;
  for (int n = 2; catalogue && catalogue->getTransformer(name); ++n)
    name = title + QLatin1Char('_') + QString::number(n);
  return name;
}

// The second copy receives the location as entered, even an empty one. This path must therefore
// match the file it writes, since success is checked here.
QString exportedFilePath(const QString& location, const QString& name)
{
  const QString folder =
      location.isEmpty() ? platform::seams::Folders::userResourceFolder() + QStringLiteral("/transformers")
                         : location;
  return QDir(folder).filePath(name + QStringLiteral(".vxt"));
}

} // namespace customtransformerexport

bool exportCustomTransformer(DovSubDoc* sub)
{
  using namespace customtransformerexport;
  DovSuperDoc* superDoc = sub ? sub->parent() : nullptr;
  if (!superDoc)
    return false;
  TransformerMgr* catalogue = DovApp::transformerManager();
  // Loop nodes in a network with blocked looping make "Linked Always" the proposed mode, and later
  // add an option for the second copy and cause the instances to be replaced whatever mode was
  // chosen.
  const bool blocked = sub->numLoopNodes() != 0 && sub->network() && sub->network()->blockedLooping();
  const QString title = sub->title();
  QString name = proposedName(title, catalogue);
  QString category = sub->parameterValue(QStringLiteral("CATEGORY"), 0);
  QString location;
  QString mode = blocked ? QStringLiteral("Linked Always") : QStringLiteral("Embedded Always");
  DovSuperDoc::CustomTransformerExportCache& cache = DovSuperDoc::gCustomTransformerExportCache;
  // Exporting the same title again offers the last answers instead. The name used before is then
  // proposed once more, where proposedName would have moved on to a numbered one.
  if (!cache.subDocTitle.isEmpty() && cache.subDocTitle == title) {
    name = cache.transformerName;
    category = cache.category;
    mode = cache.insertMode;
    location = cache.saveLocation;
  }

  DovSaveAsTransformerDlg dialog(DovApp::dialogParent());
  // An installed transformer of another kind cannot share the name: the
  // clash is resolved after the dialog, before anything is written. A
  // custom transformer file of that name is replaced after a question.
  QSet<QString> taken;
  // Holds all visible names for the conflict dialog, while "taken" holds those whose kind is not 3
  // and decides whether there is a conflict at all.
  QSet<QString> installedNames;
  if (catalogue)
    for (const QString& installed : catalogue->getVisibleTransformers()) {
      installedNames.insert(installed);
      if (const TransformerCfg* cfg = catalogue->getTransformer(installed); cfg && cfg->kind() != 3)
        taken.insert(installed);
    }
  dialog.setTransformerName(name);
  dialog.setCategories(catalogue ? catalogue->getCategories() : QStringList(), category);
  // The list alternates translated text and untranslated value, so four modes give eight entries.
  // The chosen mode is compared with the untranslated values further down.
  QStringList modes;
  for (const QString& entry : kInsertModes)
    modes << tr(entry.toUtf8().constData()) << entry;
  dialog.setInsertModes(modes, mode);
  dialog.setSaveLocation(location);
  dialog.setEncryptedPassword(sub->parameterValue(QStringLiteral("PASSWORD"), 0));
  if (dialog.exec() != QDialog::Accepted)
    return false;

  name = dialog.transformerName();
  category = dialog.category();
  location = dialog.saveLocation();
  mode = dialog.insertMode();
  if (taken.contains(name)) {
    QVEXResourceConflictDlg conflict(
        tr("Rename Custom Transformer"),
        tr("A transformer named '%1' is already installed and cannot be overwritten.<br><br>Would you like "
           "to:")
            .arg(name.toHtmlEscaped()),
        QStringLiteral(" "), tr("Export the transformer under a new name:"),
        tr("Don't export the transformer"), name, installedNames, DovApp::dialogParent(), false);
    if (conflict.exec() != QDialog::Accepted)
      return false;
    const QString renamed = conflict.newName().trimmed();
    // The new name becomes a file name: it passes the same checks.
    if (const QString problem = DovSaveAsTransformerDlg::nameProblem(renamed, taken); !problem.isEmpty()) {
      QVEXMessageBox::showError(DovApp::dialogParent(), tr("The transformer was not exported."), problem,
                                DovApp::applicationDisplayName());
      return false;
    }
    name = renamed;
    // The first dialog dealt with the old name, so the question about replacing a file is asked
    // here for the new one.
    const QString renamedTarget = exportedFilePath(location, name);
    if (QFileInfo::exists(renamedTarget) &&
        !QVEXMessageBox::showQuestion(
            DovApp::dialogParent(), tr("'%0' already exists.\nDo you want to replace it?").arg(renamedTarget),
            QString(), tr("Confirm File Overwrite")))
      return false;
  }
  // Stored before the export runs, so a failed attempt also offers these answers next time.
  cache = {name, category, mode, location, title};
  const QString target = exportedFilePath(location, name);

  QVEXProgressDialog progress(DovApp::applicationDisplayName(), tr("Exporting..."), DovApp::dialogParent());
  progress.setCancelButton(nullptr);
  progress.show();
  processEvents();
  QVEXScopedCursor wait(Qt::WaitCursor);

  // The exported definition carries the workspace's compatibility and the
  // sealed password; a failed export puts the settings back as they were.
  DovDoc* primary = superDoc->primaryDocument();
  const QList<DovDocumentSetting> settingsBefore = sub->settings();
  // An empty value is written only over a setting that already exists. Clearing the password thus
  // empties an old one, but does not create an empty setting where there was none.
  const auto carry = [&](const QString& key, const QString& value) {
    if (!value.isEmpty() || sub->parameterNames().contains(key))
      sub->setParameterValue(key, value, true);
  };
  for (const QString& key :
       {QStringLiteral("PYTHON_COMPATIBILITY"), QStringLiteral("OMBRELMAP_COMPATIBILITY")})
    if (primary)
      carry(key, primary->parameterValue(key, 0));
  carry(QStringLiteral("PASSWORD"), dialog.encryptedPassword());
  const auto restoreSettings = [&] {
    if (sub->settings() != settingsBefore)
      sub->replaceSettings(settingsBefore);
  };

  // Paired with doneExport below, which runs before the result is tested so that a failed save is
  // closed off too.
  sub->prepareForExport();
  const QString temporary = vexutil::tempFileName(QString(), QString(), QStringLiteral(".vxt"));
  superDoc->refreshMacroDicts(QString(), temporary);
  WorkspaceSaver saver(superDoc, temporary, false, false, QString());
  // An empty temporary name counts as a failed save, and saveAll is then not called.
  const bool saved = !temporary.isEmpty() && saver.saveAll(true, true);
  processEvents();
  sub->doneExport();
  if (!saved) {
    // Nothing to convert: the second copy is not started.
    QFile::remove(temporary);
    restoreSettings();
    QVEXMessageBox::showError(
        DovApp::dialogParent(),
        tr("Failed to create vxt file %0.  Please undo the operation to recover and try "
           "create the custom transformer again")
            .arg(temporary),
        tr("Error: %0.\n\nFailure to save the vxt file indicates saving the workspace "
           "will also fail.  To avoid data loss, please check disk space and network "
           "connectivity.")
            .arg(saver.errorText()),
        tr("VXT File Creation Error"));
    return false;
  }

  // Options that take a value are followed directly by it. An empty category or location still
  // fills its place in the list, so the pairs stay aligned.
  QStringList arguments{temporary,
                        option(dovconst::kCmdLineConvertToVxt),
                        option(dovconst::kCmdLineVxtSubdoc),
                        title,
                        option(dovconst::kCmdLineVxtTransformerName),
                        name,
                        option(dovconst::kCmdLineVxtCategory),
                        category,
                        option(dovconst::kCmdLineVxtInsertMode),
                        mode,
                        option(dovconst::kCmdLineVxtLocation),
                        location,
                        option(dovconst::kCmdLineForceOpen),
                        option(dovconst::kCmdLineVxtOpenExported)};
  if (blocked)
    arguments << option(dovconst::kCmdLineVxtEnableBlockedLooping);
  // Invalid if the target does not exist yet, which differs from the time of the file once it is
  // written.
  const QDateTime before = QFileInfo(target).lastModified();
  processEvents();
  const bool started = RunVEXCommand(0, arguments);
  processEvents();

  // The second copy removes the temporary file once it has converted it.
  QMutex mutex;
  QWaitCondition never;
  // Ends early when the temporary file is gone, and is skipped if the start failed. Nothing wakes
  // the condition, so each wait is a plain pause of one slice between rounds of event handling.
  for (int i = 0; started && i < waitSlices && QFileInfo::exists(temporary); ++i) {
    processEvents();
    QMutexLocker lock(&mutex);
    never.wait(&mutex, QDeadlineTimer(sliceMs));
  }
  processEvents();
  // The time comparison is what tells a new file from an old one. If the target was there before
  // and keeps its time, the export counts as failed even though the temporary file has gone.
  const bool converted = started && !QFileInfo::exists(temporary) && QFileInfo::exists(target) &&
                         QFileInfo(target).lastModified() != before;
  if (!converted) {
    // The file can still be there if the start failed or the time ran out.
    QFile::remove(temporary);
    restoreSettings();
    progress.close();
    QVEXMessageBox::showError(DovApp::dialogParent(),
                              tr("The custom transformer '%1' was not exported.").arg(name),
                              started ? tr("The copy of the program that writes %1 did not finish it. The "
                                           "workspace is unchanged.")
                                            .arg(target)
                                      : tr("The copy of the program that writes %1 could not be started. The "
                                           "workspace is unchanged.")
                                            .arg(target),
                              tr("Export as Custom Transformer"));
    return false;
  }

  if (DovMainWindow* window = DovApp::mainWindow())
    window->requestTransformerReload();
  else if (catalogue)
    catalogue->reloadTransformers();
  processEvents();
  // Looked up after the reload, since the new transformer may not have been in the catalogue
  // before.
  const TransformerCfg* definition = catalogue ? catalogue->getTransformer(name) : nullptr;
  // The file has been written, so this is still a success; just the replacement of instances is
  // left out.
  if (!definition) {
    progress.close();
    return true;
  }

  if (blocked || mode == QLatin1String("Linked by Default") || mode == QLatin1String("Linked Always")) {
    // Collected first and changed afterwards, so that no node is altered while the documents' node
    // lists are being walked.
    QList<DovTransformerNode*> uses;
    for (DovDoc* doc : superDoc->documents())
      for (DovTransformerNode* node : doc->transformerNodes())
        if (node->subDocument() == sub)
          uses << node;
    if (!uses.isEmpty()) {
      DovSuperDocScopedOperation scope(superDoc, primary,
                                       tr("Replace embedded transformer with its linked version"));
      // For each node the sub-document is noted as pending and the node's title link is cleared
      // before the installed definition is set. Each node gets its own copy, so the nodes do not
      // share the catalogue's object.
      for (DovTransformerNode* node : std::as_const(uses)) {
        superDoc->pendingUnreferencedSubDocument = sub;
        node->setSubDocumentTitle(QString());
        node->setTransformerCfg(definition->copy(), true, true);
      }
    }
  }
  progress.close();
  return true;
}
