#pragma once
// The workspace's main document: everything of DovDoc plus readers and
// writers (datasets, each identified by a keyword), their feature type
// nodes, the header text and the managers that belong to datasets.

#include "dovdoc.h"
#include "dovmanagers.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <memory>
#include <vector>

class DatasetMgr;
class DovRecordNode;

class DovMainDoc : public DovDoc
{
public:
  explicit DovMainDoc(DovSuperDoc* parent);
  ~DovMainDoc() override;

  // Keywords in document order (readers include schema readers).
  QStringList readers() const;
  QStringList writers() const;
  QStringList keywords(bool readers, bool writers) const;
  QStringList schemaReaders() const;
  bool isReader(const QString& keyword) const;
  bool isWriter(const QString& keyword) const;
  bool isSchemaReader(const QString& keyword) const;
  QString datasetRole(const QString& keyword) const;
  bool hasReaders() const;
  bool hasWriters() const;
  DatasetMgr* datasetMgr(const QString& keyword) const;
  QList<DatasetMgr*> datasets() const;
  void getDatasets(QList<DatasetMgr*>& readers, QList<DatasetMgr*>& writers) const;
  // "<dataset name> [<FORMAT>]", cut with an ellipsis at maxLength (-1 none).
  QString keywordDescription(const QString& keyword, bool withFormat, int maxLength) const;
  QString keywordFormat(const QString& keyword) const;
  QString keywordDatasetMacro(const QString& keyword) const;
  // description -> keyword.
  QHash<QString, QString> keywordDescriptionDict(bool readers, bool writers) const;
  // The dataset paths (stored value split on blanks, quotes removed).
  QStringList keywordDataset(const QString& keyword) const;
  // Every dataset path resolves (level 2) to an existing file or folder.
  bool keywordDatasetExists(const QString& keyword) const;
  // First (primary) or every extension of the format's file filter.
  QString keywordExtension(const QString& format, bool primary) const;
  // 0 file, 1 folder, 2 database, 3 web, 4 ask the format registry.
  int keywordType(const QString& keyword) const;
  // 1 when the format's dataset is a folder in that role, 0 a file, 2 a
  // database.
  int keywordType(const QString& format, bool asWriterTarget) const;
  // Keyword of a search hit id (60,000,000 + index); "" when none.
  QString keywordFromId(int hitId) const;
  // The format's "DEFAULT_READER" for a writer (else the format itself).
  QString defaultReader(const QString& keyword) const;
  // Feature type name -> enabled, kept while the dataset is disabled;
  // shared with the dataset-enable operation.
  std::shared_ptr<QHash<QString, bool>> recordNodeState(const QString& keyword) const;
  bool canRemoveDataset(const QString& keyword, QString* reason) const;
  bool canRenameDataset(const QString& keyword) const;
  bool canUpdateDataset(const QString& keyword) const;
  QStringList resolveDatasetList(const QString& keyword) const;
  int generateBuildNum(const QString& keyword) const;
  // Writer keyword -> names of its feature types whose schema source is
  // that reader.
  QHash<QString, QStringList> featureTypesWhereReaderUsedAsSchemaSource(const QString& readerKeyword) const;
  bool featureTypeInCollapsedBookmark(const QString& keyword) const;
  // True for the primary reader of a data-virtualization workspace.
  bool isDatasetToggleLocked(const QString& keyword) const;
  bool hasFeatureTypesForRun(const QString& writerKeyword) const;
  bool hasEnabledFeatureTypes(const QString& writerKeyword) const;
  // Coordinate system and runtime macros of the dataset for one of its
  // feature types.
  void getCoordSysRuntimeMacrosExceptExtraDatasets(const QString& keyword, DovRecordNode* node, bool,
                                                   QString& coordSys, QString& macros) const;
  int keywordIdx(const QString& keyword) const;
  QString datasetName(const QString& keyword) const;
  void setDatasetName(const QString& keyword, const QString& name);
  bool datasetEnabled(const QString& keyword) const;
  void setDatasetEnabled(const QString& keyword, bool enabled);

  QString primaryReader() const;
  void setPrimaryReader(const QString& keyword);

  // Comparison support: position of the dataset among the readers (resp.
  // writers) in run order, -1 when none; change marks (DiffType); the
  // key text that pairs datasets of two documents.
  int readerRunTimeOrder(const QString& keyword) const;
  int writerRunTimeOrder(const QString& keyword) const;
  void setDatasetDiffType(const QString& keyword, int type);
  int datasetDiffType(const QString& keyword) const;
  QString diffKeyword(const QString& keyword) const;

