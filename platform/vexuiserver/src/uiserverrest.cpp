#include "uiserverrest.h"

#include "seams/reset.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace ui::server::rest {

namespace {

struct Store
{
  QMutex mutex;
  QHash<QString, QStringList> names;
  QStringList calls;
};

Store& store()
{
  static Store* s = [] {
    auto* created = new Store;
    // Tests start from an empty server.
    platform::seams::onReset([created] {
      QMutexLocker lock(&created->mutex);
      created->names.clear();
      created->calls.clear();
    });
    return created;
  }();
  return *s;
}

QStringList list(const QString& kind, const QString& call)
{
  Store& s = store();
  QMutexLocker lock(&s.mutex);
  s.calls << call;
  return s.names.value(kind);
}

bool remove(const QString& kind, const QString& name, const QString& call)
{
  Store& s = store();
  QMutexLocker lock(&s.mutex);
  s.calls << call + QLatin1Char(' ') + name;
  return s.names[kind].removeAll(name) > 0;
}

} // namespace

QStringList repositories() { return list(QStringLiteral("repositories"), QStringLiteral("repositories")); }
bool deleteRepository(const QString& name)
{
  return remove(QStringLiteral("repositories"), name, QStringLiteral("deleteRepository"));
}
bool deleteItem(const QString& repository, const QString& item)
{
  return remove(QStringLiteral("repositoryItems/") + repository, item,
                QStringLiteral("deleteItem ") + repository);
}
bool deleteDeploymentParameter(const QString& name)
{
  return remove(QStringLiteral("deploymentParameters"), name, QStringLiteral("deleteDeploymentParameter"));
}
QStringList webConnections(int limit)
{
  return list(QStringLiteral("webConnections"), QStringLiteral("webConnections %1").arg(limit));
}
bool deleteWebConnection(const QString& name)
{
  return remove(QStringLiteral("webConnections"), name, QStringLiteral("deleteWebConnection"));
}
QStringList webServices() { return list(QStringLiteral("webServices"), QStringLiteral("webServices")); }
bool deleteWebService(const QString& name)
{
  return remove(QStringLiteral("webServices"), name, QStringLiteral("deleteWebService"));
}
QStringList databaseConnections(const QString& type, QObject* details)
{
  Q_UNUSED(details);
  return list(QStringLiteral("databaseConnections"), QStringLiteral("databaseConnections ") + type);
}
bool deleteDatabaseConnection(const QString& name)
{
  return remove(QStringLiteral("databaseConnections"), name, QStringLiteral("deleteDatabaseConnection"));
}
QStringList databaseTypes() { return list(QStringLiteral("databaseTypes"), QStringLiteral("databaseTypes")); }
bool deleteDatabaseType(const QString& name)
{
  return remove(QStringLiteral("databaseTypes"), name, QStringLiteral("deleteDatabaseType"));
}

namespace testing {
void setNames(const QString& kind, const QStringList& names)
{
  Store& s = store();
  QMutexLocker lock(&s.mutex);
  s.names.insert(kind, names);
}
QStringList names(const QString& kind)
{
  Store& s = store();
  QMutexLocker lock(&s.mutex);
  return s.names.value(kind);
}
QStringList calls()
{
  Store& s = store();
  QMutexLocker lock(&s.mutex);
  return s.calls;
}
void reset()
{
  Store& s = store();
  QMutexLocker lock(&s.mutex);
  s.names.clear();
  s.calls.clear();
}
} // namespace testing

} // namespace ui::server::rest
