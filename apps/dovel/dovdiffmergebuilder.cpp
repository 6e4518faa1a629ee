#include "dovdiffmergebuilder.h"

#include "clipboardtransfer.h"
#include "deletemultipleparameteroperation.h"
#include "dovdoc.h"
#include "dovdocoperation.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovports.h"
#include "dovsuperdoc.h"
#include "dovsuperdocscopedoperation.h"
#include "objectdeleteoperation.h"
#include "pasteoperation.h"

#include <QCoreApplication>
#include <QSet>
#include <memory>
#include <optional>

namespace {
QString tr(const char* text) { return QCoreApplication::translate("DovDiffMergeBuilder", text); }

bool isObjectComponent(int type)
{
  switch (type) {
  case DovDiffChange::Transformers:
  case DovDiffChange::Junctions:
  case DovDiffChange::Inputs:
  case DovDiffChange::Outputs:
  case DovDiffChange::Connections:
  case DovDiffChange::ReaderFeatureTypes:
  case DovDiffChange::WriterFeatureTypes:
    return true;
  default:
    return false;
  }
}

DovObject* objectIn(DovDoc* doc, const std::optional<DovObjProps::PersistentID>& id,
                    QHash<DovObjProps::PersistentID, DovObjectID>& cache)
{
  if (!id || !doc)
    return nullptr;
  const DovObjectID objectId = doc->toObjectID(*id, &cache);
  return objectId ? doc->objectWithID(objectId) : nullptr;
}

// The merge of components that both sides hold, taken over where they
// stand: a transformer's parameter values and enabled state, a
// connection's enabled state. Each object's former parameter list and state
// are kept, so that undo and redo touch only the merged objects instead of
// rebuilding the whole workspace from a copy of it.
class InPlaceMergeOperation : public DovDocOperation<DovDoc>
{
public:
  struct Edit
  {
    DovObjectID id = DovObject::INVALID_ID;
    // Transformers: the list before, and the values written over it.
    QList<std::pair<QString, QString>> parametersBefore;
    QList<std::pair<QString, QString>> values;
    bool enabledBefore = true;
    std::optional<bool> enabled;
  };

  explicit InPlaceMergeOperation(DovDoc* doc) : DovDocOperation<DovDoc>(doc) {}

  void add(Edit edit)
  {
    m_structural = m_structural || !edit.values.isEmpty();
    m_edits.append(std::move(edit));
  }
  bool isEmpty() const { return m_edits.isEmpty(); }

  bool isStructuralChange() const override { return m_structural; }
  bool invalidatesFeatureCaches() const override { return true; }
  bool isNoOp() const override { return m_edits.isEmpty(); }

protected:
  void doIt(DovDoc* doc) override
  {
    for (const Edit& edit : std::as_const(m_edits)) {
      DovObject* object = doc->objectWithID(edit.id);
      if (!object)
        continue;
      if (auto* transformer = dynamic_cast<DovTransformerNode*>(object))
        for (const auto& [name, value] : edit.values)
          transformer->setParameterValue(name, value, true);
      if (edit.enabled)
        object->setEnabled(*edit.enabled);
    }
  }

  void undoIt(DovDoc* doc) override
  {
    for (auto it = m_edits.crbegin(); it != m_edits.crend(); ++it) {
      DovObject* object = doc->objectWithID(it->id);
      if (!object)
        continue;
      if (it->enabled)
        object->setEnabled(it->enabledBefore);
      auto* transformer = dynamic_cast<DovTransformerNode*>(object);
      if (transformer && !it->values.isEmpty()) {
        // The whole list: a value the merge added goes again, and the
        // order is the one the transformer had.
        transformer->setParameterList(it->parametersBefore);
        transformer->notifyOfChange(DovObjProps::ModGeneral);
      }
    }
  }

private:
  QList<Edit> m_edits;
  bool m_structural = false;
};
} // namespace

DovObject* DovDiffMergeBuilder::leftObject(const std::optional<DovObjProps::PersistentID>& id)
{
  return objectIn(m_left, id, m_leftIds);
}

DovObject* DovDiffMergeBuilder::rightObject(const std::optional<DovObjProps::PersistentID>& id)
{
  return objectIn(m_right, id, m_rightIds);
}

DovDiffMergeBuilder::DovDiffMergeBuilder(DovDoc* leftDocument, DovDoc* rightDocument)
    : m_left(leftDocument), m_right(rightDocument)
{}

