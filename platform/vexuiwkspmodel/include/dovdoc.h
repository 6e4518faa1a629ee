#pragma once
// One document of a super document: the network drawn on one canvas (the
// main workspace or a custom transformer's definition). Owns its notifier,
// its global parameter manager and its document settings.

#include "dovidkey.h"
#include "dovmodeltypes.h"
#include "dovobjprops.h"
#include "dovparameters.h"
#include "ui/param/def/paramholder.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <map>
#include <memory>
#include <vector>

class DovSuperDoc;
class DovDocAppNotifier;
class GlobalParameterMgr;
class DovObject;
class DovNode;
class DovLink;
class DovNetworkNode;
class DovTransformerNode;
class DovRecordNode;
class DovSubDocIONode;
class DovBookmarkNode;
class DovAnnotationNode;
class DovCommentNode;
class DovFeatLink;
class DovAttLink;
class DovPort;
class DovFeatPort;
class DovAttPort;
class DovSubDoc;
class Breakpoint;
class TransformerNodeMgr;
class TransformerCfg;
namespace ui::param::model {
class Form;
}
namespace ui::core {
class IndexResultSet;
}

// One document setting as it is stored and written.
struct DovDocumentSetting
{
  QString name;
  QString value;
  QString guiLine; // empty: the built-in definition
  QString defaultValue;
  bool operator==(const DovDocumentSetting& o) const
  {
    return name == o.name && value == o.value && guiLine == o.guiLine && defaultValue == o.defaultValue;
  }
};

class DovDoc : public DovParameterOwner
{
public:
  virtual ~DovDoc();
  DovDoc(const DovDoc&) = delete;
  DovDoc& operator=(const DovDoc&) = delete;

  // Unique within the super document; the main document is always "Main".
  QString title() const;
  DovSuperDoc* parent() const;
  QString guid() const;
  void setGuid(const QString& guid);
  bool isVisible() const;
  void setVisible(bool visible);
  // Never null.
  DovDocAppNotifier* appNotifier() const;
  // The document's change notification; bumps the revision.
  void notifyDocumentChanged(bool structural);
  int revision() const;
  int zoomScale() const;
  void setZoomScale(int percent);
  QPointF viewPosition() const;
  void setViewPosition(QPointF position);
  bool isDataVirtualizationWorkspace() const;
  // "VEX_NAMES_ENCODING", "UTF-8" when unset.
  QString vexNamesEncoding() const;
  // Persistent key of the document (saved as UID).
  QString persistentKey() const;
  // A document made again by redo takes the key it had before.
  void setPersistentKey(const QString& key);

  bool routingWarningShown = false;
  bool featureTypeChoice = false;
  QStringList workspaceParameterNamesToMerge;

  // Lookup (constant time by id).
  DovObject* objectWithID(DovObjectID id) const;
  DovNode* nodeWithID(DovObjectID id) const;
  DovLink* linkWithID(DovObjectID id) const;
  DovObject* objectWithPersistentID(const DovObjProps::PersistentID& id) const;
  DovObjectID toObjectID(const DovObjProps::PersistentID& id,
                         QHash<DovObjProps::PersistentID, DovObjectID>* cache = nullptr) const;
  // Every top-level object in document order.
  QList<DovObject*> getAllObjects() const;
  // Those of `objects` that are top-level objects of this document, in
  // document order: a part of a large document without walking all of it.
  QList<const DovObject*> topLevelInOrder(const QSet<const DovObject*>& objects) const;
  int objectCount() const;
  QList<DovNode*> getNodes(int kindMask = 0x7D) const;
  QList<DovNode*> allNodes() const;
  QList<DovTransformerNode*> transformerNodes() const;
  QList<DovTransformerNode*> sortedTransformerNodes() const;
  QList<DovTransformerNode*> nonJunctionTransformerNodes() const;
  QList<DovTransformerNode*> junctionNodes() const;
  QList<DovRecordNode*> recordNodes() const;
  QList<DovNetworkNode*> sourceNetworkNodes() const;
  // Every network node (kinds within 0x71), document order.
  QList<DovNetworkNode*> networkNodes() const;
  QList<DovSubDocIONode*> subDocIONodes() const;
  QList<DovFeatLink*> featureLinks() const;
  QList<DovAttLink*> attributeLinks() const;
  QList<DovBookmarkNode*> bookmarks() const;
  // The bookmarks whose contents name `id`, in no particular order; from an
  // index rebuilt after a bookmark or a bookmark's contents changed, so that
  // asking for every object of a large document stays linear.
  QList<DovBookmarkNode*> bookmarksContaining(DovObjectID id) const;
  // Called by bookmarks whose contents change.
  void forgetBookmarkContents() { m_bookmarkIndexValid = false; }
  int bookmarkCount() const;
  QList<DovBookmarkNode*> bookmarkNodes(QPointF point) const;
  QList<DovAnnotationNode*> annotationNodes() const;
  // The annotations anchored to `id`, in document order; from an index
  // rebuilt after an annotation came, went or was anchored anew, so that a
  // large deletion asks for each deleted object without walking every
  // annotation each time.
  QList<DovAnnotationNode*> annotationsAnchoredTo(DovObjectID id) const;
  // Called by annotations whose anchor changes.
  void forgetAnnotationAnchors() { m_anchorIndexValid = false; }
  QSet<Breakpoint*> breakpoints() const;

