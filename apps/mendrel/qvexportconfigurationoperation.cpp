#include "qvexportconfigurationoperation.h"

#include "vxteditorwindow.h"
#include "vxtoperationsupport.h"

#include "vxtinputportconfigurationwidget.h"
#include "vxtoutputportconfigurationwidget.h"
#include "vxtportmgrwidget.h"

using ui::xform::def::InputPort;
using ui::xform::def::OutputPort;

QVEXPortConfigurationOperation::QVEXPortConfigurationOperation(const InputPort& port,
                                                               VxtInputPortConfigurationWidget* inputPane,
                                                               VxtOutputPortConfigurationWidget* outputPane)
    : inputPane_(inputPane), outputPane_(outputPane), before_(port), after_(InputPort())
{}

QVEXPortConfigurationOperation::QVEXPortConfigurationOperation(const OutputPort& port,
                                                               VxtInputPortConfigurationWidget* inputPane,
                                                               VxtOutputPortConfigurationWidget* outputPane)
    : inputPane_(inputPane), outputPane_(outputPane), before_(port), after_(InputPort())
{}

InputPort QVEXPortConfigurationOperation::storedInputPort() const
{
  return storesInputPort() ? std::get<InputPort>(before_) : InputPort();
}

OutputPort QVEXPortConfigurationOperation::storedOutputPort() const
{
  return storesInputPort() ? OutputPort() : std::get<OutputPort>(before_);
}

VxtPortVariant QVEXPortConfigurationOperation::readPane() const
{
  if (storesInputPort()) {
    InputPort p = std::get<InputPort>(before_);
    inputPane_->writePort(p);
    return p;
  }
  OutputPort p = std::get<OutputPort>(before_);
  outputPane_->readPortFromTables(p);
  return p;
}

bool QVEXPortConfigurationOperation::hasChanges() const { return readPane() != before_; }

void QVEXPortConfigurationOperation::setOldInputPort(const InputPort& port)
{
  if (storesInputPort())
    before_ = port;
}

void QVEXPortConfigurationOperation::setOldOutputPort(const OutputPort& port)
{
  if (!storesInputPort())
    before_ = port;
}

void QVEXPortConfigurationOperation::prepare() { after_ = readPane(); }

void QVEXPortConfigurationOperation::apply(const VxtPortVariant& from, const VxtPortVariant& to)
{
  VxtPortMgrWidget* list = VxtOperationSupport::portList();
  if (!list)
    return;
  if (const auto* in = std::get_if<InputPort>(&to)) {
    const QString oldName = std::get<InputPort>(from).name;
    list->replaceInputPort(oldName, *in);
    list->renameInputReferences(oldName, in->name);
    list->selectPort(VxtPortId(*in));
  } else {
    const OutputPort& out = std::get<OutputPort>(to);
    list->replaceOutputPort(std::get<OutputPort>(from).name, out);
    list->selectPort(VxtPortId(out));
  }
}

void QVEXPortConfigurationOperation::redo() { apply(before_, after_); }

void QVEXPortConfigurationOperation::undo() { apply(after_, before_); }
