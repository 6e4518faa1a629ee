#pragma once
// The invisible top of one document's navigator tree: decides which groups
// the tree has and in which order, and holds what the whole tree shares
// (read-only flag, canvas tabs, search text and mode, shown references).
// The model builds a new one at every rebuild, handing over the options.

#include "dovparameters.h"
#include "dovworkspacedocumentitem.h"

#include "vexpackage/packageinfo.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <memory>

class DovDoc;
class DatasetMgr;
class DovTransformerNode;
class DovSubDocIONode;
class DovFeatLink;
class TransformerCfg;
class DovWorkspaceDocumentRootProxy;
class DovWorkspaceDocumentShowResourceRefsProxy;
class DovWorkspaceDocumentDatasetItem;
class DovWorkspaceDocumentInputIONodeItems;
class DovWorkspaceDocumentOutputIONodeItems;
class DovWorkspaceDocumentTransformersItem;
class DovWorkspaceDocumentBookmarksItem;
class DovWorkspaceDocumentSearchItem;

struct DovWorkspaceDocumentRootOptions
{
  bool showAllUsages = false;
  QHash<GlobalParameterKind, QSet<QString>> shownParameterReferences;
  QSet<QString> shownConnectionReferences;
  // No references at all (the unreferenced-parameters group's own record).
  bool referencesSuppressed = false;
};

// What the root gathered from the document when it was built.
struct DovWorkspaceDocumentRootGroups
{
  QList<DatasetMgr*> readers;
  QList<DatasetMgr*> writers;
  // The feature types of each reader and writer by keyword, in document
  // order: one walk over the document's feature types for all datasets.
  QHash<QString, QList<DovObjectID>> readerFeatureTypes;
  QHash<QString, QList<DovObjectID>> writerFeatureTypes;
  QList<DovSubDocIONode*> inputNodes;
  QList<DovSubDocIONode*> outputNodes;
  int allTransformersCount = 1;
  // Read only objects changed since the last gathering: the lists of all,
  // disabled and incomplete transformers are left empty (those groups are
  // brought up to date from the picture).
  bool partial = false;
  // Every transformer shown, in document order (a whole gathering only).
  QList<DovTransformerNode*> transformers;
  bool hasDisabledTransformers = false;
  bool hasIncompleteTransformers = false;
  QList<DovTransformerNode*> upgradeableTransformers;
  QList<DovFeatLink*> disabledLinks;
  QList<DovFeatLink*> breakpointLinks;
  QList<DovTransformerNode*> disabledJunctions;
  int bookmarksCount = 1;
  int userParametersCount = 1;
  int vessenParametersCount = 0;
  int deploymentParametersCount = 0;
  int webConnectionsCount = 0;
  int databaseConnectionsCount = 0;
  int resourcesCount = 0;
  QList<vex::internal::_v0::pkg::PackageInfo> upgradeablePackages;
  int workspaceParametersCount = 1;
  int searchCount = 1;
};

// The transformers and connections the groups show, by id, with the stamp
// of the document's change journal they were read at: an update reads again
// only the objects changed since.
struct DovWorkspaceDocumentRootPicture
{
  quint64 stamp = 0;
  QSet<DovObjectID> transformers;
  QSet<DovObjectID> disabledTransformers;
  QSet<DovObjectID> incompleteTransformers;
  QSet<DovObjectID> upgradeableTransformers;
  QSet<DovObjectID> disabledJunctions;
  QSet<DovObjectID> disabledLinks;
  QSet<DovObjectID> breakpointLinks;
  // Transformers with named-connection parameters that have a value.
  QSet<DovObjectID> namedConnectionOwners;
  // Each dataset's named-connection entries with the parameters they were
  // read from: the same list (compared at once while shared) gives the same
  // entries.
  QHash<const DatasetMgr*, std::pair<QList<DatasetParameterRecord>, QList<DovParameterOwnerEntry>>>
      datasetConnections;
};

// A whole reading of a document's objects, made one object at a time by a
// caller that spreads the walk over several passes of the event loop (see
// DovWorkspaceDocumentTreeBuilder); a root is then made from it.
struct DovWorkspaceDocumentRootWalk
{
  DovWorkspaceDocumentRootPicture picture;
  // Every transformer shown, in document order.
  QList<DovTransformerNode*> transformers;
  // What was read of each transformer definition, for this walk only.
  QHash<const TransformerCfg*, QStringList> definitions;
};

class DovWorkspaceDocumentRootItem : public DovWorkspaceDocumentItem
{
public:
  explicit DovWorkspaceDocumentRootItem(DovDoc* document);
  DovWorkspaceDocumentRootItem(DovDoc* document, const DovWorkspaceDocumentRootOptions& options);
  // From a walk over all of the document's objects, begun at the stamp the
  // walk's picture holds and with no change to the document since.
  DovWorkspaceDocumentRootItem(DovDoc* document, const DovWorkspaceDocumentRootOptions& options,
                               DovWorkspaceDocumentRootWalk walk);