QStringList DovDiffMergeBuilder::parameterDependencies(const QString& name) const
{
  QStringList names{name};
  GlobalParameterMgr* source = m_right->globalParameterMgr();
  GlobalParameterMgr* target = m_left->globalParameterMgr();
  if (!source || !target)
    return names;
  for (const QString& needed : source->getMinimalDependencyTree({name}, false))
    if (needed != name && !target->getIsParameter(needed) && !names.contains(needed))
      names << needed;
  return names;
}

bool DovDiffMergeBuilder::merge(const QList<DovDiffChange>& changes)
{
  m_count = int(changes.size());
  QList<DovDiffChange> work;
  for (const DovDiffChange& change : changes)
    if (change.componentType != DovDiffChange::None && change.changeType != DovDiffChange::NoChange)
      work << change;
  if (!m_left || !m_right || work.isEmpty()) {
    if (m_left)
      m_left->resetParameterDiffTypes();
    if (m_right)
      m_right->resetParameterDiffTypes();
    return false;
  }

  if (mergeInPlace(work)) {
    m_left->resetParameterDiffTypes();
    m_right->resetParameterDiffTypes();
    return true;
  }

  DovSuperDoc* superDoc = m_left->parent();
  const QString leftTitle = m_left->title();
  {
    DovSuperDocScopedOperation bracket(superDoc, m_left, tr("Merged %0 changes").arg(m_count));
    deleteLeftOnly(work);
    // The document object stays, but look it up again as operations do.
    m_left = superDoc->document(leftTitle);
    forgetLeftObjects();
    if (m_left) {
      QList<DovDiffChange> replace;
      updateInPlace(work, replace);
      copyParameters(work);
      copyMetaParameters(work);
      copyObjects(replace);
    }
  }
  m_left = superDoc->document(leftTitle);
  if (m_left)
    m_left->resetParameterDiffTypes();
  m_right->resetParameterDiffTypes();
  return true;
}

bool DovDiffMergeBuilder::mergeInPlace(const QList<DovDiffChange>& changes)
{
  auto operation = std::make_unique<InPlaceMergeOperation>(m_left);
  for (const DovDiffChange& change : changes) {
    if (change.changeType != DovDiffChange::Modified || !isObjectComponent(change.componentType))
      return false;
    DovObject* left = leftObject(change.leftObject);
    DovObject* right = rightObject(change.rightObject);
    if (!left || !right)
      return false;
    InPlaceMergeOperation::Edit edit;
    edit.id = left->id();
    edit.enabledBefore = left->isEnabled();
    auto* leftTransformer = dynamic_cast<DovTransformerNode*>(left);
    auto* rightTransformer = dynamic_cast<DovTransformerNode*>(right);
    auto* leftLink = dynamic_cast<DovFeatLink*>(left);
    auto* rightLink = dynamic_cast<DovFeatLink*>(right);
    if (leftTransformer && rightTransformer) {
      edit.parametersBefore = leftTransformer->parameterList();
      for (const auto& [name, value] : rightTransformer->parameterList())
        if (leftTransformer->parameterValue(name, 0) != value)
          edit.values.append({name, value});
    } else if (!leftLink || !rightLink) {
      // Anything else is copied across whole.
      return false;
    }
    if (left->isEnabled() != right->isEnabled())
      edit.enabled = right->isEnabled();
    if (!edit.values.isEmpty() || edit.enabled)
      operation->add(std::move(edit));
  }
  if (operation->isEmpty())
    return false;
  operation.release()->execute(tr("Merged %0 changes").arg(m_count));
  return true;
}

void DovDiffMergeBuilder::deleteLeftOnly(const QList<DovDiffChange>& changes)
{
  QStringList parameters;
  QList<DovObjectID> objects;
  QStringList datasetKeywords;
  for (const DovDiffChange& change : changes) {
    if (change.changeType != DovDiffChange::Deleted)
      continue;
    if (change.componentType == DovDiffChange::UserParameters ||
        change.componentType == DovDiffChange::ServerParameters)
      parameters << change.parameterName;
    else if (isObjectComponent(change.componentType)) {
      if (DovObject* object = leftObject(change.leftObject))
        objects << object->id();
    } else if (change.isDataset() && !change.leftKeyword.isEmpty())
      datasetKeywords << change.leftKeyword;
  }
  if (!parameters.isEmpty())
    (new DeleteMultipleParameterOperation(m_left, parameters))->execute(tr("Delete Parameters"));
  if (!objects.isEmpty())
    (new ObjectDeleteOperation(m_left, objects, true, false))->execute(tr("Delete Objects"));
  auto* main = dynamic_cast<DovMainDoc*>(m_left);
  if (!datasetKeywords.isEmpty() && main) {
    QList<DovObject*> nodes;
    for (const QString& keyword : std::as_const(datasetKeywords))
      for (DovRecordNode* node : main->recordNodeMgr()->getList(keyword))
        nodes << node;
    (new ObjectDeleteOperation(main, nodes, datasetKeywords))->execute(tr("Delete Datasets"));
  }
}

