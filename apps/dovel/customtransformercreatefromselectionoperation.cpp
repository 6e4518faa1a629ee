/*
 * Moves a selection into a new custom transformer definition and leaves one instance in its place.
 * The constructor does the whole job once on the live documents: it widens the selection, copies
 * it into the definition through a clip, builds input and output nodes where connections crossed
 * the boundary, connects the instance and deletes the originals. While doing so it records ids,
 * keys and connections. doIt replays the job from those records instead of working it out again,
 * and undoIt removes instance and definition and brings the originals back. The two build paths
 * must be kept in step.
 */
#include "customtransformercreatefromselectionoperation.h"

#include "canvaslayoutfordocument.h"
#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvaslayout.h"
#include "dovdoccanvasnotifier.h"
#include "dovmainwindow.h"
#include "dovmultiparametereditoperation.h"
#include "featurelinkrecord.h"
#include "ionoderecord.h"
#include "objectdeleteoperation.h"
#include "pasteoperation.h"
#include "persistentkeys.h"
#include "uniqueionodename.h"

#include "dovfeaturetype.h"
#include "dovio.h"
#include "dovlinks.h"
#include "dovparameters.h"
#include "dovports.h"
#include "dovsuperdocdelegate.h"

#include <QBuffer>

namespace {

// Kinds that can take part in the walks and in the boundary: 0x71 is 1, 16, 32 and 64 combined.
constexpr int kNodeKinds = 0x71;
// Kinds that never move on their own: input/output nodes, feature types, ports.
constexpr int kNeverMoved = 16 | 32 | 1024 | 2048;
// Kinds whose position counts for the instance's place.
constexpr int kPlacedKinds = 1 | 4 | 8 | 16 | 32 | 64;

bool isNodeKind(const DovObject* object) { return object && dovKindWithin(object->objectType(), kNodeKinds); }

// The metadata edit of the definition: the controller's when it is the
// delegate, otherwise the same edit made here.
DovSuperDocOperation* metadataEdit(DovSuperDoc* superDoc, DovSubDoc* sub,
                                   const QHash<QString, QString>& values)
{
  if (auto* controller = qobject_cast<DocumentController*>(superDoc->delegate()))
    return controller->createMetadataEditOperation(sub, values);
  // No edit is made when the values are already there, so callers must expect null.
  if (!sub->metadataValuesDiffer(values))
    return nullptr;
  return new DovMultiParameterEditOperation(sub, sub, sub->metadataValues(), values, QHash<QString, int>(),
                                            superDoc->primaryDocument() == sub);
}

// Null when the document is null or has another kind of notifier; callers test before each use.
DovDocCanvasNotifier* canvasNotifier(DovDoc* doc)
{
  return doc ? qobject_cast<DovDocCanvasNotifier*>(doc->appNotifier()) : nullptr;
}

} // namespace

