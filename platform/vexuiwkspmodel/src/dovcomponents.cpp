/*
 * Implements what hangs below the network nodes of a document: feature types with their
 * attributes, the ports of both, the connections between ports and the breakpoint of a feature
 * connection. A feature type or attribute has at most one port, whose ID is derived from its
 * owner's, and a connection is entered in the lists of both ports it joins. Attribute connections
 * name their feature connection by ID and are deleted with it. Lookups by name go through indexes
 * that are built on demand and must be dropped when a name or the order changes. Objects leave
 * their neighbours' lists in aboutToBeRemoved(), while setters store a value first and then report
 * the change.
 */
#include "dovdoc.h"
#include "dovdocappnotifier.h"
#include "doveditor.h"
#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovnodes.h"
#include "dovpalettecolour.h"
#include "dovports.h"
#include "dovsuperdoc.h"
#include "dovsuperdocdelegate.h"

#include <QCryptographicHash>
#include <QSet>
#include <algorithm>

// ---------------------------------------------------------------------------
// DovFeatureType

DovFeatureType::DovFeatureType(DovObject* owner, const QString& name, int direction, int kind)
    : DovComponent(kind, owner), m_direction(direction)
{
  // The name is kept in the object's own field: every port's feature type
  // pays for one name only.
  assignName(name);
  setSizePolicy(DovObjProps::SizeFixed);
}

// Inside a destructor, virtual calls reach no further than the class being destroyed, so the
// preparation has to start here to still meet this class's overrides. Where a base class has the
// same call, as DovLink has below DovFeatLink, prepareDestruction() runs more than once for one
// object and has to bear that.
DovFeatureType::~DovFeatureType() { prepareDestruction(); }

QString DovFeatureType::name() const { return DovObject::name(); }

void DovFeatureType::setName(const QString& name)
{
  if (DovObject::name() == name)
    return;
  assignName(name);
  // The node's index must not go on finding this feature type under its old name.
  if (DovNetworkNode* node = networkNode())
    node->forgetFeatureTypeIndex();
  report(DovObjProps::ModGeneral);
}

// Null when the top-level object is not a network node; callers have to check.
DovNetworkNode* DovFeatureType::networkNode() const { return dynamic_cast<DovNetworkNode*>(topLevel()); }

void DovFeatureType::createPort()
{
  // A second call keeps the first port, and with it the port's connections.
  if (m_port)
    return;
  auto* port = new DovFeatPort(this);
  // The port's ID is not allocated but is the feature type's own ID with PORT_BIT set, so the
  // feature type needs its final ID before this call.
  port->setIDInternal(id() | PORT_BIT);
  m_port = port;
  adoptChild(port, false);
}

QStringList DovFeatureType::attributeNames() const
{
  QStringList names;
  for (DovAttribute* a : m_attributes)
    names << a->name();
  return names;
}

DovAttribute* DovFeatureType::attribute(const QString& name) const
{
  // The index is made at the first lookup after a change. Whatever renames, reorders, inserts or
  // removes attributes has to call forgetAttributeIndex(), or lookups return outdated pointers.
  if (!m_attributeIndexValid) {
    m_attributeIndex.clear();
    m_attributeIndex.reserve(m_attributes.size());
    // Of attributes sharing a name the first in the list wins: with A, B, A the lookup of A gives
    // position 0.
    for (DovAttribute* a : m_attributes)
      if (!m_attributeIndex.contains(a->name()))
        m_attributeIndex.insert(a->name(), a);
    m_attributeIndexValid = true;
  }
  return m_attributeIndex.value(name, nullptr);
}

int DovFeatureType::indexOfAttribute(const DovAttribute* attribute) const
{
  // The cast only satisfies the list's element type; nothing is changed. The result is -1 for an
  // attribute that is not in this list.
  return int(m_attributes.indexOf(const_cast<DovAttribute*>(attribute)));
}

DovAttribute* DovFeatureType::addAttribute(const vxw::AttributeDef& def, bool isFormatAttribute, int index,
                                           DovObjectID id)
{
  // The ID is settled before anything is created, so a refused ID leaves the feature type
  // untouched and the caller gets null.
  const DovObjectID newId = allocateChildID(id);
  if (newId == INVALID_ID)
    return nullptr;
  // The owner decides the class: bookmark feature types get the alias kind, record nodes and the
  // input/output nodes of subdocuments get plain attributes, and all other nodes get
  // DovServiceAttr.
  DovAttribute* attribute =
      objectType() == DovObjProps::BookmarkFeatureType
          ? new DovAttribute(this, def, DovObjProps::AliasAttribute)
      : dynamic_cast<DovRecordNode*>(topLevel()) || dynamic_cast<DovSubDocIONode*>(topLevel())
          ? new DovAttribute(this, def)
          : new DovServiceAttr(this, def);
  attribute->setIDInternal(newId);
  attribute->setSourceType(isFormatAttribute ? DovAttribute::FormatSource : DovAttribute::UserSource);
  // Any index outside 0 to size means "at the end", so -1 appends.
  if (index < 0 || index > m_attributes.size()) {
    m_attributes.append(attribute);
    // An attribute added at the end can't come before one of the same name, so a valid index is
    // extended instead of rebuilt. This keeps adding many attributes in a row cheap.
    if (m_attributeIndexValid)
      if (!m_attributeIndex.contains(def.name))
        m_attributeIndex.insert(def.name, attribute);
  } else {
    m_attributes.insert(index, attribute);
    // Inserted further up, the attribute may now precede another of the same name, which changes
    // the lookup's answer.
    forgetAttributeIndex();
  }
  adoptChild(attribute, topLevel()->isAnnounced());
  return attribute;
}