  // Feature caches (flags of DovDoc::CacheFilter).
  enum CacheFilter
  {
    AllCachePorts = 0,
    ExplicitRequest = 1,
    CanvasSelection = 2
  };
  // Output feature ports whose caches belong to the objects (nodes: their
  // output ports; connections: their source port; ports: themselves), in
  // the order the objects are given; an empty list answers every port of
  // the document that has a cache. With CanvasSelection only ports whose
  // cache can be viewed (state 2 or 3).
  QList<DovObjectID> associatedCachePortIds(const QList<DovObjectID>& ids, QFlags<CacheFilter> filter) const;
  // For callers that pass true, 1 or 2 (true and 1: the plain filter).
  QList<DovObjectID> associatedCachePortIds(const QList<DovObjectID>& ids, int filter) const;
  QString helpContext(DovObjectID id) const;
  TransformerNodeMgr* transformerNodeMgr() const;

  // Order and z.
  int indexOfBookmark(DovObjectID id) const;
  void moveBookmark(DovObjectID id, int index);
  void setTransformerIndex(DovObjectID id, int index);
  // Gives the objects of `peers` the document-order places they occupy, in
  // the order of `newOrder` (the same objects); used to sort feature types.
  void reorderTopLevel(const QList<DovObject*>& peers, const QList<DovObject*>& newOrder);
  double frontZValue() const;
  double backZValue() const;

  // Creation; every call reports to the notifier (D9) and takes a wanted id
  // (INVALID_ID = allocate; an id in use refuses the call with null, D2).
  DovTransformerNode* addTransformer(const QString& type, int version, bool applyDefaults,
                                     bool makeNameUnique, DovObjectID id = 0);
  DovTransformerNode* addSubDocTransformer(DovSubDoc* definition, bool applyDefaults, bool makeNameUnique,
                                           DovObjectID id, const QString& name);
  DovBookmarkNode* addBookmark(DovObjectID id = 0);
  DovCommentNode* addComment(const QString& html, DovObjectID id = 0, const QUuid& key = {});
  DovAnnotationNode* addInfo(DovObjectID anchorId, DovObjectID id = 0, const QUuid& key = {});
  DovSubDocIONode* addIONode(int ioType, const QString& name, DovObjectID id = 0);
  DovFeatLink* addFeatureLink(DovFeatPort* from, DovFeatPort* to, DovObjectID id, bool enabled, int index,
                              bool notify);
  DovAttLink* addAttributeLink(DovAttPort* from, DovAttPort* to, DovObjectID id = 0);
  DovAttLink* addAttributeLink(DovAttPort* from, DovAttPort* to, DovFeatLink* featureLink, DovObjectID id);
  void connectMatchingAttributes(DovFeatLink* link, const QHash<QString, QString>& renames);
  // Adds a node made elsewhere (loaders); false (and the node deleted) when
  // its wanted id is taken.
  bool insertTopLevel(DovObject* object, DovObjectID wantedId, bool report);
  // Deletes every object; reports onGraphCleared when `report`.
  void clearObjects(bool report);
  // Parameter owners of the document.
  DovParameterOwner* parameterOwner(const QString& ownerName) const;
  QList<DovParameterOwner*> parameterOwners() const;
  QList<DovParameterOwnerEntry> getResourceList(int resourceType) const;
  // The named connection an entry of resource type 2 refers to: its value
  // (the connection's name), and kind 4 for a database connection.
  NamedConnectionProperties getNamedConnectionProperties(const DovParameterOwnerEntry& entry) const;
  // The entries of getResourceList for named connections that one owner (a
  // transformer or a dataset of this document) contributes, in its order.
  // `definitions` keeps what was read of each transformer definition over
  // several calls (for as long as the definitions stay).
  QList<DovParameterOwnerEntry>
  namedConnectionEntriesOf(DovParameterOwner* owner,
                           QHash<const TransformerCfg*, QStringList>* definitions = nullptr) const;
  // The value an entry naming a connection takes to name `newName` instead.
  QString substituteNewConnectionName(const QString& newName, const DovParameterOwnerEntry& entry);

