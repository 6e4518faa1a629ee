#include "documentcontroller.h"

#include "dovapp.h"
#include "viewcontroller.h"

#include "dovplatform.h"
#include "seams/calls.h"

#include <QFileInfo>
#include <QMessageBox>

DocumentController::DocumentController() {
  setObjectName("DocumentController");
  m_viewController = new ViewController(this);
}

DocumentController::~DocumentController() = default;

bool DocumentController::maybeSave() {
  DovSuperDoc* doc = superDoc();
  if (!doc || !doc->operationStack->isModified())
    return true;
  const QString name = DovApp::titleOverride().isEmpty() ? doc->workspaceTitle()
                                                         : DovApp::titleOverride();
  const QMessageBox::StandardButton answer = QVEXMessageBox::showYesNoCancelQuestion(
      DovApp::dialogParent(), tr("Save changes to %1?").arg(name), QString(),
      DovApp::applicationDisplayName());
  if (answer == QMessageBox::Cancel)
    return false;
  if (answer == QMessageBox::Yes)
    return save();
  return true;
}

bool DocumentController::closeDocument(bool quitting) {
  DovSuperDoc* doc = superDoc();
  if (!doc)
    return true;
  if (!maybeSave())
    return false;
  if (doc->recoveryManager)
    doc->recoveryManager->unlink();
  doc->close(true);
  doc->clear();
  doc->operationStack->reset();
  doc->operationStack->setModified(false);
  DovApp::adoptLeftoverTempDirs(doc->leftoverTempDirs);
  doc->clearLeftoverTempDirs();
  if (!quitting) {
    m_viewController->refreshDocumentPanels();
    m_viewController->updateFrameTitle();
  }
  return true;
}

void DocumentController::openFile(const QString& path, int version) {
  // Recorded so the routes that end here (command line, drops, templates)
  // can be followed until the controller's reading by suffix is complete.
  platform::seams::Calls::record(QStringLiteral("DocumentController"), QStringLiteral("openFile"),
                                 {path, version});
  DovSuperDoc* doc = superDoc();
  if (!doc || path.isEmpty())
    return;
  ui::core::setMostRecentPath(path, 0);
  if (!DovApp::isWorkspaceFile(path)) {
    QVEXMessageBox::showError(DovApp::dialogParent(),
                              tr("'%1' is not a workspace file.").arg(path), QString(),
                              DovApp::applicationDisplayName(), QString(), QString());
    return;
  }
  WorkspaceLoader loader(doc, path);
  if (!loader.loadFile(true, true, version)) {
    // The loader reports its own failures through the delegate; the
    // document stays as it was before the load.
    m_viewController->refreshDocumentPanels();
    m_viewController->updateFrameTitle();
    return;
  }
  doc->openDocument(path);
  doc->operationStack->reset();
  DovApp::addRecentFile(path);
  m_viewController->refreshDocumentPanels();
  m_viewController->updateFrameTitle();
}

void DocumentController::generateWorkspace(const QString& source) {
  platform::seams::Calls::record(QStringLiteral("DocumentController"),
                                 QStringLiteral("generateWorkspace"), {source});
  DovApp::logError(tr("Generating a workspace from '%1' is not supported by this build.").arg(source));
  m_viewController->refreshDocumentPanels();
  m_viewController->updateFrameTitle();
}

void DocumentController::convertToCustomFormat(const QString& formatName, const QString& description) {
  Q_UNUSED(description);
  DovApp::logError(tr("Converting to the custom format '%1' is not supported by this build.")
                       .arg(formatName));
}

void DocumentController::addOrUpdateDataset(DovMainDoc* mainDoc, const QString& datasets,
                                            const QString& kind, bool add, const QString& format,
                                            const QString& keyword, const QStringList& extra) {
  // The reader and writer procedures come with the dataset dialogs; until
  // then the request is recorded with everything it was given.
  platform::seams::Calls::record(
      QStringLiteral("DocumentController"), QStringLiteral("addOrUpdateDataset"),
      {QVariant::fromValue(static_cast<void*>(mainDoc)), datasets, kind, add, format, keyword, extra});
  DovApp::logInformation(QStringLiteral("stand-in stub: DocumentController::addOrUpdateDataset"));
}

