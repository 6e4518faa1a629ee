/*
 * The constructor swaps in the new definition at once, and doOnNode() and undoOnNode() later bring
 * ports and connections in line with it. Before the swap, capture() records the connections: the
 * far end by object id, the transformer's own end by port name, because that name may change. The
 * first doOnNode() works out the reconnection and stores the resulting ports. Later runs replay
 * them under the same ids, since the stored links and operations depend on those ids. Between
 * runs, m_oldCfg and m_newCfg take turns holding the definition that is not on the node.
 */
#include "transformerupgradeoperation.h"

#include "dovsuperdoccompoundoperation.h"
#include "smartdeleteoperation.h"

#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovmanagers.h"
#include "dovnodes.h"
#include "dovports.h"
#include "transformercfg.h"
#include "transformermgr.h"

#include <QSet>

namespace {

// Takes null because the constructors call it in their initializer lists, before their bodies can
// test the node.
DovDoc* docOf(DovTransformerNode* node) { return node ? node->document() : nullptr; }

// The super document the transformer belongs to: the one being worked on.
DovSuperDoc* workingSuperDoc(DovTransformerNode* node)
{
  DovDoc* doc = docOf(node);
  return doc ? doc->parent() : nullptr;
}

// The port names a definition makes, per direction.
QSet<std::pair<int, QString>> definitionPorts(const TransformerCfg* cfg)
{
  // The direction is part of the key, so an input and an output of the same name count as two
  // ports. A null definition gives an empty set.
  QSet<std::pair<int, QString>> ports;
  if (!cfg)
    return ports;
  for (const auto& p : cfg->inputPorts())
    ports.insert({DovObjProps::InputPort, p.name});
  for (const auto& p : cfg->outputPorts())
    ports.insert({DovObjProps::OutputPort, p.name});
  return ports;
}

// The model reports a port that vanished without successor as an entry
// with no new names: that is no rename, the connection moves to the first
// port of its direction instead.
QHash<QString, QStringList> withoutEmptyEntries(QHash<QString, QStringList> renames)
{
  // reconnectCandidates() tests contains(), so an entry left here with an empty list would yield
  // no candidates and its connection would get no operation at all. erase() returns the next
  // iterator, which is why the loop header does not advance.
  for (auto it = renames.begin(); it != renames.end();)
    it = it.value().isEmpty() ? renames.erase(it) : std::next(it);
  return renames;
}

// Reduces each rename to one new name for the rename callback. A port split in two, A to [B, C],
// is reported as A to B, while reconnect() still connects both.
QHash<QString, QString> firstNames(const QHash<QString, QStringList>& renames)
{
  QHash<QString, QString> plain;
  for (auto it = renames.cbegin(); it != renames.cend(); ++it)
    if (!it.value().isEmpty())
      plain.insert(it.key(), it.value().first());
  return plain;
}

// Null stands for a missing document, an unknown id or an object of another type. Links captured
// without a far port carry INVALID_ID, and reconnect() skips an end that comes back null.
DovFeatPort* featurePortWithID(DovDoc* doc, DovObjectID id)
{
  DovObject* object = doc ? doc->objectWithID(id) : nullptr;
  if (!object || object->objectType() != DovObjProps::FeaturePort)
    return nullptr;
  return dynamic_cast<DovFeatPort*>(object);
}

// The new version's ports a connection at the old port `name` goes to: the
// renames the version records, else a port of that name in other case;
// `renamed` is false when neither applies (the connection is then dropped).
QStringList reconnectCandidates(DovTransformerNode* node, const QString& name, int direction,
                                QHash<QString, QStringList>& renames, bool& renamed)
{
  renamed = true;
  // A recorded rename wins over a case match and may hold several names, each of which gets its
  // own connection.
  if (renames.contains(name))
    return renames.value(name);
  // The match is stored in the caller's map, so the next connection on the same old port returns
  // at the test above.
  if (DovFeatureType* ft = node->featureType(name, direction, Qt::CaseInsensitive)) {
    renames[name].append(ft->name());
    return renames.value(name);
  }
  // The old name itself is returned so that the caller's loop still runs once and can fall back to
  // the first port.
  renamed = false;
  return {name};
}

} // namespace

