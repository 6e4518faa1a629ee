/*
 * Holds the behaviour of the nodes in a workspace document: network nodes with their ports,
 * transformers, records that read or write data, sub-document inputs and outputs, bookmarks and
 * annotations. A network node owns a list of feature types, and ports, neighbours, graph walks and
 * port keys are worked out from that list. A lookup index is built from it on demand, so it has to
 * be dropped or extended when the list changes. Setters compare first, store the value, drop what
 * the document has cached about it, and then call report(). The canvas side gets its state through
 * writeProperties, which starts from the common values and adds those of the node kind.
 */
#include "dovnodes.h"

#include "dovrunsupport.h"

#include "dovdoc.h"
#include "dovdocappnotifier.h"
#include "doveditor.h"
#include "dovlinkremoval.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovports.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "dovsuperdocdelegate.h"

#include "dovpalettecolour.h"
#include "transformercfg.h"
#include "transformermgr.h"
#include "ui/param/model/form.h"

#include <vexuicore/settingsmanager.h>

#include <QQueue>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

// A node's own colour: its entry of the default palette ("Reader", "Writer",
// "Transformer", ...), in the variant of the current light or dark mode. The
// canvas draws the banner outline from it, and in dark mode its fill.
QVariant paletteColour(const QString& entry)
{
  ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
  const ui::core::PaletteColor p =
      settings->matchingPaletteColor(settings->getDefaultBookmarkPalette(), entry, ui::core::Colour<int>());
  const bool dark = ui::core::SettingsManager::darkMode_;
  // The dark variant needs both dark mode and a valid dark colour. An entry that defines only a
  // light colour keeps it in dark mode, and an entry with neither gives an invalid QVariant.
  const ui::core::Colour<int>& colour = dark && p.darkColour.isValid() ? p.darkColour : p.lightColour;
  return colour.isValid() ? QVariant::fromValue(colour) : QVariant();
}

// ---------------------------------------------------------------------------
// DovNetworkNode

DovNetworkNode::~DovNetworkNode() { prepareDestruction(); }

void DovNetworkNode::aboutToBeRemoved()
{
  // Connections go first (reported before the node), anchored annotations
  // are detached, bookmarks forget the node.
  QList<DovLink*> links;
  // Links are gathered from all feature types before the first is deleted, so the walk over the
  // children is finished when connections start to go.
  for (DovObject* c : children())
    if (auto* ft = dynamic_cast<DovFeatureType*>(c))
      collectFeatureTypeConnections(ft, links);
  deleteConnections(links);
  // While the whole document is being cleared, annotations and bookmarks are left as they are.
  if (DovDoc* doc = document(); doc && !doc->isClearing()) {
    for (DovAnnotationNode* a : doc->annotationsAnchoredTo(id()))
      a->attach(INVALID_ID);
    // A bookmark is a network node too, so the one being removed can turn up in this list and is
    // passed over.
    for (DovBookmarkNode* b : doc->bookmarks())
      if (b != this && b->contents().contains(id())) {
        // This overload takes an id and changes the set without reporting, which is why the change
        // is announced separately on the next line.
        b->removeFromContents(id());
        b->notifyOfChange(DovObjProps::ModGeneral, false);
      }
  }
}

QList<DovFeatPort*> DovNetworkNode::inputs() const
{
  // Ports come in the shown order of the feature types, custom order included. A feature type
  // without a port is skipped: addFeatureTypeComponent puts it in the list before its port is
  // made.
  QList<DovFeatPort*> list;
  for (DovFeatureType* ft : inputFeatureTypes())
    if (ft->port())
      list << ft->port();
  return list;
}

QList<DovFeatPort*> DovNetworkNode::outputs() const
{
  QList<DovFeatPort*> list;
  for (DovFeatureType* ft : outputFeatureTypes())
    if (ft->port())
      list << ft->port();
  return list;
}

QList<DovFeatureType*> DovNetworkNode::builtFeatureTypes(int direction) const
{
  // Keeps the order of m_featureTypes, which is the order of adding as changed by
  // DovNetworkNode::moveFeatureType. The custom order is applied on top of this by the callers.
  QList<DovFeatureType*> list;
  for (DovFeatureType* ft : m_featureTypes)
    if (ft->direction() == direction)
      list << ft;
  return list;
}

namespace {

// The built list in the custom order: the named ones first, in the order
// named, then the others as built.
QList<DovFeatureType*> inCustomOrder(const QList<DovFeatureType*>& built, const QStringList& order)
{
  // With A, B, C built and the order C, X, A, the result is C, A, B: X matches nothing and is
  // passed over, and B, which is not named, follows at the end. No feature type is lost, whatever
  // the order says.
  if (order.isEmpty())
    return built;
  QList<DovFeatureType*> shown;
  QSet<DovFeatureType*> placed;
  // The placed set keeps a feature type from being shown twice. If a name is listed twice, the
  // second mention takes another feature type of that name, if there is one.
  for (const QString& name : order)
    for (DovFeatureType* ft : built)
      if (!placed.contains(ft) && ft->name() == name) {
        shown << ft;
        placed.insert(ft);
        break;
      }
  for (DovFeatureType* ft : built)
    if (!placed.contains(ft))
      shown << ft;
  return shown;
}

} // namespace

QList<DovFeatureType*> DovNetworkNode::inputFeatureTypes() const
{
  return inCustomOrder(builtFeatureTypes(DovObjProps::InputPort),
                       customFeatureTypeOrder(DovObjProps::InputPort));
}

QList<DovFeatureType*> DovNetworkNode::outputFeatureTypes() const
{
  return inCustomOrder(builtFeatureTypes(DovObjProps::OutputPort),
                       customFeatureTypeOrder(DovObjProps::OutputPort));
}

void DovNetworkNode::arrangeFeatureTypes()
{
  // The child list gets the inputs first and then the outputs, each in shown order. The built
  // order in m_featureTypes is not rewritten from here.
  QList<DovObject*> order;
  for (DovFeatureType* ft : inputFeatureTypes())
    order << ft;
  for (DovFeatureType* ft : outputFeatureTypes())
    order << ft;
  // Feature types of another direction (none today) keep their places.
  if (order.size() == m_featureTypes.size())
    arrangeChildren(order);
}

