#pragma once
// The pane of an output port: the common fields, the attributes it adds, the
// attributes and geometry it preserves and the geometry it adds.

#include "vxtbaseportconfigurationwidget.h"

class QTableWidget;
class QVEXChoiceDelegate;
class QVEXDisclosureGroupBox;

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
