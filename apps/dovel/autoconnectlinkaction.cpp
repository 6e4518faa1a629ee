/*
 * Offers and runs automatic attribute connection for a set of selected ids. One helper judges each
 * id both when the action's state is set and when it is triggered, so the two agree on which
 * connections qualify.
 */
#include "autoconnectlinkaction.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovsuperdocscopedoperation.h"

#include "dovdoc.h"
#include "dovlinks.h"
#include "dovnodes.h"
#include "dovobjprops.h"
#include "dovports.h"

namespace {

// Gives two answers: isConnection tells whether the id names a feature connection at all, and the
// result is non-null only if that connection also ends at a record node.
DovFeatLink* connectionToFeatureType(DovDoc* document, DovObjectID id, bool* isConnection)
{
  auto* link = document ? dynamic_cast<DovFeatLink*>(document->linkWithID(id)) : nullptr;
  *isConnection = link && link->objectType() == DovObjProps::FeatureLink;
  if (!*isConnection)
    return nullptr;
  DovFeatPort* to = link->toPort();
  DovNetworkNode* node = to ? to->parentNode() : nullptr;
  return node && node->objectType() == DovObjProps::RecordNode ? link : nullptr;
}

} // namespace

AutoConnectLinkAction::AutoConnectLinkAction(DovCanvas* canvas, const QList<DovObjectID>& ids,
                                             QObject* parent)
    : QVEXAbstractTriggeredAction(tr("&Auto Connect Attributes"), QStringLiteral("AutoConnectLink"), parent),
      m_canvas(canvas), m_ids(ids)
{
  updateState();
}

void AutoConnectLinkAction::updateState()
{
  DovDoc* document = m_canvas ? m_canvas->document() : nullptr;
  bool visible = true;
  bool enabled = false;
  // One id that is not a feature connection hides the action; one qualifying connection is enough
  // to enable it. With no ids it is visible but disabled.
  for (DovObjectID id : std::as_const(m_ids)) {
    bool isConnection = false;
    if (connectionToFeatureType(document, id, &isConnection))
      enabled = true;
    if (!isConnection) {
      visible = false;
      break;
    }
  }
  if (isVisible() != visible)
    setVisible(visible);
  if (isEnabled() != enabled)
    setEnabled(enabled);
}

void AutoConnectLinkAction::onTriggered()
{
  DovDoc* document = m_canvas ? m_canvas->document() : nullptr;
  if (!document)
    return;
  // Lives until the method returns, so it spans all the connections made in the loop.
  DovSuperDocScopedOperation scope(document->parent(), document, tr("Auto-Connect Attributes"));
  for (DovObjectID id : std::as_const(m_ids)) {
    bool isConnection = false;
    // Ids are looked up again here, and those that do not qualify are passed over: of two
    // connections with one ending at a record node, only that one is handled.
    if (DovFeatLink* link = connectionToFeatureType(document, id, &isConnection))
      document->connectMatchingAttributes(link, {});
  }
}