TransformerUpgradeOperation::TransformerUpgradeOperation(DovTransformerNode* node,
                                                         const RenameCallback& callback)
    : NodeOperation<DovTransformerNode>(docOf(node), {node ? node->id() : DovObject::INVALID_ID}),
      m_reconnection(std::make_unique<DovSuperDocCompoundOperation>(workingSuperDoc(node))),
      m_callback(callback)
{
  // Without a node or definition m_upgraded and m_captured stay false and no state is taken.
  if (!node || !node->transformerCfg())
    return;
  TransformerCfg* current = node->transformerCfg();
  // All old state is copied before prepare() and the exchange below can change it; undoOnNode()
  // works from these copies.
  m_oldCfg.reset(current->copy());
  m_nameBefore = node->name();
  m_typeBefore = m_typeAfter = node->transformerTypeName();
  m_portsBefore = portsOf(node);
  capture(node);
  m_captured = true;
  node->setOldTransformerCfg(current->copy());

  if (current->needsPreparation())
    current->prepare();
  std::unique_ptr<TransformerCfg> working(current->copy());
  // A definition may name a different transformer as its upgrade target. That name is looked up if
  // set, otherwise its own.
  TransformerCfg* newest = TransformerMgr::getTransformerMgr()->getTransformerCopy(
      working->upgradeTransformerName().isEmpty() ? working->name() : working->upgradeTransformerName(),
      ITransformerMgr::NEWEST_VERSION);
  // With nothing found, the name after equals the name before and the type stays equal too, so a
  // later run renames nothing. upgraded() stays false.
  if (!newest) {
    m_nameAfter = m_nameBefore;
    return;
  }
  newest->setInputAttributes(working->getInputAttributes());

  // The look of each incoming link is stored under its two port names while the old ports are
  // still on the node. reconnect() looks it up by that pair.
  for (DovFeatureType* ft : node->inputFeatureTypes()) {
    DovFeatPort* port = ft->port();
    if (!port)
      continue;
    for (DovFeatLink* link : port->connectedFeatureLinks()) {
      DovFeatPort* from = link->fromPort();
      DovFeatPort* to = link->toPort();
      m_inputLinkProperties.append(
          {from ? from->name() : QString(), to ? to->name() : QString(), linkStyleAndIndexOf(link)});
    }
  }
  // The node keeps the values of the parameters both versions have.
  node->setTransformerCfg(newest, false, true);
  // The pointer is still used after being handed to the node, so the node has to keep this very
  // object.
  newest->upgradeFrom(*working);
  followIdentifier(node, *working);
  // The type follows the definition only where it named the old one.
  if (working->name() == m_typeBefore && !newest->name().isEmpty() && newest->name() != m_typeBefore) {
    m_typeAfter = newest->name();
    node->setTransformerTypeName(m_typeAfter);
  }
  node->checkForUpdates();
  m_upgraded = true;
  m_nameAfter = node->name();
}

// No links are captured, so reconnect() adds no operations and only reports recorded renames.
// m_captured stays false, which keeps undoOnNode() from rolling back ports.
TransformerUpgradeOperation::TransformerUpgradeOperation(DovTransformerNode* node,
                                                         const RenameCallback& callback,
                                                         const TransformerCfg* previous)
    : NodeOperation<DovTransformerNode>(docOf(node), {node ? node->id() : DovObject::INVALID_ID}),
      m_oldCfg(previous ? previous->copy() : nullptr),
      m_reconnection(std::make_unique<DovSuperDocCompoundOperation>(workingSuperDoc(node))),
      m_callback(callback)
{
  if (node) {
    m_nameBefore = m_nameAfter = node->name();
    m_portsBefore = portsOf(node);
    // The caller put the new definition on; the type follows it here.
    m_typeBefore = m_typeAfter = node->transformerTypeName();
    if (const TransformerCfg* now = node->transformerCfg();
        now && previous && previous->name() == m_typeBefore && !now->name().isEmpty())
      m_typeAfter = now->name();
  }
}

// Defined here because the header only forward-declares TransformerCfg and
// DovSuperDocCompoundOperation, and unique_ptr needs the complete types to delete them.
TransformerUpgradeOperation::~TransformerUpgradeOperation() = default;

// Only reconnect() adds operations, during the first redo, so the count means nothing before that.
int TransformerUpgradeOperation::reconnectionCount() const
{
  return m_reconnection ? m_reconnection->operationCount() : 0;
}