CustomTransformerCreateFromSelectionOperation::CustomTransformerCreateFromSelectionOperation(
    DovDoc* doc, bool publish, const QHash<QString, QString>& properties, const QList<DovObjectID>& selection)
    : DovDocOperation<DovDoc>(doc), m_properties(properties), m_publish(publish)
{
  // Leaving early keeps the paste and delete operations null, which makes doIt return without
  // touching anything.
  DovSuperDoc* superDoc = doc ? doc->parent() : nullptr;
  if (!superDoc)
    return;

  // The definition, its metadata and its canvas.
  DovSubDoc* sub = superDoc->createSubDocument(m_properties.value(QStringLiteral("TITLE")));
  // Title and key are read back from the definition itself; activateNewDefinition uses both to
  // make it again on redo.
  m_definitionTitle = sub->title();
  m_definitionKey = sub->persistentKey();
  if (DovSuperDocOperation* edit = metadataEdit(superDoc, sub, m_properties)) {
    // Run at once, because the steps below work on a definition that has its metadata; it is run
    // again after the paste.
    edit->redo();
    addExtraOperation(edit);
    m_metadataEdit = edit;
  }
  superDoc->setActiveDocument(sub);

  // What moves: the selected objects of allowed kinds, the nodes on paths
  // between them, the connections between them, their annotations.
  for (DovObjectID id : selection)
    if (DovObject* object = doc->objectWithID(id))
      if (object->objectType() & ~kNeverMoved)
        m_moved.insert(object);
  QSet<DovObject*> visited;
  // The walks add to m_moved, and inserting while iterating would invalidate the iterators, hence
  // the copies.
  const QSet<DovObject*> selected = m_moved;
  for (DovObject* object : selected)
    if (isNodeKind(object))
      closeOverPaths(object, visited);
  visited.clear();
  // Taken again so that nodes the first walk added are starting points too.
  const QSet<DovObject*> withPaths = m_moved;
  for (DovObject* object : withPaths)
    if (isNodeKind(object))
      collectConnections(object, visited);
  // Runs after both walks so that notes on objects they added come along.
  for (DovAnnotationNode* annotation : doc->annotationNodes())
    if (DovObject* anchor = doc->objectWithID(annotation->anchorID()); anchor && m_moved.contains(anchor))
      m_moved.insert(annotation);

  // The instance goes to the mean position: nodes at (0, 0) and (10, 20) give (5, 10). With
  // nothing placed the division is skipped.
  QPointF sum;
  int placed = 0;
  for (DovObject* object : std::as_const(m_moved))
    if (object->objectType() & kPlacedKinds)
      if (auto* node = dynamic_cast<DovNode*>(object)) {
        sum += node->position();
        ++placed;
      }
  if (placed)
    m_position = sum / placed;

  // Written while the originals are still in place; the block ends writer and buffer before the
  // clip is pasted.
  QByteArray clip;
  {
    QBuffer buffer(&clip);
    XMLComponentWriter writer(&buffer, superDoc->documentType());
    DovSuperDocSaver saver(superDoc, &writer, false);
    saver.saveClip(m_moved, doc);
    buffer.close();
  }

  // The instance, placed by the document's layout where the objects were.
  DovCanvasLayout* layout = canvasLayoutForDocument(doc);
  if (layout)
    layout->setOperation(this);
  // An invalid id lets the document choose one. It is kept in m_transformerId, and doIt passes it
  // back so that later lookups by id still find the instance.
  DovTransformerNode* instance =
      doc->addSubDocTransformer(sub, false, true, DovObject::INVALID_ID, QString());
  // Without an instance the paste operation is never made, so doIt has nothing to replay.
  if (!instance)
    return;
  m_transformerId = instance->id();
  m_transformerKey = instance->persistentKey();
  // Where the objects were, also when no canvas lays the document out.
  instance->setPosition(m_position);
  if (layout) {
    DovLayout::Rule* rule = layout->addRule(0, QVariant(m_position));
    if (rule)
      rule->avoidCollisions = true;
    layout->addObject(m_transformerId, rule);
  }

  // The copies in the definition.
  m_pasteOperation = std::make_unique<PasteOperation>(sub, clip, QByteArray(""), QPointF(0, 0));
  m_pasteOperation->doIt(sub);
  // The clip carries the source document's values (its "TITLE" among them):
  // the definition keeps the properties the user gave it.
  if (m_metadataEdit)
    m_metadataEdit->redo();
  const QHash<DovObjectID, DovObjectID> copies = m_pasteOperation->idMapping();

  DovCanvasLayout* subLayout = canvasLayoutForDocument(sub);
  if (subLayout)
    subLayout->setOperation(this);
  captureDeploymentParameters();
  DovDocCanvasNotifier* notifier = canvasNotifier(sub);

  // The boundary: one input or output node per inner port that a
  // connection from outside reaches. Nodes hidden in a collapsed bookmark
  // are walked too, so that none of their crossing connections is lost; the
  // bookmark's own ports only stand for those.
  QHash<DovFeatPort*, QStringList> outsideNames;
  // Beside each name, the crossing connection the instance's connection
  // stands for.
  QHash<DovFeatPort*, QList<DovFeatLink*>> crossingLinks;
  // Keeps the outside ports in the order they were found, which the hashes would not.
  QList<DovFeatPort*> outsideOrder;
  // Inner ports that already have their boundary node, with its name. An inner output connected to
  // outside ports X and Y gets one output node N, and both X and Y then list N.
  QHash<DovFeatPort*, QString> ioNameOf;
  DovObjectID leftmost = DovObject::INVALID_ID, highest = DovObject::INVALID_ID;
  double leftX = 0, highY = 0;
  bool first = true;
  for (DovObject* object : std::as_const(m_moved)) {
    if (!isNodeKind(object) || object->objectType() == DovObjProps::Bookmark)
      continue;
    auto* original = dynamic_cast<DovNetworkNode*>(object);
    auto* copy = dynamic_cast<DovNetworkNode*>(sub->nodeWithID(copies.value(object->id(), 0)));
    if (!original || !copy || !isNodeKind(copy))
      continue;
    const QPointF at = copy->position();
    if (first) {
      leftmost = highest = copy->id();
      leftX = at.x();
      highY = at.y();
    } else if (at.x() < leftX) {
      leftmost = copy->id();
      leftX = at.x();
    } else if (at.y() > highY) {
      highest = copy->id();
      highY = at.y();
    }

    const QList<DovFeatPort*> ports = original->inputs() + original->outputs();
    for (DovFeatPort* port : ports) {
      // The copy's port is found by the id the original port has on its node.
      DovFeatPort* inner = copy->featPortFromID(original->portId(port), true);
      if (!inner)
        continue;
      for (DovFeatLink* crossing : port->connectedFeatureLinks()) {
        DovFeatPort* outside = crossing->fromPort() == port ? crossing->toPort() : crossing->fromPort();
        if (!outside)
          continue;
        // A connection whose far end moves too stays inside the definition and needs no boundary
        // node.
        DovNetworkNode* outsideNode = outside->parentNode();
        if (outsideNode && m_moved.contains(outsideNode))
          continue;
        if (!ioNameOf.contains(inner)) {
          // Features enter through an input port, so it needs an input node; an output port needs
          // an output node.
          const bool input = port->direction() == DovObjProps::InputPort;
          // Named before it exists: its provisional name must not count as taken.
          const QString name =
              uniqueIONodeName(doc, inner->featureType() ? inner->featureType()->name() : QString());
          DovSubDocIONode* io = sub->addSubDocIONode(input ? 0 : 1, DovObject::INVALID_ID);
          if (!io)
            continue;
          if (input) {
            if (at.x() == leftX)
              leftmost = io->id();
            if (at.y() == highY)
              highest = io->id();
          }
          io->setName(name);
          if (notifier)
            notifier->selectObject(io->id(), 1);
          auto ioRecord = std::make_unique<IONodeRecord>();
          // Captured after naming, so that the record holds the final name.
          ioRecord->capture(io);
          m_ioNodes.push_back(std::move(ioRecord));
          // Connections run from an output port to an input port.
          DovFeatPort* ioPort = input ? io->outputs().value(0) : io->inputs().value(0);
          DovFeatLink* link = input
                                  ? sub->addFeatureLink(ioPort, inner, DovObject::INVALID_ID, true, -1, true)
                                  : sub->addFeatureLink(inner, ioPort, DovObject::INVALID_ID, true, -1, true);
          // A record is stored even when the connection could not be made: doIt pairs
          // m_innerConnections[i] with m_ioNodes[i], and a gap would shift the later pairs.
          auto linkRecord = std::make_unique<FeatureLinkRecord>();
          if (link) {
            if (notifier)
              notifier->selectObject(link->id(), 1);
            linkRecord->capture(link);
          }
          m_innerConnections.push_back(std::move(linkRecord));
          // The node's own name is kept, since the instance's ports are looked up by it further
          // down.
          ioNameOf.insert(inner, io->name());
          if (subLayout) {
            DovLayout::Rule* rule = subLayout->addRule(
                0, QVariant::fromValue(DovLayout::PlacementParm(
                       input ? DovLayout::LeftOf : DovLayout::RightOf, qulonglong(copy->id()))));
            subLayout->addObject(io->id(), rule);
          }
        }
        if (!outsideNames.contains(outside))
          outsideOrder.append(outside);
        // Both lists grow together, so index i names the same crossing in each. If X feeds inner
        // ports A and B, it has two names and later gets two connections.
        outsideNames[outside].append(ioNameOf.value(inner));
        crossingLinks[outside].append(crossing);
      }
    }
    if (notifier) {
      if (highest != DovObject::INVALID_ID)
        notifier->requestScrollTo(highest);
      if (leftmost != DovObject::INVALID_ID)
        notifier->requestScrollTo(leftmost);
    }
    first = false;
  }

  // The instance learns of the new input and output nodes here; the lookup by name below needs its
  // ports up to date.
  sub->notifyDocumentChanged(true);
  instance->updatePorts(true);
  instance->refresh(true);

  // The instance takes the connections the moved objects had with the outside.
  for (DovFeatPort* outside : std::as_const(outsideOrder)) {
    const bool outsideIsInput = outside->direction() == DovObjProps::InputPort;
    const QStringList names = outsideNames.value(outside);
    const QList<DovFeatLink*> crossings = crossingLinks.value(outside);
    for (qsizetype i = 0; i < names.size(); ++i) {
      const QString& name = names.at(i);
      DovFeatureType* own =
          instance->featureType(name, outsideIsInput ? DovObjProps::OutputPort : DovObjProps::InputPort);
      if (!own || !own->port())
        continue;
      DovFeatLink* link =
          outsideIsInput ? doc->addFeatureLink(own->port(), outside, DovObject::INVALID_ID, true, -1, true)
                         : doc->addFeatureLink(outside, own->port(), DovObject::INVALID_ID, true, -1, true);
      if (!link)
        continue;
      // The crossing connection's end moved to the instance: its breakpoint
      // stays on it (recorded below, so that redo brings it back).
      FeatureLinkRecord::carryBreakpoint(crossings.value(i), link);
      auto record = std::make_unique<FeatureLinkRecord>();
      record->capture(link);
      m_outerConnections.push_back(std::move(record));
    }
  }

  // Deletion waits until here because the crossing connections and their breakpoints were read
  // above. The set is cleared since its pointers are no use once the objects are deleted.
  m_deleteOperation = std::make_unique<ObjectDeleteOperation>(
      doc, QList<DovObject*>(m_moved.begin(), m_moved.end()), false, false);
  m_moved.clear();
  m_deleteOperation->doIt(doc);

  QHash<QString, QString> published, values;
  publishParameters(sub, published, values);
  finish(sub, instance, published, values);
  // Redo gives the instance and the IO nodes their keys again.
  m_keys = capturePersistentKeys(instance);
  for (const auto& record : m_ioNodes)
    m_keys.insert(capturePersistentKeys(sub->nodeWithID(record->nodeId)));
}

