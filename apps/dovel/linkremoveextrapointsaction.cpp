#include "linkremoveextrapointsaction.h"

#include "dovcanvas.h"
#include "linkremoveextrapointsoperation.h"

#include <QPointF>

LinkRemoveExtraPointsAction::LinkRemoveExtraPointsAction(DovCanvas* canvas, const DovObjProps* link,
                                                         QObject* parent)
    : QVEXAbstractTriggeredAction(tr("&Remove Extra Vertices"), QStringLiteral("LinkRemoveExtraPoints"),
                                  parent),
      m_canvas(canvas)
{
  qsizetype vertices = 0;
  if (link) {
    m_linkId = link->objectId();
    vertices = link->property(DovObjProps::PropVertices).value<QList<QPointF>>().size();
  }
  if (vertices == 0)
    setVisible(false);
}

LinkRemoveExtraPointsAction::~LinkRemoveExtraPointsAction() = default;

void LinkRemoveExtraPointsAction::onTriggered()
{
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  if (!doc || m_canvas->isLocked())
    return;
  auto* op = new LinkRemoveExtraPointsOperation(doc, m_linkId);
  op->execute(tr("Remove Extra Vertices on Connection"), false);
}
