#include "qvexportaddoperation.h"

#include "vxteditorwindow.h"
#include "vxtoperationsupport.h"

#include "vxtinputportconfigurationwidget.h"
#include "vxtoutputportconfigurationwidget.h"
#include "vxtportmgrwidget.h"

using ui::xform::def::InputPort;
using ui::xform::def::OutputPort;

QVEXPortAddOperation::QVEXPortAddOperation(const QString& baseName, const VxtPortId& position, bool isInput,
                                           const QList<OutputPort::Attribute>& attributesToAdd)
    : position_(position), isInput_(isInput), attributesToAdd_(attributesToAdd)
{
  VxtPortMgrWidget* list = VxtOperationSupport::portList();
  name_ = list ? list->uniquePortName(baseName) : baseName;
}

void QVEXPortAddOperation::redo()
{
  VxtPortMgrWidget* list = VxtOperationSupport::portList();
  if (!list)
    return;
  if (isInput_) {
    list->insertPort(InputPort(name_), position_);
  } else {
    OutputPort port(name_);
    port.attributesAdded = attributesToAdd_;
    list->insertPort(port, position_);
  }
}

void QVEXPortAddOperation::undo()
{
  if (VxtPortMgrWidget* list = VxtOperationSupport::portList())
    list->removePort(VxtPortId(name_, isInput_));
}