CustomTransformerCreateFromSelectionOperation::~CustomTransformerCreateFromSelectionOperation() = default;

// Depth-first along the connections: a node moves when some neighbour it leads to moves. With A
// and C selected and A to B to C, the walk finds C in m_moved, adds B, then returns to A. visited
// spares a second walk, since the answer can be read from m_moved.
bool CustomTransformerCreateFromSelectionOperation::closeOverPaths(DovObject* object,
                                                                   QSet<DovObject*>& visited)
{
  auto* node = dynamic_cast<DovNetworkNode*>(object);
  if (node && !visited.contains(node)) {
    for (DovNetworkNode* next : node->neighbours(1, 0))
      if (closeOverPaths(next, visited))
        m_moved.insert(node);
    visited.insert(node);
  }
  return m_moved.contains(object);
}

// Same walk as closeOverPaths, adding connections instead of nodes, and it must come after it: by
// then nodes between moved nodes are moved themselves, so a connection into a moved neighbour
// starts at a moved node. True means that the object itself moves.
bool CustomTransformerCreateFromSelectionOperation::collectConnections(DovObject* object,
                                                                       QSet<DovObject*>& visited)
{
  auto* node = dynamic_cast<DovNetworkNode*>(object);
  if (node && !visited.contains(node)) {
    for (DovNetworkNode* next : node->neighbours(1, 0)) {
      if (!collectConnections(next, visited))
        continue;
      // Two nodes can share several connections, so the ports are searched for those ending at
      // this neighbour.
      for (DovFeatPort* port : node->outputs())
        for (DovFeatLink* link : port->connectedFeatureLinks())
          if (DovFeatPort* to = link->toPort(); to && to->topLevelObject() == next)
            m_moved.insert(link);
    }
    visited.insert(node);
  }
  return m_moved.contains(object);
}