void DocumentController::purgeRemovedDocuments() {
  if (DovSuperDoc* doc = superDoc())
    doc->deleteRemovedDocs();
}

bool DocumentController::save() {
  DovSuperDoc* doc = superDoc();
  if (!doc || doc->filePath.isEmpty())
    return false;
  const QFileInfo info(doc->filePath);
  if (info.exists() && !info.isWritable()) {
    QVEXMessageBox::showError(DovApp::dialogParent(),
                              tr("'%1' is read-only and cannot be saved.").arg(doc->filePath),
                              QString(), DovApp::applicationDisplayName(), QString(), QString());
    return false;
  }
  if (!doc->saveContent(doc->filePath)) {
    QVEXMessageBox::showError(DovApp::dialogParent(),
                              tr("Could not save '%1'.").arg(doc->filePath), doc->lastError(),
                              DovApp::applicationDisplayName(), QString(), QString());
    return false;
  }
  return true;
}

bool DocumentController::isEtlToolMode() { return DovApp::isEtlToolMode(); }
bool DocumentController::hasEtlToolOption() { return DovApp::hasEtlToolOption(); }
bool DocumentController::isRestrictedEditingMode() { return DovApp::isRestrictedEditingMode(); }
QString DocumentController::applicationName() { return DovApp::applicationDisplayName(); }

void DocumentController::log(const QString& text, int level) { DovApp::log(text, level); }
void DocumentController::logWarning(const QString& text) { DovApp::logWarning(text); }
void DocumentController::logInformation(const QString& text) { DovApp::logInformation(text); }
void DocumentController::logError(const QString& text) { DovApp::logError(text); }

void DocumentController::showErrorMessage(const QString& text, const QString& informative,
                                          const QString& title, const QString& details) {
  QVEXMessageBox::showError(DovApp::dialogParent(), text, informative,
                            title.isEmpty() ? DovApp::applicationDisplayName() : title, details,
                            QString());
}

void DocumentController::showInformationMessage(const QString& text, const QString& informative,
                                                const QString& title) {
  QVEXMessageBox::showInformation(DovApp::dialogParent(), text, informative,
                                  title.isEmpty() ? DovApp::applicationDisplayName() : title);
}

bool DocumentController::askOkCancel(const QString& text, const QString& informative,
                                     const QString& title) {
  return QVEXMessageBox::showOkCancel(DovApp::dialogParent(), text, informative,
                                      title.isEmpty() ? DovApp::applicationDisplayName() : title);
}

bool DocumentController::askQuestion(const QString& text, const QString& informative,
                                     const QString& title, const QString& details) {
  Q_UNUSED(details);
  return QVEXMessageBox::showQuestion(DovApp::dialogParent(), text, informative,
                                      title.isEmpty() ? DovApp::applicationDisplayName() : title);
}

void DocumentController::notifyTitleChanged(DovSuperDoc* doc) {
  emit titleChanged(doc);
}

void DocumentController::notifySaved(DovSuperDoc* doc, const QString& path, bool asTemplate) {
  Q_UNUSED(asTemplate);
  doc->operationStack->setModified(false);
  DovApp::addRecentFile(path);
  m_viewController->updateFrameTitle();
}

void DocumentController::notifyFilePathUpdated(DovSuperDoc* doc) {
  emit titleChanged(doc);
}

void askRemoveMissingRecentFile(const QString& path) {
  const bool remove = QVEXMessageBox::showQuestion(
      DovApp::dialogParent(),
      QObject::tr("<p>File '%1' does not exist.</p> <p>Remove it from recent files?</p>").arg(path),
      QString(), DovApp::applicationDisplayName());
  if (remove) {
    DovApp::removeRecentFile(path);
    DovApp::removeRecentTemplate(path);
  }
}