void DovDiffMergeBuilder::updateInPlace(const QList<DovDiffChange>& changes, QList<DovDiffChange>& replace)
{
  for (const DovDiffChange& change : changes) {
    if (change.changeType == DovDiffChange::Deleted)
      continue;
    if (change.isDataset()) {
      replace << change;
      continue;
    }
    if (!isObjectComponent(change.componentType))
      continue;
    if (change.changeType == DovDiffChange::Added) {
      replace << change;
      continue;
    }
    DovObject* left = leftObject(change.leftObject);
    DovObject* right = rightObject(change.rightObject);
    if (!left || !right) {
      replace << change;
      continue;
    }
    // Transformers, junctions and connections keep their place and their
    // connections: only what the comparison looks at is brought over.
    auto* leftTransformer = dynamic_cast<DovTransformerNode*>(left);
    auto* rightTransformer = dynamic_cast<DovTransformerNode*>(right);
    if (leftTransformer && rightTransformer) {
      for (const auto& [name, value] : rightTransformer->parameterList())
        if (leftTransformer->parameterValue(name, 0) != value)
          leftTransformer->setParameterValue(name, value, true);
      if (leftTransformer->isEnabled() != rightTransformer->isEnabled())
        leftTransformer->setEnabled(rightTransformer->isEnabled());
      continue;
    }
    auto* leftLink = dynamic_cast<DovFeatLink*>(left);
    auto* rightLink = dynamic_cast<DovFeatLink*>(right);
    if (leftLink && rightLink) {
      if (leftLink->isEnabled() != rightLink->isEnabled())
        leftLink->setEnabled(rightLink->isEnabled());
      continue;
    }
    replace << change;
  }
}

void DovDiffMergeBuilder::copyParameters(const QList<DovDiffChange>& changes)
{
  GlobalParameterMgr* source = m_right->globalParameterMgr();
  GlobalParameterMgr* target = m_left->globalParameterMgr();
  if (!source || !target)
    return;
  QStringList names;
  for (const DovDiffChange& change : changes) {
    if (change.changeType == DovDiffChange::Deleted)
      continue;
    if (change.componentType != DovDiffChange::UserParameters &&
        change.componentType != DovDiffChange::ServerParameters)
      continue;
    for (const QString& name : parameterDependencies(change.parameterName))
      if (!names.contains(name))
        names << name;
  }
  if (names.isEmpty())
    return;
  QHash<QString, GlobalParameterRecord> sourceRecords;
  for (const GlobalParameterRecord& record : source->records())
    sourceRecords.insert(record.name, record);
  QList<GlobalParameterRecord> records = target->records();
  for (const QString& name : std::as_const(names)) {
    if (!sourceRecords.contains(name))
      continue;
    GlobalParameterRecord record = sourceRecords.value(name);
    // The group it sits in on the right only when the left has it too.
    bool groupExists = record.group.isEmpty();
    for (const GlobalParameterRecord& r : std::as_const(records))
      if (r.name == record.group)
        groupExists = true;
    if (!groupExists)
      record.group.clear();
    bool replaced = false;
    for (GlobalParameterRecord& r : records)
      if (r.name == name) {
        r = record;
        replaced = true;
      }
    if (!replaced)
      records << record;
  }
  target->setRecords(records);
  for (const QString& name : std::as_const(names))
    if (const auto definition = source->parameterDefinition(name))
      target->setParameterDefinition(*definition);
}

