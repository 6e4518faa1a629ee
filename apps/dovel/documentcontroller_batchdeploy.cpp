// Batch deployment: the workspace is saved and handed to the batch deploy
// wizard, whose execute file the worker then runs (run mode 3). Answers the
// parameter prompt keeps for this deployment only, and changes the user
// chose not to save, go into a copy of the workspace beside it that the
// wizard gets in place of the user's file; the user's file keeps the
// document's own values. The execute file and that copy stay: they are
// what the deployment made.

#include "documentcontroller.h"

#include "dovapp.h"
#include "dovsuperdoccompoundoperation.h"
#include "dovtranswndmgr.h"

#include "dovio.h"
#include "dovmaindoc.h"
#include "dovoperation.h"
#include "dovparameters.h"
#include "dovsuperdoc.h"

#include "qvexbatchdeploywizard.h"
#include "qvexext/qvexmessagebox.h"
#include "vexuicore/files.h"
#include "vexuicore/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

struct DeployLists
{
  QStringList readerDescriptions, readerFormats, readerNames, readerParameters, readerDatasets;
  QStringList writerDescriptions, writerFormats, writerNames, writerMacros, writerDatasets;
};

DeployLists deployLists(DovMainDoc* mainDoc)
{
  DeployLists lists;
  lists.readerNames = mainDoc->readers();
  for (const QString& name : std::as_const(lists.readerNames)) {
    lists.readerDescriptions << mainDoc->keywordDescription(name, true, -1);
    lists.readerFormats << mainDoc->keywordFormat(name);
    DatasetMgr* dataset = mainDoc->datasetMgr(name);
    const QString parameter = dataset ? dataset->getDatasetParameterName() : QString();
    lists.readerParameters << parameter;
    QString value;
    if (dataset) {
      // A dataset given through a user parameter shows that parameter's value.
      GlobalParameterMgr* manager = dataset->globalParameterMgr();
      value = manager && manager->getIsParameter(parameter) ? manager->parameterValue(parameter, 2)
                                                            : dataset->parameterValue(parameter, 2);
    }
    lists.readerDatasets << value;
  }
  lists.writerNames = mainDoc->writers();
  for (const QString& name : std::as_const(lists.writerNames)) {
    lists.writerDescriptions << mainDoc->keywordDescription(name, true, -1);
    lists.writerFormats << mainDoc->keywordFormat(name);
    const QString macro = mainDoc->keywordDatasetMacro(name);
    lists.writerMacros << macro;
    DatasetMgr* dataset = mainDoc->datasetMgr(name);
    lists.writerDatasets << (dataset ? dataset->parameterValue(macro, 2) : QString());
  }
  return lists;
}

} // namespace

void DocumentController::removeBatchDeployCopy()
{
  if (!m_batchDeployCopyPath.isEmpty())
    QFile::remove(m_batchDeployCopyPath);
  m_batchDeployCopyPath.clear();
}

QString DocumentController::batchDeployCopyPath(const QString& workspace)
{
  // Beside the workspace, or in the home folder for one never saved; never
  // over a file that is there already.
  const QFileInfo info(workspace.isEmpty() ? QDir::home().filePath(QStringLiteral("Untitled.vxw"))
                                           : workspace);
  const QString base =
      info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("_batch");
  QString path = base + QStringLiteral(".vxw");
  for (int n = 2; QFileInfo::exists(path); ++n)
    path = base + QStringLiteral("_%1.vxw").arg(n);
  return path;
}

void DocumentController::batchDeploy()
{
  DovSuperDoc* doc = m_superDocument;
  DovMainDoc* mainDoc = doc ? doc->mainDocument() : nullptr;
  if (!mainDoc || mainDoc->readers().isEmpty() || mainDoc->writers().isEmpty())
    return;
  DovTransWndMgr* runner = DovApp::translationRunner();
  if (!runner || runner->isRunning())
    return;
  removeBatchDeployCopy();

  DovSuperDocCompoundOperation* operation = nullptr;
  if (!collectRunParameterOwners(true, {}, operation))
    return;
  std::unique_ptr<DovSuperDocCompoundOperation> runOnly(operation);
  // The user's file is written only when the user says so: changes not
  // saved are deployed from a private copy of the workspace as it is now.
  bool fromCopy = runOnly != nullptr;
  if (doc->filePath.isEmpty() || doc->operationStack->isModified()) {
    const QMessageBox::StandardButton answer = QVEXMessageBox::showMessageBox(
        DovApp::dialogParent(), QMessageBox::Question, tr("Batch Deploy"),
        tr("The workspace has changes that are not saved. Save them before the deployment?"),
        tr("Batch Deploy runs the workspace as it is now either way; No leaves the file as it is."),
        QString(), QString(), QString(), QString(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
        QMessageBox::Yes, 0, nullptr, QVEXButtonLabels{});
    if (answer == QMessageBox::Yes) {
      if (!save())
        return;
    } else if (answer == QMessageBox::No) {
      fromCopy = true;
    } else {
      return;
    }
  }

  QString workspacePath = doc->filePath;
  DeployLists lists;
  if (fromCopy) {
    // The execute file names the workspace it runs, and outlives this
    // session: the answers for this deployment go into a copy of its own,
    // visible beside the workspace (so relative paths still hold, and it
    // pairs with the execute file proposed there), readable by the owner only.
    const QString copyPath = batchDeployCopyPath(doc->filePath);
    m_batchDeployCopyPath = copyPath;
    if (runOnly)
      runOnly->redo();
    WorkspaceSaver saver(doc, copyPath, false, false, QString());
    const bool written = saver.saveAll(true, true);
    lists = deployLists(mainDoc);
    if (runOnly)
      runOnly->undo();
    if (!written) {
      QVEXMessageBox::showError(
          DovApp::dialogParent(), tr("Batch Deploy"),
          tr("The workspace could not be prepared for batch deployment: %1").arg(saver.errorText()),
          DovApp::applicationDisplayName());
      removeBatchDeployCopy();
      return;
    }
    QFile::setPermissions(copyPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    workspacePath = copyPath;
  } else {
    lists = deployLists(mainDoc);
  }

  const QString engineCommand =
      ui::core::quotifyString(ui::core::vexHome() + QStringLiteral("vex"), false, true);
  QVEXBatchDeployWizard wizard(lists.readerDescriptions, lists.readerFormats, lists.readerNames,
                               lists.readerParameters, lists.readerDatasets, lists.writerDescriptions,
                               lists.writerFormats, lists.writerNames, lists.writerMacros,
                               lists.writerDatasets, workspacePath, engineCommand, DovApp::dialogParent());
  if (wizard.exec() != QDialog::Accepted || wizard.getExecuteFileName().isEmpty()) {
    removeBatchDeployCopy();
    return;
  }
  // From here the copy belongs to the execute file, which runs it.
  m_lastBatchDeployCopy = std::exchange(m_batchDeployCopyPath, QString());
  doc->workerRunFile = wizard.getExecuteFileName();
  runner->startTranslation(batchDeployArguments(doc->workerRunFile), QString(),
                           DovTransWndMgr::BatchDeployRun, false, true, false);
  const QString executeFile = QDir::toNativeSeparators(doc->workerRunFile);
  log(m_lastBatchDeployCopy.isEmpty()
          ? tr("Batch deployment: the execute file %1 runs %2.")
                .arg(executeFile, QDir::toNativeSeparators(workspacePath))
          : tr("Batch deployment: the execute file %1 runs %2, a copy of the workspace with the values "
               "given for this deployment.")
                .arg(executeFile, QDir::toNativeSeparators(m_lastBatchDeployCopy)),
      4);
}
