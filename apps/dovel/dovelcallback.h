#pragma once
// The open workspace as the server product's publishing wizard and server
// manager see it: answers about its transformers, formats, parameters and
// connections, the program's log, the three server objects the wizard
// edits, and the copy of the workspace that is uploaded. Made once at
// start-up with the session's super document and registered with the
// server library.

#include "qvexext/qvexabstractdovelcallback.h"
#include "qvexservernamedconnectionsmanager.h"
#include "qvexserverresourcemanager.h"
#include "qvexserverwizardpackagesbackend.h"

#include <QByteArray>
#include <QHash>

class DovApp;
class DovSuperDoc;
class DovParameterOwnerEntry;

class DovelCallback : public QVEXAbstractDovelCallback
{
  Q_OBJECT
public:
  DovelCallback(DovApp* app, DovSuperDoc* superDoc);
  ~DovelCallback() override;

  DovSuperDoc* superDoc() const { return m_superDoc; }

  bool transformerExists(const QString& name) const override;
  QString pythonCompatibilityText() const override;
  void notifyGlobalStateChanged() override;
  bool isOmbrelReprojectionEngine() const override;
  QString ombrelmapCompatibility() const override;
  bool saveWorkspaceForPublishing(const QStringList& properties, const QString& serverText,
                                  const QString& fileName, QString& savedPath) override;
  int documentItemType() const override;
  void clearLog() override;
  void showLog() override;
  void log(const QString& message, int level) override;
  QStringList fileFormatsOfResourceKind3() const override;
  QStringList fileFormatsOfResourceKind4() const override;
  QPair<QList<FilePathParameter>, QList<FilePathParameter>> filePathParameters() const override;
  QStringList deploymentParameterNames() const override;
  TransformersUsed transformersUsed() const override;
  FormatsUsed formatsUsed() const override;
  QString customTransformerName() const override;
  QList<NamedConnectionEntry> namedConnections() const override;
  void resetResources(bool dataVirtualization) override;
  QVEXServerResourceManager& resourceManager() override { return m_resourceManager; }
  void resetNamedConnections(bool flag) override;
  QVEXServerNamedConnectionsManager& namedConnectionsManager() override { return m_namedConnectionsManager; }
  void substituteNamedConnections(const QHash<QString, QString>& map, bool revert) override;
  QVEXServerWizardPackagesBackend& packagesBackend() override { return m_packagesBackend; }
  void resetPackages() override;
  GlobalParameterMgr* navigatorParameterManager() const override;

  // A downloaded workspace's shared server data: its connection
  // dependencies for the server product.
  void applyNamedConnectionDependencies(const QByteArray& data, bool replace);

  // Applies `map` (unique name of a connection parameter -> connection) to
  // the dependencies; answers what to apply to undo it. The revert form
  // writes the map's values back as they are.
  QHash<QString, QString> substituteConnectionNames(const QList<DovParameterOwnerEntry>& dependencies,
                                                    const QHash<QString, QString>& map, bool revert);

private:
  DovApp* m_app = nullptr;
  DovSuperDoc* m_superDoc = nullptr;
  QVEXServerResourceManager m_resourceManager;
  QVEXServerNamedConnectionsManager m_namedConnectionsManager;
  QVEXServerWizardPackagesBackend m_packagesBackend;
  QVEXDovelLogger* m_logger = nullptr;
};
