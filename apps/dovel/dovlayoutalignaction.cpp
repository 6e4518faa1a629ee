/*
 * Lines up the boxes of the objects it is given with the box of the first usable one. The
 * constructor picks names, texts and icon for one Qt alignment flag from a table; applyToObjects
 * branches on the same flag, first to take a line from the reference box, then to work out where
 * each further box must go. The targets are gathered in document coordinates and handed over
 * together in one ObjectBoundingBoxOperation, so no canvas item is moved directly here.
 */
#include "dovlayoutalignaction.h"

#include "dovcanvas.h"
#include "dovcomponentcontaineritem.h"
#include "dovconstactions.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsitemdelegate.h"
#include "dovtoplevelgraphicsitem.h"
#include "objectboundingboxoperation.h"

#include "qvexres/qvexres.h"

// A kind outside the table leaves the action without name, texts or icon, and applyToObjects then
// returns at its first usable object. A new kind needs a row here and a case in both switches
// there.
DovLayoutAlignAction::DovLayoutAlignAction(int kind, QObject* trackedSource, QObject* parent,
                                           const QList<DovObjProps*>& fixedObjects)
    : DovTriggeredSelectionAction(trackedSource, parent, fixedObjects, 2), IAddToToolBarAction(true),
      m_kind(kind)
{
  struct Row
  {
    int kind;
    const QString& id;
    const char* text;
    const char* toolTip;
    const char* statusTip;
    qvexres::Icon icon;
  };
  // Built once, on first use, so it holds the untranslated texts; tr runs for each new action and
  // uses the translation installed at that time. The ids are references and must name strings that
  // outlive the table.
  static const Row rows[] = {
      {Qt::AlignLeft, dovconst::kActToolsAlignLeft, QT_TR_NOOP("&Left"), QT_TR_NOOP("Align Left"),
       QT_TR_NOOP("Align objects horizontally along their left edge"), qvexres::Icon::kAlignLeft},
      {Qt::AlignRight, dovconst::kActToolsAlignRight, QT_TR_NOOP("&Right"), QT_TR_NOOP("Align Right"),
       QT_TR_NOOP("Align objects horizontally along their right edge"), qvexres::Icon::kAlignRight},
      {Qt::AlignHCenter, dovconst::kActToolsAlignCentersHorizontally, QT_TR_NOOP("&Center"),
       QT_TR_NOOP("Align Centers"), QT_TR_NOOP("Align objects horizontally along their center"),
       qvexres::Icon::kAlignHorizontal},
      {Qt::AlignTop, dovconst::kActToolsAlignTop, QT_TR_NOOP("&Top"), QT_TR_NOOP("Align Top"),
       QT_TR_NOOP("Align objects vertically along their top edge"), qvexres::Icon::kAlignTop},
      {Qt::AlignBottom, dovconst::kActToolsAlignBottom, QT_TR_NOOP("&Bottom"), QT_TR_NOOP("Align Bottom"),
       QT_TR_NOOP("Align objects vertically along their bottom edge"), qvexres::Icon::kAlignBottom},
      {Qt::AlignVCenter, dovconst::kActToolsAlignCentersVertically, QT_TR_NOOP("&Middle"),
       QT_TR_NOOP("Align Middle"), QT_TR_NOOP("Align objects vertically along their middle"),
       qvexres::Icon::kAlignVertical},
  };
  for (const Row& row : rows) {
    if (row.kind != kind)
      continue;
    setObjectName(row.id);
    setText(tr(row.text));
    setToolTip(tr(row.toolTip));
    setStatusTip(tr(row.statusTip));
    setIconKey(row.icon);
  }
}

void DovLayoutAlignAction::applyToObjects(const QList<const DovObjProps*>& objects)
{
  DovCanvas* canvas = trackedCanvas();
  if (!canvas)
    return;
  DovGraphicsItemDelegate* delegate = canvas->itemDelegate();
  ObjectBoundingBoxOperation::GeometryMap positions;
  bool haveReference = false;
  double line = 0;
  for (const DovObjProps* props : objects) {
    if (!props || !isEligible(props->objectType()))
      continue;
    DovTopLevelGraphicsItem* item = DovGraphicsItem::topLevelItemFor(delegate, props->objectId());
    DovComponentContainerItem* container = item ? item->componentContainer() : nullptr;
    // Skipped objects do not count: the first one that gets past these checks becomes the
    // reference.
    if (!container)
      continue;
    // The box drawn for the object: the container's bounds also hold the
    // stems of its connected ports, which would set connected and loose
    // nodes apart.
    const QRectF r = container->mapRectToScene(container->contentBounds());
    const QPointF p = container->scenePos();
    if (!haveReference) {
      // The first object does not move; its edge or centre is the line.
      haveReference = true;
      switch (m_kind) {
      case Qt::AlignLeft:
        line = r.x();
        break;
      case Qt::AlignRight:
        line = r.x() + r.width();
        break;
      // This kind works on y, so the centres end up on one horizontal line; AlignVCenter works on
      // x.
      case Qt::AlignHCenter:
        line = r.y() + r.height() / 2;
        break;
      case Qt::AlignTop:
        line = r.y();
        break;
      case Qt::AlignBottom:
        line = r.y() + r.height();
        break;
      case Qt::AlignVCenter:
        line = r.x() + r.width() / 2;
        break;
      default:
        return;
      }
      continue;
    }
    QPointF target = r.topLeft();
    switch (m_kind) {
    case Qt::AlignLeft:
      target.setX(line);
      break;
    case Qt::AlignRight:
      target.setX(line - r.width());
      break;
    case Qt::AlignHCenter:
      target.setY(line - r.height() / 2);
      break;
    case Qt::AlignTop:
      target.setY(line);
      break;
    case Qt::AlignBottom:
      target.setY(line - r.height());
      break;
    case Qt::AlignVCenter:
      target.setX(line - r.width() / 2);
      break;
    default:
      break;
    }
    positions.insert(props->objectId(), QVariant(delegate->sceneToDocument(p + (target - r.topLeft()))));
  }
  auto* op = new ObjectBoundingBoxOperation(canvas->document(), positions, true);
  op->execute(toolTip(), false);
}
