#pragma once
// The server product as the authoring program meets it: the connection the
// tool bar's chooser made, publishing a workspace through the wizard,
// republishing it where it went last time, and fetching a workspace back.
// No network: the server is the folder of ui::server::rest; the failure
// switches "server.refuse" and "server.timeout" make the server refuse the
// connection or not answer. Every entry point records its call (component
// "vexuiserver") and reports its own errors in a message box.

#include "ui/param/def/paramholder.h"
#include "vexvessenmetadata.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

class QVEXAbstractDovelCallback;
class QWidget;

class QVEXServerManager : public QObject
{
  Q_OBJECT
public:
  // Never null.
  static QVEXServerManager* instance();

  // 2 connected, 0 not connected.
  int connectedState() const { return connectedState_; }
  void setConnectedState(int state);
  // The name of the connection in use ("" when not connected).
  QString connectedServer() const { return connectedServer_; }
  QString getConnectedServerUrl() const;
  // The server connections the user may choose (named connections of the
  // server service).
  QStringList serverConnections() const;
  // Connects through the named connection; false with `error` (also when
  // the server refuses or does not answer).
  bool connectToServer(const QString& connection, QString& error);
  void disconnectFromServer();
  bool canCreateDeploymentParams() const { return connectedState_ == 2; }
  // The deployment parameters of the server in use; none when not
  // connected.
  std::vector<ui::param::def::ParamHolder> deploymentParameters() const;

  // Publishing. `properties` receives (server, repository, item) of the
  // publication; `publishedFlag` is whether the workspace was published
  // before (the wizard then proposes the same place).
  bool publish(const QString& file, QVEXAbstractDovelCallback* callback, QStringList& properties,
               bool& publishedFlag, const QString& serverText, QWidget* parent);
  // A data-virtualization workspace goes up with the API it serves: the
  // wizard asks for its name, namespace and version (proposing those of
  // `properties` from an earlier publication, else `dv`), and `properties`
  // receives them too.
  bool publishDV(const QString& file, QVEXAbstractDovelCallback* callback, QStringList& properties,
                 bool publishedFlag, const VEXVessenMetadata::DataVirtualization& dv, QWidget* parent);
  // Uploads again to the place `properties` names, without the wizard.
  bool republish(const QString& file, QVEXAbstractDovelCallback* callback, QStringList& properties,
                 const QString& serverText, const QString& repositoryText, QWidget* parent);
  // Uploads again to the place `properties` names, without the wizard; the
  // data-virtualization form defines the API of `properties` (else `dv`) again.
  bool republishDV(const QString& file, QVEXAbstractDovelCallback* callback, QStringList& properties,
                   const VEXVessenMetadata::DataVirtualization& dv, QWidget* parent);
  // Lets the user choose an item (dialog kind 0 workspaces, 1 data
  // virtualization) and copies it into a new temporary folder: `file` is
  // the copy, `properties` its place on the server.
  bool fetch(QString& file, QVEXAbstractDovelCallback* callback, QStringList& properties,
             VEXVessenMetadata::DataVirtualization& dv, int kind, QWidget* parent);

  // Uploads a finished file (a template) as it is; errors are shown.
  bool uploadFile(const QString& file, const QString& repository, const QString& item, QWidget* parent);

  // The properties of a publication and their parts.
  static QStringList makeProperties(const QString& server, const QString& repository, const QString& item);
  static QString propertyRepository(const QStringList& properties);
  static QString propertyItem(const QStringList& properties);
  // The API of a data-virtualization publication, (name, namespace, version)
  // as properties and back.
  static QStringList makeApiProperties(const VEXVessenMetadata::DataVirtualization& api);
  static VEXVessenMetadata::DataVirtualization propertyApi(const QStringList& properties);

signals:
  void connectionChanged();
  void deploymentParametersChanged();

private:
  QVEXServerManager();
  // Connected (connecting through the first server connection when not);
  // shows the error otherwise.
  bool ensureConnected(QWidget* parent, const QString& title);
  bool checkServer(QString& error) const;
  // `api` non-null: a data-virtualization upload that defines that API.
  bool upload(QVEXAbstractDovelCallback* callback, const QStringList& properties, const QString& repository,
              const QString& item, QWidget* parent, const QString& title,
              const VEXVessenMetadata::DataVirtualization* api = nullptr);
  void record(const QString& member, const QVariantList& arguments) const;

  int connectedState_ = 0;
  QString connectedServer_;
  QString connectedUrl_;
};
