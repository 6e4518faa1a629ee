/*
 * Publishes workspaces to a Vessen server, downloads them again and holds the one server
 * connection these actions share. The publishing and download methods first go through
 * ensureConnected(), then take their target from the wizard or from stored properties. The four
 * workspace publishing methods end in upload(), which has the callback save a copy and sends that
 * copy. Where a workspace went is remembered as a list of "KEY=value" strings, which the caller
 * keeps and passes back for a later republish. Those lists are replaced only after the server call
 * succeeded, so a cancelled or failed action leaves the caller's values as they were.
 */
#include "qvexservermanager.h"

#include "qvexserverwizard.h"
#include "uiserverrest.h"

#include "qvexext/qvexabstractdovelcallback.h"
#include "qvexext/qvexmessagebox.h"
#include "seams/calls.h"
#include "seams/failures.h"
#include "seams/folders.h"
#include "seams/reset.h"
#include "ui/param/def/parameter.h"
#include "ui/param/model/namedconnectionmgr.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QPointer>
#include <QTemporaryDir>

namespace {

// The service name that marks a named connection as a server connection, both when listing
// connections and when opening one.
const QString kServerService = QStringLiteral("VEX Server");
// The "=" belongs to each key, so a prefix test cannot mix up "API=" with "API_VERSION=".
const QString kServerKey = QStringLiteral("SERVER=");
const QString kRepositoryKey = QStringLiteral("REPOSITORY=");
const QString kItemKey = QStringLiteral("ITEM=");
const QString kApiNameKey = QStringLiteral("API=");
const QString kApiNamespaceKey = QStringLiteral("API_NAMESPACE=");
const QString kApiVersionKey = QStringLiteral("API_VERSION=");

// The QPointer turns null when the manager is deleted, so instance() then builds a new one instead
// of returning a dangling pointer.
QPointer<QVEXServerManager>& current()
{
  static QPointer<QVEXServerManager> manager;
  return manager;
}

// Returns the text after the first entry that starts with the key: "ITEM=sales.vxw" with "ITEM="
// gives "sales.vxw". A missing entry gives a null string, which callers testing isEmpty() treat
// like an entry with no value.
QString propertyValue(const QStringList& properties, const QString& key)
{
  for (const QString& p : properties)
    if (p.startsWith(key))
      return p.mid(key.size());
  return {};
}

// A new folder under the temporary folder (kept: the caller owns its file).
QString newTempFolder(const QString& pattern)
{
  // QTemporaryDir does not create missing parent folders, so the temporary folder has to exist
  // first.
  QDir().mkpath(platform::seams::Folders::tempFolder());
  QTemporaryDir dir(platform::seams::Folders::tempFolder() + QLatin1Char('/') + pattern);
  if (!dir.isValid())
    return {};
  // Without this the destructor would delete the folder as the function returns.
  dir.setAutoRemove(false);
  return dir.path();
}

} // namespace

QVEXServerManager* QVEXServerManager::instance()
{
  // The static initialiser runs once, so the reset hook is registered a single time however often
  // instance() is called. The hook looks up current() when it runs, so it also copes with a
  // manager that was deleted or replaced.
  static const bool registered = [] {
    platform::seams::onReset([] {
      if (current()) {
        // The fields are cleared directly, so a reset does not emit connectionChanged().
        current()->connectedState_ = 0;
        current()->connectedServer_.clear();
        current()->connectedUrl_.clear();
      }
    });
    return true;
  }();
  Q_UNUSED(registered);
  if (!current())
    current() = new QVEXServerManager();
  return current();
}

QVEXServerManager::QVEXServerManager() { setObjectName(QStringLiteral("QVEXServerManager")); }

void QVEXServerManager::record(const QString& member, const QVariantList& arguments) const
{
  platform::seams::Calls::record(QStringLiteral("vexuiserver"), member, arguments);
}

// State 2 means connected; any other state drops the server name and URL. They are cleared before
// the signal, so slots already see the new state.
void QVEXServerManager::setConnectedState(int state)
{
  // An unchanged state returns before the clearing below, so a caller that has set connectedUrl_
  // itself must also clear it itself.
  if (state == connectedState_)
    return;
  connectedState_ = state;
  if (state != 2) {
    connectedServer_.clear();
    connectedUrl_.clear();
  }
  emit connectionChanged();
}

