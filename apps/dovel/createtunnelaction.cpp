/*
 * Offers to turn one feature connection into a tunnel and runs the operation that does it, finding
 * the connection by id each time it is needed.
 */
#include "createtunnelaction.h"

#include "createtunneloperation.h"
#include "dovcanvas.h"

#include "dovdoc.h"
#include "dovlinks.h"

namespace {
// The cast is valid because the object type was tested first; other links and unknown ids give
// null.
DovFeatLink* featureLink(DovDoc* doc, DovObjectID id)
{
  DovLink* link = doc ? doc->linkWithID(id) : nullptr;
  return link && link->objectType() == DovObjProps::FeatureLink ? static_cast<DovFeatLink*>(link) : nullptr;
}
} // namespace

CreateTunnelAction::CreateTunnelAction(DovCanvas* canvas, DovObjectID linkId, QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Create Tunnel"), QStringLiteral("CreateTunnel"), parent),
      m_canvas(canvas), m_linkId(linkId)
{
  setVisible(featureLink(canvas ? canvas->document() : nullptr, linkId) != nullptr);
}

CreateTunnelAction::~CreateTunnelAction() = default;

void CreateTunnelAction::onTriggered()
{
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  // The canvas may be gone or locked since the menu was built.
  if (!doc || m_canvas->isLocked())
    return;
  (new CreateTunnelOperation(doc, featureLink(doc, m_linkId)))->execute(tr("Create Tunnel"), false);
}
