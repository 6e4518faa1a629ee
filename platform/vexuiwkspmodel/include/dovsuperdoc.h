#pragma once
// One open workspace (or custom transformer file, custom format definition):
// owns its documents, the operation stack, the recovery and feature-cache
// managers and the link to its delegate.

#include "dovobjprops.h"
#include "vex/brelk_rest_api/templateinfo.h"
#include "vexpackage/packageinfo.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

class DovSuperDocDelegate;
class DovParameterOwnerEntry;
struct NamedConnectionUse;
struct DeploymentParameterStruct;
namespace ui::param::def {
struct Parameter;
}
class DovDoc;
class DovMainDoc;
class DovSubDoc;
class DovObject;
class DovFeatLink;
class DovSuperDocOperationStack;
class DovSuperDocRecoveryManager;
class DovFeatureCacheManager;
class TransformerCfg;
class TransformerMgr;
class TemplateCreationController;
class DovTemplateDoc;
class VEXDataTypeMgr;
class VEXGeomTypeMgr;
class QThread;
namespace vex::v1_1 {
class ISession;
}

class DovSuperDoc : public QObject
{
  Q_OBJECT
public:
  // Document types.
  enum DocumentType
  {
    WorkspaceType = 0,
    CustomFormatType = 1,
    EtlToolType = 2,
    CustomTransformerType = 3,
    ReservedType = 4,
    DataVirtualizationType = 5
  };

  // Last values of the custom transformer export dialog.
  struct CustomTransformerExportCache
  {
    QString transformerName;
    QString category;
    QString insertMode;
    QString saveLocation;
    QString subDocTitle;
  };
  static CustomTransformerExportCache gCustomTransformerExportCache;

  // Calls delegate->setSuperDoc(this), registers the meta types and starts
  // with one empty main document titled "Main".
  explicit DovSuperDoc(DovSuperDocDelegate* delegate);
  ~DovSuperDoc() override;

  void setDelegate(DovSuperDocDelegate* delegate);
  DovSuperDocDelegate* delegate() const;
  // Moves the super document and every QObject it owns.
  void moveAllToThread(QThread* thread);

  // Kind, naming, paths
  int documentType() const;
  void setDocumentType(int type);
  QString documentTypeName(bool plural = false) const;
  // "TITLE" of the primary document, else the file's base name, else "Untitled".
  QString workspaceTitle() const;
  void setTitle(const QString& title);
  QString customTransformerName() const;
  QString vdsFormatName() const;
  void setVDSFormatName(const QString& name);
  void autoPublishVDSParameters();
  void setPathName(const QString& path, bool notify);
  QString newPathName() const;
  QString fileNameForSaving() const;
  bool isTemplate() const;
  // Null unless the document was opened from a template.
  const DovTemplateDoc* templateDoc() const;

  // Documents
  DovMainDoc* mainDocument() const;
  DovDoc* primaryDocument() const;
  QList<DovDoc*> documents() const;
  QList<DovSubDoc*> subDocuments() const;
  // The document holding an object with that id (any document); null when none.
  DovDoc* documentOfObject(DovObjectID id) const;
  DovFeatLink* linkFromBreakpointId(const QString& uniqueId) const;
  DovDoc* document(const QString& title) const;
  DovSubDoc* subDocument(const QString& title) const;
  DovSubDoc* createSubDocument(const QString& title);
  // An embedded copy of a linked custom transformer's definition: a new
  // sub-document (or `into`, when it is one, emptied first) holding the
  // definition's content, its "SUB_DOC_NAME" and the version it came from;
  // null when the definition is no custom transformer or its content cannot
  // be read.
  DovSubDoc* embedTransformerDoc(TransformerCfg* linkedDefinition, DovDoc* into = nullptr);
  bool removeUnreferencedSubDocument(DovSubDoc* sub, bool notify);
  void removeSubDocNoRefs(DovSubDoc* sub);
  // Puts a sub-document at a place among the sub-documents (clamped); an
  // undone removal brings a definition back to where it was.
  void moveSubDocument(DovSubDoc* sub, int index);
  // Removes the definition and every instance of it (with their connections).
  void removeSubDocWithRefs(DovSubDoc* sub);
  // A never-null, empty, untitled sub-document owned by the super document
  // and not listed in documents() (the comparison's stand-in for a missing
  // side).
  DovSubDoc* emptyDummySubDoc();
  // Deletes the documents parked by removals.
  void deleteRemovedDocs();
  void setActiveDocument(DovDoc* doc);

  // Lifecycle
  bool openDocument(const QString& path);
  void close(bool notify);
  void clear();
  bool saveContent(const QString& path, int options = 0);
  QString lastError() const;
  // Writes the workspace form to `path` whatever the document type; changes
  // neither filePath nor the modified flag.
  bool saveAsVDS(const QString& path);

  // Templates (".vxwt")
  // Unpacks the archive into a new folder under the temporary folder:
  // (path of its "workspace.vxw", issue text), or ("", reason) when the
  // archive cannot be read. Entries that would land outside that folder are
  // refused and named in the issue text. Sets runOnlyTemplate for a
  // workspace whose template property "RUN_ONLY" is "true".
  std::pair<QString, QString> openTemplate(const QString& path);
  void fileSaveAsTemplate(TemplateCreationController& controller);