QString QVEXServerManager::getConnectedServerUrl() const { return connectedUrl_; }

// Gives an empty list when there is no connection manager.
QStringList QVEXServerManager::serverConnections() const
{
  NamedConnectionMgr* connections = NamedConnectionMgr::instance();
  return connections ? connections->getNamedConnectionsByService(kServerService) : QStringList();
}

// Decides from two failure switches and sends no request itself. A refusal is reported ahead of a
// timeout when both are on, and error is written only on failure.
bool QVEXServerManager::checkServer(QString& error) const
{
  const QString where = connectedUrl_.isEmpty() ? tr("the server") : connectedUrl_;
  if (platform::seams::Failures::isOn(QStringLiteral("server.refuse"))) {
    error = tr("Vessen at %1 refused the connection.").arg(where);
    return false;
  }
  if (platform::seams::Failures::isOn(QStringLiteral("server.timeout"))) {
    error = tr("Vessen at %1 did not answer in time.").arg(where);
    return false;
  }
  return true;
}

// Opens the named connection and makes it the current one. A failed server check ends in state 0,
// even if another server was connected before; a name that is not a server connection leaves the
// current connection alone.
bool QVEXServerManager::connectToServer(const QString& connection, QString& error)
{
  record(QStringLiteral("connectToServer"), {connection});
  NamedConnectionMgr* connections = NamedConnectionMgr::instance();
  const QJsonObject entry = connections ? connections->record(connection) : QJsonObject();
  // An empty entry covers both a missing connection manager and a connection without a record.
  if (entry.isEmpty() || entry.value(QStringLiteral("service")).toString() != kServerService) {
    error = tr("\"%1\" is not a Vessen connection.").arg(connection);
    return false;
  }
  const QString url =
      entry.value(QStringLiteral("values")).toObject().value(QStringLiteral("url")).toString();
  // Set before the check because checkServer() puts this URL in its message.
  connectedUrl_ = url;
  if (!checkServer(error)) {
    // Needed as well as the next call, which returns early without clearing the URL when the state
    // is already 0.
    connectedUrl_.clear();
    setConnectedState(0);
    return false;
  }
  connectedServer_ = connection;
  // Assigned directly because setConnectedState(2) would do nothing when moving from one connected
  // server to another, and listeners would not hear of the new server.
  connectedState_ = 2;
  emit connectionChanged();
  return true;
}

void QVEXServerManager::disconnectFromServer() { setConnectedState(0); }

// Checks the server again when already connected, otherwise opens the first connection in the
// list. Failures are shown to the user here, so callers just return false.
bool QVEXServerManager::ensureConnected(QWidget* parent, const QString& title)
{
  QString error;
  if (connectedState_ == 2) {
    // A failed check leaves connectedState_ at 2, so the next attempt checks the same server again
    // instead of choosing a connection.
    if (checkServer(error))
      return true;
  } else {
    const QStringList choices = serverConnections();
    if (choices.isEmpty())
      error = tr("There is no Vessen connection. Create a web connection to a Vessen server first.");
    else if (connectToServer(choices.first(), error))
      return true;
  }
  QVEXMessageBox::showError(parent, tr("Cannot connect to Vessen."), error, title);
  return false;
}

// Builds the entries that propertyRepository() and propertyItem() read back, for example
// "SERVER=main", "REPOSITORY=Maps", "ITEM=roads.vxw".
QStringList QVEXServerManager::makeProperties(const QString& server, const QString& repository,
                                              const QString& item)
{
  return {kServerKey + server, kRepositoryKey + repository, kItemKey + item};
}

QString QVEXServerManager::propertyRepository(const QStringList& properties)
{
  return propertyValue(properties, kRepositoryKey);
}

QString QVEXServerManager::propertyItem(const QStringList& properties)
{
  return propertyValue(properties, kItemKey);
}

// Stores a, b and c under the name, namespace and version keys; propertyApi() must read them back
// in the same pairing.
QStringList QVEXServerManager::makeApiProperties(const VEXVessenMetadata::DataVirtualization& api)
{
  return {kApiNameKey + api.a, kApiNamespaceKey + api.b, kApiVersionKey + api.c};
}