void DovFeatureType::addBulkAttributes(const QList<ServiceAttrInfo>& attributes)
{
  for (const ServiceAttrInfo& info : attributes) {
    DovAttribute* a =
        addAttribute({info.name, info.type, QString(), info.formatType}, info.isFormat, -1, INVALID_ID);
    // addAttribute() may have returned null; such an entry is left out and the rest are still
    // added.
    if (a && info.exposed)
      a->setExposed(true);
  }
}

void DovFeatureType::removeAttribute(DovAttribute* attribute)
{
  if (!attribute || attribute->parentObject() != this)
    return;
  // The attribute is not taken out of m_attributes here: DovAttribute::aboutToBeRemoved() does
  // that, so that it also holds for attributes destroyed in another way.
  destroyChild(attribute);
}

void DovFeatureType::updateAttribute(const vxw::AttributeDef& oldDef, const vxw::AttributeDef& newDef)
{
  // The attribute object itself stays, and so do its port and connections; only its definition
  // changes. An unknown old name has no effect.
  if (DovAttribute* a = attribute(oldDef.name))
    a->setAttributeDef(newDef);
}

// Matches the new list to the present attributes by name, so that an attribute which stays keeps
// its object, ID and connections. With A, B, C present and C, D, A given, C and A are updated, D
// is added, B is removed, and the list ends as C, D, A.
void DovFeatureType::updateAttributes(const QList<dov::Attribute>& attributes, bool keepValues, bool notify)
{
  QHash<QString, DovAttribute*> existing;
  for (DovAttribute* a : m_attributes)
    existing.insert(a->name(), a);
  QList<DovAttribute*> order;
  for (const dov::Attribute& def : attributes) {
    // take() removes each match from the table, so what is left after the loop is exactly what the
    // new list no longer names.
    DovAttribute* a = existing.take(def.name);
    if (!a) {
      a = addAttribute({def.name, def.type, def.formatName, def.formatType}, def.isFormat, -1, INVALID_ID);
      if (!a)
        continue;
    } else {
      a->setAttributeDef({def.name, def.type, def.formatName, def.formatType});
      // Only attributes that were there before are affected; one added just now has had no value
      // set.
      if (!keepValues)
        a->setValue(QString());
    }
    a->setExposed(def.exposed);
    order << a;
  }
  for (DovAttribute* gone : std::as_const(existing))
    removeAttribute(gone);
  // Assigned last because both steps before it change m_attributes: addAttribute() appends to it
  // and each removal takes an entry out. In the example above the list stands at A, C, D until
  // this line.
  m_attributes = order;
  forgetAttributeIndex();
  if (notify)
    notifyOfChange(DovObjProps::ModStructure, true);
}

void DovFeatureType::moveAttributeUp(DovAttribute* attribute)
{
  const int i = indexOfAttribute(attribute);
  // This also turns away -1, an attribute that is not in the list.
  if (i > 0) {
    m_attributes.move(i, i - 1);
    forgetAttributeIndex();
    notifyOfChange(DovObjProps::ModStructure, true);
  }
}

void DovFeatureType::moveAttributeDown(DovAttribute* attribute)
{
  const int i = indexOfAttribute(attribute);
  // The first test is needed because -1 + 1 is 0 and would pass the second one.
  if (i >= 0 && i + 1 < m_attributes.size()) {
    m_attributes.move(i, i + 1);
    forgetAttributeIndex();
    notifyOfChange(DovObjProps::ModStructure, true);
  }
}

QList<vxw::AttributeDef> DovFeatureType::inputAttributes() const
{
  QList<vxw::AttributeDef> list;
  if (!m_port)
    return list;
  // The attributes at the far ends of the port's connections are strung together in connection
  // order. Two connected feature types that both have an attribute ID give two entries.
  for (DovFeatPort* other : m_port->connectedPorts())
    if (DovFeatureType* ft = other->featureType())
      for (DovAttribute* a : ft->attributes())
        list << a->attributeDef();
  return list;
}