void DovDiffMergeBuilder::copyMetaParameters(const QList<DovDiffChange>& changes)
{
  for (const DovDiffChange& change : changes)
    if (change.componentType == DovDiffChange::WorkspaceParameters &&
        change.changeType != DovDiffChange::Deleted) {
      const QString value = m_right->parameterValue(change.parameterName, 0);
      if (m_left->parameterValue(change.parameterName, 0) != value)
        m_left->setParameterValue(change.parameterName, value, true);
    }
}

void DovDiffMergeBuilder::copyObjects(const QList<DovDiffChange>& changes)
{
  if (changes.isEmpty())
    return;
  // Left counterparts that the copies replace go first.
  QList<DovObjectID> replaced;
  QList<DovObjectID> ids;
  QSet<QString> datasetKeywords;
  QSet<DovObjectID> chosen;
  for (const DovDiffChange& change : changes) {
    if (change.isDataset()) {
      if (!change.rightKeyword.isEmpty())
        datasetKeywords.insert(change.rightKeyword);
      continue;
    }
    if (DovObject* left = leftObject(change.leftObject))
      replaced << left->id();
    if (DovObject* right = rightObject(change.rightObject)) {
      ids << right->id();
      chosen.insert(right->id());
    }
  }
  // A connection needs both its ends: an end the left side lacks comes
  // along, so that no connection is left dangling or dropped.
  const QList<DovObjectID> chosenIds = ids;
  for (DovObjectID id : chosenIds) {
    auto* link = dynamic_cast<DovFeatLink*>(m_right->objectWithID(id));
    if (!link)
      continue;
    for (DovFeatPort* port : {link->fromPort(), link->toPort()}) {
      DovNetworkNode* end = port ? port->parentNode() : nullptr;
      if (end && !chosen.contains(end->id()) && !leftObject(end->persistentID())) {
        ids << end->id();
        chosen.insert(end->id());
      }
    }
  }
  if (!replaced.isEmpty()) {
    (new ObjectDeleteOperation(m_left, replaced, false, false))->execute(tr("Delete Objects"));
    forgetLeftObjects();
  }
  if (ids.isEmpty() && datasetKeywords.isEmpty())
    return;

  DovSuperDocOperation* operation =
      makePasteOperationFromSelection(m_left, m_right, ids, datasetKeywords, true, QPointF(0, 0));
  if (!operation)
    return;
  auto* paste = dynamic_cast<PasteOperation*>(operation);
  operation->execute(tr("Paste"));
  if (!paste)
    return;
  // The copies take the identity and the place of their originals.
  const QHash<DovObjectID, DovObjectID> mapping = paste->idMapping();
  for (auto it = mapping.cbegin(); it != mapping.cend(); ++it) {
    DovObject* source = m_right->objectWithID(it.key());
    DovObject* copy = m_left->objectWithID(it.value());
    if (!source || !copy || source->objectType() != copy->objectType())
      continue;
    copy->setPersistentKey(source->persistentKey());
    auto* sourceNode = dynamic_cast<DovNode*>(source);
    if (auto* copyNode = dynamic_cast<DovNode*>(copy); copyNode && sourceNode)
      copyNode->setPosition(sourceNode->position());
  }
  forgetLeftObjects();
  // Connections of the copied nodes to nodes the left side already had.
  QSet<QString> leftLinkKeys;
  for (DovFeatLink* link : m_left->featureLinks())
    leftLinkKeys.insert(link->persistentKey());
  for (DovFeatLink* link : m_right->featureLinks()) {
    if (leftLinkKeys.contains(link->persistentKey()))
      continue;
    DovNetworkNode* from = link->fromPort() ? link->fromPort()->parentNode() : nullptr;
    DovNetworkNode* to = link->toPort() ? link->toPort()->parentNode() : nullptr;
    if (!from || !to || (!chosen.contains(from->id()) && !chosen.contains(to->id())))
      continue;
    auto* leftFrom = dynamic_cast<DovNetworkNode*>(leftObject(from->persistentID()));
    auto* leftTo = dynamic_cast<DovNetworkNode*>(leftObject(to->persistentID()));
    if (!leftFrom || !leftTo)
      continue;
    DovFeatPort* fromPort = leftFrom->featPortFromID(from->portId(link->fromPort()), true);
    DovFeatPort* toPort = leftTo->featPortFromID(to->portId(link->toPort()), true);
    if (!fromPort || !toPort)
      continue;
    if (DovFeatLink* made = m_left->addFeatureLink(fromPort, toPort, 0, link->isEnabled(), -1, true))
      made->setPersistentKey(link->persistentKey());
  }
}
