/*
 * Turns a link id into a feature link twice: in the constructor, to decide whether the entry is
 * visible, and again in onTriggered, to build and execute the replacing operation. The action
 * keeps the id instead of the link, and the canvas in a QPointer, so nothing it stores dangles if
 * either goes away while the menu is open.
 */
#include "replacelinkwithtransformeraction.h"

#include "dovcanvas.h"
#include "replacelinkwithtransformeroperation.h"

#include "dovdoc.h"
#include "dovlinks.h"
#include "dovnodes.h"
#include "dovports.h"

namespace {
// The type is compared before the static_cast, so a link of another kind gives null, as does a
// null document.
DovFeatLink* featureLink(DovDoc* doc, DovObjectID id)
{
  DovLink* link = doc ? doc->linkWithID(id) : nullptr;
  return link && link->objectType() == DovObjProps::FeatureLink ? static_cast<DovFeatLink*>(link) : nullptr;
}
} // namespace

ReplaceLinkWithTransformerAction::ReplaceLinkWithTransformerAction(DovCanvas* canvas, DovObjectID linkId,
                                                                   QObject* parent)
    : QVEXAbstractTriggeredAction(qvexres::Icon::kTransformer, tr("Replace Link with AttributeManager"),
                                  QStringLiteral("ReplaceLinkWithAttributeManager"), parent),
      m_canvas(canvas), m_linkId(linkId)
{
  DovFeatLink* link = featureLink(canvas ? canvas->document() : nullptr, linkId);
  DovFeatPort* to = link ? link->toPort() : nullptr;
  DovNetworkNode* destination = to ? to->parentNode() : nullptr;
  setVisible(destination && destination->objectType() == DovObjProps::RecordNode);
}

ReplaceLinkWithTransformerAction::~ReplaceLinkWithTransformerAction() = default;

void ReplaceLinkWithTransformerAction::onTriggered()
{
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  // A link that no longer resolves needs no test here: the operation's constructor takes null,
  // leaves its sub-operations unset, and doIt then returns at once.
  if (!doc || m_canvas->isLocked())
    return;
  (new ReplaceLinkWithTransformerOperation(doc, featureLink(doc, m_linkId)))
      ->execute(tr("Replace Link with AttributeManager"), false);
}
