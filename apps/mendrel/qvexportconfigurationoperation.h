#pragma once
// An undoable edit of the design window: it writes stored copies back into
// the panes and the port list, never into the definition itself.

#include "vxtportid.h"
#include "vxtportvariant.h"

#include "qvexext/qvexapplicationoperation.h"

class VxtInputPortConfigurationWidget;
class VxtOutputPortConfigurationWidget;

class QVEXPortConfigurationOperation : public QVEXApplicationOperation
{
public:
  QVEXPortConfigurationOperation(const ui::xform::def::InputPort& port,
                                 VxtInputPortConfigurationWidget* inputPane,
                                 VxtOutputPortConfigurationWidget* outputPane);
  QVEXPortConfigurationOperation(const ui::xform::def::OutputPort& port,
                                 VxtInputPortConfigurationWidget* inputPane,
                                 VxtOutputPortConfigurationWidget* outputPane);
  bool storesInputPort() const { return std::holds_alternative<ui::xform::def::InputPort>(before_); }
  ui::xform::def::InputPort storedInputPort() const;
  ui::xform::def::OutputPort storedOutputPort() const;
  bool hasChanges() const;
  void setOldInputPort(const ui::xform::def::InputPort& port);
  void setOldOutputPort(const ui::xform::def::OutputPort& port);

  void prepare() override;
  void redo() override;
  void undo() override;

private:
  VxtPortVariant readPane() const;
  void apply(const VxtPortVariant& from, const VxtPortVariant& to);

  VxtInputPortConfigurationWidget* inputPane_;
  VxtOutputPortConfigurationWidget* outputPane_;
  VxtPortVariant before_;
  VxtPortVariant after_;
};
