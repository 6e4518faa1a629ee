#include "linkremovepointaction.h"

#include "dovcanvas.h"
#include "linkremovevertexoperation.h"

#include <QPointF>

LinkRemovePointAction::LinkRemovePointAction(DovCanvas* canvas, const DovObjProps* link, int index,
                                             QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Remo&ve Vertex"), QStringLiteral("LinkRemovePoint"), parent),
      m_canvas(canvas), m_index(index)
{
  qsizetype vertices = 0;
  if (link) {
    m_linkId = link->objectId();
    vertices = link->property(DovObjProps::PropVertices).value<QList<QPointF>>().size();
  }
  setVisible(index >= 0 && index < vertices);
}

LinkRemovePointAction::~LinkRemovePointAction() = default;

void LinkRemovePointAction::onTriggered()
{
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  if (!doc || m_canvas->isLocked() || m_index < 0)
    return;
  auto* op = new LinkRemoveVertexOperation(doc, m_linkId, m_index);
  op->execute(tr("Remove Vertex from Connection"), false);
}
