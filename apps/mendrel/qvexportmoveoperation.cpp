#include "qvexportmoveoperation.h"

#include "vxteditorwindow.h"
#include "vxtoperationsupport.h"

#include "vxtinputportconfigurationwidget.h"
#include "vxtoutputportconfigurationwidget.h"
#include "vxtportmgrwidget.h"

QVEXPortMoveOperation::QVEXPortMoveOperation(const QList<VxtPortId>& ids, int direction)
    : direction_(direction)
{
  VxtPortMgrWidget* list = VxtOperationSupport::portList();
  if (!list)
    return;
  for (const VxtPortId& id : ids)
    records_.append({id, list->neighbourPortId(id)});
}

void QVEXPortMoveOperation::redo()
{
  VxtPortMgrWidget* list = VxtOperationSupport::portList();
  if (!list || records_.isEmpty())
    return;
  const bool input = records_.first().first.input;
  const auto moveBackwards = [&]() {
    // Each earlier record goes directly before the one handled before it.
    for (int i = records_.size() - 2; i >= 0; --i) {
      const VxtPortId before = list->neighbourPortId(records_[i + 1].first);
      if (before.name == records_[i].first.name && !before.name.isEmpty())
        continue;
      list->movePortAfter(records_[i].first, before);
    }
  };
  const auto moveForwards = [&]() {
    for (int i = 1; i < records_.size(); ++i)
      list->movePortAfter(records_[i].first, records_[i - 1].first);
  };
  switch (direction_) {
  case QVEXApplicationOperation::Up: {
    const VxtPortId previous = list->neighbourPortId(records_.first().first);
    const VxtPortId target =
        previous.name.isEmpty() ? VxtOperationSupport::emptyOfKind(input) : list->neighbourPortId(previous);
    list->movePortAfter(records_.first().first, target);
    moveForwards();
    break;
  }
  case QVEXApplicationOperation::Down: {
    const VxtPortId next = list->nextPortId(records_.last().first);
    if (!next.name.isEmpty())
      list->movePortAfter(records_.last().first, next);
    moveBackwards();
    break;
  }
  case QVEXApplicationOperation::Top:
    list->movePortAfter(records_.first().first, VxtOperationSupport::emptyOfKind(input));
    moveForwards();
    break;
  case QVEXApplicationOperation::Bottom: {
    const VxtPortId last = list->lastPortId(input);
    if (last.name != records_.last().first.name)
      list->movePortAfter(records_.last().first, last);
    moveBackwards();
    break;
  }
  default:
    break;
  }
}

void QVEXPortMoveOperation::undo()
{
  VxtPortMgrWidget* list = VxtOperationSupport::portList();
  if (!list)
    return;
  for (const auto& r : std::as_const(records_))
    list->movePortAfter(r.first, r.second);
}