void DovNetworkNode::moveFeatureType(DovFeatureType* featureType, bool up)
{
  // Next to its neighbour of the same direction: a port of the other
  // direction between them is not a place to move to.
  const int i = int(m_featureTypes.indexOf(featureType));
  // indexOf gives -1 for a feature type that does not belong to this node, and nothing happens
  // then.
  if (i < 0)
    return;
  const int step = up ? -1 : 1;
  int j = i + step;
  // With in1, out1, in2 and in2 moving up, j starts at 1, skips out1 and stops at 0. The swap
  // gives in2, out1, in1, so the output keeps its place. If j runs off either end there is no
  // neighbour to swap with and the list stays as it is.
  while (j >= 0 && j < m_featureTypes.size() && m_featureTypes.at(j)->direction() != featureType->direction())
    j += step;
  if (j < 0 || j >= m_featureTypes.size())
    return;
  m_featureTypes.swapItemsAt(i, j);
  // The index keeps the first feature type in the list for a given direction and name, so a swap
  // of two with the same name would change its answer.
  forgetFeatureTypeIndex();
  arrangeFeatureTypes();
  report(DovObjProps::ModStructure | DovObjProps::ModChildren);
}

QList<DovNetworkNode*> DovNetworkNode::neighbours(int direction, int connectionFlags) const
{
  // Each neighbour is listed once, in the order its first link is met, even when several links
  // lead to it. Any direction other than Downstream is taken as upstream.
  QList<DovNetworkNode*> list;
  const QList<DovFeatPort*> ports = direction == Downstream ? outputs() : inputs();
  for (DovFeatPort* p : ports)
    for (DovFeatLink* l : p->connectedFeatureLinks()) {
      if ((connectionFlags & EnabledConnections) && !l->isEnabled())
        continue;
      if ((connectionFlags & VisibleConnections) && l->isHidden())
        continue;
      DovFeatPort* other = direction == Downstream ? l->toPort() : l->fromPort();
      // A link with a missing end, or with a port outside a node, adds no neighbour.
      if (other && other->parentNode() && !list.contains(other->parentNode()))
        list << other->parentNode();
    }
  return list;
}

bool DovNetworkNode::isDownstream(const DovNetworkNode* a, const DovNetworkNode* b)
{
  // Answers whether a can be reached from b, by a breadth-first walk along the outputs of b. A
  // null argument gives false.
  if (!a || !b)
    return false;
  // The seen set makes the walk end when the graph has a loop. The comparison with a comes before
  // the seen test, so asking about a node and itself is true only when it lies on a loop.
  QSet<const DovNetworkNode*> seen{b};
  QQueue<const DovNetworkNode*> queue;
  queue.enqueue(b);
  while (!queue.isEmpty()) {
    for (DovNetworkNode* n : queue.dequeue()->neighbours(Downstream, AllConnections)) {
      if (n == a)
        return true;
      if (!seen.contains(n)) {
        seen.insert(n);
        queue.enqueue(n);
      }
    }
  }
  return false;
}

bool DovNetworkNode::isConnected(int direction, int connectionFlags) const
{
  return !neighbours(direction, connectionFlags).isEmpty();
}

QString DovNetworkNode::portId(const DovFeatPort* port) const
{
  // The key is the direction and the feature type's name, such as "in:Roads". The prefix tells an
  // input from an output of the same name, and featPortFromID reads the key back.
  if (!port || !port->featureType())
    return QString();
  return (port->direction() == DovObjProps::InputPort ? QStringLiteral("in:") : QStringLiteral("out:")) +
         port->featureType()->name();
}

QString DovNetworkNode::attPortId(const DovAttPort* port) const
{
  // Extends the feature port key with the attribute's name, as in "in:Roads:Lanes". attPortFromID
  // splits it again at the last colon.
  if (!port || !port->attribute() || !port->attribute()->featureType())
    return QString();
  DovFeatureType* ft = port->attribute()->featureType();
  return (ft->direction() == DovObjProps::InputPort ? QStringLiteral("in:") : QStringLiteral("out:")) +
         ft->name() + QLatin1Char(':') + port->attribute()->name();
}

DovFeatPort* DovNetworkNode::featPortFromID(const QString& portKey, bool exact) const
{
  // A key without one of the two prefixes finds nothing, as a direction is needed for the lookup.
  int direction = 0;
  QString name;
  if (portKey.startsWith(QLatin1String("in:"))) {
    direction = DovObjProps::InputPort;
    name = portKey.mid(3);
  } else if (portKey.startsWith(QLatin1String("out:"))) {
    direction = DovObjProps::OutputPort;
    name = portKey.mid(4);
  } else {
    return nullptr;
  }
  // An exact match settles the result, even if that feature type has no port yet and the answer is
  // null. The looser search below is then not tried.
  if (DovFeatureType* ft = indexedFeatureType(direction, name))
    return ft->port();
  // Without exact, the first feature type of that direction whose name differs only in case is
  // accepted, so "in:roads" can find Roads.
  if (!exact)
    for (DovFeatureType* ft : m_featureTypes)
      if (ft->direction() == direction && ft->name().compare(name, Qt::CaseInsensitive) == 0)
        return ft->port();
  return nullptr;
}

DovFeatureType* DovNetworkNode::indexedFeatureType(int direction, const QString& name) const
{
  // A hash costs about a kilobyte even for one entry, and most nodes have a
  // few feature types: those are searched in place, as fast.
  if (m_featureTypes.size() <= kFeatureTypeIndexThreshold) {
    for (DovFeatureType* ft : m_featureTypes)
      if (ft->direction() == direction && ft->name() == name)
        return ft;
    return nullptr;
  }
  // The index is built at the first lookup after it was dropped. Its keys hold the directions and
  // names as they are at that moment.
  if (!m_featureTypeIndexValid) {
    m_featureTypeIndex.clear();
    m_featureTypeIndex.reserve(m_featureTypes.size());
    // The first feature type with a given direction and name wins, as in the plain search above,
    // so the result does not depend on how many feature types the node has.
    for (DovFeatureType* ft : m_featureTypes)
      if (!m_featureTypeIndex.contains({ft->direction(), ft->name()}))
        m_featureTypeIndex.insert({ft->direction(), ft->name()}, ft);
    m_featureTypeIndexValid = true;
  }
  return m_featureTypeIndex.value({direction, name}, nullptr);
}

DovAttPort* DovNetworkNode::attPortFromID(const QString& portKey) const
{
  // Splitting at the last colon lets a feature type's name contain colons itself: "in:a:b:Lanes"
  // gives the port "in:a:b" and the attribute Lanes. A plain port key such as "in:Roads" leaves
  // "in", which has no valid prefix, and so finds nothing.
  const int colon = portKey.lastIndexOf(QLatin1Char(':'));
  if (colon <= 0)
    return nullptr;
  DovFeatPort* fp = featPortFromID(portKey.left(colon), true);
  if (!fp || !fp->featureType())
    return nullptr;
  DovAttribute* a = fp->featureType()->attribute(portKey.mid(colon + 1));
  return a ? a->port() : nullptr;
}

