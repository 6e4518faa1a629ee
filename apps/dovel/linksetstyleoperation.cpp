#include "linksetstyleoperation.h"

#include "quickconnectoperation.h"

#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovports.h"

#include "vexuicore/settingsmanager.h"

namespace {

DovFeatLink* featureLink(DovDoc* doc, DovObjectID id)
{
  DovObject* object = doc ? doc->objectWithID(id) : nullptr;
  if (!object || object->objectType() != DovObjProps::FeatureLink)
    return nullptr;
  return dynamic_cast<DovFeatLink*>(object);
}

// The feature connections at the far side of the node that `port` belongs
// to: its inputs' connections going up, its outputs' going down.
QList<DovFeatLink*> linksBeyond(DovFeatPort* port, bool up)
{
  QList<DovFeatLink*> links;
  DovFeatureType* type = port ? port->featureType() : nullptr;
  DovNetworkNode* node = type ? type->networkNode() : nullptr;
  if (!node)
    return links;
  const QList<DovFeatPort*> ports = up ? node->inputs() : node->outputs();
  for (DovFeatPort* p : ports)
    if (p)
      links += p->connectedFeatureLinks();
  return links;
}

} // namespace

LinkSetStyleOperation::LinkSetStyleOperation(DovDoc* doc, const QList<DovObjectID>& linkIds,
                                             const ui::core::LinkStyle& style, int propagation)
    : DovDocOperation<DovDoc>(doc), m_linkIds(linkIds), m_propagation(propagation), m_style(style)
{}

LinkSetStyleOperation::~LinkSetStyleOperation() { qDeleteAll(m_children); }

int LinkSetStyleOperation::propagationFromName(const QString& name)
{
  static const QStringList names{QStringLiteral("Upstream_Match"),     QStringLiteral("Downstream_Match"),
                                 QStringLiteral("AllConnected_Match"), QStringLiteral("Upstream_Force"),
                                 QStringLiteral("Downstream_Force"),   QStringLiteral("AllConnected_Force")};
  const int index = int(names.indexOf(name));
  return index < 0 ? SelectedOnly : index;
}

ui::core::LinkStyle LinkSetStyleOperation::currentStyle(const DovFeatLink* link)
{
  return linkStyleFromPen(link->linkStyleName(), link->colour(), link->penWidth(), link->penStyle());
}

void LinkSetStyleOperation::writeStyle(DovFeatLink* link, const ui::core::LinkStyle& style)
{
  static const QHash<QString, int> penStyles{{QStringLiteral("DashLine"), 2},
                                             {QStringLiteral("DotLine"), 3},
                                             {QStringLiteral("DashDotLine"), 4},
                                             {QStringLiteral("DashDotDotLine"), 5}};
  link->setPenStyle(penStyles.value(style.penStyleName, 1));
  if (style.penWidthName == QLatin1String("Thick"))
    link->setPenWidth(8);
  else if (style.penWidthName == QLatin1String("ExtraThick"))
    link->setPenWidth(12);
  else
    link->setPenWidth(4);
  const ui::core::Colour<int>& preferred =
      ui::core::SettingsManager::darkMode_ ? style.darkColour : style.colour;
  const ui::core::Colour<int>& other = ui::core::SettingsManager::darkMode_ ? style.colour : style.darkColour;
  link->setColour(preferred.isValid() ? preferred : other);
  link->setLinkStyleName(style.name);
}

bool LinkSetStyleOperation::spreadsUpstream() const
{
  return m_propagation == UpstreamMatch || m_propagation == AllConnectedMatch ||
         m_propagation == UpstreamForce || m_propagation == AllConnectedForce;
}

bool LinkSetStyleOperation::spreadsDownstream() const
{
  return m_propagation == DownstreamMatch || m_propagation == AllConnectedMatch ||
         m_propagation == DownstreamForce || m_propagation == AllConnectedForce;
}

bool LinkSetStyleOperation::forces() const
{
  return m_propagation == UpstreamForce || m_propagation == DownstreamForce ||
         m_propagation == AllConnectedForce;
}

void LinkSetStyleOperation::findConnectedLinks(QSet<DovObjectID>& upstream,
                                               QSet<DovObjectID>& downstream) const
{
  findConnectedLinks(document(), upstream, downstream);
}