  // Definition-line settings per dataset (written by the control-file
  // reader; kept with the dataset and saved with the workspace).
  QStringList deflineParms(const QString& keyword) const;
  void setDeflineParms(const QString& keyword, const QStringList& parms);
  // Type of a definition-line parameter: the number written after it in
  // the list ("<name> <type>"), 0 when none.
  int deflineParameterType(const QString& keyword, const QString& name) const;
  bool deflineAttrs(const QString& keyword) const;
  void setDeflineAttrs(const QString& keyword, bool on);
  QStringList allowedFeatureTypes(const QString& keyword) const;
  void setAllowedFeatureTypes(const QString& keyword, const QStringList& names);
  QString attrCase(const QString& keyword) const;
  void setAttrCase(const QString& keyword, const QString& attrCase);
  int attrMaxLength(const QString& keyword) const;
  void setAttrMaxLength(const QString& keyword, int length);
  bool multiGeomTypesAllowed(const QString& keyword) const;
  void setMultiGeomTypesAllowed(const QString& keyword, bool on);
  bool formatNeedsDefs(const QString& keyword) const;
  void setFormatNeedsDefs(const QString& keyword, bool on);
  QStringList attributeIndexTypes(const QString& keyword) const;
  void setAttributeIndexTypes(const QString& keyword, const QStringList& types);
  QString deflineTemplate(const QString& keyword) const;
  void setDeflineTemplate(const QString& keyword, const QString& text);
  QString attrNameInvalidChars(const QString& keyword) const;
  void setAttrNameInvalidChars(const QString& keyword, const QString& chars);
  QString featTypeValidationScript(const QString& keyword) const;
  void setFeatTypeValidationScript(const QString& keyword, const QString& script);
  bool supportsFeatureTypeFanout(const QString& keyword) const;
  void setSupportsFeatureTypeFanout(const QString& keyword, bool on);

  // New datasets: keyword "<FORMAT>_<n>".
  QString addReader(const QString& format, const QString& readerName);
  QString addWriter(const QString& format);
  // Adds a dataset under a given keyword (loaders); null when it exists.
  DatasetMgr* addDataset(const QString& keyword, const QString& role, const QString& format);
  // Index -1 appends.
  void insertDataset(std::unique_ptr<DatasetMgr> dataset, int index = -1);
  std::unique_ptr<DatasetMgr> takeDataset(const QString& keyword);
  DovRecordNode* addFeatureType(const QString& name, bool isReaderSide, const QString& keyword, bool editable,
                                DovObjectID id = 0);
  void removeDatasetWithKeyword(const QString& keyword, bool removeFeatureTypes);
  void moveDataset(const QString& keyword, bool up, int targetIndex, bool notify);
  // Recomputes every reader's "FEATURE_TYPES" from its enabled feature types.
  void updateFeatureTypesToRead();
  void makeFeatureTypesToReadDynamic(const QString& keyword);
  // Some feature type of the reader merges feature types.
  bool hasFeatureTypeMerge(const QString& keyword) const;
  QStringList modifiedFeatureTypesList(const QString& keyword) const;
  void setModifiedFeatureTypesList(const QString& keyword, const QList<DovObjectID>& ids);
  QStringList workspaceFeatureTypesList(const QString& keyword) const;
  void setAutoDynamicListOn(const QString& keyword);
  void setAutoDynamicListOff(const QString& keyword);
  // Re-applies the dataset's enabled state to its feature types.
  void updateRecordNodeState(const QString& keyword);
  void setNewDatasetProperties(const QString& keyword, bool on);
  bool newDatasetProperties(const QString& keyword) const;
  QString readerGenDirectives(const QString& keyword) const;
  void setReaderGenDirectives(const QString& keyword, const QString& directives);
  QString writerGenDirectives(const QString& keyword) const;
  void setWriterGenDirectives(const QString& keyword, const QString& directives);
  // The format's defaults for a new writer feature type.
  void setAutoFanout(DovRecordNode* node);
  void setAutoExpose(DovRecordNode* node);
  void setDefaultGeometry(DovRecordNode* node);
  // Dataset parameters -> "DEFAULT_MACRO" lines of their header sections,
  // and the reverse.
  void writeMacrosToHeader();
  void parseHeaderMacros();
  // Renames header macros that clash with published parameters.
  void scanHeadersForConflictingPublishedParameters();
  void initializeForceFormat();
  void initializeRuntimeMacros();
  void clearDatasets();

  // The header lines of the datasets.
  HeaderMgr* headerMgr() const { return &m_headerMgr; }
  RecordNodeMgr* recordNodeMgr() const { return &m_recordNodeMgr; }
  LookupTableMgr* lookupTableMgr() const { return &m_lookupTableMgr; }
  ServerParameterMgr* serverParameterMgr() const { return &m_serverParameterMgr; }

  QHash<QString, QString> keywordTable;
  bool singleFileOutput = false;
  bool featureTypesToReadFlag = false;

private:
  QString m_primaryReader;
  mutable QHash<QString, std::shared_ptr<QHash<QString, bool>>> m_recordNodeStates;
  QHash<QString, QString> m_readerGenDirectives;
  QHash<QString, QString> m_writerGenDirectives;
  QSet<QString> m_newDatasetProperties;
  mutable HeaderMgr m_headerMgr;
  mutable RecordNodeMgr m_recordNodeMgr;
  mutable LookupTableMgr m_lookupTableMgr;
  mutable ServerParameterMgr m_serverParameterMgr;
  std::vector<std::unique_ptr<DatasetMgr>> m_datasets;
  // Where each keyword was last found in m_datasets. A dataset's keyword is
  // a field anyone may rename, and datasets come, go and move, so an entry
  // is trusted only once its dataset still has that keyword.
  mutable QHash<QString, int> m_datasetIndex;
};
