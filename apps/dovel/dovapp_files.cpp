// Turning a user's choice into an open workspace: dropped or chosen files,
// templates of the template browser, and File > New.

#include "dovapp.h"

#include "documentcontroller.h"
#include "dovconstworkspacedoc.h"
#include "dovdesignfile.h"
#include "dovmainwindow.h"
#include "dovsuperdocholder.h"
#include "dovsuperdocview.h"
#include "dovtemplatebrowser.h"
#include "qvextgnotifier.h"

#include "dovplatform.h"
#include "qvexext/qvexabstractdovelcallback.h"
#include "vex/brelk_rest_api/brelk_rest_api.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <memory>
#include <utility>

namespace {

using vex::brelk_rest_api::TemplateInfo;

const QString kBlankWorkspace = QStringLiteral("__blank__workspace__");
const QString kGenerateWizard = QStringLiteral("__generate__wizard__");
const QString kGenerate = QStringLiteral("__generate__");

bool isPackageFile(const QString& path)
{
  return QFileInfo(path).suffix().compare(QLatin1String("vpkg"), Qt::CaseInsensitive) == 0;
}

} // namespace

QString DovApp::datasetListText(const QStringList& paths)
{
  static const QRegularExpression needsQuotes(QStringLiteral("[, \"]"));
  QStringList parts;
  parts.reserve(paths.size());
  for (const QString& path : paths) {
    if (path.contains(needsQuotes)) {
      QString quoted = path;
      quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
      parts << QLatin1Char('"') + quoted + QLatin1Char('"');
    } else {
      parts << path;
    }
  }
  return parts.join(QLatin1Char(','));
}

void DovApp::openFiles(const QStringList& paths)
{
  if (QWidget* parent = dialogParent()) {
    parent->raise();
    parent->activateWindow();
  }

  bool workspaceSeen = false;
  QStringList datasets;
  for (const QString& path : paths) {
    if (isWorkspaceFile(path)) {
      // One workspace at a time: later workspaces of the same list are skipped.
      if (!workspaceSeen) {
        workspaceSeen = true;
        if (DovSuperDocHolder* holder = superDocHolder())
          holder->openFile(path, -1);
      }
    } else if (dovIsDesignFile(path)) {
      if (DovSuperDocHolder* holder = superDocHolder())
        holder->openFile(path, -1);
    } else if (isPackageFile(path)) {
      installPackage(path);
    } else if (!path.isEmpty()) {
      datasets << path;
      ui::core::setMostRecentPath(QDir::toNativeSeparators(path), 1);
    }
  }

  if (datasets.isEmpty() || !isDocumentReady())
    return;
  DovMainDoc* mainDoc = activeDocument()->mainDocument();
  DocumentController* controller = activeDocumentController();
  if (!mainDoc || !controller)
    return;
  QString format;
  QString chosenDataset;
  QStringList options;
  controller->addOrUpdateDataset(mainDoc, datasetListText(datasets), dovconst::kWsKwReader, true, format,
                                 chosenDataset, options);
}

void DovApp::showMainDocumentTab()
{
  DovMainWindow* window = mainWindow();
  if (!window || !isDocumentReady())
    return;
  window->tabWidget()->setActiveDocument(activeDocument()->mainDocument());
}

void DovApp::createWorkspaceFromTemplate(const TemplateInfo& info)
{
  if (info.type == vex::brelk_rest_api::BuiltIn) {
    DovSuperDocHolder* holder = superDocHolder();
    if (info.path == kBlankWorkspace) {
      if (DocumentController* controller = activeDocumentController())
        controller->closeDocument(false);
      showMainDocumentTab();
    } else if (info.path == kGenerateWizard) {
      if (holder)
        holder->generateWorkspace(QStringLiteral("@wizard"));
    } else if (info.path == kGenerate) {
      if (holder)
        holder->generateWorkspace(QString());
    }
    return;
  }

  QString fileToOpen;
  const bool fromExchange = info.type == vex::brelk_rest_api::Exchange ||
                            (info.type == vex::brelk_rest_api::Recent &&
                             info.path.endsWith(QLatin1String(".vxw"), Qt::CaseInsensitive));
  if (fromExchange) {
    const std::unique_ptr<QVEXDovelLogger> logger(createDownloadLogger());
    if (vex::brelk_rest_api::RemoteTemplateFetcher* fetcher =
            vex::brelk_rest_api::RemoteTemplateFetcher::instance()) {
      const vex::brelk_rest_api::Cache::Document document = fetcher->templateDocument(info.path);
      fileToOpen = fetcher->fetch(document, logger.get(), dialogParent());
    }
    // Stored whatever the fetch gave, before the file is opened.
    if (isDocumentReady())
      activeDocument()->saveRemoteTemplateInfo(info);
  } else {
    fileToOpen = info.path;
  }

  if (!fileToOpen.isEmpty())
    openFiles({fileToOpen});
}

bool DovApp::showTemplateBrowser()
{
  QVEXScopedCursor wait(Qt::WaitCursor);
  TemplateInfo chosen;
  bool accepted = false;
  {
    DovTemplateBrowser browser(dialogParent());
    accepted = browser.exec() != 0;
    // The gallery follows exchange items the browser reloaded, also when
    // the user cancelled.
    if (browser.takeRemoteItemsReloaded())
      emit QVEXTgNotifier::instance()->transformerReloadRequested();
    if (accepted)
      chosen = browser.selectedTemplate();
  }
  if (!accepted)
    return false;
  createWorkspaceFromTemplate(chosen);
  return true;
}

bool DovApp::reopenMainDocument()
{
  // A cancelled save question leaves the workspace open, shown as the
  // current tab all the same; the caller learns that it stayed.
  bool closed = true;
  if (DocumentController* controller = activeDocumentController())
    closed = controller->closeDocument(false);
  showMainDocumentTab();
  applyOmbrelmapCompatibility();
  return closed;
}