DovFeatureType* DovNetworkNode::makeFeatureType(const QString& name, int direction)
{
  // addFeatureTypeComponent creates through this method, so a node kind can supply its own class,
  // as DovSubDocIONode does with IOFeatureType.
  return new DovServiceFeat(this, name, direction);
}

DovFeatureType* DovNetworkNode::addFeatureTypeComponent(const QString& name, int direction, DovObjectID id,
                                                        bool reportAdd)
{
  // The id is settled before anything is built, so a refused id leaves the node unchanged and the
  // caller gets null.
  const DovObjectID newId = allocateChildID(id);
  if (newId == INVALID_ID)
    return nullptr;
  DovFeatureType* ft = makeFeatureType(name, direction);
  ft->setIDInternal(newId);
  m_featureTypes.append(ft);
  // An index that is already built is extended instead of being dropped. An earlier feature type
  // with the same direction and name keeps its entry.
  if (m_featureTypeIndexValid)
    if (!m_featureTypeIndex.contains({ft->direction(), ft->name()}))
      m_featureTypeIndex.insert({ft->direction(), ft->name()}, ft);
  adoptChild(ft, false);
  // Without a custom order the new feature type stays where it was appended. With one, its place
  // among the children depends on its name.
  if (!customFeatureTypeOrder(direction).isEmpty())
    arrangeFeatureTypes();
  // The port is made once the feature type has its id and its parent.
  ft->createPort();
  // The announcement comes last, so listeners meet a finished feature type with id, parent and
  // port. It needs an announced node and a document that is reporting.
  if (reportAdd && isAnnounced() && document() && document()->reportsEnabled())
    document()->appNotifier()->onObjectAdded(ft);
  return ft;
}

void DovNetworkNode::removeFeatureTypeComponent(DovFeatureType* featureType)
{
  // A feature type of another node is not in the list and is left alone.
  if (!m_featureTypes.removeOne(featureType))
    return;
  // The list and the index let go of the feature type before it is destroyed, so no lookup can
  // return a dead pointer.
  forgetFeatureTypeIndex();
  destroyChild(featureType);
}

void DovNetworkNode::setEnabled(bool enabled) { DovObject::setEnabled(enabled); }

// ---------------------------------------------------------------------------
// DovTransformerNode

DovTransformerNode::DovTransformerNode(const QString& type, int version, TransformerCfg* cfg)
    : DovNetworkNode(DovObjProps::Transformer), m_type(type), m_version(version), m_cfg(cfg)
{
  // The definition's version takes the place of the one passed in. Values start empty, and
  // parameterValue fills in the definition's default when asked at the shown level.
  if (m_cfg) {
    m_version = m_cfg->version();
    for (const QString& name : m_cfg->getParameterNames())
      m_parameters.append({name, QString()});
  }
}

// Called while the object is still a complete transformer node. Once this body ends its members
// are destroyed, and virtual calls from the base destructor reach only base versions. That
// destructor calls prepareDestruction again, so it has to stand being called repeatedly.
DovTransformerNode::~DovTransformerNode() { prepareDestruction(); }

void DovTransformerNode::setTransformerCfg(TransformerCfg* cfg, bool rebuildPorts, bool keepValues)
{
  // Copied before the list is emptied, because keepValues looks up the former values in this copy.
  // The node takes over cfg; if that is null, the parameters and version stay as they were.
  QList<std::pair<QString, QString>> old = m_parameters;
  m_cfg.reset(cfg);
  m_diffForm.reset(); // built from the definition it replaces
  if (cfg) {
    m_version = cfg->version();
    // The name is read before the list is emptied: read after, it would be
    // the type's name and the transformer would lose its own.
    const QString ownName = name();
    m_parameters.clear();
    m_parameters.append({QStringLiteral("XFORMER_NAME"), ownName});
    for (const QString& n : cfg->getParameterNames()) {
      // The definition's value is the starting point and the former one replaces it when values
      // are kept. Former parameters that the new definition does not list are dropped.
      QString value = cfg->parameterValue(n);
      if (keepValues)
        for (const auto& p : old)
          if (p.first == n)
            value = p.second;
      m_parameters.append({n, value});
    }
  }
  // Ports are updated after the new definition and the parameters are in place, and the report
  // follows when both are done.
  if (rebuildPorts)
    updatePorts(true);
  report(DovObjProps::ModGeneral | DovObjProps::ModStructure);
}

void DovTransformerNode::setOldTransformerCfg(TransformerCfg* cfg) { m_oldCfg.reset(cfg); }

int DovTransformerNode::version(bool latest) const
{
  // The manager's version counts only when it is above zero. Without a manager, or for a type it
  // has no version for, the node's own version is returned.
  if (latest)
    if (TransformerMgr* mgr = TransformerMgr::getTransformerMgr())
      if (int v = mgr->currentTransformerVersion(m_type); v > 0)
        return v;
  return m_version;
}

int DovTransformerNode::transformerType() const
{
  // The result is 0 for a transformer that names no sub-document, 1 when the named one is found
  // and has kind 3, and 2 in all other cases, also when the title finds no document.
  if (m_subDocTitle.isEmpty())
    return 0;
  DovSubDoc* sub = subDocument();
  return sub && sub->subDocKind() == 3 ? 1 : 2;
}

bool DovTransformerNode::deprecated() const { return m_cfg && m_cfg->deprecated(); }

// With version 3 here and 5 in the manager the flag is set. When the manager has no version,
// version(true) falls back to m_version and the comparison is false.
void DovTransformerNode::checkForUpdates() { updateAvailable = version(true) > m_version; }

DovSubDoc* DovTransformerNode::subDocument() const
{
  // The link is by title and is resolved anew at each call, so the result is null while the node
  // is outside a document or the title is not found.
  if (m_subDocTitle.isEmpty() || !document() || !document()->parent())
    return nullptr;
  return document()->parent()->subDocument(m_subDocTitle);
}

DovFeatureType* DovTransformerNode::featureType(const QString& name, int portType,
                                                Qt::CaseSensitivity cs) const
{
  // The exact search goes through the index. Any other comparison walks the list and returns the
  // first match.
  if (cs == Qt::CaseSensitive)
    return indexedFeatureType(portType, name);
  for (DovFeatureType* ft : allFeatureTypes())
    if (ft->direction() == portType && ft->name().compare(name, cs) == 0)
      return ft;
  return nullptr;
}

QStringList DovTransformerNode::customFeatureTypeOrder(int direction) const
{
  // Any direction other than input gets the output order.
  return direction == DovObjProps::InputPort ? m_inputOrder : m_outputOrder;
}

