#pragma once
// The pane of an output port: the common fields, then a parameter form of
// four groups, each one table: the attributes it adds, the attributes and
// geometry it preserves and the geometry it adds.

#include "vxtbaseportconfigurationwidget.h"

#include "ui/param/def/parameter.h"

class QTableWidget;
class QVEXParameterGroup;
class QVEXParameterGuiLineTable;
class QVEXQueryView;

class VxtOutputPortConfigurationWidget : public VxtBasePortConfigurationWidget
{
  Q_OBJECT
public:
  explicit VxtOutputPortConfigurationWidget(QWidget* parent);
  // Shows the port; with updateGroups the three groups other than the
  // attributes open when they hold entries and close when they hold none.
  void setPort(const ui::xform::def::OutputPort& port, bool updateGroups = true);
  // Fills the port from the editors and the four tables.
  void readPortFromTables(ui::xform::def::OutputPort& port) const;
  // Commits a cell still being typed; the problem of the names.
  QString validateEdits() const override;
  QVEXQueryView* formView() const { return formView_; }
  QTableWidget* attributesTable() const;
  QTableWidget* preservesTable() const;
  QTableWidget* geometryAddedTable() const;
  QTableWidget* preservesGeometryTable() const;
  QVEXParameterGroup* group(const QString& name) const;
  // The parameters ("$(NAME)") and input ports the tables offer.
  void setParameterNames(const QStringList& names);
  void setInputPortNames(const QStringList& names);
  void addAttributeRow(const QString& name, const QString& type);

  // The inputs cell of an entry that names no input port in particular.
  static const QString kAllInputs;
  // The name cell of a geometry entry without a name.
  static const QString kUnnamed;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  static ui::param::def::Parameter createAttributesGroup();
  static ui::param::def::Parameter createPreservesGroup();
  static ui::param::def::Parameter createGeometryAddedGroup();
  static ui::param::def::Parameter createPreservedGeometryGroup();
  QVEXParameterGuiLineTable* table(const QString& name) const;
  // The problem of the fields and cells as they stand, nothing committed.
  QString problemOfTyped() const;
  // The rows of a table, each its cell texts.
  QList<QStringList> rows(const QString& tableName) const;
  void showRows(const QString& tableName, const QList<QStringList>& rows);
  // Replaces the offered entries of a column ("display,value" lookups).
  void offerChoices(const QString& tableName, int column, const QStringList& entries);

  QVEXQueryView* formView_ = nullptr;
};
