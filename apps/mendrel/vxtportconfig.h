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
class QVEXChoiceDelegate;
class QVEXDisclosureGroupBox;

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
  // Puts the names of the port back, leaving the other fields as typed.
  virtual void revertNames(const ui::xform::def::BasePort& port);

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
  void revertNames(const ui::xform::def::BasePort& port) override;
  QLineEdit* templateEdit() const { return templateEdit_; }

private:
  QLineEdit* templateEdit_;
};

class VxtOutputPortConfigurationWidget : public VxtBasePortConfigurationWidget
{
  Q_OBJECT
public:
  explicit VxtOutputPortConfigurationWidget(QWidget* parent);
  // Shows the port; the three groups other than the attributes open when
  // they hold entries and close when they hold none.
  void setPort(const ui::xform::def::OutputPort& port);
  // Fills the port from the editors and the four tables.
  void readPortFromTables(ui::xform::def::OutputPort& port) const;
  QString validateEdits() const override;
  QTableWidget* attributesTable() const { return attributes_; }
  QTableWidget* preservesTable() const { return preserves_; }
  QTableWidget* geometryAddedTable() const { return geometryAdded_; }
  QTableWidget* preservesGeometryTable() const { return preservesGeometry_; }
  QVEXDisclosureGroupBox* group(const QString& name) const;
  // The parameters and input ports the tables offer.
  void setParameterNames(const QStringList& names);
  void setInputPortNames(const QStringList& names);
  void addAttributeRow(const QString& name, const QString& type);

  // The inputs cell of an entry that names no input port in particular.
  static const QString kAllInputs;
  // The name cell of a geometry entry without a name.
  static const QString kUnnamed;

private:
  QTableWidget* addTableGroup(const QString& name, const QString& title, const QStringList& columns,
                              const QStringList& newRow, bool disclosure);
  void setRow(QTableWidget* table, const QStringList& cells);

  QTableWidget* attributes_ = nullptr;
  QTableWidget* preserves_ = nullptr;
  QTableWidget* geometryAdded_ = nullptr;
  QTableWidget* preservesGeometry_ = nullptr;
  QList<QVEXDisclosureGroupBox*> groups_;
  QVEXChoiceDelegate* preserveInputs_ = nullptr;
  QVEXChoiceDelegate* geometryInputs_ = nullptr;
  QVEXChoiceDelegate* attributeNames_ = nullptr;
  QVEXChoiceDelegate* prefixes_ = nullptr;
  QStringList parameterNames_;
  QStringList inputNames_;
};