void DovTransformerNode::setInputFeatureTypeOrder(const QStringList& order)
{
  if (order == m_inputOrder)
    return;
  // Stored before arranging, because arrangeFeatureTypes reads the order back through
  // customFeatureTypeOrder.
  m_inputOrder = order;
  arrangeFeatureTypes();
  report(DovObjProps::ModStructure | DovObjProps::ModChildren);
}

void DovTransformerNode::setOutputFeatureTypeOrder(const QStringList& order)
{
  if (order == m_outputOrder)
    return;
  m_outputOrder = order;
  arrangeFeatureTypes();
  report(DovObjProps::ModStructure | DovObjProps::ModChildren);
}

void DovTransformerNode::moveFeatureType(DovFeatureType* featureType, bool up)
{
  if (!featureType)
    return;
  const int direction = featureType->direction();
  // Here the move works on the shown order and is kept as a list of names, while m_featureTypes
  // keeps the built order. The base class swaps the entries of that list instead.
  QList<DovFeatureType*> shown = featureTypes(direction);
  const int i = int(shown.indexOf(featureType));
  const int j = up ? i - 1 : i + 1;
  // Covers a feature type that is not shown on this node as well as a move past either end.
  if (i < 0 || j < 0 || j >= shown.size())
    return;
  shown.swapItemsAt(i, j);
  // An order that is the built one again is no custom order.
  QStringList names;
  for (DovFeatureType* ft : shown)
    names << ft->name();
  QStringList built;
  for (DovFeatureType* ft : builtFeatureTypes(direction))
    built << ft->name();
  // With A, B built and B, A shown, moving A up gives A, B again. The names are then cleared, so
  // feature types added later simply follow the built order.
  if (names == built)
    names.clear();
  if (direction == DovObjProps::InputPort)
    setInputFeatureTypeOrder(names);
  else
    setOutputFeatureTypeOrder(names);
}

QList<DovFeatureType*> DovTransformerNode::featureTypes(int portType) const
{
  return portType == DovObjProps::InputPort ? inputFeatureTypes() : outputFeatureTypes();
}

QString DovTransformerNode::name() const
{
  // The name is kept as an ordinary parameter. The type stands in only when that parameter is
  // absent; a stored empty name is returned as empty.
  for (const auto& p : m_parameters)
    if (p.first == QLatin1String("XFORMER_NAME"))
      return p.second;
  return m_type;
}

QStringView DovTransformerNode::nameView() const
{
  // The view points into m_parameters or m_type and copies nothing. It must not be kept across a
  // change of the parameters or past the life of the node.
  for (const auto& p : m_parameters)
    if (p.first == QLatin1String("XFORMER_NAME"))
      return p.second;
  return m_type;
}

void DovTransformerNode::setName(const QString& name)
{
  // Going through the parameter list gives a rename the same change check, report and notice to
  // the name manager as any other way of setting this parameter.
  setParameterValue(QStringLiteral("XFORMER_NAME"), name, true);
}

QString DovTransformerNode::helpContext() const { return QStringLiteral("vxttopic_") + m_type; }

void DovTransformerNode::writeProperties(DovObjPropsSetter* s) const
{
  if (!s)
    return;
  // The common values come first, so that the more specific ones set below are not overwritten by
  // them.
  fillCommon(s);
  s->setPosition(position());
  s->setZValue(zPosition());
  s->setText(QStringLiteral("%1 (%2)").arg(m_type).arg(m_version));
  // fillCommon leaves the name as the tool tip: the full one, which builds
  // the parameter form of the definition, is made by the canvas only when
  // it is about to show (the delegate's transformerToolTip).
  if (document() && document()->parent() && document()->parent()->delegate())
    s->setProperty(DovObjProps::PropBannerComponents,
                   QVariant::fromValue(document()->parent()->delegate()->bannerLayout(objectType())));
  s->setProperty(DovObjProps::PropParameterState, nodeState() == Incomplete ? 2 : 0);
  s->setProperty(DovObjProps::PropJunction, isJunction());
  // Junctions show their picture; every other node gets a drawn banner.
  s->setImageName(isJunction() ? QStringLiteral("junction") : QStringLiteral("ManualDrawOval"));
  s->setProperty(DovObjProps::PropEditBehaviour, 6);
  s->setProperty(DovObjProps::PropColour, paletteColour(QStringLiteral("Transformer")));
  // The value is -1 without a sub-document, 1 for a sub-document of kind 3 and 0 for the other
  // cases, including a title that is not found.
  s->setProperty(DovObjProps::PropCustomKind,
                 m_subDocTitle.isEmpty() ? -1 : (transformerType() == 1 ? 1 : 0));
  dovWriteNodeRunProperties(this, s);
}

bool DovTransformerNode::edit(DovEditor* editor)
{
  // A result of 0 from the editor counts as success, and a null editor gives false.
  return editor && editor->editTransformerParameters(this, QString()) == 0;
}

// The prefix keeps a transformer's owner name apart from a record node's, which starts with "ft:".
QString DovTransformerNode::ownerName() const { return QStringLiteral("xf:%1").arg(id()); }
QString DovTransformerNode::displayName() const { return name(); }

QStringList DovTransformerNode::parameterNames() const
{
  QStringList names;
  for (const auto& p : m_parameters)
    names << p.first;
  return names;
}

QString DovTransformerNode::parameterValue(const QString& name, int level) const
{
  for (const auto& p : m_parameters)
    if (p.first == name) {
      // The default is filled in before references are resolved, so a reference inside a default
      // is resolved as well. A parameter that is not in the list gives an empty string, even if
      // the definition has a value for it.
      QString v = p.second;
      if (level >= UnpackShown && v.isEmpty() && m_cfg)
        v = m_cfg->parameterValue(name);
      if (level >= UnpackResolved && document())
        v = document()->globalParameterMgr()->resolveParameterReferences(v);
      return v;
    }
  return QString();
}

void DovTransformerNode::setParameterValue(const QString& name, const QString& value, bool notify)
{
  if (name.isEmpty())
    return;
  for (auto& p : m_parameters)
    if (p.first == name) {
      // Setting the value it already has does nothing at all: no report, no note in the document.
      if (p.second == value)
        return;
      // Must run before the assignment, as it is handed the former value.
      rememberPortValue(name, p.second);
      p.second = value;
      if (name == QLatin1String("XFORMER_NAME"))
        nameMayHaveChanged();
      // Without notify nothing is reported, but the document still notes that the node has
      // changed.
      if (notify)
        report(DovObjProps::ModGeneral);
      else if (document())
        document()->noteChanged(this);
      return;
    }
  // A parameter that was not there before is remembered with an empty former value.
  rememberPortValue(name, QString());
  // The name goes to the front, where setTransformerCfg also puts it, so name() finds it at the
  // first step.
  if (name == QLatin1String("XFORMER_NAME"))
    m_parameters.prepend({name, value});
  else
    m_parameters.append({name, value});
  if (name == QLatin1String("XFORMER_NAME"))
    nameMayHaveChanged();
  if (notify)
    report(DovObjProps::ModGeneral);
  else if (document())
    document()->noteChanged(this);
}

