/*
 * Sorts summary items by kind and by whether they count as deleted, then builds a compound
 * operation on the left document from them. mergeIndex and mergeCheckedItems pick the items and
 * hand them to mergeItems, which adds the removals first and one paste from the right document
 * last. The free functions translate items into what those operations take: object ids, dataset
 * keywords and queued parameters. The parameter choices travel as state on the right document and
 * its parameter manager, so they are filled before the paste is made. A merge only prepares the
 * compound; execute runs it, once.
 */
#include "dovdiffmergebuilder.h"

#include "clipboardtransfer.h"
#include "deletemultipleparameteroperation.h"
#include "dovapp.h"
#include "dovdiffsummaryitem.h"
#include "dovdiffsummarymodel.h"
#include "dovdiffsummaryparameteritems.h"
#include "dovdiffsummaryrecorditems.h"
#include "dovdoc.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovsuperdoc.h"
#include "dovsuperdoccompoundoperation.h"
#include "mergecompoundoperation.h"
#include "mergepasteoperation.h"
#include "objectdeleteoperation.h"
#include "qvexext/qvexmessagebox.h"

#include <QCoreApplication>
#include <QHash>
#include <memory>
#include <optional>
#include <vector>

namespace {
// A free function has no class context of its own, so the translation context is named here.
QString tr(const char* text) { return QCoreApplication::translate("DovDiffMergeBuilder", text); }

// The groups the component types fall into.
enum Group
{
  // Also the answer for types that groupOf does not list; mergeItems leaves such items out of the
  // operation.
  Skipped,
  Objects,
  Datasets,
  WorkspaceParameters,
  ServerParameters,
  UserParameters,
  // Sizes the lists in mergeItems, so it has to stay last.
  GroupCount
};

// The group decides how a component is found later: Objects through persistent ids, Datasets
// through keywords, parameters by name. A component type without a case here is silently not
// merged.
Group groupOf(int componentType)
{
  switch (componentType) {
  case DovDiffSummaryItem::TransformerComponent:
  case DovDiffSummaryItem::JunctionComponent:
  case DovDiffSummaryItem::InputComponent:
  case DovDiffSummaryItem::OutputComponent:
  case DovDiffSummaryItem::ConnectionComponent:
  case DovDiffSummaryItem::ReaderFeatureTypeComponent:
  case DovDiffSummaryItem::WriterFeatureTypeComponent:
    return Objects;
  case DovDiffSummaryItem::ReaderComponent:
  case DovDiffSummaryItem::WriterComponent:
    return Datasets;
  case DovDiffSummaryItem::DocumentParameterComponent:
    return WorkspaceParameters;
  case DovDiffSummaryItem::ServerParameterComponent:
    return ServerParameters;
  case DovDiffSummaryItem::UserParameterComponent:
    return UserParameters;
  default:
    return Skipped;
  }
}

// Each way out of mergeItems after its check for null documents passes through here, so the
// parameter marks are cleared even when nothing was built.
void resetMarks(DovDoc* left, DovDoc* right)
{
  if (left)
    left->resetParameterDiffTypes();
  if (right)
    right->resetParameterDiffTypes();
}
} // namespace

QList<DovObjectID> objectIdsOf(const QList<DovDiffSummaryItem*>& items, DovDoc* document)
{
  QList<DovObjectID> ids;
  if (!document)
    return ids;
  // One table for the whole list: a merge of many components would
  // otherwise walk the document once per component.
  QHash<DovObjProps::PersistentID, DovObjectID> cache;
  for (const DovDiffSummaryItem* item : items) {
    if (!item->hasObjectReference())
      continue;
    // Filled by the call but not used: the id is looked up in the document passed in, whichever
    // document the item refers to.
    const DovDoc* referenceDocument = nullptr;
    const DovObjProps::PersistentID id = item->objectReference(referenceDocument);
    // An id may resolve to nothing, or to an object the document no longer holds; both are
    // dropped, so the result can be shorter than the item list.
    if (const DovObjectID objectId = document->toObjectID(id, &cache);
        objectId && document->objectWithID(objectId))
      ids << objectId;
  }
  return ids;
}

QSet<QString> datasetKeywordsOf(const QList<DovDiffSummaryItem*>& items, const DovMainDoc* mainDocument)
{
  QSet<QString> keywords;
  for (const DovDiffSummaryItem* item : items) {
    if (auto* addDelete = dynamic_cast<const DovDiffSummaryAddDeleteDatasetItem*>(item)) {
      // With a main document, a deleted dataset's keyword goes through diffKeyword; without one it
      // is used as the item gives it. An added dataset's keyword is never mapped.
      const QString keyword = addDelete->datasetKeyword();
      if (item->changeType() == DovDiffSummaryItem::Added)
        keywords.insert(keyword);
      else if (item->changeType() == DovDiffSummaryItem::Deleted)
        keywords.insert(mainDocument ? mainDocument->diffKeyword(keyword) : keyword);
    } else if (auto* modified = dynamic_cast<const DovDiffSummaryModifiedDatasetItem*>(item)) {
      keywords.insert(modified->datasetKeyword());
    }
  }
  return keywords;
}

