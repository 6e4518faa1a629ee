/*
 * Removes reader keywords from the schema sources of dynamic feature types and can put them back.
 * The constructor already makes the change, saving a Before record for each node it alters. doIt
 * and undoIt later work through those records and find the nodes by id, so a node that no longer
 * exists is skipped.
 */
#include "dynamicschemaupdateoperation.h"

#include "dovdynamicschemainfo.h"
#include "dovmanagers.h"

namespace {
DovRecordNode* featureTypeNode(DovDoc* doc, DovObjectID id)
{
  DovNode* node = doc ? doc->nodeWithID(id) : nullptr;
  return node && node->objectType() == DovObjProps::RecordNode ? dynamic_cast<DovRecordNode*>(node) : nullptr;
}
} // namespace

DynamicSchemaUpdateOperation::DynamicSchemaUpdateOperation(DovMainDoc* doc, const QStringList& keywords)
    : DovDocOperation<DovMainDoc>(doc), m_keywords(keywords)
{
  if (!doc)
    return;
  for (DovRecordNode* node : doc->recordNodeMgr()->getList(false)) {
    if (!node->dynamicSchema)
      continue;
    // Only feature types that take a schema from a removed reader change.
    bool holds = false;
    for (const QString& keyword : m_keywords)
      holds = holds || node->schemaSources.contains(keyword);
    if (!holds)
      continue;
    // The snapshot has to be complete before remove runs, because remove can overwrite each of the
    // saved fields except the id.
    Before before;
    before.id = node->id();
    before.sources = node->schemaSources;
    before.dynamic = node->dynamicSchema;
    before.attributeDefinition = node->attributeDefinition();
    before.name = node->featureTypeName();
    m_featureTypes.append(before);
    remove(node);
  }
  // Nothing held a removed keyword: nothing to record in the history.
  setNoChange(m_featureTypes.isEmpty());
}

DynamicSchemaUpdateOperation::~DynamicSchemaUpdateOperation() = default;

QList<DovObjectID> DynamicSchemaUpdateOperation::featureTypeIds() const
{
  QList<DovObjectID> ids;
  for (const Before& b : m_featureTypes)
    ids << b.id;
  return ids;
}

void DynamicSchemaUpdateOperation::remove(DovRecordNode* node) const
{
  // Suppose the removed keyword is A. Sources A and B become B, and the node stays dynamic; a
  // source list of A alone becomes empty, and the node stops being dynamic but keeps its attribute
  // definition and name.
  QStringList sources = node->schemaSources;
  for (const QString& keyword : m_keywords)
    sources.removeOne(keyword);
  // The shortened list is stored first, so that the node already carries it when
  // DovDynamicSchemaInfo is asked for the name below.
  node->schemaSources = sources;
  if (!sources.isEmpty()) {
    node->dynamicSchema = true;
    node->setAttributeDefinition(kDynamic);
    // A record without a name leaves the name alone: never an empty name.
    const QString name = DovDynamicSchemaInfo::of(node).featureTypeName();
    if (!name.isEmpty())
      node->setFeatureTypeName(name);
  } else {
    node->dynamicSchema = false;
  }
  node->notifyOfChange(DovObjProps::ModGeneral, false);
}

void DynamicSchemaUpdateOperation::doIt(DovMainDoc* doc)
{
  for (const Before& b : m_featureTypes)
    if (DovRecordNode* node = featureTypeNode(doc, b.id))
      remove(node);
}

void DynamicSchemaUpdateOperation::undoIt(DovMainDoc* doc)
{
  for (const Before& b : m_featureTypes) {
    DovRecordNode* node = featureTypeNode(doc, b.id);
    if (!node)
      continue;
    // Undo writes the saved values back instead of deriving them again, so a name set by the user
    // before the removal returns unchanged.
    node->schemaSources = b.sources;
    node->dynamicSchema = b.dynamic;
    node->setAttributeDefinition(b.attributeDefinition);
    node->setFeatureTypeName(b.name);
    node->notifyOfChange(DovObjProps::ModGeneral, false);
  }
}
