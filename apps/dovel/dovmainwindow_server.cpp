// Publishing the active workspace to the server product, republishing it,
// fetching a workspace back, and drops on the dock windows.

#include "dovmainwindow.h"

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovdiffmanager.h"
#include "dovelcallback.h"
#include "dovsuperdocholder.h"

#include "dovmaindoc.h"
#include "dovparameters.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexservermanager.h"
#include "vexuicore/settingsmanager.h"

#include <QDragEnterEvent>
#include <QDropEvent>

// True needs a ready document, no running translation, a hidden start page and at least one reader
// or writer in the main document. With 0 readers and 1 writer the workspace qualifies; with only
// other objects on the canvas it does not.
bool DovMainWindow::canPublishToServer() const
{
  if (!DovApp::isDocumentReady() || m_translationRunning || isStartPageShown())
    return false;
  DovSuperDoc* doc = DovApp::activeDocument();
  const DovMainDoc* main = doc ? doc->mainDocument() : nullptr;
  return main && (!main->readers().isEmpty() || !main->writers().isEmpty());
}

void DovMainWindow::publishToServer() { publishWorkspace(DovApp::dialogParent(), false); }

void DovMainWindow::republishToServer() { publishWorkspace(DovApp::dialogParent(), true); }

// Shared by publishing and republishing: gathers the document's server settings, resets the
// callback, then makes one of four manager calls, chosen by republish and dataVirtualization. The
// document's own state changes only after that call succeeds.
void DovMainWindow::publishWorkspace(QWidget* parent, bool republish)
{
  DovSuperDoc* doc = DovApp::activeDocument();
  DovelCallback* callback = DovApp::dovelCallback();
  if (!doc || !callback)
    return;
  const QString file = doc->filePath.isEmpty() ? doc->fileNameForSaving() : doc->filePath;
  DovMainDoc* main = doc->mainDocument();
  // Stays null without a main document; the manager then gets empty strings, an empty property
  // list and a default description.
  ServerParameterMgr* server = main ? main->serverParameterMgr() : nullptr;
  // Both the workspace's own flag and the user setting must be on. A data virtualization workspace
  // with the setting off therefore takes the plain publish or republish path.
  const bool dataVirtualization = main && main->isDataVirtualizationWorkspace() &&
                                  ui::core::SettingsManager::instance()->enableDataVirtualization();
  QStringList properties = server ? server->properties() : QStringList();

  // The callback comes from the application and is used by fetches too, so its resources,
  // connections and packages are reset before the manager works with it.
  callback->resetResources(dataVirtualization);
  callback->resetNamedConnections(true);
  callback->resetPackages();

  const QString first = server ? server->publicationServer() : QString();
  const QString second = server ? server->publicationRepository() : QString();
  // Here a, b and c carry the API name, namespace and version; handleServerFetchedFile() reads
  // them back in the same order, so both places must change together.
  VEXVessenMetadata::DataVirtualization description;
  if (server) {
    description.a = server->dvApiName();
    description.b = server->dvNamespace();
    description.c = server->dvVersion();
  }
  QVEXServerManager* manager = QVEXServerManager::instance();
  bool ok = false;
  if (republish && !dataVirtualization) {
    ok = manager->republish(file, callback, properties, first, second, parent);
  } else if (republish) {
    ok = manager->republishDV(file, callback, properties, description, parent);
  } else if (!dataVirtualization) {
    // The call gets a local copy, so the document's flag cannot change before the result is known.
    bool published = doc->publishedToServer;
    ok = manager->publish(file, callback, properties, published, first, parent);
  } else {
    ok = manager->publishDV(file, callback, properties, doc->publishedToServer, description, parent);
  }
  // On failure the stored properties and the published flag keep their earlier values, and the log
  // is not brought up.
  if (!ok)
    return;
  if (server)
    server->setProperties(properties);
  doc->publishedToServer = true;
  setLogWindowVisible(true);
  activateWindow();
}

void DovMainWindow::downloadFromServer(QWidget* parent)
{
  QString file;
  QStringList properties;
  VEXVessenMetadata::DataVirtualization description;
  DovelCallback* callback = DovApp::dovelCallback();
  // The open workspace is left alone until the fetch has succeeded and filled file, properties and
  // description.
  if (QVEXServerManager::instance()->fetch(file, callback, properties, description, 0, parent))
    handleServerFetchedFile(parent, file, properties, description, callback);
}

void DovMainWindow::downloadFromServerDataVirtualization(QWidget* parent)
{
  QString file;
  QStringList properties;
  VEXVessenMetadata::DataVirtualization description;
  DovelCallback* callback = DovApp::dovelCallback();
  if (!QVEXServerManager::instance()->fetch(file, callback, properties, description, 1, parent))
    return;
  handleServerFetchedFile(parent, file, properties, description, callback);
  QVEXMessageBox::showWarning(
      DovApp::dialogParent(), tr("Data Virtualization Workspace"),
      tr("The workspace must be republished to Vessen to update end point responses."), QString(), QString(),
      QString(), false, true, QString());
}

// Replaces the open workspace with the fetched file, puts the server settings back into it and
// saves it.
void DovMainWindow::handleServerFetchedFile(QWidget* parent, const QString& file,
                                            const QList<QString>& properties,
                                            const VEXVessenMetadata::DataVirtualization& description,
                                            DovelCallback* callback)
{
  Q_UNUSED(parent);
  DocumentController* controller = DovApp::activeDocumentController();
  if (!controller || !controller->closeDocument(false))
    return; // the user kept the open workspace; the fetched copy is not used
  DovApp::superDocHolder()->openFile(file, -1);
  // Asked for only after openFile(), since the document active before was closed above.
  DovSuperDoc* doc = DovApp::activeDocument();
  DovMainDoc* main = doc ? doc->mainDocument() : nullptr;
  // The path comparison proves that the fetched file is the one now active; otherwise its settings
  // would be written into, and saved with, a different document.
  if (main && doc->filePath == file) {
    ServerParameterMgr* server = main->serverParameterMgr();
    server->setProperties(properties);
    server->setDvApiName(description.a);
    server->setDvNamespace(description.b);
    server->setDvVersion(description.c);
    if (callback) {
      callback->resetResources(false);
      // Must follow resetResources() and come before sharedResources is cleared below.
      callback->resourceManager().setSharedData(server->sharedResources);
      callback->resetNamedConnections(false);
      callback->applyNamedConnectionDependencies(server->sharedResources, true);
      // The uploaded copy named the server's connections; the local ones
      // come back.
      callback->substituteNamedConnections(server->substitutions(), true);
    }
    // Emptied once the callback has been given the entries, and before save(), so the document is
    // saved with an empty list.
    server->sharedResources.clear();
    controller->save();
  }
  setLogWindowVisible(true);
  activateWindow();
}

// Lets a file dropped on a dock window act like one dropped on the main window, by handing both
// drag events to the window's own handlers. Qt delivers a drop only where the drag enter was
// accepted, so the two are forwarded together.
bool DovMainWindow::eventFilter(QObject* watched, QEvent* event)
{
  if (qobject_cast<ads::CDockWidget*>(watched)) {
    if (event->type() == QEvent::DragEnter)
      dragEnterEvent(static_cast<QDragEnterEvent*>(event));
    else if (event->type() == QEvent::Drop)
      dropEvent(static_cast<QDropEvent*>(event));
  }
  // Forwarded events still go to the base class, whose result decides whether the dock widget sees
  // them as well.
  return QVEXMainWindow::eventFilter(watched, event);
}
