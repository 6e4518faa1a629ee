#pragma once
// The named-connection store over the fixture "connections.json" (see
// namedconnection.h), and the forms that pick a connection for a format.

#include "ui/param/model/namedconnection.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>

#include <memory>
#include <optional>

class QWidget;

// Reads the connection names in the background (the store is a file; the
// thread only keeps the callers' threading).
class NcThread : public QThread
{
  Q_OBJECT
public:
  explicit NcThread(QObject* parent = nullptr);
  bool ok = false;
  QStringList allNames;
  QStringList serverNames; // connections of the service "VEX Server"

protected:
  void run() override;
};

class NamedConnectionMgr : public QObject
{
  Q_OBJECT
public:
  static NamedConnectionMgr* instance();

  // Empty when unknown; throws WebServiceException when the entry is marked
  // "fails".
  std::unique_ptr<IVEXNamedConnection> getNamedConnection(const QString& name, QWidget* parent = nullptr);
  QStringList getNamedConnections() const;
  // Connections of the service (case-insensitive); with a category, only
  // those whose type equals it.
  QStringList getNamedConnectionsByService(const QString& service,
                                           std::optional<QString> category = std::nullopt);
  // Stores the connection's values under a new description (in memory;
  // emits connectionChanged).
  void updateNamedConnection(IVEXNamedConnection& connection, const QString& description);
  bool showVisibilityOptions() const { return false; }
  // Set once a program has handed the manager its lists (the server
  // product's connections); a failed name run before that still hands its
  // empty lists on.
  bool connectionListsKnown = false;
  void setVessenConnections(const QStringList& names);
  void setVEXVessenConnections(const QStringList& names) { setVessenConnections(names); }
  QStringList vessenConnections() const;
  // A new thread (caller owns) that reads the names when run.
  NcThread* getNcThread();

  // Seams: re-read the fixture; remove an entry (emits connectionDeleted
  // and dbChanged).
  void reload();
  void removeNamedConnection(const QString& name);
  // Gives a connection a new name (in memory); false for an unknown name or
  // a new name that is empty or taken. Emits connectionChanged and dbChanged.
  bool renameNamedConnection(const QString& from, const QString& to);
  // The raw fixture record, empty when unknown.
  QJsonObject record(const QString& name) const;

signals:
  void connectionDeleted(const QString& name);
  void connectionChanged(const QString& name);
  void dbChanged();

private:
  NamedConnectionMgr();
  void ensureLoaded() const;

  mutable QMutex mutex_;
  mutable bool loaded_ = false;
  mutable QList<QJsonObject> records_;
  QStringList vessenConnections_;
};

namespace ui::param::model {
class Form;
}

// A form with the connection parameter of a database format.
ui::param::model::Form* getNamedConnectionQuery(const QString& format, QObject* parent);
// Replaces the dataset parameter by the connection parameter (reader or
// writer).
void convertNamedConnectionDataset(ui::param::model::Form& form, bool reader);
// "SourceDataset_<FORMAT>" / "DestDataset_<FORMAT>" style name of the
// connection parameter: "NAMED_CONNECTION".
QString getNamedConnectionParameterName(const QString& format, bool reader);
// True for database formats (type "DATABASE" in the registry).
bool namedConnectionShouldBeDataset(const QString& format);

class VEXSettingsBoxUtils
{
public:
  // The settings-box form of a format: its connection parameter, then the
  // format's own settings (FormatUtil::settingsBoxLines); null for an
  // unknown format.
  static ui::param::model::Form* getSettingsBoxQuery(const QString& format, bool reader, QObject* parent);
};

// Connections the connection's values name ("$(name)" or a value equal to
// a connection name), one level deep.
QStringList QVEXDependentConnections(const IVEXNamedConnection& connection);