  // Some parameter whose GUI type is a password holds a value.
  bool hasEmbeddedPasswords() const;
  // Every parameter whose GUI type is a password and that holds a value.
  QList<DovParameterOwnerEntry> passwordParameters() const;
  // Some transformer of any document is of a type the catalogue lists as
  // Python (a native definition with a Python requirement).
  bool containsUserDefinedPython() const;

  // Type managers of the formats (created on first request, owned here).
  VEXDataTypeMgr* vexDataTypeMgr(const QString& format, bool isSource);
  // Null when `create` is false and none exists.
  VEXGeomTypeMgr* vexGeomTypeMgr(const QString& format, bool isSource, bool create);
  // The second copy's conversion of the export: the custom transformer
  // titled subDocTitle of this workspace (read from the temporary file the
  // first copy wrote) as "<location>/<name>.vxt" (the user's transformer
  // folder when location is empty). The temporary file is removed either
  // way; false with lastError() when nothing was written.
  bool convertToVXT(const QString& subDocTitle, const QString& name, const QString& category,
                    const QString& insertMode, const QString& location, bool blockedLooping);
  // The file the last successful conversion wrote.
  QString lastExportedTransformerFile;

  // Settings of the super document
  bool getDoStrictValidation() const;
  void setDoStrictValidation(bool strict);
  bool showHideNodeState(int kind) const;
  void showHideNodes(int kind, bool visible);
  // Some transformer of some document has a hidden input port.
  bool hasTransformersWithHiddenInputPorts() const;

  // Catalogue, sessions
  TransformerMgr* getTransformerMgr() const;
  vex::v1_1::ISession* sharedSession() const;
  void setSession(vex::v1_1::ISession* session);

  // The exchange template a workspace is about to be opened from; kept across
  // close and clear so that the next loaded workspace can carry it.
  void saveRemoteTemplateInfo(const vex::brelk_rest_api::TemplateInfo& info);
  const vex::brelk_rest_api::TemplateInfo& remoteTemplateInfo() const { return m_remoteTemplateInfo; }

  // The start page's picture of the workspace: an image address
  // ("data:image/png;base64,..."), kept as the document setting
  // "A0_PREVIEW_IMAGE" and written with the next save; "" when none.
  QString thumbnail() const;
  void setThumbnail(const QString& imageUrl);

  // Runs and clean-up
  // Names of the custom-transformer instances (any document) that run
  // without parallel processing because the run caches features or stops
  // at breakpoints: those whose "VEX_PROCESS_COUNT" asks for parallelism
  // (their own value, else their definition's), plus the names in
  // disabledParallelTransformers; document order.
  QStringList transformersWithDisabledParallelProcessing() const;
  // True when a translation file at `translationPath` would not sit in the
  // workspace's own folder (a never-saved workspace: always true).
  bool isVexMfDirMoved(const QString& translationPath) const;
  // Clears the counts (keys 38 and 39) of the objects: nodes clear their
  // ports and the connections leaving them; ports and connections
  // themselves; an empty list clears every count of every document.
  void clearLogCounts(const QList<DovObject*>& objects = {});
  // Feature count totals of a running translation: outer key 0 = a feature
  // port (inner key its id), 1 = a feature connection; each total becomes
  // the current count of that counter, counters not named keep theirs.
  // Callable from any thread: the totals are applied on the thread that
  // owns the super document.
  void updateFeatureCount(const QHash<int, QHash<qulonglong, qulonglong>>& totals);
  // Recomputes the viewing marks (key 41) of the cached ports; false: no
  // inspection runs, so no port is viewed.
  void updateInspectionState(bool inspecting);
  void addTempFileToRemove(const QString& path);
  void clearSubdocPrefixes();
  void refreshMacroDicts(const QString& prefix, const QString& tempFolder);
  void clearLeftoverTempDirs();

  // Top-level serials stay below this (the navigator reserves the numbers
  // from here on for parameter and dataset hits).
  static constexpr DovObjectID kIdCeiling = 50000000;
  // Id allocator (D1, D2): the wanted id when it is free (the counter moves
  // past it), else INVALID_ID with the refusal recorded; INVALID_ID wanted
  // allocates the next free top-level serial. A counter at the ceiling (a
  // file recorded ids close to it) goes on with the lowest serials neither
  // in use nor given to an object removed since; only when none is left
  // does it answer INVALID_ID (recorded), which callers treat as a refusal.
  DovObjectID allocateID(DovObjectID wanted);
  // Id of a document's global parameter manager: a child serial under the
  // top-level part 0, so that it never takes an id that a file records or
  // that the top-level counter gives.
  DovObjectID allocateManagerID() { return (m_nextManagerSerial++) << 32; }
  bool isIDInUse(DovObjectID id) const;
  DovObjectID nextID() const { return m_nextId; }
  void setNextID(DovObjectID next) { m_nextId = next < 1 ? 1 : next; }