void LinkSetStyleOperation::findConnectedLinks(DovDoc* doc, QSet<DovObjectID>& upstream,
                                               QSet<DovObjectID>& downstream) const
{
  for (DovObjectID id : m_linkIds) {
    DovFeatLink* link = featureLink(doc, id);
    if (!link)
      continue;
    const ui::core::LinkStyle reference = currentStyle(link);
    auto take = [&](const QList<DovFeatLink*>& candidates, QSet<DovObjectID>& into) {
      for (DovFeatLink* candidate : candidates)
        if (candidate && (forces() || currentStyle(candidate) == reference))
          into.insert(candidate->id());
    };
    if (spreadsUpstream())
      take(linksBeyond(link->fromPort(), true), upstream);
    if (spreadsDownstream())
      take(linksBeyond(link->toPort(), false), downstream);
  }
}

void LinkSetStyleOperation::clearChanges()
{
  m_oldStyles.clear();
  m_oldLooks.clear();
  qDeleteAll(m_children);
  m_children.clear();
}

void LinkSetStyleOperation::doIt(DovDoc* doc)
{
  clearChanges();
  QSet<DovObjectID> upstream;
  QSet<DovObjectID> downstream;
  findConnectedLinks(doc, upstream, downstream);
  for (DovObjectID id : std::as_const(m_linkIds)) {
    DovFeatLink* link = featureLink(doc, id);
    if (!link)
      continue;
    m_oldStyles.insert(id, currentStyle(link));
    m_oldLooks.insert(id, {link->linkStyleName(), link->colour(), link->penStyle(), link->penWidth()});
    writeStyle(link, m_style);
  }
  // Sets iterate in no fixed order; sorted ids keep every redo alike.
  auto sorted = [](const QSet<DovObjectID>& set) {
    QList<DovObjectID> ids(set.cbegin(), set.cend());
    std::sort(ids.begin(), ids.end());
    return ids;
  };
  if (!upstream.isEmpty())
    m_children.append(
        new LinkSetStyleOperation(doc, sorted(upstream), m_style, forces() ? UpstreamForce : UpstreamMatch));
  if (!downstream.isEmpty())
    m_children.append(new LinkSetStyleOperation(doc, sorted(downstream), m_style,
                                                forces() ? DownstreamForce : DownstreamMatch));
  for (LinkSetStyleOperation* child : std::as_const(m_children))
    child->doIt(doc);
}

void LinkSetStyleOperation::undoIt(DovDoc* doc)
{
  for (LinkSetStyleOperation* child : std::as_const(m_children))
    child->undoIt(doc);
  for (DovObjectID id : std::as_const(m_linkIds)) {
    DovFeatLink* link = featureLink(doc, id);
    const auto look = m_oldLooks.constFind(id);
    if (!link || look == m_oldLooks.cend())
      continue;
    link->setPenStyle(look->penStyle);
    link->setPenWidth(look->penWidth);
    link->setColour(look->colour);
    link->setLinkStyleName(look->name);
  }
}

void LinkSetStyleOperation::updateStyle(const ui::core::LinkStyle& style, int propagation)
{
  if (style == m_style && propagation == m_propagation)
    return;
  m_style = style;
  m_propagation = propagation;
  if (m_oldStyles.isEmpty())
    return;
  if (DovDoc* doc = document()) {
    undoIt(doc);
    doIt(doc);
    doc->notifyDocumentChanged(false);
  }
}

int LinkSetStyleOperation::countChain(DovDoc* doc, const QSet<DovObjectID>& start, bool up) const
{
  QSet<DovObjectID> reached;
  QSet<DovObjectID> current = start;
  const int stepPropagation =
      up ? (forces() ? UpstreamForce : UpstreamMatch) : (forces() ? DownstreamForce : DownstreamMatch);
  while (!current.isEmpty()) {
    reached.unite(current);
    LinkSetStyleOperation step(doc, QList<DovObjectID>(current.cbegin(), current.cend()), m_style,
                               stepPropagation);
    QSet<DovObjectID> upNext;
    QSet<DovObjectID> downNext;
    step.findConnectedLinks(doc, upNext, downNext);
    current = (up ? upNext : downNext).subtract(reached);
  }
  return int(reached.size());
}

void LinkSetStyleOperation::collectChanges(int& selected, int& upstream, int& downstream) const
{
  selected = int(m_linkIds.size());
  upstream = 0;
  downstream = 0;
  DovDoc* doc = document();
  if (!doc)
    return;
  QSet<DovObjectID> up;
  QSet<DovObjectID> down;
  findConnectedLinks(doc, up, down);
  upstream = countChain(doc, up, true);
  downstream = countChain(doc, down, false);
}
