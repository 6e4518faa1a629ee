#pragma once
// The pane of an input port: the common fields and the execution template
// identifier; it refuses an identity another input port already has.

#include "vxtbaseportconfigurationwidget.h"

class VxtInputPortConfigurationWidget : public VxtBasePortConfigurationWidget
{
  Q_OBJECT
public:
  explicit VxtInputPortConfigurationWidget(QWidget* parent);
  void setPort(const ui::xform::def::InputPort& port);
  // Fills the port from the editors (an empty editor removes the part).
  void writePort(ui::xform::def::InputPort& port) const;
  QString validateEdits() const override;
  void revertNames(const ui::xform::def::BasePort& port) override;
  QLineEdit* templateEdit() const { return templateEdit_; }

private:
  QVEXLineEdit* templateEdit_;
};