// Missing entries leave their field empty. Callers take an empty a to mean that the list names no
// API.
VEXVessenMetadata::DataVirtualization QVEXServerManager::propertyApi(const QStringList& properties)
{
  VEXVessenMetadata::DataVirtualization api;
  api.a = propertyValue(properties, kApiNameKey);
  api.b = propertyValue(properties, kApiNamespaceKey);
  api.c = propertyValue(properties, kApiVersionKey);
  return api;
}

// Shared last step of publish(), publishDV(), republish() and republishDV(), which must be
// connected before calling it. A null api publishes a plain workspace, otherwise the API
// definition goes along with it. It does not touch the caller's stored properties; they are
// updated by the caller once this returns true.
bool QVEXServerManager::upload(QVEXAbstractDovelCallback* callback, const QStringList& properties,
                               const QString& repository, const QString& item, QWidget* parent,
                               const QString& title, const VEXVessenMetadata::DataVirtualization* api)
{
  if (!callback)
    return false;
  QString error;
  // The repository may have gone since the wizard listed it.
  if (!ui::server::rest::repositories().contains(repository)) {
    QVEXMessageBox::showError(parent, tr("The repository \"%1\" no longer exists on Vessen.").arg(repository),
                              tr("Nothing was published. Choose another repository with Publish to Vessen."),
                              title);
    return false;
  }
  QString savedPath;
  // The callback gets the new properties before the upload, so it can save them with the
  // workspace, and returns the path of the file to send in savedPath.
  if (!callback->saveWorkspaceForPublishing(properties, connectedServer_, item, savedPath) ||
      savedPath.isEmpty())
    return false; // the callback has told the user
  // When this check fails, neither publishing branch runs and error keeps the message from
  // checkServer().
  bool ok = checkServer(error);
  if (ok && api) {
    ui::server::rest::DataVirtualizationApi definition;
    definition.name = api->a;
    definition.apiNamespace = api->b;
    definition.version = api->c;
    ok = ui::server::rest::publishDataVirtualization(repository, item, savedPath, definition, error);
  } else if (ok) {
    ok = ui::server::rest::publishItem(repository, item, savedPath, error);
  }
  // The upload copy is no longer needed once the server has it (or refused it).
  const QFileInfo saved(savedPath);
  // Deletes the parent folder just when its name has this prefix: "dov_publish_x1/roads.vxw" loses
  // its folder, while a file saved in an ordinary folder stays with everything beside it. This
  // runs before the result is examined, so a failed upload cleans up too.
  if (saved.dir().dirName().startsWith(QLatin1String("dov_publish_")))
    QDir(saved.absolutePath()).removeRecursively();
  if (!ok) {
    QVEXMessageBox::showError(parent, tr("Publishing \"%1\" to Vessen failed.").arg(item), error, title);
    callback->log(tr("Publishing \"%1\" to Vessen failed: %2").arg(item, error), 7);
    return false;
  }
  callback->log(
      tr("Published \"%1\" to the repository \"%2\" on Vessen %3").arg(item, repository, connectedServer_),
      4);
  if (api)
    callback->log(
        tr("Vessen serves the data virtualization API \"%1\" (namespace %2, version %3) from \"%4\"")
            .arg(api->a, api->b, api->c, item),
        4);
  return true;
}

// Sends an existing file as it is, with no callback and no saved copy. The wizard uses it for item
// type 4, both from done() and from its scripted exec().
bool QVEXServerManager::uploadFile(const QString& file, const QString& repository, const QString& item,
                                   QWidget* parent)
{
  record(QStringLiteral("uploadFile"), {file, repository, item});
  const QString title = tr("Publish to Vessen");
  if (!ensureConnected(parent, title))
    return false;
  QString error;
  // The short circuit keeps the first error: nothing is sent once the check has failed.
  if (!checkServer(error) || !ui::server::rest::publishItem(repository, item, file, error)) {
    QVEXMessageBox::showError(parent, tr("Publishing \"%1\" to Vessen failed.").arg(item), error, title);
    return false;
  }
  return true;
}

