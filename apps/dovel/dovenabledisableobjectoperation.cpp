/*
 * Enables or disables objects as an undoable step and keeps each dataset, reader or writer, in
 * line with its feature types. For each object the former state is noted, and for a feature type
 * its whole dataset too, before the switch is made. The dataset is then updated, which can show a
 * message or ask the user. Undo puts the single objects back first and then lays the dataset
 * snapshots over them.
 */
#include "dovenabledisableobjectoperation.h"

#include "dovapp.h"
#include "readerwriterprompts.h"

#include "dovmanagers.h"
#include "qvexext/qvexmessagebox.h"

namespace {

// Tells the dataset's record of feature type states what the feature types
// show now, so that re-applying the dataset's state keeps them.
void recordFeatureTypeStates(DovMainDoc* mainDoc, const QString& keyword, DovRecordNode* changed, bool state)
{
  // The pointer leads to the document's own record, so writing through it changes the document.
  // With the dataset on, A on and B off, the record becomes exactly those two entries; with the
  // dataset off, only the changed entry is written and B keeps what was recorded.
  const std::shared_ptr<QHash<QString, bool>> recorded = mainDoc->recordNodeState(keyword);
  if (mainDoc->datasetEnabled(keyword)) {
    recorded->clear();
    for (DovRecordNode* node : mainDoc->recordNodeMgr()->getIterator(keyword))
      recorded->insert(node->featureTypeName(), node->isEnabled());
  } else {
    // A disabled dataset shows every feature type disabled; only the
    // changed one's own state is news.
    recorded->insert(changed->featureTypeName(), state);
  }
}

} // namespace

DovEnableDisableObjectOperation::DovEnableDisableObjectOperation(DovDoc* document,
                                                                 const QList<DovObjectID>& ids, bool enable)
    : DovObjectOperation<DovObject>(document, ids), m_enable(enable)
{}

DovEnableDisableObjectOperation::DovEnableDisableObjectOperation(DovDoc* document, DovObjectID id,
                                                                 bool enable)
    : DovObjectOperation<DovObject>(document, id), m_enable(enable)
{}

void DovEnableDisableObjectOperation::doIt(DovDoc* document)
{
  // Redo comes through here as well. Snapshots left from the earlier pass would stay in force,
  // because `rememberDataset` skips a keyword it already knows.
  m_formerStates.clear();
  m_formerDatasets.clear();
  DovObjectOperation<DovObject>::doIt(document);
}

void DovEnableDisableObjectOperation::undoIt(DovDoc* document)
{
  DovObjectOperation<DovObject>::undoIt(document);
  DovMainDoc* mainDoc = document->parent() ? document->parent()->mainDocument() : nullptr;
  if (!mainDoc)
    return;
  // The datasets and all their feature types exactly as they were.
  for (auto it = m_formerDatasets.cbegin(); it != m_formerDatasets.cend(); ++it) {
    // The dataset is switched first and the feature types are set last, so their saved states have
    // the final word over anything the switch does to them.
    mainDoc->setDatasetEnabled(it.key(), it->enabled);
    *mainDoc->recordNodeState(it.key()) = it->recordedStates;
    // Looked up by id, so a feature type that no longer exists is passed over.
    for (auto state = it->featureTypeStates.cbegin(); state != it->featureTypeStates.cend(); ++state)
      if (DovObject* featureType = mainDoc->objectWithID(state.key()))
        featureType->setEnabled(state.value());
  }
}

void DovEnableDisableObjectOperation::doItOnObject(DovObject* object)
{
  m_formerStates.insert(object->id(), object->isEnabled());
  if (object->objectType() == DovObjProps::RecordNode)
    if (DovMainDoc* mainDoc = mainDocumentOf(object))
      rememberDataset(mainDoc, static_cast<DovRecordNode*>(object)->keyword());
  // What stands above must read the state before this switch, and `updateDatasetState` below must
  // read the state after it.
  object->setEnabled(m_enable);
  if (object->objectType() == DovObjProps::RecordNode)
    if (auto* featureType = dynamic_cast<DovRecordNode*>(object))
      updateDatasetState(featureType, m_enable);
}