QSet<QString> parameterDependencies(const QString& name, DovDoc* sourceDocument, DovDoc* targetDocument)
{
  QSet<QString> names{name};
  GlobalParameterMgr* source = sourceDocument ? sourceDocument->globalParameterMgr() : nullptr;
  GlobalParameterMgr* target = targetDocument ? targetDocument->globalParameterMgr() : nullptr;
  if (!source || !target)
    return names;
  // If A needs B and C and the target already has B, the result is A and C. The name itself is
  // always in the result, even when the target has it, because it is what the user chose.
  for (const QString& needed : source->getMinimalDependencyTree({name}, false))
    if (needed != name && !target->getIsParameter(needed))
      names.insert(needed);
  return names;
}

bool queueParametersToMerge(const QList<DovDiffSummaryItem*>& items, DovDoc* sourceDocument,
                            DovDoc* targetDocument)
{
  GlobalParameterMgr* source = sourceDocument ? sourceDocument->globalParameterMgr() : nullptr;
  if (!source)
    return false;
  // The queue lives in the source's parameter manager and outlasts this call, so entries left by
  // an earlier merge would otherwise be pasted too.
  if (!source->parametersToMergeEmpty())
    source->clearParametersToMerge();
  bool handled = false;
  for (const DovDiffSummaryItem* item : items) {
    if (dynamic_cast<const DovDiffSummaryAddDeleteParameterItem*>(item)) {
      // Only additions are queued; a deleted parameter is removed by its own operation in
      // mergeItems.
      if (item->changeType() != DovDiffSummaryItem::Added)
        continue;
      for (const QString& name : parameterDependencies(item->parameterName(), sourceDocument, targetDocument))
        source->addParameterToMerge(name, 1);
      handled = true;
    } else if (dynamic_cast<const DovDiffSummaryModifiedUserParameterItem*>(item)) {
      const QString own = item->parameterName();
      // The changed parameter is queued with 3, the ones it needs and the target lacks with 1, the
      // same value an added parameter gets.
      for (const QString& name : parameterDependencies(own, sourceDocument, targetDocument))
        source->addParameterToMerge(name, name == own ? 3 : 1);
      handled = true;
    } else if (dynamic_cast<const DovDiffSummaryModifiedParameterItem*>(item)) {
      source->addParameterToMerge(item->parameterName(), 3);
      handled = true;
    }
  }
  return handled;
}

DovDiffMergeBuilder::~DovDiffMergeBuilder() { delete m_operation; }

void DovDiffMergeBuilder::mergeIndex(DovDiffSummaryModel* model, const QModelIndex& index,
                                     DovDoc* leftDocument, DovDoc* rightDocument)
{
  // The old result is dropped before the index is looked at, so a null model or an index without
  // an item leaves execute with nothing to run.
  m_count = 0;
  delete m_operation;
  m_operation = nullptr;
  if (DovDiffSummaryItem* item = model ? model->itemFromIndex(index) : nullptr)
    mergeItems({item}, leftDocument, rightDocument);
}

void DovDiffMergeBuilder::mergeCheckedItems(DovDiffSummaryModel* model, DovDoc* leftDocument,
                                            DovDoc* rightDocument)
{
  m_count = 0;
  delete m_operation;
  m_operation = nullptr;
  if (!model)
    return;
  QList<DovDiffSummaryItem*> items;
  // Walks the tree without recursion. The invalid root index is only expanded, never read as an
  // item. The last index pushed is taken first, so of rows 0, 1 and 2 row 2 is visited first.
  QList<QModelIndex> stack{QModelIndex()};
  while (!stack.isEmpty()) {
    const QModelIndex index = stack.takeLast();
    if (index.isValid()) {
      QVariant value = model->data(index, Qt::CheckStateRole);
      // A model may give the check state as a plain number; it is turned into the enum so that 2
      // compares equal to Qt::Checked. A partly checked parent is not taken, but its children are
      // still visited.
      if (value.metaType() != QMetaType::fromType<Qt::CheckState>() && value.canConvert<int>())
        value = QVariant::fromValue(Qt::CheckState(value.toInt()));
      DovDiffSummaryItem* item = model->itemFromIndex(index);
      if (value.value<Qt::CheckState>() == Qt::Checked && item && item->componentType() != 0)
        items << item;
    }
    for (int row = 0; row < model->rowCount(index); ++row)
      stack << model->index(row, 0, index);
  }
  mergeItems(items, leftDocument, rightDocument);
}

