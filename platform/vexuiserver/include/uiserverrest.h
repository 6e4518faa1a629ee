#pragma once
// The server's REST calls: listings answer lists of names, deletions remove a
// name and answer whether it was there, publishing uploads a workspace into a
// repository and downloading copies one out. No network: the server is a
// folder (a copy of the fixture "server/" made per temporary folder, whose
// "repositories/<name>/" hold the items), over which names that tests set
// for a listing kind take precedence; every call is recorded.

#include <QString>
#include <QStringList>

class QObject;

namespace ui::server::rest {

QStringList repositories();
bool deleteRepository(const QString& name);
bool deleteItem(const QString& repository, const QString& item);
bool deleteDeploymentParameter(const QString& name);
QStringList webConnections(int limit);
bool deleteWebConnection(const QString& name);
QStringList webServices();
bool deleteWebService(const QString& name);
QStringList databaseConnections(const QString& type, QObject* details);
bool deleteDatabaseConnection(const QString& name);
QStringList databaseTypes();
bool deleteDatabaseType(const QString& name);

// The deployment parameters the server defines, in the order they were made.
QStringList deploymentParameters();
// Defines a deployment parameter; false when the name is not a plain
// parameter name ([A-Za-z_][A-Za-z0-9_]*) or the server has it already.
bool createDeploymentParameter(const QString& name);

// The items of one repository.
QStringList items(const QString& repository);
// Uploads `file` as the item `item` of the repository (replacing an item of
// that name); false with `error` when the repository does not exist, the
// item name is not a plain file name or the copy fails.
bool publishItem(const QString& repository, const QString& item, const QString& file, QString& error);
// A data-virtualization API the server serves: the workspace item that
// answers its end points and the API's name, namespace and version.
struct DataVirtualizationApi
{
  QString name;
  QString apiNamespace;
  QString version;
  QString repository;
  QString item;
};
// Uploads a data-virtualization workspace as the item (as publishItem) and
// defines its API (replacing an API of that name); false with `error` when
// the name is not a plain identifier, the namespace not a dotted one, the
// version not a dotted number, or the upload fails.
bool publishDataVirtualization(const QString& repository, const QString& item, const QString& file,
                               const DataVirtualizationApi& api, QString& error);
// The APIs the server defines, by name; an empty record when none has the name.
QStringList dataVirtualizationApis();
DataVirtualizationApi dataVirtualizationApi(const QString& name);
// The API whose workspace is the item; an empty record when none.
DataVirtualizationApi dataVirtualizationApiOf(const QString& repository, const QString& item);

// Copies the item into `folder`; the path of the copy, or "" with `error`.
QString downloadItem(const QString& repository, const QString& item, const QString& folder, QString& error);
// The folder that holds the server's repositories (made on first use).
QString serverFolder();

// Test seams: the names a listing kind holds ("repositories",
// "repositoryItems/<repository>", "deploymentParameters", "webConnections",
// "webServices", "databaseConnections", "databaseTypes") and the calls made,
// one line each ("deleteRepository Main", "webConnections 30", ...).
namespace testing {
void setNames(const QString& kind, const QStringList& names);
QStringList names(const QString& kind);
QStringList calls();
void reset();
} // namespace testing

} // namespace ui::server::rest
