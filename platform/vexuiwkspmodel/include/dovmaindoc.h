#pragma once
// The workspace's main document: everything of DovDoc plus readers and
// writers (datasets, each identified by a keyword), their feature type
// nodes, the header text and the managers that belong to datasets.

#include "dovdoc.h"
#include "dovmanagers.h"

#include <QHash>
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
  void initializeForceFormat();
  void initializeRuntimeMacros();
  void clearDatasets();

  // The header lines of the datasets.
  HeaderMgr* headerMgr() const { return &m_headerMgr; }
  RecordNodeMgr* recordNodeMgr() const { return &m_recordNodeMgr; }
  LookupTableMgr* lookupTableMgr() const { return &m_lookupTableMgr; }

  QHash<QString, QString> keywordTable;
  bool singleFileOutput = false;
  bool featureTypesToReadFlag = false;

private:
  QString m_primaryReader;
  mutable HeaderMgr m_headerMgr;
  mutable RecordNodeMgr m_recordNodeMgr;
  mutable LookupTableMgr m_lookupTableMgr;
  std::vector<std::unique_ptr<DatasetMgr>> m_datasets;
};
