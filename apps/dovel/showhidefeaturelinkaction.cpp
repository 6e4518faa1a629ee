/*
 * Collects the connections whose hidden state would change and switches them in one operation. The
 * constructor takes some directly and reaches others through linksOf, then derives the label and
 * visibility from the result. Connections are kept as ids, so onTriggered looks each one up again
 * and compares it with its current state before it builds the operation.
 */
#include "showhidefeaturelinkaction.h"

#include "dovcanvas.h"
#include "dovfileactions.h"
#include "dovshowhideconnectionoperation.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovnodes.h"
#include "dovports.h"

namespace {

constexpr int kNodeKinds = 1 | 16 | 32 | 64;
constexpr int kFeatureTypeKind = 16384;

// Gives the connections at a port, at a feature type's port, or at all inputs and outputs of a
// node. A null object or another kind gives an empty list.
QList<DovFeatLink*> linksOf(DovObject* object)
{
  QList<DovFeatLink*> links;
  if (!object)
    return links;
  const int kind = object->objectType();
  if (kind == DovObjProps::FeaturePort) {
    if (auto* port = dynamic_cast<DovFeatPort*>(object))
      links = port->connectedFeatureLinks();
  } else if (kind == kFeatureTypeKind) {
    if (auto* type = dynamic_cast<DovFeatureType*>(object); type && type->port())
      links = type->port()->connectedFeatureLinks();
  } else if (dovKindWithin(kind, kNodeKinds)) {
    if (auto* node = dynamic_cast<DovNetworkNode*>(object)) {
      for (DovFeatPort* port : node->inputs())
        links << port->connectedFeatureLinks();
      for (DovFeatPort* port : node->outputs())
        links << port->connectedFeatureLinks();
    }
  }
  return links;
}

} // namespace

ShowHideFeatureLinkAction::ShowHideFeatureLinkAction(DovCanvas* canvas,
                                                     const QList<const DovObjProps*>& objects, bool hide,
                                                     QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("ShowHideAction"), parent), m_canvas(canvas), m_hide(hide)
{
  QList<DovObjectID> given;
  QList<DovObjectID> others;
  for (const DovObjProps* info : objects) {
    if (!info)
      continue;
    if (info->objectType() == DovObjProps::FeatureLink) {
      // Remembers each connection passed in directly, so that the loop below does not list it
      // again when its node or port was passed in too.
      given << info->objectId();
      if (info->property(DovObjProps::PropHiddenLink).toBool() != hide)
        m_links << info->objectId();
    } else {
      others << info->objectId();
    }
  }
  DovDoc* doc = canvas ? canvas->document() : nullptr;
  for (DovObjectID id : std::as_const(others)) {
    for (DovFeatLink* link : linksOf(doc ? doc->objectWithID(id) : nullptr)) {
      // With hide true, a connection already hidden is skipped. A visible one between two given
      // nodes is met once from each and lands in m_links twice; onTriggered drops the repeat.
      if (link->hiddenFlag() == hide || given.contains(link->id()))
        continue;
      m_links << link->id();
    }
  }
  if (others.isEmpty())
    setText(hide ? tr("Hide") : tr("Show"));
  else if (m_links.size() == 1)
    setText(hide ? tr("Hide Connection") : tr("Show Connection"));
  else
    setText(hide ? tr("Hide Connections") : tr("Show Connections"));
  setVisible(!m_links.isEmpty());
  updateState();
}

void ShowHideFeatureLinkAction::updateState()
{
  dovfileactions::setEnabledIfChanged(this, m_canvas && !m_canvas->isLocked());
}

void ShowHideFeatureLinkAction::onTriggered()
{
  // The canvas can have been locked or destroyed since updateState last ran, so both are checked
  // again.
  if (!m_canvas || m_canvas->isLocked())
    return;
  DovDoc* doc = m_canvas->document();
  if (!doc)
    return;
  QList<DovObjectID> ids;
  for (DovObjectID id : std::as_const(m_links)) {
    DovObject* link = doc->objectWithID(id);
    // Only those still in the opposite state, each once.
    if (link && link->hiddenFlag() != m_hide && !ids.contains(id))
      ids << id;
  }
  if (ids.isEmpty())
    return;
  auto* op = new DovShowHideConnectionOperation(doc, ids, m_hide);
  op->execute(m_hide ? tr("Hide Connections") : tr("Show Connections"));
}