void DovTransformerNode::setParameterList(const QList<std::pair<QString, QString>>& parameters)
{
  // Replaces the whole list without a report and without remembering former values. A caller that
  // needs listeners to know has to report the change itself.
  m_parameters = parameters;
  nameMayHaveChanged();
}

void DovTransformerNode::nameMayHaveChanged()
{
  // Called even when the name may turn out to be the same. Outside a document there is no manager
  // to tell.
  if (DovDoc* doc = document())
    doc->transformerNodeMgr()->nameMayHaveChanged(this);
}

GlobalParameterMgr* DovTransformerNode::globalParameterMgr() const
{
  return document() ? document()->globalParameterMgr() : nullptr;
}

bool DovTransformerNode::includesParameter(const QString& name) const
{
  return parameterNames().contains(name);
}

// ---------------------------------------------------------------------------
// DovRecordNode

DovRecordNode::DovRecordNode(const QString& keyword, bool isSource)
    : DovNetworkNode(DovObjProps::RecordNode), m_keyword(keyword), m_source(isSource)
{}

DovRecordNode::~DovRecordNode() { prepareDestruction(); }

void DovRecordNode::createFeatureType(DovObjectID id)
{
  // A record node has one feature type, so a second call does nothing. The node needs its own id
  // beforehand, because a zero id is replaced by one derived from it.
  if (featureType())
    return;
  // A reader hands features on and so gets an output, while a writer gets an input. The addition
  // is not announced separately.
  addFeatureTypeComponent(m_featureTypeName, m_source ? DovObjProps::OutputPort : DovObjProps::InputPort,
                          id ? id : makeChildID(this->id(), 1), false);
}

DovMainDoc* DovRecordNode::mainDocument() const { return dynamic_cast<DovMainDoc*>(document()); }

QString DovRecordNode::format() const
{
  // Falls back to VXS when the node is not in a main document or the keyword has no format there.
  DovMainDoc* main = mainDocument();
  const QString f = main ? main->keywordFormat(m_keyword) : QString();
  return f.isEmpty() ? QStringLiteral("VXS") : f;
}

QString DovRecordNode::nameWithQualifier() const
{
  // With the qualifier "public" and the name "roads" this gives "public.roads"; without a
  // qualifier there is no dot.
  return m_qualifier.isEmpty() ? m_featureTypeName : m_qualifier + QLatin1Char('.') + m_featureTypeName;
}

void DovRecordNode::setNameQualifier(const QString& qualifier)
{
  if (m_qualifier == qualifier)
    return;
  m_qualifier = qualifier;
  report(DovObjProps::ModGeneral);
}

void DovRecordNode::setFeatureTypeName(const QString& name)
{
  if (m_featureTypeName == name)
    return;
  m_featureTypeName = name;
  // The feature type carries its own copy of the name and has to follow. Before createFeatureType
  // there is none, and the name stored here is used when it is made.
  if (DovFeatureType* ft = featureType())
    ft->setName(name);
  report(DovObjProps::ModGeneral);
}

DovFeatureType* DovRecordNode::featureType() const
{
  // The first entry is the record's single feature type; null until createFeatureType has run.
  const QList<DovFeatureType*> fts = allFeatureTypes();
  return fts.isEmpty() ? nullptr : fts.first();
}

DovFeatPort* DovRecordNode::port() const { return featureType() ? featureType()->port() : nullptr; }

QStringList DovRecordNode::geometryNames() const
{
  QStringList names;
  for (const auto& g : m_geometries)
    names << g.first;
  return names;
}

QString DovRecordNode::geomString(const QString& key, bool) const
{
  for (const auto& g : m_geometries)
    if (g.first == key)
      return g.second;
  return QString();
}

void DovRecordNode::setGeomString(const QString& key, const QString& types)
{
  // A key occurs once: a known key is changed in place and keeps its position, a new one goes to
  // the end. A report follows only when something has changed.
  for (auto& g : m_geometries)
    if (g.first == key) {
      if (g.second != types) {
        g.second = types;
        report(DovObjProps::ModGeneral);
      }
      return;
    }
  m_geometries.append({key, types});
  report(DovObjProps::ModGeneral);
}

void DovRecordNode::clearGeometry(bool notify)
{
  if (m_geometries.isEmpty())
    return;
  m_geometries.clear();
  if (notify)
    report(DovObjProps::ModGeneral);
}

QString DovRecordNode::deflineParm(const QString& name) const
{
  for (const auto& p : m_deflineParms)
    if (p.first == name)
      return p.second;
  return QString();
}

void DovRecordNode::setDeflineParm(const QString& name, const QString& value)
{
  // Same pattern as the geometry: names stay unique and in the order they were first set, which is
  // also the order parameterNames returns.
  for (auto& p : m_deflineParms)
    if (p.first == name) {
      if (p.second != value) {
        p.second = value;
        report(DovObjProps::ModGeneral);
      }
      return;
    }
  m_deflineParms.append({name, value});
  report(DovObjProps::ModGeneral);
}

void DovRecordNode::addFieldsBulk(const QList<DovRecordFieldInfo>& fields)
{
  // The feature type has to exist already, otherwise the fields are dropped.
  DovFeatureType* ft = featureType();
  if (!ft)
    return;
  // A field for which addAttribute gives no attribute is skipped and the rest are still added.
  // This method sends no report of its own.
  for (const DovRecordFieldInfo& f : fields)
    if (DovAttribute* a =
            ft->addAttribute({f.name, f.type, QString(), QString()}, f.isFormatAttribute, -1, INVALID_ID)) {
      a->setUserCreated(f.userAttribute);
      if (!f.enabled)
        a->setEnabled(false);
    }
}

bool DovRecordNode::edit(DovEditor* editor) { return edit(editor, nullptr); }

bool DovRecordNode::edit(DovEditor* editor, DovRecordField* field)
{
  if (!editor)
    return false;
  // Without a field the editor is opened for the feature type as a whole, with kind 0 and an empty
  // name.
  return editor->editFeatureType(this, field ? field->kind : 0, field ? field->name : QString(), QString());
}