// Without publishing both maps stay empty and applyDeploymentParameters finds nothing to set.
void CustomTransformerCreateFromSelectionOperation::publishParameters(DovSubDoc* sub,
                                                                      QHash<QString, QString>& published,
                                                                      QHash<QString, QString>& values) const
{
  if (!m_publish)
    return;
  sub->autoPublishParameters();
  sub->publishDeploymentParameters(published, values);
}

// Last step of building in both the constructor and doIt. The ports are refreshed again before
// values are set, because publishing may have changed the definition's parameters.
void CustomTransformerCreateFromSelectionOperation::finish(DovSubDoc* sub, DovTransformerNode* instance,
                                                           const QHash<QString, QString>& published,
                                                           const QHash<QString, QString>& values)
{
  sub->notifyDocumentChanged(true);
  if (instance) {
    instance->updatePorts(true);
    instance->refresh(true);
  }
  applyDeploymentParameters(published, values, instance);
  refreshSubDocumentNodes(sub);
}

void CustomTransformerCreateFromSelectionOperation::applyDeploymentParameters(
    const QHash<QString, QString>& published, const QHash<QString, QString>& values,
    DovTransformerNode* instance)
{
  GlobalParameterMgr* manager =
      instance && instance->document() ? instance->document()->globalParameterMgr() : nullptr;
  if (!manager)
    return;
  // The key is the deployment parameter's name, the mapped value the instance's parameter. With
  // key P and value Q, P is added to the document and Q on the instance is set to $(P).
  for (auto it = published.cbegin(); it != published.cend(); ++it) {
    DeploymentParameterStruct parameter;
    parameter.name = it.key();
    if (values.contains(it.key()))
      parameter.value = values.value(it.key());
    parameter.local = true;
    manager->addOrUpdateDeploymentParameter(parameter, false);
    instance->setParameterValue(it.value(), QStringLiteral("$(%1)").arg(it.key()), true);
  }
}

