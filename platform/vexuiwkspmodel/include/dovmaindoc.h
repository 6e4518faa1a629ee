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