  // The transformers a transformer group will list (all, incomplete or
  // disabled), in document order; and the same sorted in natural order by
  // a caller that sorts in passes of its own, for the group to take.
  QList<DovTransformerNode*> groupTransformers(int type) const;
  void setSortedGroupTransformers(int type, QList<DovTransformerNode*> sorted);
  // Makes the groups one after the other up to the deadline, for a tree
  // built in parts before anyone asks for a row: true once all are made.
  bool createChildrenUntil(const QDeadlineTimer& deadline);
  // One object of a whole reading.
  static void walkObject(DovDoc* document, DovObject* object, DovWorkspaceDocumentRootWalk& walk);
  ~DovWorkspaceDocumentRootItem() override;

  int childCount() const override;
  void createChildren() override;
  bool isReadOnly() const override { return m_readOnly; }
  Qt::ItemFlags flags() const override { return Qt::ItemIsDropEnabled; }
  DovSuperDocView* superDocView() const override { return m_canvasTabs; }
  QString searchText() const override { return m_searchText; }
  int searchMode() const override { return m_searchMode; }
  void setSearchMode(int mode) override { m_searchMode = mode; }

  DovDoc* document() const { return m_document; }
  DovWorkspaceDocumentRootOptions options() const { return m_options; }
  const DovWorkspaceDocumentRootOptions* optionsPtr() const { return &m_options; }
  void setShowAllUsages(bool show) { m_options.showAllUsages = show; }
  void setSuperDocView(DovSuperDocView* view) { m_canvasTabs = view; }
  void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
  // The document's stored search results are current (the rebuild follows
  // the search): the search group shows them without running it again.
  void setSearchAlreadyRun(bool alreadyRun) { m_searchAlreadyRun = alreadyRun; }
  bool searchAlreadyRun() const { return m_searchAlreadyRun; }
  void setSearchText(const QString& text);
  void runSearchDialog();
  void setParameterReferencesShown(bool show, const QString& name, GlobalParameterKind kind);
  void setConnectionReferencesShown(bool show, const QString& name);
  DovWorkspaceDocumentRootProxy* proxy() const { return m_proxy.get(); }
  DovWorkspaceDocumentShowResourceRefsProxy* showResourceRefsProxy() const { return m_refsProxy.get(); }
  const DovWorkspaceDocumentRootGroups& groups() const { return *m_groups; }
  // The document's change stamp the tree was last read at.
  quint64 readStamp() const { return m_picture.stamp; }
  const QList<DovWorkspaceDocumentDatasetItem*>& datasetItems() const { return m_datasetItems; }
  // The entry that stands for a canvas object, or null (see the source).
  DovWorkspaceDocumentItem* itemForObject(DovObjectID id, const DovObject* object,
                                          const QSet<DovWorkspaceDocumentItem*>& selected);
  // Brings a built tree up to date with the document in place, announcing
  // each change; false (and nothing done) while the groups are not built.
  bool update(DovWorkspaceDocumentRowNotifier& notifier);

private:
  // Reads the groups; with `changed`, only those objects are read again
  // into the picture, otherwise the whole document is (or was, by `walked`).
  static std::unique_ptr<DovWorkspaceDocumentRootGroups>
  gather(DovDoc* document, DovWorkspaceDocumentRootPicture& picture, const QSet<DovObjectID>* changed,
         DovWorkspaceDocumentRootWalk* walked = nullptr);
  static void classify(DovDoc* document, DovObject* object, DovWorkspaceDocumentRootPicture& picture,
                       QHash<const TransformerCfg*, QStringList>& definitions);
  static void forget(DovObjectID id, DovWorkspaceDocumentRootPicture& picture);
  static QList<DovTransformerNode*> transformersInOrder(DovDoc* document, const QSet<DovObjectID>& ids);
  QStringList slotKeys(const DovWorkspaceDocumentRootGroups& groups) const;
  DovWorkspaceDocumentItem* createSlot(const QString& key);
  // The dataset a reader or writer slot shows (null for other slots).
  DatasetMgr* slotDataset(const QString& key) const;
  // Clears the pointers to the groups and dataset entries.
  void forgetGroups();
  void rebindGroups();
  void ensureChildren();

  DovDoc* m_document;
  DovSuperDocView* m_canvasTabs = nullptr;
  std::unique_ptr<DovWorkspaceDocumentRootProxy> m_proxy;
  DovWorkspaceDocumentRootOptions m_options;
  std::unique_ptr<DovWorkspaceDocumentShowResourceRefsProxy> m_refsProxy;
  DovWorkspaceDocumentInputIONodeItems* m_inputsGroup = nullptr;
  DovWorkspaceDocumentOutputIONodeItems* m_outputsGroup = nullptr;
  DovWorkspaceDocumentTransformersItem* m_transformersGroup = nullptr;
  DovWorkspaceDocumentBookmarksItem* m_bookmarksGroup = nullptr;
  QList<DovWorkspaceDocumentDatasetItem*> m_datasetItems;
  DovWorkspaceDocumentSearchItem* m_searchItem = nullptr;
  QString m_searchText;
  int m_searchMode = 0;
  bool m_readOnly = false;
  bool m_searchAlreadyRun = false;
  DovWorkspaceDocumentRootPicture m_picture;
  std::unique_ptr<DovWorkspaceDocumentRootGroups> m_groups;
  // One key per built child, naming the group it is.
  QStringList m_slotKeys;
  // How many groups createChildrenUntil has made or passed over.
  int m_slotsTried = 0;
  QHash<int, QList<DovTransformerNode*>> m_sortedGroupTransformers;
};
