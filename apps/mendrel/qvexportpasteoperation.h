#pragma once
// An undoable edit of the design window: it writes stored copies back into
// the panes and the port list, never into the definition itself.

#include "vxtportid.h"

#include "qvexext/qvexapplicationoperation.h"

#include <QList>

class QVEXPortPasteOperation : public QVEXApplicationOperation
{
public:
  QVEXPortPasteOperation(const QList<ui::xform::def::InputPort>& ports, const VxtPortId& position);
  QVEXPortPasteOperation(const QList<ui::xform::def::OutputPort>& ports, const VxtPortId& position);
  void redo() override;
  void undo() override;

private:
  QList<ui::xform::def::InputPort> inputPorts_;
  QList<ui::xform::def::OutputPort> outputPorts_;
  VxtPortId position_;
  bool isInput_;
};