void DovDiffMergeBuilder::mergeItems(const QList<DovDiffSummaryItem*>& items, DovDoc* leftDocument,
                                     DovDoc* rightDocument)
{
  if (!leftDocument || !rightDocument)
    return;
  // Counts the items as given, skipped ones included; execute shows this number in the operation's
  // title.
  m_count = int(items.size());
  // [deleted?][group]
  QList<DovDiffSummaryItem*> lists[2][GroupCount];
  bool any = false;
  for (DovDiffSummaryItem* item : items) {
    const Group group = groupOf(item->componentType());
    if (group == Skipped)
      continue;
    // A deleted transformer lands in lists[1][Objects], an added or modified one in
    // lists[0][Objects].
    lists[item->changeType() == DovDiffSummaryItem::Deleted ? 1 : 0][group] << item;
    any = true;
  }
  if (!any) {
    resetMarks(leftDocument, rightDocument);
    return;
  }
  delete m_operation;
  // Shared with the compound, which can outlive this builder once executed. A fresh one for each
  // merge keeps an earlier failure from being read as this one's.
  m_failure = std::make_shared<std::optional<QString>>();
  m_operation = new MergeCompoundOperation(leftDocument->parent(), m_failure);
  const auto& deleted = lists[1];
  const auto& kept = lists[0];
  auto* leftMain = dynamic_cast<DovMainDoc*>(leftDocument);
  auto* rightMain = dynamic_cast<DovMainDoc*>(rightDocument);

  if (!deleted[UserParameters].isEmpty()) {
    QStringList names;
    for (const DovDiffSummaryItem* item : deleted[UserParameters])
      if (dynamic_cast<const DovDiffSummaryAddDeleteParameterItem*>(item))
        names << item->parameterName();
    m_operation->addOperation(new DeleteMultipleParameterOperation(leftDocument, names));
  }
  if (!deleted[Objects].isEmpty())
    m_operation->addOperation(
        new ObjectDeleteOperation(leftDocument, objectIdsOf(deleted[Objects], leftDocument), true, false));
  if (!deleted[Datasets].isEmpty() && leftMain) {
    // No main document is passed, so the keywords stay as the items give them for the lookup of
    // the left document's own records.
    const QSet<QString> keywords = datasetKeywordsOf(deleted[Datasets], nullptr);
    QList<DovObject*> nodes;
    for (const QString& keyword : keywords)
      for (DovRecordNode* node : leftMain->recordNodeMgr()->getList(keyword))
        nodes << node;
    m_operation->addOperation(
        new ObjectDeleteOperation(leftMain, nodes, QStringList(keywords.cbegin(), keywords.cend())));
  }

  bool anyKept = false;
  for (const auto& list : kept)
    anyKept = anyKept || !list.isEmpty();
  // With removals alone there is nothing to paste, and the compound is complete as it stands.
  if (!anyKept) {
    resetMarks(leftDocument, rightDocument);
    return;
  }

  bool queued = queueParametersToMerge(kept[UserParameters], rightDocument, leftDocument);
  if (!queued)
    queued = queueParametersToMerge(kept[ServerParameters], rightDocument, leftDocument);
  // This list is kept on the right document, so names from an earlier merge have to go first.
  if (!rightDocument->workspaceParameterNamesToMerge.isEmpty())
    rightDocument->workspaceParameterNamesToMerge.clear();
  bool documentParameters = false;
  for (const DovDiffSummaryItem* item : kept[WorkspaceParameters])
    if (dynamic_cast<const DovDiffSummaryModifiedParameterItem*>(item)) {
      rightDocument->workspaceParameterNamesToMerge << item->parameterName();
      documentParameters = true;
    }
  const QList<DovObjectID> ids = objectIdsOf(kept[Objects], rightDocument);
  const QSet<QString> keywords =
      leftMain && rightMain ? datasetKeywordsOf(kept[Datasets], rightMain) : QSet<QString>();
  // Chosen items can still yield nothing, for example when no object id resolves; then no paste is
  // added.
  if (queued || documentParameters || !ids.isEmpty() || !keywords.isEmpty())
    m_operation->addOperation(
        makePasteOperationFromSelection(leftDocument, rightDocument, ids, keywords, true, QPointF(0, 0)));
  resetMarks(leftDocument, rightDocument);
}

bool DovDiffMergeBuilder::execute()
{
  if (!m_operation)
    return false;
  DovSuperDocCompoundOperation* operation = m_operation;
  // Given up before the run, because the operation stack owns the compound from then on: the
  // destructor must not delete it, and a second execute returns false.
  m_operation = nullptr;
  const std::shared_ptr<std::optional<QString>> failure = m_failure;
  operation->execute(tr("Merged %0 changes").arg(m_count));
  // A set value means failure even if its text is empty; the message then falls back to a general
  // reason.
  if (failure && *failure) {
    m_failureReason = **failure;
    QVEXMessageBox::showError(DovApp::dialogParent(),
                              tr("The chosen changes could not be copied to the left side. The left "
                                 "workspace is unchanged."),
                              m_failureReason.isEmpty() ? tr("The copied components could not be read.")
                                                        : m_failureReason,
                              tr("Copy to Left"));
    return false;
  }
  return true;
}