// An object with no recorded state gets the opposite of `m_enable`.
void DovEnableDisableObjectOperation::undoItOnObject(DovObject* object)
{
  // The object's own former state, not the opposite of the wanted one: an
  // object that already had the wanted state keeps it.
  const auto former = m_formerStates.constFind(object->id());
  // The datasets follow in undoIt, from their own snapshot.
  object->setEnabled(former != m_formerStates.cend() ? *former : !m_enable);
}

// Null when the object is in no document or the document has no parent; the callers then leave the
// dataset alone.
DovMainDoc* DovEnableDisableObjectOperation::mainDocumentOf(DovObject* object)
{
  DovDoc* doc = object->document();
  DovSuperDoc* superDoc = doc ? doc->parent() : nullptr;
  return superDoc ? superDoc->mainDocument() : nullptr;
}

void DovEnableDisableObjectOperation::rememberDataset(DovMainDoc* mainDoc, const QString& keyword)
{
  // The first snapshot counts. When A and B of one dataset are switched together, a snapshot taken
  // at B would already show A changed.
  if (m_formerDatasets.contains(keyword))
    return;
  DatasetState state;
  state.enabled = mainDoc->datasetEnabled(keyword);
  state.recordedStates = *mainDoc->recordNodeState(keyword);
  for (DovRecordNode* node : mainDoc->recordNodeMgr()->getIterator(keyword))
    state.featureTypeStates.insert(node->id(), node->isEnabled());
  m_formerDatasets.insert(keyword, state);
}

void DovEnableDisableObjectOperation::updateDatasetState(DovRecordNode* featureType, bool enable)
{
  DovMainDoc* mainDoc = mainDocumentOf(featureType);
  if (!mainDoc)
    return;
  const QString keyword = featureType->keyword();
  recordFeatureTypeStates(mainDoc, keyword, featureType, enable);
  mainDoc->updateRecordNodeState(keyword);
  // One enabled feature type is enough to turn the dataset on, and nothing is asked.
  if (enable) {
    mainDoc->setDatasetEnabled(keyword, true);
    featureType->notifyOfChange(DovObjProps::ModGeneral, true);
    return;
  }
  // With A and B on, disabling A ends in this loop because B is still on; disabling B as well goes
  // on to the dataset itself.
  for (DovRecordNode* node : mainDoc->recordNodeMgr()->getIterator(keyword))
    if (node->isEnabled())
      return; // the dataset keeps its state while one feature type is on
  const QHash<QString, QStringList> dependents = mainDoc->featureTypesWhereReaderUsedAsSchemaSource(keyword);
  const QString description = mainDoc->keywordDescription(keyword, true, -1);
  const QString kindWord = featureType->isSourceNode() ? tr("Reader") : tr("Writer");
  // Only a notice with an OK button: the dataset is disabled whatever the user does. With
  // dependents it is left out, and a reader gets the question below instead.
  if (dependents.isEmpty()) {
    bool checked = true;
    QVEXMessageBox::showMessageBox(
        DovApp::dialogParent(), QMessageBox::Information, tr("Disabling %1").arg(kindWord),
        tr("%1 \"%2\" will be disabled").arg(kindWord, description),
        tr("%1 is automatically disabled when all its feature types are disabled.").arg(kindWord), QString(),
        tr("Skip this message in the future"), QString(),
        QStringLiteral(
            "reader/writer will be automatically disabled when all its feature types are disabled"),
        QMessageBox::Ok, QMessageBox::Ok, 1, checked, QVEXButtonLabels(), false, false);
  }
  // Becomes true only when a reader's feature types serve as schema source elsewhere and the user
  // answers No. The reader then stays enabled although all its feature types are off; in every
  // other case the dataset is disabled.
  bool newState = false;
  if (mainDoc->isReader(keyword) && !dependents.isEmpty() &&
      confirmDisableReader(mainDoc, keyword, dependents, false, DovApp::dialogParent()) == QMessageBox::No)
    newState = true;
  mainDoc->setDatasetEnabled(keyword, newState);
}
