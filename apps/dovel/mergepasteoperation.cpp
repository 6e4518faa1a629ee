#include "mergepasteoperation.h"

#include "clipboardtransfer.h"
#include "dovio.h"
#include "dovlinks.h"
#include "dovparameters.h"
#include "dovports.h"
#include "dovsuperdoc.h"
#include "objectdeleteoperation.h"
#include "pasteoperation.h"

#include <QMimeData>

namespace {
// Persistent id -> object id of one document, made once per use.
class ObjectTable
{
public:
  explicit ObjectTable(DovDoc* doc) : m_doc(doc) {}
  DovObject* find(const DovObjProps::PersistentID& id)
  {
    const DovObjectID objectId = m_doc->toObjectID(id, &m_cache);
    return objectId ? m_doc->objectWithID(objectId) : nullptr;
  }

private:
  DovDoc* m_doc;
  QHash<DovObjProps::PersistentID, DovObjectID> m_cache;
};

DovNetworkNode* endOf(const DovFeatPort* port) { return port ? port->parentNode() : nullptr; }
} // namespace

// The parameters the merge brings: the target's records and kept
// definitions before, and what is written over them.
struct MergePasteOperation::ParameterState
{
  QList<GlobalParameterRecord> sourceRecords;
  QList<ui::param::def::Parameter> sourceDefinitions;
  QList<GlobalParameterRecord> recordsBefore;
  QList<ui::param::def::Parameter> definitionsBefore;
  // Document parameters: name -> (value before, value after).
  QList<std::tuple<QString, QString, QString>> documentValues;
};

MergePasteOperation::MergePasteOperation(DovDoc* target, DovDoc* source, const QList<DovObjectID>& ids,
                                         const QSet<QString>& datasetKeywords)
    : DovDocOperation<DovDoc>(target)
{
  if (!target || !source)
    return;
  QList<DovObjectID> replaced;
  QList<DovObjectID> copied;
  readInPlaceEdits(target, source, ids, replaced, copied);

  // A connection needs both its ends: an end the target lacks comes along,
  // so that no connection is left dangling or dropped.
  QSet<DovObjectID> chosen(copied.cbegin(), copied.cend());
  QSet<DovObjectID> chosenLinks;
  ObjectTable targetObjects(target);
  for (DovObjectID id : ids) {
    auto* link = dynamic_cast<DovFeatLink*>(source->objectWithID(id));
    if (!link || !chosen.contains(id))
      continue;
    chosenLinks.insert(id);
    chosen.remove(id);
    copied.removeAll(id);
    for (DovFeatPort* port : {link->fromPort(), link->toPort()}) {
      DovNetworkNode* end = endOf(port);
      if (end && !chosen.contains(end->id()) && !targetObjects.find(end->persistentID())) {
        copied << end->id();
        chosen.insert(end->id());
      }
    }
  }
  if (!replaced.isEmpty())
    m_replacedDeletion = std::make_unique<ObjectDeleteOperation>(target, replaced, false, false);
  if (!copied.isEmpty() || !datasetKeywords.isEmpty()) {
    std::unique_ptr<QMimeData> data(buildClipboardMimeData(source, copied, datasetKeywords, true));
    QByteArray xml;
    QByteArray header;
    std::unique_ptr<DovSuperDocOperation> parameterPaste(decodeClipboardPayload(target, data.get(), xml));
    readClipboardHeaderPart(data.get(), header);
    if (!xml.isEmpty())
      m_paste = std::make_unique<PasteOperation>(target, xml, header, QPointF(0, 0));
  }
  for (DovObjectID id : std::as_const(copied))
    if (DovObject* object = source->objectWithID(id)) {
      CopiedNode node{object->persistentKey(), int(object->objectType()), std::nullopt};
      if (auto* n = dynamic_cast<DovNode*>(object))
        node.position = n->position();
      m_copyIdentity.insert(id, node);
    }
  readConnections(target, source, chosen, chosenLinks);
  readParameters(target, source);
}

MergePasteOperation::~MergePasteOperation() = default;

bool MergePasteOperation::isNoOp() const
{
  return m_failed ||
         (m_edits.isEmpty() && !m_replacedDeletion && !m_paste && m_connections.isEmpty() && !m_parameters);
}