// ---------------------------------------------------------------------------
// DovAttribute

DovAttribute::DovAttribute(DovFeatureType* owner, const vxw::AttributeDef& def, int kind)
    : DovComponent(kind, owner), m_def(def)
{}

DovAttribute::~DovAttribute() { prepareDestruction(); }

void DovAttribute::setName(const QString& name)
{
  if (m_def.name == name)
    return;
  m_def.name = name;
  // The name lives in the definition, and the owner's index is keyed by it.
  if (DovFeatureType* ft = featureType())
    ft->forgetAttributeIndex();
  report(DovObjProps::ModGeneral);
}

void DovAttribute::setAttributeDef(const vxw::AttributeDef& def)
{
  if (m_def == def)
    return;
  // Compared before m_def is overwritten, as the old name is gone afterwards. A change of type
  // alone leaves the index valid.
  if (m_def.name != def.name)
    if (DovFeatureType* ft = featureType())
      ft->forgetAttributeIndex();
  m_def = def;
  report(DovObjProps::ModGeneral);
}

QString DovAttribute::value(int level) const
{
  // Below UnpackResolved, or outside a document, the text comes back as stored, with its parameter
  // references unresolved.
  if (level >= UnpackResolved && document())
    return document()->globalParameterMgr()->resolveParameterReferences(m_value);
  return m_value;
}

void DovAttribute::setValue(const QString& value)
{
  if (m_value == value)
    return;
  m_value = value;
  report(DovObjProps::ModGeneral);
}

void DovAttribute::setExposed(bool exposed)
{
  // There is no separate flag: an attribute is exposed exactly while it has a port.
  if (exposed == (m_port != nullptr))
    return;
  if (exposed) {
    auto* port = new DovAttPort(this);
    // As with a feature type's port, the ID follows from the owner's, so the attribute's own ID
    // must be set first.
    port->setIDInternal(id() | PORT_BIT);
    m_port = port;
    adoptChild(port, topLevel()->isAnnounced());
  } else {
    DovAttPort* port = m_port;
    // Cleared before the port is destroyed, so that nobody asking during the destruction is handed
    // the dying port. Its connections go with it, see DovPort::aboutToBeRemoved().
    m_port = nullptr;
    destroyChild(port);
  }
}

void DovAttribute::portGone(DovAttPort* port)
{
  // Reached when a port is destroyed other than through setExposed(), which has already cleared
  // the pointer. The comparison keeps the call of one port from clearing another.
  if (m_port == port)
    m_port = nullptr;
}

DovFeatureType* DovAttribute::featureType() const { return dynamic_cast<DovFeatureType*>(parentObject()); }

bool DovAttribute::canMoveUp() const
{
  DovFeatureType* ft = featureType();
  return ft && ft->indexOfAttribute(this) > 0;
}

bool DovAttribute::canMoveDown() const
{
  DovFeatureType* ft = featureType();
  return ft && ft->indexOfAttribute(this) + 1 < ft->attributes().size();
}

void DovAttribute::setEnabled(bool enabled) { DovObject::setEnabled(enabled); }

void DovAttribute::writeProperties(DovObjPropsSetter* setter) const
{
  if (!setter)
    return;
  fillCommon(setter);
  // An attribute is one drawn row below its node's banner.
  setter->setImageName(QStringLiteral("ManualDrawOval"));
  if (document() && document()->parent() && document()->parent()->delegate())
    setter->setProperty(DovObjProps::PropBannerComponents,
                        QVariant::fromValue(document()->parent()->delegate()->bannerLayout(objectType())));
  // The row is outlined in its node's colour.
  const DovObject* top = topLevel();
  if (const auto* record = dynamic_cast<const DovRecordNode*>(top))
    setter->setProperty(
        DovObjProps::PropColour,
        paletteColour(record->isSourceNode() ? QStringLiteral("Reader") : QStringLiteral("Writer")));
  else if (top && (top->objectType() & DovObjProps::Transformer))
    setter->setProperty(DovObjProps::PropColour, paletteColour(QStringLiteral("Transformer")));
  else
    setter->setProperty(DovObjProps::PropColour, paletteColour(QStringLiteral("Default")));
  const auto* node = dynamic_cast<const DovRecordNode*>(topLevel());
  // Only a user attribute on a record node that allows editing counts as deletable; attributes
  // that come from the format, and those of all other nodes, do not.
  const bool deletable = node && node->canEditAttributes() && !isFormatAttribute();
  setter->setProperty(DovObjProps::PropEditBehaviour, deletable ? 4 : 0);
}

void DovAttribute::aboutToBeRemoved()
{
  if (DovFeatureType* ft = featureType()) {
    // Without this the feature type would keep a pointer to a destroyed attribute.
    ft->m_attributes.removeOne(this);
    ft->forgetAttributeIndex();
  }
}

