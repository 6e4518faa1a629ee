#pragma once
// The open workspace as the server product's publishing wizard and server
// manager see it. Implemented by the authoring program (one object for the
// program's life); the server libraries only call it.

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <QHash>

class QVEXServerResourceManager;
class QVEXServerNamedConnectionsManager;
class QVEXServerWizardPackagesBackend;
class GlobalParameterMgr;

class IQVEXDovelCallback
{
public:
  // A published parameter that names a file: (parameter name, prompt).
  using FilePathParameter = QPair<QString, QString>;
  struct TransformersUsed
  {
    QStringList names;                     // walking order, once per use
    QList<QPair<QString, QString>> linked; // (transformer name, definition file)
  };
  struct CustomFormat
  {
    QString name;
    QString longName;
    QString file;
  };
  struct FormatsUsed
  {
    QStringList readers;
    QStringList writers;
    QList<CustomFormat> custom;
  };
  // A named connection the workspace uses; category 1 web, other database;
  // upload state 3 not offered, 0 offered but not by default, other offered
  // by default.
  struct NamedConnectionEntry
  {
    QString text1;
    QString name;
    QString text3;
    int category = 0;
    int uploadState = 0;
  };

  virtual ~IQVEXDovelCallback();

  virtual bool transformerExists(const QString& name) const = 0;
  virtual QString pythonCompatibilityText() const = 0;
  virtual void notifyGlobalStateChanged() = 0;
  virtual bool isOmbrelReprojectionEngine() const = 0;
  virtual QString ombrelmapCompatibility() const = 0;
  // Writes the workspace as it is uploaded into a new temporary folder;
  // outPath receives the file (emptied on failure).
  virtual bool saveWorkspaceForPublishing(const QStringList& properties, const QString& serverText,
                                          const QString& fileName, QString& outPath) = 0;
  virtual int documentItemType() const = 0;
  virtual void clearLog() = 0;
  virtual void showLog() = 0;
  virtual void log(const QString& message, int level) = 0;
  virtual QStringList fileFormatsOfResourceKind3() const = 0;
  virtual QStringList fileFormatsOfResourceKind4() const = 0;
  // (output file parameters, input file parameters).
  virtual QPair<QList<FilePathParameter>, QList<FilePathParameter>> filePathParameters() const = 0;
  virtual QStringList deploymentParameterNames() const = 0;
  virtual TransformersUsed transformersUsed() const = 0;
  virtual FormatsUsed formatsUsed() const = 0;
  virtual QString customTransformerName() const = 0;
  virtual QList<NamedConnectionEntry> namedConnections() const = 0;
  virtual void resetResources(bool dataVirtualization) = 0;
  virtual QVEXServerResourceManager& resourceManager() = 0;
  virtual void resetNamedConnections(bool flag) = 0;
  virtual QVEXServerNamedConnectionsManager& namedConnectionsManager() = 0;
  virtual void substituteNamedConnections(const QHash<QString, QString>& map, bool revert) = 0;
  virtual QVEXServerWizardPackagesBackend& packagesBackend() = 0;
  virtual void resetPackages() = 0;
  virtual GlobalParameterMgr* navigatorParameterManager() const = 0;
};

class QVEXAbstractDovelCallback : public QObject, public IQVEXDovelCallback
{
  Q_OBJECT
public:
  explicit QVEXAbstractDovelCallback(QObject* parent = nullptr);
  ~QVEXAbstractDovelCallback() override;
};

// Hands the server libraries' messages to the callback's log, from the
// logger's level up.
class QVEXDovelLogger : public QObject
{
  Q_OBJECT
public:
  QVEXDovelLogger(QVEXAbstractDovelCallback* callback, int level, QObject* parent = nullptr);
  QVEXDovelLogger(QVEXAbstractDovelCallback& callback, int level, QObject* parent = nullptr);

  void message(const QString& text, int level);
  int level() const { return level_; }

private:
  QVEXAbstractDovelCallback* callback_;
  int level_;
};
