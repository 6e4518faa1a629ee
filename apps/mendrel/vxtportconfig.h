#pragma once
// The panes that configure the selected port: its name, display name and
// description, the execution template identifier of an input port, the
// attributes an output port adds. Problems with the name are shown beside
// the field.

#include "vxtportid.h"

#include <QWidget>

class QFormLayout;
class QLabel;
class QLineEdit;
class QTableWidget;

class VxtBasePortConfigurationWidget : public QWidget
{
  Q_OBJECT
public:
  explicit VxtBasePortConfigurationWidget(bool input, QWidget* parent);

  QLineEdit* nameEdit() const { return nameEdit_; }
  QLineEdit* displayNameEdit() const { return displayNameEdit_; }
  QLineEdit* descriptionEdit() const { return descriptionEdit_; }
  // The problem of the entered values ("" when they are acceptable).
  virtual QString validateEdits() const;

signals:
  void edited();

protected:
  void showBase(const ui::xform::def::BasePort& port);
  void readBase(ui::xform::def::BasePort& port) const;
  void refreshProblem();

  bool input_;
  QFormLayout* fields_;
  QLineEdit* nameEdit_;
  QLineEdit* displayNameEdit_;
  QLineEdit* descriptionEdit_;
  QLabel* problemLabel_;
  VxtPortId loadedPortId_;
};

class VxtInputPortConfigurationWidget : public VxtBasePortConfigurationWidget
{
  Q_OBJECT
public:
  explicit VxtInputPortConfigurationWidget(QWidget* parent);
  void setPort(const ui::xform::def::InputPort& port);
  // Fills the port from the editors (an empty editor removes the part).
  void writePort(ui::xform::def::InputPort& port) const;
  QString validateEdits() const override;
  QLineEdit* templateEdit() const { return templateEdit_; }

private:
  QLineEdit* templateEdit_;
};

class VxtOutputPortConfigurationWidget : public VxtBasePortConfigurationWidget
{
  Q_OBJECT
public:
  explicit VxtOutputPortConfigurationWidget(QWidget* parent);
  void setPort(const ui::xform::def::OutputPort& port);
  // Fills the port from the editors and the table of attributes to add.
  void readPortFromTables(ui::xform::def::OutputPort& port) const;
  QString validateEdits() const override;
  QTableWidget* attributesTable() const { return attributes_; }
  // The parameters and input ports the tables offer.
  void setParameterNames(const QStringList& names) { parameterNames_ = names; }
  void setInputPortNames(const QStringList& names) { inputNames_ = names; }
  void addAttributeRow(const QString& name, const QString& type);

private:
  QTableWidget* attributes_;
  // What the pane does not edit comes back from the loaded port.
  ui::xform::def::OutputPort loaded_;
  QStringList parameterNames_;
  QStringList inputNames_;
};