void MergePasteOperation::readInPlaceEdits(DovDoc* target, DovDoc* source, const QList<DovObjectID>& ids,
                                           QList<DovObjectID>& replaced, QList<DovObjectID>& copied)
{
  ObjectTable targetObjects(target);
  for (DovObjectID id : ids) {
    DovObject* right = source->objectWithID(id);
    if (!right)
      continue;
    DovObject* left = targetObjects.find(right->persistentID());
    auto* leftTransformer = dynamic_cast<DovTransformerNode*>(left);
    auto* rightTransformer = dynamic_cast<DovTransformerNode*>(right);
    auto* leftLink = dynamic_cast<DovFeatLink*>(left);
    auto* rightLink = dynamic_cast<DovFeatLink*>(right);
    // Transformers of one type and connections between the same ends keep
    // their place and their connections: only what differs is brought over.
    const bool sameTransformer =
        leftTransformer && rightTransformer &&
        leftTransformer->transformerTypeName() == rightTransformer->transformerTypeName();
    bool sameLink = false;
    if (leftLink && rightLink) {
      DovNetworkNode* lf = endOf(leftLink->fromPort());
      DovNetworkNode* lt = endOf(leftLink->toPort());
      DovNetworkNode* rf = endOf(rightLink->fromPort());
      DovNetworkNode* rt = endOf(rightLink->toPort());
      sameLink = lf && lt && rf && rt && lf->persistentID() == rf->persistentID() &&
                 lt->persistentID() == rt->persistentID() &&
                 lf->portId(leftLink->fromPort()) == rf->portId(rightLink->fromPort()) &&
                 lt->portId(leftLink->toPort()) == rt->portId(rightLink->toPort());
    }
    if (sameTransformer || sameLink) {
      InPlaceEdit edit;
      edit.id = left->persistentID();
      if (sameTransformer)
        for (const auto& [name, value] : rightTransformer->parameterList())
          if (leftTransformer->parameterValue(name, 0) != value)
            edit.values.append({name, value});
      if (left->isEnabled() != right->isEnabled())
        edit.enabled = right->isEnabled();
      if (!edit.values.isEmpty() || edit.enabled)
        m_edits.append(std::move(edit));
      continue;
    }
    if (left)
      replaced << left->id();
    copied << id;
  }
}

void MergePasteOperation::readConnections(DovDoc* target, DovDoc* source, const QSet<DovObjectID>& copied,
                                          const QSet<DovObjectID>& chosenLinks)
{
  if (copied.isEmpty() && chosenLinks.isEmpty())
    return;
  QSet<QString> targetKeys;
  for (DovFeatLink* link : target->featureLinks())
    targetKeys.insert(link->persistentKey());
  ObjectTable targetObjects(target);
  QSet<DovObject*> clipObjects;
  for (DovFeatLink* link : source->featureLinks()) {
    DovNetworkNode* from = endOf(link->fromPort());
    DovNetworkNode* to = endOf(link->toPort());
    if (!from || !to)
      continue;
    const bool chosen = chosenLinks.contains(link->id());
    if (copied.contains(from->id()) && copied.contains(to->id())) {
      // The clip carries the connections between the nodes it holds.
      m_copyIdentity.insert(link->id(), {link->persistentKey(), int(link->objectType()), std::nullopt});
      continue;
    }
    const bool touchesCopy = copied.contains(from->id()) || copied.contains(to->id());
    // A chosen connection replaces its counterpart; one of a copied node
    // comes along unless the target holds it already.
    if (!chosen && (!touchesCopy || targetKeys.contains(link->persistentKey())))
      continue;
    const bool endsThere = (copied.contains(from->id()) || targetObjects.find(from->persistentID())) &&
                           (copied.contains(to->id()) || targetObjects.find(to->persistentID()));
    if (!endsThere)
      continue;
    m_connections.append(
        {link->persistentKey(), link->id(), from->id(), to->id(), from->persistentID(), to->persistentID()});
    clipObjects.insert(link);
    for (DovAttLink* attribute : link->attributeLinks()) {
      clipObjects.insert(attribute);
      m_attributeKeys.insert(attribute->id(), attribute->persistentKey());
    }
  }
  if (clipObjects.isEmpty())
    return;
  // The model's own form of a connection, so that whatever a connection
  // carries comes along with it.
  m_connectionClip = std::make_unique<DovClipTree>();
  DovSuperDocSaver saver(source->parent(), static_cast<XMLComponentWriter*>(nullptr));
  if (!saver.saveClip(clipObjects, source, *m_connectionClip)) {
    m_connectionClip.reset();
    m_connections.clear();
    m_attributeKeys.clear();
  }
}

