/*
 * Resolves the given id to an output port, shows that port's connections as labelled rows, and
 * turns the accepted row order back into link ids for an undoable operation. The same port check
 * decides whether the action is visible and whether triggering it does anything.
 */
#include "setlinkorderaction.h"

#include "dovapp.h"
#include "qvexsetstringlistorderdlg.h"
#include "setlinkorderoperation.h"

#include "dovdoc.h"
#include "dovlinks.h"
#include "dovnodes.h"
#include "dovobjprops.h"
#include "dovports.h"

#include <QHash>

namespace {

DovFeatPort* orderablePort(DovDoc* document, DovObjectID id)
{
  // The id may name any object or none, so type, direction and link count are all checked before
  // the port is returned.
  DovObject* object = document ? document->objectWithID(id) : nullptr;
  auto* port = object && object->objectType() == DovObjProps::FeaturePort ? dynamic_cast<DovFeatPort*>(object)
                                                                          : nullptr;
  if (!port || port->direction() != DovObjProps::OutputPort || port->connectedFeatureLinks().size() < 2)
    return nullptr;
  return port;
}

QString portLabel(const DovFeatPort* port, bool output)
{
  const DovNetworkNode* node = port ? port->parentNode() : nullptr;
  if (!node)
    return QString();
  // The port name is added only where the node has several ports on that side: "Tester: Passed"
  // with two outputs, plain "Tester" with one.
  const int ports = int(output ? node->outputs().size() : node->inputs().size());
  return ports > 1 ? node->name() + QStringLiteral(": ") + port->name() : node->name();
}

} // namespace

SetLinkOrderAction::SetLinkOrderAction(DovDoc* document, DovObjectID id, QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("SetLinkOrderAction"), parent), m_document(document),
      m_id(id)
{
  // An id that is not a link with a source port is tried as a port itself.
  DovObjectID portId = id;
  if (auto* link = document ? dynamic_cast<DovFeatLink*>(document->linkWithID(id)) : nullptr;
      link && link->fromPort())
    portId = link->fromPort()->id();
  if (!orderablePort(document, portId)) {
    setVisible(false);
    return;
  }
  // From here on the id is the port's, even if a connection was given; a hidden action keeps the
  // id it received.
  m_id = portId;
  setText(tr("Set Connection Runtime Order..."));
}

QString SetLinkOrderAction::rowLabel(const DovFeatLink* link)
{
  return portLabel(link->fromPort(), true) + QStringLiteral(" -> ") + portLabel(link->toPort(), false);
}

void SetLinkOrderAction::onTriggered()
{
  // Checked again, since links may have been removed since construction.
  DovFeatPort* port = orderablePort(m_document, m_id);
  if (!port)
    return;
  QStringList rows;
  QHash<QString, DovObjectID> ids;
  for (DovFeatLink* link : port->connectedFeatureLinks()) {
    const QString label = rowLabel(link);
    rows.append(label);
    ids.insert(label, link->id());
  }
  QVEXSetStringListOrderDlg dialog(tr("Connection Order"), rows, QStringLiteral("dov_set_order"),
                                   DovApp::dialogParent());
  dialog.setWindowTitle(tr("Connection Runtime Order"));
  if (dialog.exec() != QDialog::Accepted)
    return;
  const QStringList chosen = dialog.stringList(0);
  // An unchanged order creates no operation.
  if (chosen == rows)
    return;
  QList<DovObjectID> order;
  for (const QString& label : chosen)
    order.append(ids.value(label));
  (new SetLinkOrderOperation(m_document, m_id, order))->execute(tr("Set Connection Runtime Order"));
}