void CustomTransformerCreateFromSelectionOperation::refreshSubDocumentNodes(DovSubDoc* sub)
{
  for (DovNode* node : sub->getNodes(1 | 8 | 16 | 64))
    node->refresh(false);
}

DovSubDoc* CustomTransformerCreateFromSelectionOperation::activateNewDefinition(DovSuperDoc* superDoc)
{
  DovSubDoc* sub = superDoc->createSubDocument(m_definitionTitle);
  // The definition made again is the same document to whatever refers to
  // it by key (the saved file's UID among them).
  sub->setPersistentKey(m_definitionKey);
  superDoc->setActiveDocument(sub);
  return sub;
}

void CustomTransformerCreateFromSelectionOperation::doIt(DovDoc* doc)
{
  DovSuperDoc* superDoc = doc->parent();
  if (!superDoc || !m_pasteOperation || !m_deleteOperation)
    return;
  DovSubDoc* sub = activateNewDefinition(superDoc);
  // The metadata first, as when the definition was made, so that the
  // definition's settings keep their order; the framework's redo of the
  // extra operation afterwards finds nothing left to change.
  if (m_metadataEdit)
    m_metadataEdit->redo();
  // Asks for the id of the first instance, by which undoIt finds it.
  DovTransformerNode* instance = doc->addSubDocTransformer(sub, false, true, m_transformerId, QString());
  if (instance) {
    instance->setPersistentKey(m_transformerKey);
    instance->setPosition(m_position);
  }
  m_pasteOperation->doIt(sub);

  DovDocCanvasNotifier* notifier = canvasNotifier(sub);
  // Each node comes before its connection, which ends on it. Stopping at the shorter list keeps
  // the pairs whole.
  for (size_t i = 0; i < m_innerConnections.size() && i < m_ioNodes.size(); ++i) {
    const DovObjectID node = m_ioNodes[i]->recreate(sub);
    DovFeatLink* link = m_innerConnections[i]->restore(sub, false);
    if (notifier) {
      if (node != DovObject::INVALID_ID)
        notifier->selectObject(node, 1);
      if (link)
        notifier->selectObject(link->id(), 1);
    }
  }
  QHash<QString, QString> published, values;
  publishParameters(sub, published, values);
  sub->notifyDocumentChanged(true);
  if (instance) {
    instance->updatePorts(true);
    instance->refresh(true);
  }
  // Needs the instance's ports from the refresh above, and precedes the deletion as in the
  // constructor.
  for (const auto& record : m_outerConnections)
    record->restore(doc, false);
  m_deleteOperation->doIt(doc);
  finish(sub, instance, published, values);
  restorePersistentKeys(instance, m_keys);
  for (const auto& record : m_ioNodes)
    restorePersistentKeys(sub->nodeWithID(record->nodeId), m_keys);
}

