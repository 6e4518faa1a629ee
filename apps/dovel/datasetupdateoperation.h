#pragma once
// Records a reader or writer regenerated under a new keyword (or a pasted
// dataset taking over an existing one) as one undoable step. The old
// dataset goes; either its feature types' connections and settings are
// carried over to the new feature types of the same qualified name
// (rebuild), or the old feature types themselves move into the new dataset
// (carry-over). The dataset's own settings follow it either way.
//
// Built in two steps inside one builder call: the constructor records (and
// in rebuild mode removes) the old dataset, prepare() takes the new one.

#include "dovdocoperation.h"

#include <QHash>
#include <QList>
#include <QString>
#include <memory>

class DatasetAddOperation;
class ObjectDeleteOperation;
class DatasetSettingsSnapshot;
class FeatureTypeRecord;

class DatasetUpdateOperation : public DovDocOperation<DovMainDoc>
{
public:
  DatasetUpdateOperation(DovMainDoc* doc, const QString& oldKeyword, bool rebuildWriterFeatureTypes,
                         bool updateFeatureTypes);
  ~DatasetUpdateOperation() override;

  // `restoreMode` is a DatasetSettingsSnapshot::RestoreMode.
  void prepare(DovMainDoc* doc, const QString& newKeyword, const QList<DovRecordNode*>& newFeatureTypes,
               int restoreMode);

  bool isExecutable() const override { return false; }
  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return true; }

  bool rebuilds() const { return m_rebuild; }
  QString oldKeyword() const { return m_oldKeyword; }
  QString newKeyword() const { return m_newKeyword; }
  // The records kept per old feature type, by resolved qualified name.
  QStringList recordedNames() const { return m_records.keys(); }

  // A new feature type of the old one's qualified name gets its record.
  static FeatureTypeRecord* recordFeatureType(const DovRecordNode* featureType);

protected:
  void doIt(DovMainDoc* doc) override;
  void undoIt(DovMainDoc* doc) override;

private:
  void applyRecords(DovMainDoc* doc) const;
  void moveFeatureTypes(DovMainDoc* doc, const QString& from, const QString& to) const;
  // Undo of a rebuild: the annotations the records made go before the old
  // feature types bring theirs back; the old ones rejoin their bookmarks.
  void removeCarriedAnnotations(DovMainDoc* doc) const;
  void restoreBookmarkMembership(DovMainDoc* doc) const;

  bool m_reader;
  QString m_oldKeyword;
  std::unique_ptr<DatasetSettingsSnapshot> m_before;
  bool m_rebuild;
  // Removes the old dataset; in rebuild mode with the annotations on its
  // feature types and their connections, which the records make again on
  // the new feature types under the same ids.
  std::unique_ptr<ObjectDeleteOperation> m_deletePart;
  QHash<QString, std::shared_ptr<FeatureTypeRecord>> m_records;
  QString m_newKeyword;
  std::unique_ptr<DatasetSettingsSnapshot> m_after;
  std::unique_ptr<DatasetAddOperation> m_addPart;
};
