#pragma once
// The server's REST calls that the program's test-environment tools use:
// listings answer lists of names, deletions remove a name and answer whether
// it was there. No network: the server is an in-memory store per process,
// filled by tests (or left empty), and every call is recorded.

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