void TransformerUpgradeOperation::capture(DovTransformerNode* node)
{
  for (DovFeatPort* port : node->inputs())
    for (DovFeatLink* link : port->connectedFeatureLinks()) {
      FeatureLinkRecord record;
      record.capture(link);
      // A link from the transformer to itself turns up among both inputs and outputs. This test
      // keeps its id in the restore order once, while m_linkEnds gets an entry for each side.
      if (!m_removedLinks.contains(link->id()))
        m_removedLinkOrder.append(link->id());
      m_removedLinks.insert(link->id(), record);
      DovFeatPort* from = link->fromPort();
      m_inputLinks.append({from ? from->id() : DovObject::INVALID_ID, port->name()});
      m_linkEnds.append({link->id(), from ? from->id() : DovObject::INVALID_ID, true});
    }
  for (DovFeatPort* port : node->outputs())
    for (DovFeatLink* link : port->connectedFeatureLinks()) {
      FeatureLinkRecord record;
      record.capture(link);
      if (!m_removedLinks.contains(link->id()))
        m_removedLinkOrder.append(link->id());
      m_removedLinks.insert(link->id(), record);
      DovFeatPort* to = link->toPort();
      m_outputLinks.append({port->name(), to ? to->id() : DovObject::INVALID_ID});
      m_linkEnds.append({link->id(), to ? to->id() : DovObject::INVALID_ID, false});
    }
}

// Renames the transformer only if its identifier was derived from the old type. With old type
// Clipper and new type AreaClipper, "clipper_3" becomes "AreaClipper_3" and "Clipper" becomes
// "AreaClipper", while "MyClip" matches neither test and stays.
void TransformerUpgradeOperation::followIdentifier(DovTransformerNode* node, const TransformerCfg& old)
{
  TransformerCfg* now = node->transformerCfg();
  const QString oldType = old.name();
  const QString newType = now ? now->name() : QString();
  if (!now || oldType == newType)
    return;
  // The transformer's name stands for its identifier where the definition
  // carries none.
  const QString id = old.getIdentifier().isEmpty() ? node->name() : old.getIdentifier();
  QString candidate;
  if (id.compare(oldType, Qt::CaseInsensitive) == 0)
    candidate = newType;
  else if (id.toLower().startsWith(oldType.toLower() + QLatin1Char('_')))
    candidate = newType + QLatin1Char('_') + id.mid(oldType.size() + 1);
  if (candidate.isEmpty())
    return;
  // The name is settled once and then given to both the definition and the node, so the two stay
  // equal.
  if (DovDoc* doc = node->document())
    if (TransformerNodeMgr* names = doc->transformerNodeMgr())
      candidate = names->uniqueName(candidate);
  now->setIdentifier(candidate);
  node->setName(candidate);
}

// The order of the list matters: applyPorts() restores it along with the ids.
QList<TransformerUpgradeOperation::PortEntry>
TransformerUpgradeOperation::portsOf(const DovTransformerNode* node)
{
  QList<PortEntry> ports;
  for (DovFeatureType* ft : node->allFeatureTypes())
    ports.append({ft->direction(), ft->name(), ft->id()});
  return ports;
}

// Works in three passes: remove ports whose id is not listed, add listed ids the node lacks, then
// sort. Ports are matched by id alone, so a present port with a listed id keeps its name and
// connections.
void TransformerUpgradeOperation::applyPorts(DovTransformerNode* node, const QList<PortEntry>& ports)
{
  QSet<DovObjectID> wanted;
  for (const PortEntry& p : ports)
    wanted.insert(p.id);
  for (DovFeatureType* ft : node->allFeatureTypes())
    if (!wanted.contains(ft->id())) {
      if (DovFeatPort* port = ft->port()) {
        // The list is held by value, so deleting a link does not disturb the loop. The links go
        // before the port they are attached to.
        const QList<DovLink*> links = port->connections();
        for (DovLink* link : links)
          delete link;
      }
      node->removeFeatureTypeComponent(ft);
    }
  for (const PortEntry& p : ports) {
    bool present = false;
    for (DovFeatureType* ft : node->allFeatureTypes())
      present = present || ft->id() == p.id;
    // The port returns under its saved id, because recorded links and replayed operations find
    // their ends by id.
    if (!present)
      node->addFeatureTypeComponent(p.name, p.direction, p.id, true);
  }
  // The order of the list, by moving each port up into its place.
  for (int i = 0; i < ports.size(); ++i) {
    // Positions shift with each move, so the list is read anew every round. For wanted order A, B,
    // C and present order C, A, B, round 0 moves A up once (A, C, B) and round 1 moves B up once
    // (A, B, C).
    const QList<DovFeatureType*> now = node->allFeatureTypes();
    DovFeatureType* ft = nullptr;
    for (DovFeatureType* candidate : now)
      if (candidate->id() == ports.at(i).id)
        ft = candidate;
    if (!ft)
      continue;
    for (qsizetype at = now.indexOf(ft); at > i; --at)
      node->moveFeatureType(ft, true);
  }
}