// ---------------------------------------------------------------------------
// Ports

DovPort::~DovPort() { prepareDestruction(); }

DovNetworkNode* DovPort::parentNode() const { return dynamic_cast<DovNetworkNode*>(topLevel()); }

int DovPort::direction() const
{
  // A port's owner is a feature type or an attribute. An attribute's port has no direction of its
  // own and takes that of the feature type holding the attribute; with neither owner the result is
  // 0.
  DovObject* o = owner();
  if (auto* a = dynamic_cast<DovAttribute*>(o))
    o = a->featureType();
  auto* ft = dynamic_cast<DovFeatureType*>(o);
  return ft ? ft->direction() : 0;
}

QString DovPort::name() const { return owner() ? owner()->name() : QString(); }

QString DovPort::displayName() const
{
  DovNetworkNode* node = parentNode();
  return (node ? node->name() : QString()) + QLatin1Char('.') + name();
}

void DovPort::aboutToBeRemoved()
{
  // Connections cannot outlive their ends.
  const QList<DovLink*> links = m_links;
  // Runs over a copy: each deleted connection takes itself out of m_links through
  // disconnectEnds(), which would upset a loop over the list itself.
  for (DovLink* link : links)
    delete link;
  if (auto* a = dynamic_cast<DovAttribute*>(owner()))
    a->portGone(static_cast<DovAttPort*>(this));
}

DovFeatPort::~DovFeatPort() { prepareDestruction(); }

DovFeatureType* DovFeatPort::featureType() const { return dynamic_cast<DovFeatureType*>(owner()); }

QList<DovFeatLink*> DovFeatPort::connectedFeatureLinks() const
{
  QList<DovFeatLink*> list;
  for (DovLink* l : connections())
    if (auto* f = dynamic_cast<DovFeatLink*>(l))
      list << f;
  return list;
}

QList<DovFeatPort*> DovFeatPort::connectedPorts() const
{
  QList<DovFeatPort*> list;
  for (DovFeatLink* l : connectedFeatureLinks())
    list << (l->fromPort() == this ? l->toPort() : l->fromPort());
  return list;
}

int DovFeatPort::linkIndex(const DovFeatLink* link) const
{
  return int(connectionsRef().indexOf(const_cast<DovFeatLink*>(link)));
}

void DovFeatPort::setLinkIndex(DovFeatLink* link, int index)
{
  QList<DovLink*>& links = connectionsRef();
  const int i = int(links.indexOf(link));
  if (i < 0)
    return;
  // The index is clamped, not refused: with three connections 7 becomes 2 and -1 becomes 0. The
  // list can't be empty here since the connection was found in it. No change is reported, which is
  // left to the caller.
  links.move(i, qBound(0, index, int(links.size()) - 1));
}

// Moves the given connections to the end of the port's list in the given order, while the others
// keep their order. With a, b, c, d on the port, the links c, a give b, d, c, a. Links that are
// not on this port are ignored and repeated ones count once. No change is reported.
void DovFeatPort::placeLinksLast(const QList<DovFeatLink*>& links)
{
  QList<DovLink*>& all = connectionsRef();
  // Read in their recorded order, the connections are already last: a few
  // different ones at the end of the list in that order change nothing.
  const qsizetype count = links.size();
  // The check below compares the links with one another and with the whole list, so it only pays
  // for a short list; longer ones go straight to the sets.
  constexpr qsizetype kFewLinks = 8;
  if (count <= kFewLinks && count <= all.size()) {
    bool inPlace = true;
    // Compares the end of the list with the links: for c, d on a, b, c, d it starts at 4 - 2 = 2.
    // The inner loop rejects a link given twice, which the general path below reduces to one.
    for (qsizetype i = 0; i < count && inPlace; ++i) {
      inPlace = all.at(all.size() - count + i) == links.at(i);
      for (qsizetype j = 0; j < i && inPlace; ++j)
        inPlace = links.at(j) != links.at(i);
    }
    // ... and none of them earlier in the list as well.
    for (qsizetype i = 0; i < all.size() - count && inPlace; ++i)
      inPlace = std::find(links.cbegin(), links.cend(), all.at(i)) == links.cend();
    if (inPlace)
      return;
  }
  const QSet<DovLink*> present(all.begin(), all.end());
  QSet<DovLink*> moved;
  QList<DovLink*> tail;
  // Keeps the caller's order, dropping links of other ports and repetitions.
  for (DovFeatLink* l : links)
    if (present.contains(l) && !moved.contains(l)) {
      moved.insert(l);
      tail << l;
    }
  QList<DovLink*> order;
  order.reserve(all.size());
  for (DovLink* l : std::as_const(all))
    if (!moved.contains(l))
      order << l;
  order << tail;
  all = order;
}

