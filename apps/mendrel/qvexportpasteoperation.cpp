#include "qvexportpasteoperation.h"

#include "vxteditorwindow.h"
#include "vxtoperationsupport.h"

#include "vxtinputportconfigurationwidget.h"
#include "vxtoutputportconfigurationwidget.h"
#include "vxtportmgrwidget.h"

using ui::xform::def::InputPort;
using ui::xform::def::OutputPort;

QVEXPortPasteOperation::QVEXPortPasteOperation(const QList<InputPort>& ports, const VxtPortId& position)
    : inputPorts_(ports), position_(position), isInput_(true)
{}

QVEXPortPasteOperation::QVEXPortPasteOperation(const QList<OutputPort>& ports, const VxtPortId& position)
    : outputPorts_(ports), position_(position), isInput_(false)
{}

void QVEXPortPasteOperation::redo()
{
  VxtPortMgrWidget* list = VxtOperationSupport::portList();
  if (!list)
    return;
  VxtPortId pos = position_;
  const bool anyOfKind = isInput_ ? !list->inputPorts().isEmpty() : !list->outputPorts().isEmpty();
  const bool posFound = isInput_ ? list->hasInputPort(pos) : list->hasOutputPort(pos);
  if (anyOfKind && !posFound)
    pos = list->lastPortId(isInput_);
  else if (!anyOfKind)
    pos = VxtOperationSupport::emptyOfKind(isInput_);
  list->beginBatch();
  if (isInput_) {
    for (InputPort& stored : inputPorts_) {
      stored.name = list->uniquePortName(stored.name);
      list->insertPort(stored, pos);
      pos = VxtPortId(stored);
    }
  } else {
    for (OutputPort& stored : outputPorts_) {
      stored.name = list->uniquePortName(stored.name);
      list->insertPort(stored, pos);
      pos = VxtPortId(stored);
    }
  }
  list->endBatch();
}

void QVEXPortPasteOperation::undo()
{
  VxtPortMgrWidget* list = VxtOperationSupport::portList();
  if (!list)
    return;
  list->beginBatch();
  for (const InputPort& p : std::as_const(inputPorts_))
    list->removePort(VxtPortId(p));
  for (const OutputPort& p : std::as_const(outputPorts_))
    list->removePort(VxtPortId(p));
  list->endBatch();
}