void CustomTransformerCreateFromSelectionOperation::undoIt(DovDoc* doc)
{
  DovSuperDoc* superDoc = doc->parent();
  if (!superDoc)
    return;
  // The instance goes with its connections, then its definition, which
  // nothing else uses.
  if (auto* instance = dynamic_cast<DovTransformerNode*>(doc->nodeWithID(m_transformerId))) {
    // Read before the delete, after which the instance can no longer be asked.
    DovSubDoc* sub = instance->subDocument();
    delete instance;
    if (sub)
      superDoc->removeUnreferencedSubDocument(sub, true);
  }
  if (DovMainWindow* window = DovApp::mainWindow())
    window->refreshDocumentPanels();
  // The originals return only after the instance and its connections are gone, so the outside
  // ports do not carry both sets.
  if (m_deleteOperation)
    m_deleteOperation->undoIt(doc);
  // The constructor and doIt made the definition active; the edited document takes that place
  // again.
  superDoc->setActiveDocument(doc);
}

QList<DovObjectID> CustomTransformerCreateFromSelectionOperation::ioNodeIds() const
{
  QList<DovObjectID> ids;
  for (const auto& record : m_ioNodes)
    ids << record->nodeId;
  return ids;
}

// One id per boundary node in the same order as ioNodeIds, including a record whose connection was
// not made.
QList<DovObjectID> CustomTransformerCreateFromSelectionOperation::innerConnectionIds() const
{
  QList<DovObjectID> ids;
  for (const auto& record : m_innerConnections)
    ids << record->linkId;
  return ids;
}

QList<DovObjectID> CustomTransformerCreateFromSelectionOperation::outerConnectionIds() const
{
  QList<DovObjectID> ids;
  for (const auto& record : m_outerConnections)
    ids << record->linkId;
  return ids;
}
