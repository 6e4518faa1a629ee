#pragma once
// The transformer catalogue: every definition read from the definition
// folders, immutable between loads.

#include "transformercfg.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

struct TransformerReadError {
  QString file;
  QString name;
  int version = -1;  // < 0: none
  QStringList messages;
};

class ITransformerMgr
{
public:
  static constexpr int NEWEST_VERSION = -1;
  virtual ~ITransformerMgr();
};

class TransformerMgr : public QObject, public ITransformerMgr
{
  Q_OBJECT
public:
  // The one catalogue of the process; never null.
  static TransformerMgr* getTransformerMgr();

  // Start-up load of every definition file of the definition folders
  // (install folder + "transformers", then user folder + "/transformers").
  void loadTransformers();
  // Re-reads everything; emits transformersReloaded().
  void reloadTransformers();
  void loadTransformersFromSubdirs(const QString& folder);
  TransformerCfg* loadRemoteTransformer(const QString& path, int version);
  bool isLoaded() const;

  // Owned by the catalogue; null when unknown. Version 0 or NEWEST_VERSION = newest.
  TransformerCfg* getTransformer(const QString& name, int version = NEWEST_VERSION) const;
  TransformerCfg* getTransformerCopy(const QString& name, int version) const;
  bool transformerExists(const QString& name, int version) const;
  int currentTransformerVersion(const QString& name) const;
  TransformerCfg* getTransformerWithGUID(const QString& guid) const;
  QString getTransformerNameFromAlias(const QString& alias) const;

  QStringList getVisibleTransformers() const;
  QStringList getCategories() const;
  QStringList getCategoryTransformers(const QString& category) const;

  void restartIteration();
  TransformerCfg* getNextTransformer();

  QList<TransformerReadError> transformerReadErrors() const;
  void clearTransformerReadErrors();

  void setVEXParsableTextNamedConnections(const QSet<QString>& names);

  // Folders searched by loadTransformers (test seam; empty = defaults).
  void setDefinitionFolders(const QStringList& folders);
  QStringList definitionFolders() const;
  // Adds one definition in memory when its name is missing (test seam).
  bool addDefinition(const QByteArray& json, const QString& origin = QString());
  // Forgets everything (test reset); the next lookup loads again.
  void unload();

signals:
  void transformersReloaded();

private:
  TransformerMgr();
  void ensureLoaded() const;
  void readFolder(const QString& folder);
  bool readDefinition(const QByteArray& json, const QString& file);

  std::vector<std::unique_ptr<TransformerCfg>> m_definitions;  // file order
  QList<TransformerReadError> m_errors;
  QStringList m_folders;
  QStringList m_extraFolders;
  QSet<QString> m_namedConnections;
  bool m_loaded = false;
  int m_iteration = 0;
};
