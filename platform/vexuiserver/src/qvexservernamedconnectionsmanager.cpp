/*
 * Collects the connections a workspace refers to, each with an upload flag, and a map of
 * substitutions read from JSON.
 */
#include "qvexservernamedconnectionsmanager.h"

#include "seams/calls.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

void QVEXServerNamedConnectionsManager::reset()
{
  connections_.clear();
  modifications_.clear();
}

// The name is the key: a second reference with the same name is ignored and not recorded, so the
// first one's type and texts stay.
void QVEXServerNamedConnectionsManager::addReference(const QString& text1, const QString& name,
                                                     Connection::Type type, const QString& text)
{
  for (const Connection& c : std::as_const(connections_))
    if (c.name == name)
      return;
  Connection c;
  c.text1 = text1;
  c.name = name;
  c.type = type;
  c.text = text;
  connections_ << c;
  platform::seams::Calls::record(QStringLiteral("vexuiserver"), QStringLiteral("addReference"),
                                 {name, int(type)});
}

void QVEXServerNamedConnectionsManager::updateDefaultUploadForConnection(const QString& name, bool upload)
{
  for (Connection& c : connections_)
    if (c.name == name)
      c.upload = upload;
}

// Unreadable JSON counts as an empty object, so with replace set it still clears the map. Without
// replace, new entries overwrite those with the same key.
void QVEXServerNamedConnectionsManager::applyDependencies(const QByteArray& data, bool replace)
{
  // The block is a JSON object of substitutions (unique name -> connection).
  const QJsonObject object = QJsonDocument::fromJson(data).object();
  if (replace)
    modifications_.clear();
  for (auto it = object.begin(); it != object.end(); ++it)
    modifications_.insert(it.key(), it.value().toString());
}
