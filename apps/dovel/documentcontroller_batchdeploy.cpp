// Batch deployment: the workspace is saved and handed to the batch deploy
// wizard, whose execute file the worker then runs (run mode 3). Answers the
// parameter prompt keeps for this deployment only are in the saved file the
// execute file runs, and taken out of the open document again. The execute
// file goes when its run ends.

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

void DocumentController::batchDeploy()
{
  DovSuperDoc* doc = m_superDocument;
  DovMainDoc* mainDoc = doc ? doc->mainDocument() : nullptr;
  if (!mainDoc || mainDoc->readers().isEmpty() || mainDoc->writers().isEmpty())
    return;
  DovTransWndMgr* runner = DovApp::translationRunner();
  if (!runner || runner->isRunning())
    return;

  DovSuperDocCompoundOperation* operation = nullptr;
  if (!collectRunParameterOwners(true, {}, operation))
    return;
  std::unique_ptr<DovSuperDocCompoundOperation> runOnly(operation);
  // The execute file runs the file on disk: it is written with the answers.
  if (runOnly)
    runOnly->redo();
  if (!save()) {
    if (runOnly)
      runOnly->undo();
    return;
  }
  const DeployLists lists = deployLists(mainDoc);
  const QString engineCommand =
      ui::core::quotifyString(ui::core::vexHome() + QStringLiteral("vex"), false, true);
  QVEXBatchDeployWizard wizard(lists.readerDescriptions, lists.readerFormats, lists.readerNames,
                               lists.readerParameters, lists.readerDatasets, lists.writerDescriptions,
                               lists.writerFormats, lists.writerNames, lists.writerMacros,
                               lists.writerDatasets, doc->filePath, engineCommand, DovApp::dialogParent());
  // Answers for this deployment only leave the open document again.
  if (runOnly)
    runOnly->undo();
  if (wizard.exec() != QDialog::Accepted || wizard.getExecuteFileName().isEmpty())
    return;
  doc->workerRunFile = wizard.getExecuteFileName();
  runner->startTranslation(batchDeployArguments(doc->workerRunFile), QString(),
                           DovTransWndMgr::BatchDeployRun, false, true, false);
  log(tr("Batch deployment: the execute file %1 runs %2; the execute file is removed when the run ends.")
          .arg(QDir::toNativeSeparators(doc->workerRunFile), QDir::toNativeSeparators(doc->filePath)),
      4);
}
