/*
 * Swaps one dataset for another under a new keyword and can replay the swap in both directions. In
 * a rebuild the constructor records the old feature types and deletes them at once, and prepare()
 * puts the records on the new feature types. Otherwise nothing is touched until prepare(), which
 * moves the old feature types across and deletes the dataset they left. Both ways end by restoring
 * a settings snapshot: m_before on the first run and on undo, m_after on redo. doIt() and undoIt()
 * do nothing until prepare() has supplied the add part.
 */
#include "datasetupdateoperation.h"

#include "datasetaddoperation.h"
#include "datasetdeleteoperation.h"
#include "datasetsettingssnapshot.h"
#include "featuretyperecord.h"
#include "objectdeleteoperation.h"

#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovnodes.h"
#include "dovparameters.h"

#include <QSet>

DatasetUpdateOperation::DatasetUpdateOperation(DovMainDoc* doc, const QString& oldKeyword,
                                               bool rebuildWriterFeatureTypes, bool updateFeatureTypes)
    : DovDocOperation<DovMainDoc>(doc), m_reader(doc->isReader(oldKeyword)), m_oldKeyword(oldKeyword),
      m_before(std::make_unique<DatasetSettingsSnapshot>(doc, oldKeyword)),
      m_rebuild((m_reader && updateFeatureTypes) || rebuildWriterFeatureTypes)
{
  if (!m_rebuild)
    return;
  const QList<DovRecordNode*> featureTypes = doc->recordNodeMgr()->getList(oldKeyword);
  const GlobalParameterMgr* parameters = doc->globalParameterMgr();
  QList<DovObject*> removed;
  for (DovRecordNode* featureType : featureTypes)
    removed << featureType;
  // The records have to be taken while the old nodes still exist, because the removal at the end
  // of this constructor takes them out of the document.
  for (const DovRecordNode* featureType : featureTypes) {
    std::shared_ptr<FeatureTypeRecord> record(recordFeatureType(featureType));
    const QString qualified = featureType->nameWithQualifier();
    // Records are keyed by the name with its parameter references resolved, since applyRecords()
    // looks them up by the new feature type's name. If a reference resolves to "roads", the key is
    // "roads" and the record keeps the unresolved form. An empty result falls back to the name as
    // written. A later feature type with the same key replaces the earlier record.
    const QString resolved =
        parameters ? parameters->resolveParameterReferences(qualified, false) : qualified;
    if (resolved.isEmpty() || resolved == qualified) {
      m_records.insert(qualified, record);
    } else {
      record->unresolvedName = qualified;
      m_records.insert(resolved, record);
    }
  }
  // An annotation reachable from two records must be listed for removal just once, hence the
  // contains() check; ids that no longer name an object are skipped.
  for (const std::shared_ptr<FeatureTypeRecord>& record : std::as_const(m_records))
    for (DovObjectID id : record->annotationIds())
      if (DovObject* annotation = doc->objectWithID(id); annotation && !removed.contains(annotation))
        removed << annotation;
  // The old dataset leaves now, with its feature types, their connections
  // and annotations; undo brings all of it back from the removal's clip.
  m_deletePart = std::make_unique<ObjectDeleteOperation>(doc, removed, QStringList{oldKeyword});
  // Has to be set before doIt(). The links held in m_before are put back only later, in prepare().
  m_deletePart->parameterCleanUp = false;
  m_deletePart->doIt(doc);
}

// Defined here, where the types behind the unique_ptr members are complete; the header only
// declares them.
DatasetUpdateOperation::~DatasetUpdateOperation() = default;

// The caller owns the returned record; the constructor hands it straight to a shared_ptr.
FeatureTypeRecord* DatasetUpdateOperation::recordFeatureType(const DovRecordNode* featureType)
{
  return new FeatureTypeRecord(featureType);
}

