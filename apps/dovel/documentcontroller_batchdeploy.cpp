// Batch deployment: the workspace is saved and handed to the batch deploy
// wizard, whose execute file the worker then runs (run mode 3). Answers the
// parameter prompt keeps for this deployment only go into a temporary copy
// of the workspace that the wizard gets in place of the user's file; the
// user's file keeps the document's own values.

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
#include <QTemporaryFile>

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
  m_batchDeployCopy.reset();
  m_batchDeployCopyPath.clear();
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
    // The answers for this deployment go into an owner-only copy beside the
    // workspace (so relative paths still hold), else in the temporary folder.
    const QFileInfo info(doc->filePath.isEmpty() ? QStringLiteral("Untitled.vxw") : doc->filePath);
    const QString pattern = QLatin1Char('.') + info.completeBaseName() + QStringLiteral("-batch-XXXXXX.vxw");
    auto copy = std::make_unique<QTemporaryFile>(
        (doc->filePath.isEmpty() ? ui::core::tempDir() : info.absolutePath()) + QLatin1Char('/') + pattern);
    if (!copy->open()) {
      copy = std::make_unique<QTemporaryFile>(ui::core::tempDir() + QLatin1Char('/') + pattern);
      copy->open();
    }
    const QString copyPath = copy->fileName();
    copy->setAutoRemove(false);
    copy.reset();
    m_batchDeployCopyPath = copyPath;
    m_batchDeployCopy = std::shared_ptr<void>(nullptr, [copyPath](void*) { QFile::remove(copyPath); });

    if (runOnly)
      runOnly->redo();
    WorkspaceSaver saver(doc, copyPath, false, false, QString());
    const bool written = !copyPath.isEmpty() && saver.saveAll(true, true);
    lists = deployLists(mainDoc);
    if (runOnly)
      runOnly->undo();
    if (!written) {
      QVEXMessageBox::showError(DovApp::dialogParent(), tr("Batch Deploy"),
                                tr("The workspace could not be prepared for batch deployment: %1")
                                    .arg(copyPath.isEmpty() ? tr("no temporary file") : saver.errorText()),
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
  doc->workerRunFile = wizard.getExecuteFileName();
  runner->startTranslation(batchDeployArguments(doc->workerRunFile), QString(),
                           DovTransWndMgr::BatchDeployRun, false, true, false);
}