// A port known to neither definition stays. With old ports A and B, new ports A and C, and X added
// on the node, only B goes. A null old definition drops nothing.
void TransformerUpgradeOperation::dropVanishedPorts(DovTransformerNode* node, const TransformerCfg* old,
                                                    const TransformerCfg* now)
{
  const QSet<std::pair<int, QString>> before = definitionPorts(old);
  const QSet<std::pair<int, QString>> after = definitionPorts(now);
  QList<PortEntry> keep;
  for (const PortEntry& p : portsOf(node)) {
    const std::pair<int, QString> key{p.direction, p.name};
    if (before.contains(key) && !after.contains(key))
      continue;
    keep.append(p);
  }
  applyPorts(node, keep);
}

void TransformerUpgradeOperation::doOnNode(DovTransformerNode* node)
{
  if (!m_typeAfter.isEmpty() && node->transformerTypeName() != m_typeAfter)
    node->setTransformerTypeName(m_typeAfter);
  // m_newCfg is filled only by undoOnNode(), so an empty one means there is no undone state to
  // replay.
  if (!m_newCfg) {
    // First redo.
    node->propagateTransformerCfgChanges();
    // This has to precede reconnect(), which leaves alone every connection whose old port name is
    // still found on the node.
    if (m_upgraded)
      dropVanishedPorts(node, m_oldCfg.get(), node->transformerCfg());
    reconnect(node);
    carryBreakpoints(node);
    // Taken last, so that later redos recreate the ports as the finished first run left them.
    m_portsAfter = portsOf(node);
    return;
  }
  // The last undo released m_oldCfg to the node, so it is refilled here for the next undo. In the
  // same way, releasing m_newCfg below leaves it empty until undo copies it again.
  if (node->transformerCfg())
    m_oldCfg.reset(node->transformerCfg()->copy());
  node->setTransformerCfg(m_newCfg.release(), false, true);
  if (node->name() != m_nameAfter)
    node->setName(m_nameAfter);
  // The old ports go with their connections (recorded), the new ones come
  // back under the ids the first redo gave them.
  applyPorts(node, m_portsAfter);
  // The replayed operations need their ports, so this follows applyPorts(); the breakpoints in
  // turn need the links made here.
  m_reconnection->redo();
  restoreCarriedBreakpoints(node->document());
}

void TransformerUpgradeOperation::undoOnNode(DovTransformerNode* node)
{
  if (node->transformerCfg())
    m_newCfg.reset(node->transformerCfg()->copy());
  if (m_oldCfg)
    node->setTransformerCfg(m_oldCfg.release(), false, true);
  if (!m_nameBefore.isEmpty() && node->name() != m_nameBefore)
    node->setName(m_nameBefore);
  if (!m_typeBefore.isEmpty() && node->transformerTypeName() != m_typeBefore)
    node->setTransformerTypeName(m_typeBefore);
  // The new connections are undone while the new ports still exist; applyPorts() then swaps the
  // ports, and the old links come back last because they need the old ports.
  m_reconnection->undo();
  // Removing a port deletes its links, and only a capturing operation holds records to restore
  // them from.
  if (m_captured)
    applyPorts(node, m_portsBefore);
  DovDoc* doc = node->document();
  for (DovObjectID id : std::as_const(m_removedLinkOrder))
    m_removedLinks.value(id).restore(doc, true);
  node->checkForUpdates();
}

void TransformerUpgradeOperation::carryBreakpoints(DovTransformerNode* node)
{
  DovDoc* doc = node->document();
  if (!doc)
    return;
  for (const LinkEnd& end : std::as_const(m_linkEnds)) {
    const auto record = m_removedLinks.constFind(end.linkId);
    // A connection that kept its port kept its breakpoint too.
    if (record == m_removedLinks.cend() || !record->hasBreakpoint || doc->linkWithID(end.linkId))
      continue;
    auto* farPort = dynamic_cast<DovFeatPort*>(doc->objectWithID(end.farPortId));
    if (!farPort)
      continue;
    // The connection the reconnection made between the far port and the
    // transformer in the same direction, which no breakpoint holds yet.
    for (DovFeatLink* link : farPort->connectedFeatureLinks()) {
      DovFeatPort* nearPort = end.input ? link->toPort() : link->fromPort();
      // Captured links are old ones and cannot be the replacement. Skipping links that already
      // hold a breakpoint lets two old links from the same far port pass theirs to two different
      // new links.
      if (!nearPort || nearPort->parentNode() != node || m_removedLinks.contains(link->id()) ||
          link->hasBreakpoint())
        continue;
      // The first redo has no id to ask for. The id the breakpoint ends up with is stored, so that
      // restoreCarriedBreakpoints() can reuse it.
      if (Breakpoint* breakpoint = record->applyBreakpoint(link, DovObject::INVALID_ID))
        m_carriedBreakpoints.append({end.linkId, link->id(), breakpoint->id()});
      break;
    }
  }
}