bool DovRecordNode::editFormatAttribute(DovEditor* editor)
{
  return editor && editor->editFeatureType(this, 1, QString(), QString());
}

void DovRecordNode::writeProperties(DovObjPropsSetter* s) const
{
  if (!s)
    return;
  fillCommon(s);
  s->setPosition(position());
  s->setZValue(zPosition());
  // The name is the bare feature type name, while the title carries the qualifier too.
  s->setName(m_featureTypeName);
  s->setTitle(nameWithQualifier());
  if (DovMainDoc* main = mainDocument())
    s->setText(main->keywordDescription(m_keyword, true, 50));
  // Exactly one of the two sides is switched on, matching the port direction chosen in
  // createFeatureType.
  s->setProperty(DovObjProps::PropHasOutputSide, m_source);
  s->setProperty(DovObjProps::PropHasInputSide, !m_source);
  // Readers feed data in, writers take it out: the banner keeps room for the
  // port on the side that has one.
  s->setProperty(DovObjProps::PropDataSource, m_source);
  s->setProperty(DovObjProps::PropColour,
                 paletteColour(m_source ? QStringLiteral("Reader") : QStringLiteral("Writer")));
  s->setImageName(QStringLiteral("ManualDrawOval"));
  s->setProperty(DovObjProps::PropEditBehaviour, 6);
  if (document() && document()->parent() && document()->parent()->delegate())
    s->setProperty(DovObjProps::PropBannerComponents,
                   QVariant::fromValue(document()->parent()->delegate()->bannerLayout(objectType())));
  dovWriteNodeRunProperties(this, s);
}

QString DovRecordNode::ownerName() const { return QStringLiteral("ft:%1").arg(id()); }
QString DovRecordNode::displayName() const { return nameWithQualifier(); }

QStringList DovRecordNode::parameterNames() const
{
  QStringList names;
  for (const auto& p : m_deflineParms)
    names << p.first;
  return names;
}

QString DovRecordNode::parameterValue(const QString& name, int level) const
{
  // There is no definition to take a default from, so the levels differ only in whether references
  // are resolved.
  const QString v = deflineParm(name);
  return level >= UnpackResolved && document()
             ? document()->globalParameterMgr()->resolveParameterReferences(v)
             : v;
}

void DovRecordNode::setParameterValue(const QString& name, const QString& value, bool notify)
{
  // The flag has no effect: setDeflineParm reports whenever the value changes.
  Q_UNUSED(notify);
  setDeflineParm(name, value);
}

GlobalParameterMgr* DovRecordNode::globalParameterMgr() const
{
  return document() ? document()->globalParameterMgr() : nullptr;
}

// ---------------------------------------------------------------------------
// DovSubDocIONode

DovSubDocIONode::DovSubDocIONode(int ioType) : DovNetworkNode(DovObjProps::SubDocIONode), m_ioType(ioType) {}
DovSubDocIONode::~DovSubDocIONode() { prepareDestruction(); }

DovFeatureType* DovSubDocIONode::makeFeatureType(const QString& name, int direction)
{
  return new IOFeatureType(this, name, direction);
}

void DovSubDocIONode::createFeatureType(DovObjectID id)
{
  if (featureType())
    return;
  // Type 0 brings data into the sub-document and therefore has an output on its own canvas. The
  // other types, the loop target among them, receive data through an input.
  addFeatureTypeComponent(m_name, m_ioType == 0 ? DovObjProps::OutputPort : DovObjProps::InputPort,
                          id ? id : makeChildID(this->id(), 1), false);
}

void DovSubDocIONode::setName(const QString& name)
{
  if (m_name == name)
    return;
  const QString oldName = m_name;
  m_name = name;
  if (DovFeatureType* ft = featureType())
    ft->setName(name);
  // Each instance's port is named after the node: it follows the rename
  // (same port, same id, same connections) instead of leaving a stale port.
  DovDoc* doc = document();
  // Seen from outside the direction is reversed: the node of type 0 has an output inside the
  // sub-document and stands for an input on each transformer that uses it.
  const int direction = m_ioType == 0 ? DovObjProps::InputPort : DovObjProps::OutputPort;
  // Loop targets are left out, and with an empty former name there is no port to look for.
  // Renaming IN to Roads turns the port "in:IN" of a matching transformer into "in:Roads". A
  // transformer that already has a port with the new name is passed over, so it does not end up
  // with two.
  if (m_ioType != 2 && !oldName.isEmpty() && doc && doc->parent() && dynamic_cast<DovSubDoc*>(doc))
    for (DovDoc* d : doc->parent()->documents())
      for (DovTransformerNode* t : d->transformerNodes())
        if (t->subDocumentTitle() == doc->title() && !t->featureType(name, direction))
          if (DovFeatureType* port = t->featureType(oldName, direction))
            port->setName(name);
  report(DovObjProps::ModGeneral);
}

DovFeatureType* DovSubDocIONode::featureType() const
{
  const QList<DovFeatureType*> fts = allFeatureTypes();
  return fts.isEmpty() ? nullptr : fts.first();
}

void DovSubDocIONode::setAttributePropagationMode(int mode, const QList<vxw::AttributeDef>& attributes)
{
  m_propagation = mode;
  // The attributes go straight to the feature type and are not stored on the node. Without a
  // feature type only the mode is kept, so it has to be created first.
  if (DovFeatureType* ft = featureType()) {
    QList<dov::Attribute> list;
    for (const vxw::AttributeDef& d : attributes)
      list.append({d.name, d.type, d.formatName, d.formatType, false, false});
    ft->updateAttributes(list, true, true);
  }
  report(DovObjProps::ModGeneral);
}

void DovSubDocIONode::writeProperties(DovObjPropsSetter* s) const
{
  if (!s)
    return;
  fillCommon(s);
  s->setPosition(position());
  s->setProperty(DovObjProps::PropIOType, m_ioType);
  s->setProperty(DovObjProps::PropDataSource, isSourceNode());
  s->setProperty(DovObjProps::PropColour, paletteColour(QStringLiteral("Default")));
  s->setImageName(QStringLiteral("ManualDrawOval"));
  s->setProperty(DovObjProps::PropEditBehaviour, 1);
  if (document() && document()->parent() && document()->parent()->delegate())
    s->setProperty(DovObjProps::PropBannerComponents,
                   QVariant::fromValue(document()->parent()->delegate()->bannerLayout(objectType())));
}

bool DovSubDocIONode::edit(DovEditor* editor)
{
  if (!editor)
    return false;
  // Type 2 is the loop target and has its own editor; inputs and outputs share the other one.
  return m_ioType == 2 ? editor->editLoopTarget(this) : editor->editIONode(this);
}