void MergePasteOperation::readParameters(DovDoc* target, DovDoc* source)
{
  GlobalParameterMgr* from = source->globalParameterMgr();
  GlobalParameterMgr* to = target->globalParameterMgr();
  const QHash<QString, int> queued = from ? from->parametersToMerge() : QHash<QString, int>();
  const QStringList documentNames = source->workspaceParameterNamesToMerge;
  if ((queued.isEmpty() || !to) && documentNames.isEmpty())
    return;
  m_parameters = std::make_unique<ParameterState>();
  if (to && !queued.isEmpty()) {
    // In the source's order, so that the copies keep the order they have.
    for (const GlobalParameterRecord& record : from->records())
      if (queued.contains(record.name)) {
        m_parameters->sourceRecords << record;
        if (const auto definition = from->parameterDefinition(record.name))
          m_parameters->sourceDefinitions << *definition;
      }
  }
  for (const QString& name : documentNames) {
    const QString value = source->parameterValue(name, 0);
    const QString before = target->parameterValue(name, 0);
    if (value != before)
      m_parameters->documentValues.append({name, before, value});
  }
}

void MergePasteOperation::doIt(DovDoc* doc)
{
  if (DovSuperDoc* superDoc = doc->parent())
    m_nextIdBefore = superDoc->nextID();
  applyInPlaceEdits(doc);
  if (m_parameters)
    applyParameters(doc);
  if (m_replacedDeletion)
    m_replacedDeletion->redo();
  m_copied.clear();
  m_failed = false;
  m_failureReason.clear();
  if (m_paste) {
    m_paste->redo();
    if (m_paste->loadFailed()) {
      // Half a merge is worse than none: what ran before the paste goes
      // back (the paste itself changed nothing).
      takeBack(doc);
      m_failed = true;
      m_failureReason = m_paste->loadError();
      return;
    }
    // The copies take the identity and the place of their originals.
    const QHash<DovObjectID, DovObjectID> mapping = m_paste->idMapping();
    for (auto it = mapping.cbegin(); it != mapping.cend(); ++it) {
      DovObject* copy = doc->objectWithID(it.value());
      const auto identity = m_copyIdentity.constFind(it.key());
      if (!copy || identity == m_copyIdentity.cend() || identity->type != int(copy->objectType()))
        continue;
      copy->setPersistentKey(identity->key);
      if (auto* node = dynamic_cast<DovNode*>(copy); node && identity->position)
        node->setPosition(*identity->position);
      m_copied.insert(it.key(), it.value());
    }
  }
  if (QString error; !makeConnections(doc, error)) {
    takeBack(doc);
    m_failed = true;
    m_failureReason = error;
  }
}

void MergePasteOperation::undoIt(DovDoc* doc)
{
  // A failed redo has taken itself back already.
  if (!m_failed)
    takeBack(doc);
}

void MergePasteOperation::takeBack(DovDoc* doc)
{
  if (!m_madeConnections.isEmpty()) {
    // Taken away as a deletion would, ports and all, before the nodes go.
    ObjectDeleteOperation removal(doc, m_madeConnections, false, false);
    removal.redo();
    m_madeConnections.clear();
  }
  if (m_paste)
    m_paste->undo();
  if (m_replacedDeletion)
    m_replacedDeletion->undo();
  if (m_parameters) {
    if (GlobalParameterMgr* manager = doc->globalParameterMgr()) {
      // Emptied first so that no definition of a parameter the merge
      // brought stays behind.
      manager->setRecords({});
      manager->setRecords(m_parameters->recordsBefore);
      for (const ui::param::def::Parameter& definition : std::as_const(m_parameters->definitionsBefore))
        manager->setParameterDefinition(definition);
    }
    for (auto it = m_parameters->documentValues.crbegin(); it != m_parameters->documentValues.crend(); ++it)
      doc->setParameterValue(std::get<0>(*it), std::get<1>(*it), true);
  }
  undoInPlaceEdits(doc);
  // The ids the copies took are free again: a redo gives them out anew
  // and the workspace saves as it did before the merge.
  if (DovSuperDoc* superDoc = doc->parent(); superDoc && m_nextIdBefore)
    superDoc->setNextID(m_nextIdBefore);
}