// Asks for the target in the wizard, then uploads. properties and publishedFlag are both input and
// output, and change together only after a successful upload.
bool QVEXServerManager::publish(const QString& file, QVEXAbstractDovelCallback* callback,
                                QStringList& properties, bool& publishedFlag, const QString& serverText,
                                QWidget* parent)
{
  record(QStringLiteral("publish"), {file, properties, publishedFlag, serverText});
  const QString title = tr("Publish to Vessen");
  if (!ensureConnected(parent, title))
    return false;
  // Stored properties preselect the repository and name only if the workspace was published
  // before; otherwise the wizard derives the name from the file.
  QVEXServerWizard wizard(1, file, callback, publishedFlag ? properties : QStringList(), parent);
  if (wizard.exec() != QDialog::Accepted)
    return false;
  const QString repository = wizard.repository();
  const QString item = wizard.itemName();
  const QStringList published = makeProperties(connectedServer_, repository, item);
  if (!upload(callback, published, repository, item, parent, title))
    return false;
  properties = published;
  publishedFlag = true;
  return true;
}

// Like publish(), with an API definition added. Here publishedFlag comes by value, so the caller
// has to update its own flag when this returns true.
bool QVEXServerManager::publishDV(const QString& file, QVEXAbstractDovelCallback* callback,
                                  QStringList& properties, bool publishedFlag,
                                  const VEXVessenMetadata::DataVirtualization& dv, QWidget* parent)
{
  record(QStringLiteral("publishDV"), {file, properties, publishedFlag, dv.a, dv.b, dv.c});
  const QString title = tr("Publish to Vessen Data Virtualization");
  if (!ensureConnected(parent, title))
    return false;
  QVEXServerWizard wizard(1, file, callback, publishedFlag ? properties : QStringList(), parent,
                          QVEXServerWizard::DataVirtualizationMode);
  // The API of the last publication, else the one the workspace names.
  const VEXVessenMetadata::DataVirtualization earlier = propertyApi(properties);
  // The published definition is taken as a whole, not mixed with dv. setApi() skips empty values,
  // so the wizard's defaults remain for parts that neither source fills.
  if (publishedFlag && !earlier.a.isEmpty())
    wizard.setApi(earlier.a, earlier.b, earlier.c);
  else
    wizard.setApi(dv.a, dv.b, dv.c);
  if (wizard.exec() != QDialog::Accepted)
    return false;
  const QString repository = wizard.repository();
  const QString item = wizard.itemName();
  VEXVessenMetadata::DataVirtualization api;
  api.a = wizard.apiName();
  api.b = wizard.apiNamespace();
  api.c = wizard.apiVersion();
  // The API entries are appended so that a later republishDV() can repeat the publication without
  // asking.
  const QStringList published = makeProperties(connectedServer_, repository, item) + makeApiProperties(api);
  if (!upload(callback, published, repository, item, parent, title, &api))
    return false;
  properties = published;
  return true;
}

// Publishes again to the stored repository and item without a dialog. Incomplete properties are
// refused before connecting, so such a workspace causes no connection attempt.
bool QVEXServerManager::republish(const QString& file, QVEXAbstractDovelCallback* callback,
                                  QStringList& properties, const QString& serverText,
                                  const QString& repositoryText, QWidget* parent)
{
  record(QStringLiteral("republish"), {file, properties, serverText, repositoryText});
  const QString title = tr("Republish to Vessen");
  const QString repository = propertyRepository(properties);
  const QString item = propertyItem(properties);
  if (repository.isEmpty() || item.isEmpty()) {
    QVEXMessageBox::showError(parent, tr("This workspace has not been published to Vessen yet."),
                              tr("Use Publish to Vessen first."), title);
    return false;
  }
  if (!ensureConnected(parent, title))
    return false;
  // The server entry is rewritten from the current connection, which need not be the one stored at
  // the last publication.
  const QStringList published = makeProperties(connectedServer_, repository, item);
  if (!upload(callback, published, repository, item, parent, title))
    return false;
  properties = published;
  return true;
}