// ---------------------------------------------------------------------------
// DovBookmarkNode

DovBookmarkNode::DovBookmarkNode() : DovNetworkNode(DovObjProps::Bookmark) {}
DovBookmarkNode::~DovBookmarkNode() { prepareDestruction(); }

QSet<DovObject*> DovBookmarkNode::containedObjects() const
{
  QSet<DovObject*> result;
  if (!document())
    return result;
  // The result can hold more than m_contents, since containsNode also accepts nodes that merely
  // lie inside the rectangle. Nested bookmarks are included in the same way.
  for (DovNode* n : document()->getNodes(DovObjProps::NodeMask))
    if (containsNode(n))
      result.insert(n);
  return result;
}

bool DovBookmarkNode::containsNode(const DovNode* node) const
{
  // A bookmark does not contain itself, nor a node of another document: ids and positions mean
  // something only within one document.
  if (!node || node == this || !document() || node->document() != document())
    return false;
  if (m_contents.contains(node->id()))
    return true;
  // A node counts as inside only when its whole rectangle is; an overlap is not enough. A bookmark
  // without a valid area contains just what is stored.
  const QRectF area = boundingRect();
  return area.isValid() && area.contains(node->boundingRect());
}

QList<DovObjectID> DovBookmarkNode::sortedContents() const
{
  // A QSet has no fixed order. Sorting makes equal contents come out as equal lists.
  QList<DovObjectID> ids(m_contents.begin(), m_contents.end());
  std::sort(ids.begin(), ids.end());
  return ids;
}

bool DovBookmarkNode::addToContents(DovObject* object, bool notify)
{
  // Only top-level objects are taken, so a port or an attribute cannot be listed by itself. False
  // means nothing was added, also for an object already present.
  if (!object || object == this || !object->isTopLevel() || m_contents.contains(object->id()))
    return false;
  m_contents.insert(object->id());
  // The document's cache is dropped before the report, so a listener that asks for the contents
  // gets the new ones.
  contentsChanged();
  if (notify)
    report(DovObjProps::ModGeneral);
  return true;
}

void DovBookmarkNode::removeFromContents(DovObject* object, bool notify)
{
  if (!object || !m_contents.remove(object->id()))
    return;
  contentsChanged();
  if (notify)
    report(DovObjProps::ModGeneral);
}

void DovBookmarkNode::clearContents()
{
  if (m_contents.isEmpty())
    return;
  m_contents.clear();
  contentsChanged();
  report(DovObjProps::ModGeneral);
}

void DovBookmarkNode::removeFromContents(DovObjectID id)
{
  // No report is sent; aboutToBeRemoved uses this overload and notifies on its own.
  if (m_contents.remove(id))
    contentsChanged();
}

void DovBookmarkNode::setContents(const QSet<DovObjectID>& ids)
{
  // Replaces the set as a whole and drops the cache, but leaves reporting to the caller.
  m_contents = ids;
  contentsChanged();
}

void DovBookmarkNode::contentsChanged()
{
  // Has to follow each change of m_contents, or the document would go on answering from contents
  // that no longer hold.
  if (DovDoc* doc = document())
    doc->forgetBookmarkContents();
}

void DovBookmarkNode::updateContents()
{
  if (!document())
    return;
  // For a sticky bookmark the stored contents decide and the rectangle adapts. For any other
  // bookmark the rectangle decides and the contents adapt.
  if (m_sticky) {
    // The rectangle grows to enclose the stored contents, with the margin
    // on every side and the header band above them (y grows upward).
    QRectF area = boundingRect();
    // The first number is the height of the header band and the second the margin; 60 and 30 serve
    // when there is no delegate to ask.
    const auto metrics = document()->parent() && document()->parent()->delegate()
                             ? document()->parent()->delegate()->bookmarkBannerMetrics()
                             : std::pair<int, int>(60, 30);
    // With 60 and 30, a node from (0, 0) to (100, 50) needs the area from (-30, -30) to (130,
    // 140): the top gets 30 for the margin and 60 for the band. The area is only ever united with
    // more, so it does not shrink here, and ids without a node are skipped.
    for (DovObjectID id : m_contents)
      if (DovNode* n = document()->nodeWithID(id))
        area = area.united(n->boundingRect().adjusted(-metrics.second, -metrics.second, metrics.second,
                                                      metrics.second + metrics.first));
    setBoundingRect(area, true);
    return;
  }
  QSet<DovObjectID> ids;
  const QRectF area = boundingRect();
  // The set is built from nothing, so nodes that have left the rectangle drop out as well as new
  // ones coming in.
  for (DovNode* n : document()->getNodes(DovObjProps::NodeMask))
    if (n != this && area.contains(n->boundingRect()))
      ids.insert(n->id());
  // Moves that change no membership cause no report and keep the cache.
  if (ids != m_contents) {
    m_contents = ids;
    contentsChanged();
    report(DovObjProps::ModGeneral);
  }
}

void DovBookmarkNode::setSticky(bool sticky)
{
  if (m_sticky == sticky)
    return;
  // Only the mode changes here. The rectangle and the contents are brought into line at the next
  // updateContents.
  m_sticky = sticky;
  report(DovObjProps::ModGeneral);
}

DovBookmarkNode::ExternalLinks DovBookmarkNode::incomingOutgoingLinks() const
{
  ExternalLinks links;
  if (!document())
    return links;
  // Only links that cross the border are returned; those with both ends inside or both outside are
  // left out. Membership means the stored contents, not the position used by containsNode.
  for (DovFeatLink* l : document()->featureLinks()) {
    const bool fromInside = m_contents.contains(l->fromPort()->parentNode()->id());
    const bool toInside = m_contents.contains(l->toPort()->parentNode()->id());
    if (toInside && !fromInside)
      links.incoming << l;
    else if (fromInside && !toInside)
      links.outgoing << l;
  }
  return links;
}

bool DovBookmarkNode::containsEnabledObject(bool recursive) const
{
  for (DovObject* o : containedObjects()) {
    // A nested bookmark does not count as enabled in its own right. It matters only through what
    // it holds, and only when recursive is set.
    if (auto* b = dynamic_cast<DovBookmarkNode*>(o)) {
      if (recursive && b->containsEnabledObject(true))
        return true;
    } else if (o->isEnabled()) {
      return true;
    }
  }
  return false;
}

void DovBookmarkNode::setColour(const ui::core::Colour<int>& colour, const QString& paletteName)
{
  if (m_colour == colour && m_paletteName == paletteName)
    return;
  m_colour = colour;
  m_paletteName = paletteName;
  report(DovObjProps::ModGeneral);
}

