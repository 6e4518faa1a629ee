/*
 * Connects one port to a set of target ports, or removes those connections, as the entry is
 * checked or unchecked. Ports are resolved from their ids on each call, so objects deleted in the
 * meantime are simply not found. updateState collects the links that exist now; that list sets the
 * check mark and is also what onToggled deletes.
 */
#include "dovreconnectpopupaction.h"

#include "dovsuperdoccompoundoperation.h"
#include "objectdeleteoperation.h"
#include "quickconnectoperation.h"

#include "dovlinks.h"
#include "dovports.h"

// A null port gives an entry with an empty label, INVALID_ID and no super document, so document()
// returns null for it. Null targets are skipped.
DovReconnectPopupAction::DovReconnectPopupAction(
    AutoInsertOperation* insertion, DovFeatPort* port, const QList<DovFeatPort*>& targets,
    const AutoInsertOperation::AttributeConnectionsByPort& attributeConnections, QObject* parent)
    : QVEXAbstractToggledAction(port ? port->displayName() : QString(), QStringLiteral("reconnect"), parent),
      m_insertion(insertion), m_portId(port ? port->id() : DovObject::INVALID_ID),
      m_attributeConnections(attributeConnections)
{
  if (DovDoc* doc = port ? port->document() : nullptr) {
    m_superDoc = doc->parent();
    m_documentTitle = doc->title();
  }
  for (DovFeatPort* target : targets)
    if (target)
      m_targetIds << target->id();
}

DovReconnectPopupAction::~DovReconnectPopupAction() = default;

DovDoc* DovReconnectPopupAction::document() const
{
  return m_superDoc ? m_superDoc->document(m_documentTitle) : nullptr;
}

bool DovReconnectPopupAction::insertionActive() const { return m_insertion && m_insertion->isApplied(); }

void DovReconnectPopupAction::updateState()
{
  // Cleared before the lookup, so that a vanished port or document leaves no old ids behind and
  // the entry unchecked.
  m_connectionIds.clear();
  DovDoc* doc = document();
  auto* port = doc ? dynamic_cast<DovFeatPort*>(doc->objectWithID(m_portId)) : nullptr;
  if (port) {
    for (DovFeatLink* link : port->connectedFeatureLinks()) {
      DovFeatPort* from = link->fromPort();
      DovFeatPort* to = link->toPort();
      // Direction does not matter: a link counts whether it runs from the port to a target or from
      // a target to the port.
      if ((from == port && to && m_targetIds.contains(to->id())) ||
          (to == port && from && m_targetIds.contains(from->id())))
        m_connectionIds << link->id();
    }
  }
  setCheckedSilently(!m_connectionIds.isEmpty());
}

void DovReconnectPopupAction::onToggled(bool on)
{
  DovDoc* doc = document();
  auto* port = doc ? dynamic_cast<DovFeatPort*>(doc->objectWithID(m_portId)) : nullptr;
  if (!insertionActive() || !port) {
    // Nothing to act on: show the state as it is.
    updateState();
    return;
  }
  if (on) {
    auto* compound = new DovSuperDocCompoundOperation(doc->parent());
    for (DovObjectID targetId : std::as_const(m_targetIds))
      if (auto* target = dynamic_cast<DovFeatPort*>(doc->objectWithID(targetId)))
        compound->addOperation(
            new QuickConnectOperation(doc, port, target, m_attributeConnections.value(targetId)));
    compound->execute(tr("Add Automatic Connection(s)"), false);
    updateState();
    return;
  }
  // The ids are moved out before the deletion runs, so an updateState during it cannot alter the
  // list being deleted.
  const QList<DovObjectID> connections = std::exchange(m_connectionIds, {});
  if (!connections.isEmpty())
    (new ObjectDeleteOperation(doc, connections, false, false))
        ->execute(tr("Remove Automatic Connection(s)"), false);
}