bool QVEXServerManager::republishDV(const QString& file, QVEXAbstractDovelCallback* callback,
                                    QStringList& properties, const VEXVessenMetadata::DataVirtualization& dv,
                                    QWidget* parent)
{
  record(QStringLiteral("republishDV"), {file, properties, dv.a, dv.b, dv.c});
  const QString title = tr("Republish to Vessen Data Virtualization");
  const QString repository = propertyRepository(properties);
  const QString item = propertyItem(properties);
  VEXVessenMetadata::DataVirtualization api = propertyApi(properties);
  // Lists without an API entry fall back to the definition the workspace names; if that has no
  // name either, the call is refused below.
  if (api.a.isEmpty())
    api = dv;
  if (repository.isEmpty() || item.isEmpty() || api.a.isEmpty()) {
    QVEXMessageBox::showError(parent,
                              tr("This workspace has not been published to Vessen Data Virtualization yet."),
                              tr("Use Publish to Vessen first."), title);
    return false;
  }
  if (!ensureConnected(parent, title))
    return false;
  const QStringList published = makeProperties(connectedServer_, repository, item) + makeApiProperties(api);
  if (!upload(callback, published, repository, item, parent, title, &api))
    return false;
  properties = published;
  return true;
}

// Lets the user pick an item and downloads it into a new temporary folder. file, properties and dv
// are assigned only once the download has succeeded.
bool QVEXServerManager::fetch(QString& file, QVEXAbstractDovelCallback* callback, QStringList& properties,
                              VEXVessenMetadata::DataVirtualization& dv, int kind, QWidget* parent)
{
  record(QStringLiteral("fetch"), {kind});
  const QString title = tr("Download from Vessen");
  if (!ensureConnected(parent, title))
    return false;
  QVEXServerWizard chooser(1, QString(), callback, QStringList(), parent, QVEXServerWizard::DownloadMode);
  if (chooser.exec() != QDialog::Accepted)
    return false;
  const QString repository = chooser.repository();
  const QString item = chooser.itemName();
  QString error;
  const QString folder = newTempFolder(QStringLiteral("dov_download_XXXXXX"));
  QString copy;
  if (folder.isEmpty())
    error = tr("Cannot create a folder under %1").arg(platform::seams::Folders::tempFolder());
  else if (checkServer(error))
    copy = ui::server::rest::downloadItem(repository, item, folder, error);
  // An empty path stands for all three failures: no folder, a failed server check or a failed
  // download. Each has left its text in error.
  if (copy.isEmpty()) {
    // This guard matters: QDir with an empty path means the current directory, which
    // removeRecursively() would then delete.
    if (!folder.isEmpty())
      QDir(folder).removeRecursively();
    QVEXMessageBox::showError(parent, tr("Downloading \"%1\" from Vessen failed.").arg(item), error, title);
    return false;
  }
  // The temporary folder is kept from here on, because the returned path points into it.
  file = copy;
  properties = makeProperties(connectedServer_, repository, item);
  dv = VEXVessenMetadata::DataVirtualization();
  if (kind == 1) {
    // The API the server serves from the item, when it serves one.
    const ui::server::rest::DataVirtualizationApi api =
        ui::server::rest::dataVirtualizationApiOf(repository, item);
    // Without a served API the name is derived from the item, so "roads.vxw" gives "roads".
    dv.a = api.name.isEmpty() ? QFileInfo(item).completeBaseName() : api.name;
    dv.b = api.apiNamespace;
    dv.c = api.version;
    // A derived name stays out of the properties, so they do not claim an API that the server did
    // not report.
    if (!api.name.isEmpty())
      properties += makeApiProperties(dv);
  }
  // The callback is optional here, unlike in upload(), which refuses to run without one.
  if (callback)
    callback->log(tr("Downloaded \"%1\" from the repository \"%2\" on Vessen %3")
                      .arg(item, repository, connectedServer_),
                  4);
  return true;
}

// Gives an empty list unless connected. The definitions carry just the names the server lists.
std::vector<ui::param::def::ParamHolder> QVEXServerManager::deploymentParameters() const
{
  std::vector<ui::param::def::ParamHolder> parameters;
  if (connectedState_ != 2)
    return parameters;
  for (const QString& name : ui::server::rest::deploymentParameters()) {
    ui::param::def::Parameter definition;
    definition.name = name;
    parameters.emplace_back(definition);
  }
  return parameters;
}
