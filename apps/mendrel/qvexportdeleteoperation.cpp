#include "qvexportdeleteoperation.h"

#include "vxteditorwindow.h"
#include "vxtoperationsupport.h"

#include "vxtinputportconfigurationwidget.h"
#include "vxtoutputportconfigurationwidget.h"
#include "vxtportmgrwidget.h"

using ui::xform::def::InputPort;
using ui::xform::def::OutputPort;

QVEXPortDeleteOperation::QVEXPortDeleteOperation(const QList<VxtPortId>& ids)
{
  VxtPortMgrWidget* list = VxtOperationSupport::portList();
  if (!list)
    return;
  for (const VxtPortId& id : ids) {
    Record r;
    r.id = id;
    r.previous = list->neighbourPortId(id);
    if (id.input) {
      const InputPort* p = list->inputPortById(id);
      if (!p)
        continue;
      r.port = *p;
    } else {
      const OutputPort* p = list->outputPortById(id);
      if (!p)
        continue;
      r.port = *p;
    }
    records_.append(r);
  }
}

void QVEXPortDeleteOperation::redo()
{
  VxtPortMgrWidget* list = VxtOperationSupport::portList();
  if (!list)
    return;
  for (int i = records_.size() - 1; i >= 0; --i)
    list->removePort(records_[i].id);
}

void QVEXPortDeleteOperation::undo()
{
  VxtPortMgrWidget* list = VxtOperationSupport::portList();
  if (!list)
    return;
  for (const Record& r : std::as_const(records_)) {
    if (r.id.input)
      list->insertPort(std::get<InputPort>(r.port), r.previous);
    else
      list->insertPort(std::get<OutputPort>(r.port), r.previous);
  }
}