void TransformerUpgradeOperation::restoreCarriedBreakpoints(DovDoc* doc) const
{
  if (!doc)
    return;
  // Relies on the replayed links having the ids they had in the first run; an entry whose link is
  // not found is passed over.
  for (const CarriedBreakpoint& carried : m_carriedBreakpoints)
    if (auto* link = dynamic_cast<DovFeatLink*>(doc->linkWithID(carried.newLinkId)))
      m_removedLinks.value(carried.oldLinkId).applyBreakpoint(link, carried.breakpointId);
}

void TransformerUpgradeOperation::reconnect(DovTransformerNode* node)
{
  DovDoc* doc = node->document();
  const TransformerCfg* old = m_oldCfg.get();
  const int version = old ? old->version() : 0;

  QHash<QString, QStringList> renamesIn =
      withoutEmptyEntries(node->renamedPorts(version, DovObjProps::InputPort, old));
  // Taken before the loop, so aliases and case matches added to renamesIn below are not reported
  // to the callback.
  const QHash<QString, QString> plainIn = firstNames(renamesIn);
  for (const auto& [sourceId, name] : std::as_const(m_inputLinks)) {
    DovFeatPort* source = featurePortWithID(doc, sourceId);
    if (node->featureType(name, DovObjProps::InputPort))
      continue;
    // If the version records no renames, the input tag aliases serve instead, mapping each alias
    // to its current tag. Once filled, the map is no longer empty, so this is not repeated for the
    // next link.
    if (renamesIn.isEmpty() && node->transformerCfg())
      for (const auto& [tag, alias] : node->transformerCfg()->getInputTagAliases())
        renamesIn[alias].append(tag);
    bool renameMatch = true;
    const QStringList candidates =
        reconnectCandidates(node, name, DovObjProps::InputPort, renamesIn, renameMatch);
    for (const QString& candidate : candidates) {
      DovFeatureType* target = node->featureType(candidate, DovObjProps::InputPort);
      DovFeatPort* targetPort = target ? target->port() : nullptr;
      // For a rename this port only shows that there is something to connect to, since the
      // operation gets the candidate name. Without a rename, the first input itself is passed on.
      if (!targetPort && !node->inputs().isEmpty())
        targetPort = node->inputs().first();
      if (!targetPort || !source)
        continue;
      if (renameMatch) {
        LinkStyleAndIndex properties;
        // A split port gives each of its new connections the same look, as the lookup uses the old
        // port name and not the candidate.
        for (const InputLinkProperties& p : std::as_const(m_inputLinkProperties))
          if (p.sourcePort == source->name() && p.destinationPort == name) {
            properties = p.properties;
            break;
          }
        m_reconnection->addOperation(new QuickConnectOperation(doc, source, candidate, node, properties, {}));
      } else {
        m_reconnection->addOperation(new SmartDeleteOperation(doc, source, targetPort));
      }
    }
  }

  QHash<QString, QStringList> renamesOut =
      withoutEmptyEntries(node->renamedPorts(version, DovObjProps::OutputPort, old));
  const QHash<QString, QString> plainOut = firstNames(renamesOut);
  // Mirrors the input side, but without aliases and without a stored look for the link.
  for (const auto& [name, destinationId] : std::as_const(m_outputLinks)) {
    DovFeatPort* destination = featurePortWithID(doc, destinationId);
    if (node->featureType(name, DovObjProps::OutputPort))
      continue;
    bool renameMatch = true;
    const QStringList candidates =
        reconnectCandidates(node, name, DovObjProps::OutputPort, renamesOut, renameMatch);
    for (const QString& candidate : candidates) {
      DovFeatureType* from = node->featureType(candidate, DovObjProps::OutputPort);
      DovFeatPort* fromPort = from ? from->port() : nullptr;
      if (!fromPort && !node->outputs().isEmpty())
        fromPort = node->outputs().first();
      if (!fromPort || !destination)
        continue;
      if (renameMatch)
        m_reconnection->addOperation(new QuickConnectOperation(doc, candidate, node, destination, {}));
      else
        m_reconnection->addOperation(new SmartDeleteOperation(doc, fromPort, destination));
    }
  }

  // The callback depends on recorded renames alone, so it can fire even when no connection has to
  // move.
  if ((!plainIn.isEmpty() || !plainOut.isEmpty()) && m_callback)
    m_callback(node->id(), {plainIn, plainOut});
  if (m_reconnection->operationCount() > 0)
    m_reconnection->redo();
}