bool DovPort::isLinkedTo(const DovPort* other) const
{
  if (!other)
    return false;
  // A connection is in the lists of both its ports, so either list gives the answer and the
  // shorter one is searched: with 1 connection here and 500 there, one is looked at.
  const bool mine = m_links.size() <= other->m_links.size();
  for (DovLink* l : mine ? m_links : other->m_links)
    if ((l->fromPort() == this && l->toPort() == other) || (l->fromPort() == other && l->toPort() == this))
      return true;
  return false;
}

QString DovFeatPort::uniqueIdentifier() const
{
  DovNetworkNode* node = parentNode();
  // Made from the node's persistent key and the port's ID within the node, so it stays the same as
  // long as those do. The first 16 hex digits of the hash are kept, which is 64 bits. Ports
  // without a node all get the same identifier, that of the empty text.
  const QString text = (node ? node->persistentKey() + QLatin1Char('/') + node->portId(this) : QString());
  return QString::fromLatin1(
      QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

bool DovFeatPort::isRejectedPort() const { return featureType() && featureType()->isRejected(); }
bool DovFeatPort::isDynamicPort() const { return featureType() && featureType()->isDynamicInput(); }

void DovFeatPort::writeProperties(DovObjPropsSetter* setter) const
{
  if (!setter)
    return;
  fillCommon(setter);
  setter->setOwnerId(parentNode() ? parentNode()->id() : INVALID_ID);
  setter->setProperty(DovObjProps::PropPortType, direction());
  setter->setImageName(direction() == DovObjProps::InputPort ? QStringLiteral("port_input_connected")
                                                             : QStringLiteral("port_output_connected"));
  if (m_count && !m_count->text.isEmpty()) {
    setter->setProperty(DovObjProps::PropCountText, m_count->text);
    setter->setProperty(DovObjProps::PropCountMode, m_count->mode);
  }
  // Cache state and viewing are written for output ports only; an input port's properties lack
  // them altogether.
  if (direction() == DovObjProps::OutputPort) {
    setter->setProperty(DovObjProps::PropCacheState, cacheState());
    setter->setProperty(DovObjProps::PropCacheViewing, isViewing());
  }
  // A rejected-features port whose features end the translation: the
  // workspace's "TERMINATE_REJECTED" is "YES".
  if (isRejectedPort() && document() && document()->parent())
    if (DovDoc* primary = document()->parent()->primaryDocument();
        primary &&
        primary->parameterValue(QStringLiteral("TERMINATE_REJECTED"), UnpackShown) == QLatin1String("YES"))
      setter->setProperty(DovObjProps::PropStateImage, QStringLiteral("terminated"));
}

DovAttPort::~DovAttPort() { prepareDestruction(); }

DovAttribute* DovAttPort::attribute() const { return dynamic_cast<DovAttribute*>(owner()); }

DovFeatPort* DovAttPort::featurePort() const
{
  DovAttribute* a = attribute();
  return a && a->featureType() ? a->featureType()->port() : nullptr;
}

QList<DovAttPort*> DovAttPort::connectedPorts() const
{
  QList<DovAttPort*> list;
  // The cast relies on attribute ports being joined only by DovAttLink, whose constructor takes
  // attribute ports at both ends.
  for (DovLink* l : connections())
    list << static_cast<DovAttPort*>(l->fromPort() == this ? l->toPort() : l->fromPort());
  return list;
}

int DovAttPort::portConnectionStatus() const
{
  if (connections().isEmpty())
    return 0;
  // Being the source of any connection gives 1. A port that is only a destination gives 1 on an
  // input feature type and 2 otherwise; 0 is left for a port without connections.
  for (DovLink* l : connections())
    if (l->fromPort() == this)
      return 1;
  return direction() == DovObjProps::InputPort ? 1 : 2;
}

// ---------------------------------------------------------------------------
// Links

DovLink::DovLink(int kind, DovPort* from, DovPort* to) : DovObject(kind, nullptr), m_from(from), m_to(to)
{
  setSizePolicy(DovObjProps::SizeFixed);
}

DovLink::~DovLink() { prepareDestruction(); }

// Enters the connection at both ports, which the constructor does not do. Both ends must be set,
// and the connection must not be in their lists already, as nothing here checks for it. With a, b
// at the source, index 1 gives a, this, b, while -1 or 5 appends; at the destination it always
// goes last.
void DovLink::attachEnds(int sourceIndex)
{
  QList<DovLink*>& out = m_from->connectionsRef();
  if (sourceIndex < 0 || sourceIndex > out.size())
    out.append(this);
  else
    out.insert(sourceIndex, this);
  m_to->connectionsRef().append(this);
}

void DovLink::disconnectEnds()
{
  // Only the lists are changed; m_from and m_to keep their values, so the ends can still be read
  // afterwards. A second call finds nothing to remove.
  if (m_from)
    m_from->connectionsRef().removeOne(this);
  if (m_to)
    m_to->connectionsRef().removeOne(this);
}

void DovLink::aboutToBeRemoved() { disconnectEnds(); }

QString DovLink::text() const
{
  auto end = [](DovPort* p) { return p ? p->displayName() : QString(); };
  return end(m_from) + QStringLiteral(" -> ") + end(m_to);
}

QString DovLink::helpContext() const { return QStringLiteral("dov_connections"); }

QList<DovObject*> DovLink::dependencies() const
{
  QList<DovObject*> list;
  DovObject* from = m_from ? m_from->topLevel() : nullptr;
  if (from)
    list << from;
  // The source's top-level object comes first, and a connection whose ends share one lists it
  // once.
  if (m_to)
    if (DovObject* to = m_to->topLevel(); to != from)
      list << to;
  return list;
}

const QString Breakpoint::kParmBreakpointName = QStringLiteral("NAME");
const QString Breakpoint::kParmBreakpointAction = QStringLiteral("ACTION");
const QString Breakpoint::kParmBreakpointCondition = QStringLiteral("CONDITION");
const QString Breakpoint::kParmBreakpointTestClause = QStringLiteral("TEST_CLAUSE");
const QString Breakpoint::kParmBreakpointBoolOperator = QStringLiteral("BOOL_OP");
const QString Breakpoint::kParmBreakpointCompositeTest = QStringLiteral("COMPOSITE_TEST");
const QString Breakpoint::kParmBreakpointHitCountClause = QStringLiteral("HITCOUNT");

DovFeatLink::DovFeatLink(DovFeatPort* from, DovFeatPort* to, int sourceIndex)
    : DovLink(DovObjProps::FeatureLink, from, to)
{
  // Creating the connection attaches nothing; its place among the source's connections is given to
  // attachEnds().
  Q_UNUSED(sourceIndex);
}

DovFeatLink::~DovFeatLink() { prepareDestruction(); }

DovFeatPort* DovFeatLink::fromPort() const { return static_cast<DovFeatPort*>(m_from); }
DovFeatPort* DovFeatLink::toPort() const { return static_cast<DovFeatPort*>(m_to); }

// attributeLinks() recognises them by looking this connection up in the document by ID, so they
// have to be collected while it can still be found there. The result is a set of its own, which
// the deletions don't disturb.
void DovFeatLink::aboutToBeRemoved()
{
  // Attribute connections belong to their feature connection.
  for (DovAttLink* a : attributeLinks())
    delete a;
  // This override replaces DovLink's, so it has to leave the ports' lists itself.
  disconnectEnds();
}

bool DovFeatLink::reconnect(DovFeatPort* port)
{
  if (!port || !document() || port->document() != document())
    return false;
  DovFeatPort* from = fromPort();
  DovFeatPort* to = toPort();
  // The direction of the given port decides which end is replaced; the other end stays.
  if (port->direction() == DovObjProps::OutputPort)
    from = port;
  else if (port->direction() == DovObjProps::InputPort)
    to = port;
  else
    return false;
  // Connections within one node, and those isDownstream() rules out, are refused. Nothing has been
  // changed up to here, so after a false result the connection is as it was.
  if (from->parentNode() == to->parentNode() ||
      DovNetworkNode::isDownstream(from->parentNode(), to->parentNode()))
    return false;
  // Must come before the ends are replaced, or the former port would keep this connection in its
  // list.
  disconnectEnds();
  m_from = from;
  m_to = to;
  // The connection goes last at both ports, even at the end that did not change: moving the
  // destination of the first of three connections makes it the third at its source.
  attachEnds(-1);
  report(DovObjProps::ModGeneral);
  return true;
}

QSet<DovAttLink*> DovFeatLink::attributeLinks() const
{
  // Attribute connections leave the source feature type's attribute ports.
  QSet<DovAttLink*> set;
  DovFeatureType* ft = fromPort() ? fromPort()->featureType() : nullptr;
  if (!document() || !ft)
    return set;
  // One attribute port can carry attribute connections of several feature connections, so each is
  // kept only if it names this one.
  for (DovAttribute* a : ft->attributes())
    if (a->port())
      for (DovLink* l : a->port()->connections())
        if (auto* al = dynamic_cast<DovAttLink*>(l); al && al->featureLink() == this)
          set.insert(al);
  return set;
}

QSet<std::pair<QString, QString>> DovFeatLink::attributeConnections() const
{
  QSet<std::pair<QString, QString>> set;
  for (DovAttLink* a : attributeLinks())
    set.insert({a->sourceAttributeName(), a->destinationAttributeName()});
  return set;
}

void DovFeatLink::setLinkStyleName(const QString& name)
{
  if (m_styleName != name) {
    m_styleName = name;
    report(DovObjProps::ModGeneral);
  }
}

void DovFeatLink::setColour(const ui::core::Colour<int>& colour)
{
  if (m_colour != colour) {
    m_colour = colour;
    report(DovObjProps::ModGeneral);
  }
}

void DovFeatLink::setPenStyle(int style)
{
  if (m_penStyle != style) {
    m_penStyle = style;
    report(DovObjProps::ModGeneral);
  }
}

void DovFeatLink::setPenWidth(int width)
{
  if (m_penWidth != width) {
    m_penWidth = width;
    report(DovObjProps::ModGeneral);
  }
}

void DovFeatLink::appendPoint(QPointF point)
{
  m_points.append(point);
  report(DovObjProps::ModVerticesReplaced);
}

void DovFeatLink::insertPoint(int index, QPointF point)
{
  // An index out of range is clamped: with three points 9 appends and -2 inserts at the front.
  // removePoint() and movePoint() ignore such an index instead.
  m_points.insert(qBound(0, index, int(m_points.size())), point);
  report(DovObjProps::ModVerticesReplaced);
}

void DovFeatLink::removePoint(int index)
{
  if (index < 0 || index >= m_points.size())
    return;
  m_points.removeAt(index);
  report(DovObjProps::ModVerticesReplaced);
}

void DovFeatLink::movePoint(int index, QPointF point)
{
  if (index < 0 || index >= m_points.size() || m_points[index] == point)
    return;
  m_points[index] = point;
  // Reported apart from the other changes: the number and order of points stay the same.
  report(DovObjProps::ModVertexMoved);
}

// Through setPoints(), so clearing a line that has no points reports nothing.
void DovFeatLink::clearPoints() { setPoints({}); }

void DovFeatLink::setPoints(const QList<QPointF>& points)
{
  if (m_points == points)
    return;
  m_points = points;
  report(DovObjProps::ModVerticesReplaced);
}

Breakpoint* DovFeatLink::addBreakpoint(DovObjectID id)
{
  // A connection has at most one breakpoint; an existing one is returned and the requested ID is
  // not used.
  if (m_breakpoint)
    return m_breakpoint;
  const DovObjectID newId = allocateChildID(id);
  if (newId == INVALID_ID)
    return nullptr;
  auto* bp = new Breakpoint(this);
  bp->setIDInternal(newId);
  m_breakpoint = bp;
  adoptChild(bp, isAnnounced());
  report(DovObjProps::ModGeneral);
  // The delegate hears of the breakpoint only once the connection itself has been announced.
  if (document() && document()->parent() && document()->parent()->delegate() && isAnnounced())
    document()->parent()->delegate()->notifyFeatLinkBreakpointUpdated(this);
  return bp;
}

void DovFeatLink::removeBreakpoint()
{
  if (!m_breakpoint)
    return;
  Breakpoint* bp = m_breakpoint;
  // Cleared first, so that while the breakpoint is being destroyed the connection already answers
  // that it has none.
  m_breakpoint = nullptr;
  destroyChild(bp);
  report(DovObjProps::ModGeneral);
  if (document() && document()->parent() && document()->parent()->delegate())
    document()->parent()->delegate()->notifyFeatLinkBreakpointUpdated(this);
  // Without a breakpoint the connection cannot stay marked as hit: the run
  // goes on from a stop found by its breakpoint, which is gone now.
  setBreakpointHit(false);
}

void DovFeatLink::setBreakpointEnabled(bool enabled)
{
  if (m_breakpoint)
    m_breakpoint->setEnabled(enabled);
}

QString DovFeatLink::breakpointId() const { return m_breakpoint ? m_breakpoint->uniqueID() : QString(); }

void DovFeatLink::setBreakpointHit(bool hit)
{
  if (m_breakpointHit == hit)
    return;
  m_breakpointHit = hit;
  report(DovObjProps::ModGeneral);
  if (document() && document()->parent() && document()->parent()->delegate())
    document()->parent()->delegate()->notifyFeatLinkBreakpointUpdated(this);
}

void DovFeatLink::setEnabled(bool enabled) { DovObject::setEnabled(enabled); }

void DovFeatLink::writeProperties(DovObjPropsSetter* s) const
{
  if (!s)
    return;
  fillCommon(s);
  s->setTitle(text());
  s->setProperty(DovObjProps::PropFromPort, fromPort() ? fromPort()->id() : INVALID_ID);
  s->setProperty(DovObjProps::PropToPort, toPort() ? toPort()->id() : INVALID_ID);
  s->setProperty(DovObjProps::PropVertices, QVariant::fromValue(m_points));
  s->setProperty(DovObjProps::PropHasBreakpoint, m_breakpoint != nullptr);
  if (m_breakpoint)
    s->setProperty(DovObjProps::PropBreakpointEnabled, m_breakpoint->isEnabled());
  s->setProperty(DovObjProps::PropBreakpointHit, m_breakpointHit);
  s->setProperty(DovObjProps::PropHiddenLink, isHidden());
  // Without a valid colour the property is left out, while pen width and style are always written.
  if (m_colour.isValid())
    s->setProperty(DovObjProps::PropColour, QVariant::fromValue(m_colour));
  s->setProperty(DovObjProps::PropPenWidth, m_penWidth);
  s->setProperty(DovObjProps::PropPenStyle, m_penStyle);
  if (m_count && !m_count->text.isEmpty()) {
    s->setProperty(DovObjProps::PropCountText, m_count->text);
    s->setProperty(DovObjProps::PropCountMode, m_count->mode);
  }
}

bool DovFeatLink::edit(DovEditor* editor) { return editor && editor->editLinkStyle(this); }

DovAttLink::DovAttLink(DovAttPort* from, DovAttPort* to, DovFeatLink* featureLink)
    : DovLink(DovObjProps::AttributeLink, from, to),
      m_featureLink(featureLink ? featureLink->id() : INVALID_ID)
{}

DovAttLink::~DovAttLink() { prepareDestruction(); }
DovAttPort* DovAttLink::fromPort() const { return static_cast<DovAttPort*>(m_from); }
DovAttPort* DovAttLink::toPort() const { return static_cast<DovAttPort*>(m_to); }

DovFeatLink* DovAttLink::featureLink() const
{
  // The feature connection is held by ID and looked up at each call, so once it has left the
  // document the result is null and not a dangling pointer.
  return document() && m_featureLink ? dynamic_cast<DovFeatLink*>(document()->objectWithID(m_featureLink))
                                     : nullptr;
}

QString DovAttLink::sourceAttributeName() const
{
  return fromPort() && fromPort()->attribute() ? fromPort()->attribute()->name() : QString();
}

QString DovAttLink::destinationAttributeName() const
{
  return toPort() && toPort()->attribute() ? toPort()->attribute()->name() : QString();
}

// ---------------------------------------------------------------------------
// Breakpoint

Breakpoint::Breakpoint(DovFeatLink* link) : DovComponent(DovObjProps::Breakpoint, link) {}
Breakpoint::~Breakpoint() { prepareDestruction(); }

QHash<QString, QString> Breakpoint::parmValues() const
{
  QHash<QString, QString> values;
  for (const auto& v : m_values)
    values.insert(v.first, v.second);
  return values;
}

void Breakpoint::setParmValues(const QHash<QString, QString>& values)
{
  QStringList keys = values.keys();
  // A QHash has no defined order, which may differ from run to run; sorted keys store equal values
  // in the same order each time.
  keys.sort();
  m_values.clear();
  for (const QString& k : keys)
    m_values.append({k, values.value(k)});
  report(DovObjProps::ModGeneral);
}

void Breakpoint::setParmValue(const QString& key, const QString& value)
{
  // A known key keeps its place and reports only a real change; a new key is added at the end,
  // without sorting.
  for (auto& v : m_values) {
    if (v.first == key) {
      if (v.second == value)
        return;
      v.second = value;
      report(DovObjProps::ModGeneral);
      return;
    }
  }
  m_values.append({key, value});
  report(DovObjProps::ModGeneral);
}

QString Breakpoint::parmValue(const QString& key) const
{
  for (const auto& v : m_values)
    if (v.first == key)
      return v.second;
  // An unknown key and a key stored with an empty value look the same to the caller.
  return QString();
}

void Breakpoint::writeProperties(DovObjPropsSetter* s) const
{
  if (!s)
    return;
  fillCommon(s);
  auto* link = dynamic_cast<const DovFeatLink*>(parentObject());
  if (!link)
    return;
  s->setProperty(DovObjProps::PropHiddenLink, link->isHidden());
  // The count belongs to the connection; the breakpoint repeats its text and mode so that both
  // carry the same.
  if (!link->countText().isEmpty()) {
    s->setProperty(DovObjProps::PropCountText, link->countText());
    s->setProperty(DovObjProps::PropCountMode, link->countMode());
  }
}

QString Breakpoint::uniqueID() const
{
  // This is the ID of the connection, not of the breakpoint itself: on connection 42 it is "42".
  // It is unique because a connection has only one breakpoint.
  return parentObject() ? QString::number(parentObject()->id()) : QString();
}

void Breakpoint::setEnabled(bool enabled)
{
  if (enabled == isEnabled())
    return;
  DovObject::setEnabled(enabled);
  if (auto* link = dynamic_cast<DovFeatLink*>(parentObject())) {
    // The connection's own properties include whether its breakpoint is enabled, so it has to be
    // reported as changed too.
    link->notifyOfChange(DovObjProps::ModGeneral, false);
    if (link->document() && link->document()->parent() && link->document()->parent()->delegate())
      link->document()->parent()->delegate()->notifyFeatLinkBreakpointUpdated(link);
  }
}
