/*
 * Carries a template export through the steps that need the user or the open workspace. An
 * accepted dialog fills the members, which the getters hand out and from which publishTemplate
 * takes its path, so askTemplateDetails has to succeed before publishing. The property edit and
 * the thumbnail use none of these members.
 */
#include "dovfilesaveastemplateactioncreationcontroller.h"

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovelcallback.h"
#include "dovmainwindow.h"
#include "dovmultiparametereditoperation.h"
#include "dovoperation.h"
#include "dovsuperdoc.h"
#include "dovsuperdocview.h"
#include "qvexsaveastemplatedlg.h"
#include "qvexserverwizard.h"

#include "vexuicore/settingsmanager.h"

#include <QCoreApplication>

bool DovFileSaveAsTemplateActionCreationController::askTemplateDetails(
    const QString& suggestedLocation, const QStringList& candidateFiles,
    const QHash<QString, QString>& properties, bool folder)
{
  QVEXSaveAsTemplateDlg dialog(properties, folder, DovApp::dialogParent());
  if (!suggestedLocation.isEmpty())
    dialog.setLocation(suggestedLocation);
  dialog.setFilesToAdd(candidateFiles);
  dialog.setFeatureCachesAvailable(ui::core::SettingsManager::instance()->getRunWithFeatureCaching());
  dialog.setPublishingAvailable(true);
  // Cancelling leaves the members as an earlier accepted call set them, so only the returned value
  // tells whether they belong to this export.
  if (dialog.exec() != QDialog::Accepted)
    return false;
  m_templatePath = dialog.location();
  m_templateProperties = dialog.templateValues();
  m_filesToAdd = dialog.filesToAdd();
  m_publishRequested = dialog.publishToServer();
  m_includeFeatureCaches = dialog.includeFeatureCaches();
  return true;
}

void DovFileSaveAsTemplateActionCreationController::applyTemplateProperties(
    DovSuperDoc* superDoc, const QHash<QString, QString>& properties)
{
  if (!superDoc || !superDoc->primaryDocument())
    return;
  // The workspace's own delegate is tried first, since the one being exported need not be the
  // active one.
  auto* controller = qobject_cast<DocumentController*>(superDoc->delegate());
  if (!controller)
    controller = DovApp::activeDocumentController();
  if (!controller)
    return;
  // The template's name and category are the template's: the workspace
  // keeps its own title (and so its name) and category.
  QHash<QString, QString> values = properties;
  const QHash<QString, QString> own = superDoc->primaryDocument()->metadataValues();
  // With TITLE "Road template" passed in and "Roads" in the workspace, the edit carries "Roads". A
  // key the workspace lacks is written as an empty value, not left at the template's.
  for (const QString& key : {QStringLiteral("TITLE"), QStringLiteral("CATEGORY")})
    values.insert(key, own.value(key));
  DovSuperDocOperation* operation =
      controller->createMetadataEditOperation(superDoc->primaryDocument(), values);
  // Without an operation nothing reaches the undo stack.
  if (!operation)
    return;
  superDoc->operationStack->execute(
      operation, QCoreApplication::translate("QObject", "Set Workspace Properties for template export"),
      false);
}

void DovFileSaveAsTemplateActionCreationController::publishTemplate()
{
  // The wizard uploads the finished template itself and reports its errors.
  QVEXServerWizard wizard(4, m_templatePath, DovApp::dovelCallback(), QStringList(), DovApp::dialogParent());
  wizard.exec();
}

void DovFileSaveAsTemplateActionCreationController::saveThumbnail(const QString& picturePath)
{
  // With no main window or tab widget, no thumbnail is captured.
  if (DovMainWindow* window = DovApp::mainWindow())
    if (DovSuperDocView* view = window->tabWidget())
      view->captureThumbnail(picturePath);
}
