#pragma once
// The transformer catalogue: every definition read from the definition
// folders, immutable between loads.

#include "transformercfg.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <vector>

struct TransformerReadError
{
  QString file;
  QString name;
  int version = -1; // < 0: none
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
  // (install folder + "transformers", then user folder + "/transformers"):
  // "*.vxdef.json" native definitions and "*.vxt" linked custom
  // transformers. A file that cannot be read gives a read-error record and
  // is skipped; the first folder that defines a name and version wins.
  void loadTransformers();
  // Re-reads everything; emits transformersReloaded().
  void reloadTransformers();
  // Adds the definitions of `folder` and of its immediate subfolders; kept
  // over reloads.
  void loadTransformersFromSubdirs(const QString& folder);
  // Adds the definition file fetched from the exchange (marked so) and
  // answers its version `version` (newest when 0 or NEWEST_VERSION).
  TransformerCfg* loadRemoteTransformer(const QString& path, int version);
  bool isLoaded() const;

  // Owned by the catalogue; null when unknown. Version 0 or NEWEST_VERSION = newest.
  TransformerCfg* getTransformer(const QString& name, int version = NEWEST_VERSION) const;
  TransformerCfg* getTransformerCopy(const QString& name, int version) const;
  bool transformerExists(const QString& name, int version) const;
  int currentTransformerVersion(const QString& name) const;
  TransformerCfg* getTransformerWithGUID(const QString& guid) const;
  QString getTransformerNameFromAlias(const QString& alias) const;
  // Every version of `name`, in catalogue order.
  QList<TransformerCfg*> allVersions(const QString& name) const;

  // Grows with every change of the loaded definitions: a caller that keeps
  // something derived from them knows when to make it anew.
  quint64 generation() const { return m_generation; }
  QStringList getVisibleTransformers() const;
  QStringList getCategories() const;
  QStringList getCategoryTransformers(const QString& category) const;
  QString getLocalizedCategoryName(const QString& category) const;
  QString getCategoryNameFromLocalizedCategoryName(const QString& localized) const;
  QString getLocalizedCategoryDesc(const QString& category) const;

  void restartIteration();
  TransformerCfg* getNextTransformer();

  QList<TransformerReadError> transformerReadErrors() const;
  void clearTransformerReadErrors();

  void setVEXParsableTextNamedConnections(const QSet<QString>& names);

  // Folders searched by loadTransformers (test seam; empty = defaults).
  void setDefinitionFolders(const QStringList& folders);
  QStringList definitionFolders() const;
  // Adds one definition in memory when its name is missing (test seam);
  // kept over reloads until unload().
  bool addDefinition(const QByteArray& json, const QString& origin = QString());
  // Removes every version of `name` from the catalogue.
  void removeDefinition(const QString& name);
  // Forgets everything (test reset); the next lookup loads again.
  void unload();

signals:
  void transformersReloaded();

private:
  TransformerMgr();
  void ensureLoaded() const;
  void readFolder(const QString& folder);
  bool readDefinition(const QByteArray& json, const QString& file, bool fromExchange = false);
  bool readCustomTransformer(const QString& file);
  // A ".vxtj" definition of the transformer design program.
  bool readDesignedTransformer(const QByteArray& json, const QString& file);
  bool transformerExists(const QString& name, int version, bool exact) const;

  // Adds a read definition to the list and to the name index.
  void appendDefinition(std::unique_ptr<TransformerCfg> cfg);
  void rebuildNameIndex();

  std::vector<std::unique_ptr<TransformerCfg>> m_definitions; // file order
  // Every version of a name, in file order: lookups by name cost one hash
  // probe however large the catalogue.
  QHash<QString, std::vector<TransformerCfg*>> m_byName;
  quint64 m_generation = 0;
  QList<TransformerReadError> m_errors;
  QStringList m_folders;
  QStringList m_extraFolders;
  QList<QPair<QByteArray, QString>> m_addedDefinitions; // (json, origin)
  QSet<QString> m_namedConnections;
  std::atomic<bool> m_loaded{false};
  QMutex m_loadMutex;
  int m_iteration = 0;
};