  // The stored workspace search. "**" starts a wildcard pattern, "''" an
  // advanced one (terms joined by AND, OR and NOT, each term a regular
  // expression); anything else is a case-insensitive substring. "" drops it.
  void search(const QString& text);
  QString searchString(bool forDisplay) const;
  // Why the stored search found nothing because it could not run (an
  // advanced term that does not compile); empty otherwise.
  QString searchError() const { return m_searchError; }
  void clearSearchResults();
  QStringList uniqueSearchContexts() const;
  void searchResultsForContext(ui::core::IndexResultSet& out, const QString& context) const;
  QString workspaceParameterName(int hitId) const;
  QString globalParameterName(int hitId) const;

  // Document settings are the document's parameters ("doc:<title>").
  QString ownerName() const override;
  GlobalParameterMgr* globalParameterMgr() const override;
  // The server's deployment parameters, as the server manager has them
  // now: kept for the document's deployment parameters to be checked
  // against, which are reported changed (their values stay as they are).
  void syncDeploymentParameters(const std::vector<ui::param::def::ParamHolder>& parameters);
  const std::vector<ui::param::def::ParamHolder>& serverDeploymentParameters() const
  {
    return m_serverDeploymentParameters;
  }
  QString parameterValue(const QString& name, int level) const override;
  // The keywords of the document's own properties (title, description,
  // category, usage, history), in form order.
  virtual QStringList documentPropertyKeywords() const;
  void setParameterValue(const QString& name, const QString& value, bool notify) override;
  QStringList parameterNames() const override;
  bool editParameter(DovEditor* editor, const QString& name) override;
  // Settings' definitions: from the setting's GUI line (or the built-in
  // one); setting a definition replaces the GUI line and default, so it is
  // saved with the workspace.
  std::optional<ui::param::def::Parameter> parameterDefinition(const QString& name) const override;
  void setParameterDefinition(const ui::param::def::Parameter& definition) override;
  QString unpackValue(const QString& value, int level) const;
  QString packValue(const QString& value) const;
  // Compatibility settings: Python "27" goes with "OMBRELMAP_NOT_SET", "3x"
  // with "OMBRELMAP_AUTO"; other pairs are compatible.
  bool isPythonOmbrelmapCompatible(const QString& python, const QString& ombrelmap) const;
  QString compatibleOmbrelmap(const QString& python) const;
  QString compatiblePython(const QString& ombrelmap) const;
  QString pythonCompatibilityDisplayName(const QString& value) const;
  QString ombrelmapCompatibilityDisplayName(const QString& value) const;
  // Data-virtualization rule: datasets flagged API="true" are restricted.
  bool isDatasetRestricted(const QString& keyword) const;
  // False when the definition would contain this document (directly or
  // through nested instances).
  bool canAddCustomTransformer(const QString& name) const;
  bool canAddSubDocument(DovSubDoc* definition) const;
  // Shows every hidden input port; -> the transformers changed.
  QList<DovTransformerNode*> showAllHiddenInputPorts();
  // Hides the unconnected input ports of the transformers.
  void hideTransformerInputPorts(const QList<DovTransformerNode*>& nodes);
  QHash<QString, QString> metadataValues() const;
  bool metadataValuesDiffer(const QHash<QString, QString>& values) const;
  // Whole settings in document order (readers, writers, dumps).
  QList<DovDocumentSetting> settings() const;
  void setSettingDefinition(const QString& name, const QString& guiLine, const QString& defaultValue);
  // Replaces every setting (loads and restores).
  void replaceSettings(const QList<DovDocumentSetting>& settings) { m_settings = settings; }