  QString searchGroupParameterNamesTitle() const;
  QString searchGroupParameterValuesTitle() const;
  QString searchGroupAttributeNamesTitle() const;
  // Publishing to the server product
  // Every use of a parameter of that resource type (file 0, folder 1, named
  // connection 2, ...) in all documents, document order.
  QList<DovParameterOwnerEntry> getResourceList(int resourceType) const;
  // The named connections the workspace uses, each once, in order of first
  // use; a connection the catalogue of connections does not know is offered
  // without being uploaded by default.
  QList<NamedConnectionUse> namedConnectionsForVessen() const;
  // The parameters that name a connection (the uses behind the list above).
  QList<DovParameterOwnerEntry> namedConnectionDependenciesForVessen() const;
  // Formats of the datasets whose dataset parameter is of that resource type
  // (3 database connection, 4 web connection), each once, dataset order.
  QStringList fileFormats(int which) const;
  // The deployment parameters `doc` references (with those of the custom
  // transformers it uses when `recursive`), each with its local value when it
  // has one; the flag marks entries not to be published (none here).
  QList<std::pair<DeploymentParameterStruct, bool>> referencedDeploymentParams(DovDoc* doc,
                                                                               bool recursive) const;
  // A file or folder chooser for reading, resp. for writing.
  bool isInputFilePathParameter(const ui::param::def::Parameter& definition) const;
  bool isOutputFilePathParameter(const ui::param::def::Parameter& definition) const;

  // Packages whose transformers the workspace uses (from the catalogue's
  // package field), each once, in the order first met.
  QList<vex::internal::_v0::pkg::PackageInfo> referencedPackages() const;

  // Public fields, written and read directly by the application.
  QString filePath;
  int buildNumber = -1;
  DovSuperDocOperationStack* operationStack = nullptr;
  DovSuperDocRecoveryManager* recoveryManager = nullptr;
  DovFeatureCacheManager* featureCacheManager = nullptr;
  QString stoppedBreakpointId;
  QSet<QString> leftoverTempDirs;
  bool linkedTransformerVersionPending = false;
  QByteArray linkedTransformerOriginal;
  bool runOnlyTemplate = false;
  bool publishedToServer = false;
  DovSubDoc* pendingUnreferencedSubDocument = nullptr;
  bool convertingToVXT = false;
  bool bookmarkDocumentOrder = false;
  // Dataset request of a generation run.
  QString generatedWorkspacePath;
  QString parameterFilePath;
  QString datasetPath;
  bool isReader = false;
  QString datasetRole;
  QHash<QString, QString> macroValues;
  bool geometryExposed = false;
  QString schemaChoice;
  bool isUpdate = false;
  QString updatedDatasetName;
  QStringList updatedFeatureTypeNames;
  bool updateFeatureTypes = false;
  QStringList resourceFeatureTypeIds;
  // Run
  QList<DovObject*> objectsToRun;
  bool recordFeatureCounts = false;
  QString translationFile;
  // Worker
  QString workerRunFile;
  QString generationParameterFile;
  QString readerGenDirectives;
  QString writerGenDirectives;
  bool newDatasetProperties = false;
  // Other
  QSet<QString> disabledParallelTransformers;
  int versionCount = 0;

  // Used by the snapshot restore: adds a sub-document or parks one.
  void adoptSubDocument(DovSubDoc* sub, bool notify);
  void parkSubDocument(DovSubDoc* sub, bool notify);

private:
  // Applies totals handed over by updateFeatureCount (owning thread).
  void applyPendingFeatureCounts();
  // Totals waiting for the owning thread (updateFeatureCount).
  struct CountHandOver
  {
    QMutex mutex;
    QHash<int, QHash<qulonglong, qulonglong>> pending;
    bool scheduled = false;
  };
  CountHandOver m_countHandOver;

  vex::brelk_rest_api::TemplateInfo m_remoteTemplateInfo;
  friend class DovWorkspaceXml;
  // Reader, writer and template code of the file side.
  friend struct DovSuperDocFileAccess;
  struct FileSide;
  std::unique_ptr<FileSide> m_fileSide;
  void addDocument(DovDoc* doc, bool notify);
  void removeAllDocuments();
  void setLastError(const QString& text);

  QPointer<DovSuperDocDelegate> m_delegate;
  std::unique_ptr<DovMainDoc> m_mainDoc;
  std::vector<std::unique_ptr<DovSubDoc>> m_subDocs;
  std::vector<std::unique_ptr<DovDoc>> m_removedDocs;
  int m_documentType = WorkspaceType;
  QString m_vdsFormatName;
  bool m_strictValidation = true;
  QHash<int, bool> m_showHide;
  QList<QPair<QString, QString>> m_otherSettings; // kept for the next save
  qulonglong m_nextId = 1;
  qulonglong m_nextManagerSerial = 1;
  QString m_lastError;
  QStringList m_tempFilesToRemove;
  vex::v1_1::ISession* m_session = nullptr;
  // Made on first request (emptyDummySubDoc); destroyed first.
  std::unique_ptr<DovSubDoc> m_emptyDummySubDoc;
};