void MergePasteOperation::applyInPlaceEdits(DovDoc* doc)
{
  ObjectTable objects(doc);
  for (InPlaceEdit& edit : m_edits) {
    DovObject* object = objects.find(edit.id);
    if (!object)
      continue;
    edit.enabledBefore = object->isEnabled();
    if (auto* transformer = dynamic_cast<DovTransformerNode*>(object);
        transformer && !edit.values.isEmpty()) {
      edit.parametersBefore = transformer->parameterList();
      for (const auto& [name, value] : std::as_const(edit.values))
        transformer->setParameterValue(name, value, true);
    }
    if (edit.enabled)
      object->setEnabled(*edit.enabled);
  }
}

void MergePasteOperation::undoInPlaceEdits(DovDoc* doc)
{
  ObjectTable objects(doc);
  for (auto it = m_edits.crbegin(); it != m_edits.crend(); ++it) {
    DovObject* object = objects.find(it->id);
    if (!object)
      continue;
    if (it->enabled)
      object->setEnabled(it->enabledBefore);
    auto* transformer = dynamic_cast<DovTransformerNode*>(object);
    if (transformer && !it->values.isEmpty()) {
      // The whole list: a value the merge added goes again, and the order
      // is the one the transformer had.
      transformer->setParameterList(it->parametersBefore);
      transformer->notifyOfChange(DovObjProps::ModGeneral);
    }
  }
}

bool MergePasteOperation::makeConnections(DovDoc* doc, QString& error)
{
  m_madeConnections.clear();
  if (m_connections.isEmpty() || !m_connectionClip)
    return true;
  // The clip's ends are the source's nodes: each stands for the target node
  // of its identity (the copies the paste made included).
  ObjectTable objects(doc);
  QHash<DovObjectID, DovObjectID> ends;
  for (const Connection& connection : std::as_const(m_connections)) {
    if (DovObject* from = objects.find(connection.from))
      ends.insert(connection.sourceFrom, from->id());
    if (DovObject* to = objects.find(connection.to))
      ends.insert(connection.sourceTo, to->id());
  }
  VXWLoader loader(doc->parent(), 0);
  loader.existingNodeMapping(doc, ends);
  // A redo makes the connections under the ids the first run gave them.
  loader.existingLinkMapping(doc, m_connectionIds);
  if (!loader.loadClipTree(*m_connectionClip, doc, true, false, QPointF(), false, false, false, nullptr,
                           false)) {
    error = loader.errorText();
    return false;
  }
  m_connectionIds = loader.getLinkMapping(doc);
  // The loader gives new persistent keys: the connections keep the source's.
  for (const Connection& connection : std::as_const(m_connections))
    if (DovObject* made = doc->objectWithID(m_connectionIds.value(connection.sourceId))) {
      made->setPersistentKey(connection.key);
      m_madeConnections << made->id();
    }
  for (auto it = m_attributeKeys.cbegin(); it != m_attributeKeys.cend(); ++it)
    if (DovObject* made = doc->objectWithID(m_connectionIds.value(it.key())))
      made->setPersistentKey(it.value());
  return true;
}

void MergePasteOperation::applyParameters(DovDoc* doc)
{
  GlobalParameterMgr* target = doc->globalParameterMgr();
  if (target && !m_parameters->sourceRecords.isEmpty()) {
    m_parameters->recordsBefore = target->records();
    m_parameters->definitionsBefore = target->keptDefinitions();
    QList<GlobalParameterRecord> records = m_parameters->recordsBefore;
    for (GlobalParameterRecord record : std::as_const(m_parameters->sourceRecords)) {
      // The group it sits in on the source only when the target has it too.
      bool groupExists = record.group.isEmpty();
      for (const GlobalParameterRecord& r : std::as_const(records))
        groupExists = groupExists || (r.isGroup && r.name == record.group);
      if (!groupExists)
        record.group.clear();
      bool replaced = false;
      for (GlobalParameterRecord& r : records)
        if (r.name == record.name) {
          r = record;
          replaced = true;
        }
      if (!replaced)
        records << record;
    }
    target->setRecords(records);
    for (const ui::param::def::Parameter& definition : std::as_const(m_parameters->sourceDefinitions))
      target->setParameterDefinition(definition);
  }
  for (const auto& [name, before, after] : std::as_const(m_parameters->documentValues)) {
    Q_UNUSED(before);
    doc->setParameterValue(name, after, true);
  }
}