void DatasetUpdateOperation::prepare(DovMainDoc* doc, const QString& newKeyword,
                                     const QList<DovRecordNode*>& newFeatureTypes, int restoreMode)
{
  m_newKeyword = newKeyword;
  // Kept in a local so that both iterators of the set below come from the same list. Without a
  // rebuild m_records is empty, and so is the set.
  const QList<QString> names = m_records.keys();
  m_addPart = std::make_unique<DatasetAddOperation>(doc, newFeatureTypes, newKeyword, QStringList(),
                                                    QSet<QString>(names.cbegin(), names.cend()));
  m_addPart->datasetPart()->parameterCleanUp = false;
  if (m_rebuild) {
    applyRecords(doc);
  } else {
    // The feature types leave the old keyword before its dataset is deleted, so the delete
    // operation gets an empty feature type list.
    moveFeatureTypes(doc, m_oldKeyword, m_newKeyword);
    m_deletePart = std::make_unique<DatasetDeleteOperation>(doc, QList<DovRecordNode*>(), m_oldKeyword);
    m_deletePart->parameterCleanUp = false;
    m_deletePart->doIt(doc);
  }
  m_before->restore(doc, m_newKeyword, restoreMode);
  // Taken after the restore, so it holds the result of restoreMode. A redo can then write that
  // state back exactly instead of carrying the settings over again.
  m_after = std::make_unique<DatasetSettingsSnapshot>(doc, m_newKeyword);
}

// Repeats the change that the constructor and prepare() made the first time. In a rebuild the
// deletion must come before applyRecords(), because the records make annotations under the same
// ids as the old ones.
void DatasetUpdateOperation::doIt(DovMainDoc* doc)
{
  if (!m_addPart || !m_deletePart)
    return;
  m_addPart->doIt(doc);
  if (m_rebuild) {
    m_deletePart->doIt(doc);
    applyRecords(doc);
  } else {
    moveFeatureTypes(doc, m_oldKeyword, m_newKeyword);
    m_deletePart->doIt(doc);
  }
  m_after->restore(doc, m_newKeyword, DatasetSettingsSnapshot::Exact);
}

void DatasetUpdateOperation::undoIt(DovMainDoc* doc)
{
  if (!m_addPart || !m_deletePart)
    return;
  if (m_rebuild) {
    removeCarriedAnnotations(doc);
    m_addPart->undoIt(doc);
    m_deletePart->undoIt(doc);
    restoreBookmarkMembership(doc);
  } else {
    // The old dataset has to be back before its feature types can move into it, and they must have
    // left the new dataset before the add is undone.
    m_deletePart->undoIt(doc);
    // The reload may have given the old dataset another keyword.
    const QHash<QString, QString> renamed = m_deletePart->loaderKeywordTable();
    // A keyword that is absent from the table or mapped to an empty string stays as it is.
    // Otherwise the member itself changes, so the move and the restore below, and a later redo,
    // use the keyword the dataset now has.
    const auto mapped = renamed.constFind(m_oldKeyword);
    if (mapped != renamed.cend() && !mapped->isEmpty())
      m_oldKeyword = *mapped;
    moveFeatureTypes(doc, m_newKeyword, m_oldKeyword);
    m_addPart->undoIt(doc);
  }
  m_before->restore(doc, m_oldKeyword, DatasetSettingsSnapshot::Exact);
}

// New feature types without a record keep what they were generated with, and records that match no
// new feature type are simply not used.
void DatasetUpdateOperation::applyRecords(DovMainDoc* doc) const
{
  for (DovRecordNode* featureType : doc->recordNodeMgr()->getList(m_newKeyword)) {
    const std::shared_ptr<FeatureTypeRecord> record = m_records.value(featureType->nameWithQualifier());
    if (!record)
      continue;
    record->apply(featureType);
    featureType->setPosition(record->position);
  }
}

void DatasetUpdateOperation::moveFeatureTypes(DovMainDoc* doc, const QString& from, const QString& to) const
{
  RecordNodeMgr* records = doc->recordNodeMgr();
  for (DovRecordNode* featureType : records->getList(from))
    records->changeNodeKeyword(featureType, to, true);
}

void DatasetUpdateOperation::removeCarriedAnnotations(DovMainDoc* doc) const
{
  for (const std::shared_ptr<FeatureTypeRecord>& record : m_records)
    for (DovObjectID id : record->annotationIds())
      delete dynamic_cast<DovAnnotationNode*>(doc->nodeWithID(id));
}

// Works only after the deletion has been undone, since it finds the old feature types by their old
// ids; one that did not come back is skipped.
void DatasetUpdateOperation::restoreBookmarkMembership(DovMainDoc* doc) const
{
  for (const std::shared_ptr<FeatureTypeRecord>& record : m_records) {
    DovNode* node = doc->nodeWithID(record->oldId);
    if (!node)
      continue;
    for (DovObjectID id : record->bookmarkIds)
      if (auto* bookmark = dynamic_cast<DovBookmarkNode*>(doc->nodeWithID(id)))
        bookmark->addToContents(node, false);
  }
}