  // Reports to the notifier are suspended while a load or restore builds
  // the document (it reports onGraphCleared and the additions at the end).
  bool reportsEnabled() const { return !m_clearing && m_suspended == 0; }
  // Every object is being deleted (clear, close): no bookkeeping between objects.
  bool isClearing() const { return m_clearing; }
  void suspendReports(bool suspend) { m_suspended += suspend ? 1 : -1; }
  // onGraphCleared, then onObjectAdded per top-level object in document order.
  void reportReloaded();
  // Internal bookkeeping of objects (called by DovObject).
  void registerObject(DovObject* object);
  void unregisterObject(DovObject* object);
  void detachTopLevel(DovObject* object);
  // How many top-level objects have left the document so far, reported or
  // not: a notifier that heard of as many since it last emptied its list
  // holds no object that has gone.
  quint64 topLevelObjectsDetached() const { return m_topLevelDetached; }

  // The change journal, for readers that keep a picture of the document of
  // their own (the navigator) and bring it up to date without walking every
  // object. Each change to a top-level object or to one of its children
  // (made, deleted, reported modified, a parameter set quietly, a new place
  // in the order) advances the stamp and names the top-level object.
  quint64 changeStamp() const { return m_changeStamp; }
  // The top-level objects changed after `stamp`, each once (some may be
  // gone); false when the journal no longer reaches back that far (after a
  // clear, or a burst larger than the document), and the reader reads the
  // whole document again.
  bool changedSince(quint64 stamp, QSet<DovObjectID>& ids) const;
  // Called by objects as they change.
  void noteChanged(const DovObject* object);

  // Comparison support (read by the comparison engine, possibly on its
  // worker thread right after a load).
  // A form over the document's settings (name, value pairs); built on
  // demand, owned by the document.
  void generateDiffForm();
  const ui::param::model::Form* diffForm() const;
  // Position in run order; -1 when no object has the key. While the
  // comparison cache is ready, the first call makes the positions by key:
  // ask from the thread that prepared the cache.
  int transformerRunTimeOrder(const QString& persistentKey) const;
  int featureLinkRunTimeOrder(const QString& persistentKey) const;
  // Position in run order of an object of this document (-1 for any
  // other): a comparison asks for every object, and looking objects up
  // by themselves needs no key text.
  int transformerRunTimeOrder(const DovTransformerNode& node) const;
  int featureLinkRunTimeOrder(const DovFeatLink& link) const;
  // The transformers (junctions among them) and feature connections in
  // document order, from one walk over the document's objects; while the
  // comparison cache is ready, the lists it was built from.
  void comparisonObjects(QList<DovTransformerNode*>& transformers, QList<DovFeatLink*>& links) const;
  // Change marks of settings (DiffType; 0 unmarked).
  void setParameterDiffType(const QString& name, int type);
  int parameterDiffType(const QString& name) const;
  void resetParameterDiffTypes();
  // Builds the run orders and diff forms of the document's objects once, so
  // that a comparison reads them without rebuilding; clear ends their use.
  // The object lists and run orders are kept for the next comparison, which
  // makes them again only when the objects, their document order, an
  // execution index or a connection's source have changed meanwhile.
  void prepareComparisonCache();
  void clearComparisonCache();
  bool hasComparisonCache() const { return m_comparisonCacheReady; }

protected:
  DovDoc(DovSuperDoc* parent, const QString& title);

private:
  friend class DovSuperDoc;
  friend class DovWorkspaceXml;
  friend class DovObject;
  int settingIndex(const QString& name) const;
  QList<DovParameterOwnerEntry> namedConnectionEntries() const;
  DovObjectID takeTopLevelID(DovObjectID wanted);
  template <typename T>
  QList<T*> collect(int kindMask) const;
  template <typename T>
  QList<T*> inOrder(const QSet<DovObject*>& set) const;

