/*
 * Creates and executes one LinkAddVertexOperation per trigger, from the connection id, index and
 * position stored at construction.
 */
#include "linkaddpointaction.h"

#include "dovcanvas.h"
#include "linkaddvertexoperation.h"

LinkAddPointAction::LinkAddPointAction(DovCanvas* canvas, DovObjectID linkId, int index,
                                       const QPointF& position, QObject* parent)
    : QVEXAbstractTriggeredAction(tr("&Insert Vertex on Connection"), QStringLiteral("LinkAddPoint"), parent),
      m_canvas(canvas), m_linkId(linkId), m_index(index), m_position(position)
{
  if (index < 0 || (position.x() == 0 && position.y() == 0))
    setVisible(false);
}

LinkAddPointAction::~LinkAddPointAction() = default;

void LinkAddPointAction::onTriggered()
{
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  // The canvas may have been deleted or locked since the action was built, so both are tested at
  // the trigger.
  if (!doc || m_canvas->isLocked())
    return;
  auto* op = new LinkAddVertexOperation(doc, m_linkId, m_index, m_position);
  op->execute(tr("Insert Vertex on Connection"), false);
}