void DovBookmarkNode::setDescription(const QString& description)
{
  if (m_description == description)
    return;
  m_description = description;
  report(DovObjProps::ModGeneral);
}

QString DovBookmarkNode::description(bool plain) const
{
  // The tags are removed from a copy, so the stored text keeps its markup: "<b>Roads</b>" gives
  // "Roads". Entities such as &amp; are not decoded.
  return plain ? QString(m_description).remove(QRegularExpression(QStringLiteral("<[^>]*>"))) : m_description;
}

void DovBookmarkNode::setName(const QString& name)
{
  if (m_name == name)
    return;
  m_name = name;
  report(DovObjProps::ModGeneral);
}

void DovBookmarkNode::writeProperties(DovObjPropsSetter* s) const
{
  if (!s)
    return;
  fillCommon(s);
  s->setPosition(position());
  s->setZValue(zPosition());
  s->setText(m_description);
  // Without a colour of its own the property is left unset.
  if (m_colour.isValid())
    s->setProperty(DovObjProps::PropColour, QVariant::fromValue(m_colour));
  s->setProperty(DovObjProps::PropSticky, m_sticky);
  // Sent in sorted order, so the value does not vary with the internal order of the set.
  s->setProperty(DovObjProps::PropContents, QVariant::fromValue(sortedContents()));
  // The title edits in place; the properties open the bookmark form.
  s->setProperty(DovObjProps::PropEditBehaviour, 1);
  // The header band carries the title and the collapse button.
  if (document() && document()->parent() && document()->parent()->delegate())
    s->setProperty(DovObjProps::PropBannerComponents,
                   QVariant::fromValue(document()->parent()->delegate()->bannerLayout(objectType())));
}

bool DovBookmarkNode::edit(DovEditor* editor) { return editor && editor->editBookmark(this); }

// ---------------------------------------------------------------------------
// DovAnnotationNode

DovAnnotationNode::DovAnnotationNode(int kind) : DovNode(kind) {}
DovAnnotationNode::~DovAnnotationNode() { prepareDestruction(); }

void DovAnnotationNode::setText(const QString& html)
{
  if (m_text == html)
    return;
  m_text = html;
  report(DovObjProps::ModGeneral);
}

void DovAnnotationNode::attach(DovObjectID anchorId)
{
  if (m_anchor == anchorId)
    return;
  // INVALID_ID detaches the note. The document's record of which notes belong to which anchor is
  // dropped before the report, so listeners do not read the former anchor.
  m_anchor = anchorId;
  if (DovDoc* doc = document())
    doc->forgetAnnotationAnchors();
  report(DovObjProps::ModGeneral);
}

bool DovAnnotationNode::anchorHidden() const
{
  // A note without an anchor, or with an id that finds no object, counts as not hidden.
  DovObject* anchor = document() && m_anchor ? document()->objectWithID(m_anchor) : nullptr;
  return anchor && anchor->isHiddenInCollapsedBookmark();
}

void DovAnnotationNode::setFollowAnchor(bool follow)
{
  if (m_follow == follow)
    return;
  m_follow = follow;
  report(DovObjProps::ModGeneral);
}

void DovAnnotationNode::setAnchorPosition(double position)
{
  // The comparison is exact, so even the smallest difference is stored and reported.
  if (m_anchorPosition == position)
    return;
  m_anchorPosition = position;
  report(DovObjProps::ModGeneral);
}

void DovAnnotationNode::setWordWrap(bool on)
{
  // Wrapping is not a separate flag but one of the size policies, so turning it off selects the
  // size that follows the text.
  setSizePolicy(on ? DovObjProps::SizeWordWrap : DovObjProps::SizeToText);
}

void DovAnnotationNode::setColour(const ui::core::Colour<int>& colour, bool custom)
{
  // The custom flag is part of the state: the same colour with another flag is still a change.
  if (m_colour == colour && m_custom == custom)
    return;
  m_colour = colour;
  m_custom = custom;
  report(DovObjProps::ModGeneral);
}

QList<DovObject*> DovAnnotationNode::dependencies() const
{
  // The anchor may be something inside a node, such as a port, so the top-level object that holds
  // it is returned as the dependency.
  DovObject* anchor = document() && m_anchor ? document()->objectWithID(m_anchor) : nullptr;
  // Annotations never anchor to annotations, so the order stays acyclic.
  if (anchor && !dynamic_cast<DovAnnotationNode*>(anchor))
    return {anchor->topLevel()};
  return {};
}

void DovAnnotationNode::writeProperties(DovObjPropsSetter* s) const
{
  if (!s)
    return;
  fillCommon(s);
  s->setPosition(position());
  s->setZValue(zPosition());
  // The display text is made from a copy, and m_text keeps its markup for editing.
  QString plain = m_text;
  plain.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
  s->setDisplayText(plain);
  s->setProperty(DovObjProps::PropAnchorId, m_anchor);
  // A double click edits the note's text in place.
  s->setProperty(DovObjProps::PropEditBehaviour, 5);
  s->setProperty(DovObjProps::PropFollowsAnchor, m_follow);
  s->setProperty(DovObjProps::PropAnchorPosition, m_anchorPosition);
  if (m_colour.isValid())
    s->setProperty(DovObjProps::PropColour, QVariant::fromValue(m_colour));
}

// ---------------------------------------------------------------------------
// DovRecordNode: schema and comparison members

QString DovRecordNode::geomDescription(const QString& key) const { return geomString(key); }

bool DovRecordNode::readerHonorsDeflineAttributes() const
{
  DovMainDoc* main = mainDocument();
  // Applies only to readers in a main document, which then answers for the format keyword.
  return m_source && main && main->deflineAttrs(m_keyword);
}

// Both conditions are needed: in a data virtualization workspace the attributes stay fixed, even
// on an editable node.
bool DovRecordNode::canEditAttributes() const { return editable && !isDVNode(); }
bool DovRecordNode::canVisualize() const { return true; }
bool DovRecordNode::isDVNode() const { return document() && document()->isDataVirtualizationWorkspace(); }
bool DovRecordNode::rejectsFeatures() const { return false; }

void DovRecordNode::setDynamicSchemaInfo(const DynamicSchemaInfo& info)
{
  if (m_dynamicSchemaInfo == info)
    return;
  m_dynamicSchemaInfo = info;
  report(DovObjProps::ModGeneral);
}

QList<vxw::AttributeDef> DovRecordNode::inputFanoutAttributes() const
{
  // Only a writer has attributes coming in. A reader, or a writer without its feature type, gives
  // an empty list.
  if (m_source)
    return {};
  DovFeatureType* ft = featureType();
  return ft ? ft->inputAttributes() : QList<vxw::AttributeDef>();
}