  // Declared first so that it is destroyed last.
  std::unique_ptr<DovDocAppNotifier> m_notifier;
  DovSuperDoc* m_parent;
  QString m_title;
  QString m_guid;
  QString m_key;
  bool m_visible = true;
  int m_zoomScale = 100;
  QPointF m_viewPosition;
  int m_revision = 0;
  QList<DovDocumentSetting> m_settings;
  std::unique_ptr<GlobalParameterMgr> m_globalParameters;
  std::vector<ui::param::def::ParamHolder> m_serverDeploymentParameters;
  std::unique_ptr<TransformerNodeMgr> m_transformerNodeMgr;
  QHash<DovIdKey, DovObject*> m_index; // every object, children too
  QSet<DovObject*> m_bookmarkSet;      // kept apart: asked for on every draw
  QSet<DovObject*> m_annotationSet;
  // Top-level feature types: every reader and writer asks for its own, and
  // a document has few of them among thousands of other objects.
  QSet<DovObject*> m_recordNodeSet;
  // Top-level attribute connections: a delete and a clip ask for them, and
  // most documents have none among thousands of feature connections.
  QSet<DovObject*> m_attributeLinkSet;
  mutable QHash<DovObjectID, QList<DovBookmarkNode*>> m_bookmarkIndex; // content id -> bookmarks
  mutable bool m_bookmarkIndexValid = false;
  mutable QHash<DovObjectID, QList<DovAnnotationNode*>> m_anchorIndex; // anchor id -> annotations
  mutable bool m_anchorIndexValid = false;
  std::map<quint64, DovObject*> m_topLevel; // document order
  quint64 m_nextOrder = 1;
  bool m_clearing = false;
  quint64 m_topLevelDetached = 0;
  int m_suspended = 0;
  // Comparison support.
  mutable std::unique_ptr<ui::param::model::Form> m_diffForm;
  mutable QList<std::pair<QString, QString>> m_diffFormSource;
  QHash<QString, int> m_parameterDiffTypes;
  bool m_comparisonCacheReady = false;
  // Run positions by key, made from the cached run orders when first asked.
  mutable QHash<QString, int> m_transformerRunOrder;
  mutable QHash<QString, int> m_featureLinkRunOrder;
  mutable bool m_keyedRunOrderReady = false;
  // Bumped whenever a top-level object comes or goes or the document
  // order changes: lists of objects made before are then out of date.
  quint64 m_topLevelChanges = 0;
  // The compared objects in document order, as of m_comparisonObjectsAt.
  bool m_comparisonObjectsKept = false;
  quint64 m_comparisonObjectsAt = 0;
  QList<DovTransformerNode*> m_comparisonTransformers;
  QList<DovFeatLink*> m_comparisonLinks;
  // Each run order and the positions in it by object, with what they were
  // made from: the execution indexes of the transformers and the sources
  // of the connections, in the order of the lists above.
  bool m_runOrderKept = false;
  QList<int> m_runOrderExecutionIndexes;
  QList<const DovPort*> m_runOrderLinkSources;
  QList<const DovTransformerNode*> m_transformersInRunOrder;
  QList<const DovFeatLink*> m_linksInRunOrder;
  QHash<const DovObject*, int> m_transformerRunPosition;
  QHash<const DovObject*, int> m_linkRunPosition;
  // Order positions of removed top-level objects: an object re-created
  // under its recorded id (undo) takes its old place again.
  QHash<DovObjectID, quint64> m_removedOrder;
  // Change journal: (stamp, top-level id) in stamp order; complete for the
  // stamps after m_journalFloor.
  quint64 m_changeStamp = 0;
  quint64 m_journalFloor = 0;
  std::vector<std::pair<quint64, DovObjectID>> m_journal;
  void forgetJournal();
  QString m_searchText;
  QString m_searchError;
  QList<std::pair<QString, QList<quint64>>> m_searchResults; // context -> hits
};
