#include "vxtoutputportconfigurationwidget.h"

#include "vxteditorwindow.h"
#include "vxtportmgrwidget.h"

#include "qvexext/qvexchoicedelegate.h"
#include "qvexext/qvexdisclosuregroupbox.h"
#include "vexobj/formatregistry.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

const QString VxtOutputPortConfigurationWidget::kAllInputs = QStringLiteral("<all_inputs>");
const QString VxtOutputPortConfigurationWidget::kUnnamed = QStringLiteral("<unnamed>");

namespace {
QString cellText(const QTableWidget* table, int row, int column)
{
  const QTableWidgetItem* item = table->item(row, column);
  return item ? item->text() : QString();
}

// The inputs cell of a preserve entry: the names, or the marker for all.
QString inputsCell(const QStringList& inputs)
{
  const QString joined = inputs.join(QLatin1Char(' '));
  return joined.isEmpty() || joined.contains(VxtOutputPortConfigurationWidget::kAllInputs)
             ? VxtOutputPortConfigurationWidget::kAllInputs
             : joined;
}

QStringList inputsFromCell(const QString& cell)
{
  if (cell.contains(VxtOutputPortConfigurationWidget::kAllInputs))
    return {};
  return cell.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
} // namespace

VxtOutputPortConfigurationWidget::VxtOutputPortConfigurationWidget(QWidget* parent)
    : VxtBasePortConfigurationWidget(false, parent)
{
  setObjectName(QStringLiteral("VxtOutputPortConfigurationWidget"));
  attributes_ =
      addTableGroup(QStringLiteral("attributesGrp"), tr("Attributes To Add"), {tr("Name"), tr("Type")},
                    {QStringLiteral("new_attribute"), QStringLiteral("vex_char(200)")}, false);
  attributes_->setObjectName(QStringLiteral("attributesToAddTable"));
  preserves_ = addTableGroup(QStringLiteral("preservesGrp"), tr("Preserve Attributes"),
                             {tr("Inputs"), tr("Preserve"), tr("Prefix")},
                             {kAllInputs, QStringLiteral("YES"), QString()}, true);
  preserves_->setObjectName(QStringLiteral("preservesTable"));
  geometryAdded_ = addTableGroup(QStringLiteral("geometryAddedGrp"), tr("Geometry To Add"), {tr("Name")},
                                 {kUnnamed}, true);
  geometryAdded_->setObjectName(QStringLiteral("geometryAddedTable"));
  preservesGeometry_ =
      addTableGroup(QStringLiteral("preservesGeomGrp"), tr("Preserve Geometry"),
                    {tr("Inputs"), tr("Preserve")}, {kAllInputs, QStringLiteral("YES")}, true);
  preservesGeometry_->setObjectName(QStringLiteral("preservesGeomTable"));

  // Inputs and names are offered, and anything else may be typed.
  auto choices = [this](QTableWidget* table, int column, const QStringList& offered) {
    auto* delegate = new QVEXChoiceDelegate(table);
    delegate->setChoices(offered);
    delegate->setEditable(true);
    table->setItemDelegateForColumn(column, delegate);
    return delegate;
  };
  attributeNames_ = choices(attributes_, 0, {});
  // The Type column offers the attribute types of the transformer's own
  // format; a width is typed in place of "(n)".
  QStringList types;
  if (const auto vxs = vex::FormatRegistry::instance().find(QStringLiteral("VXS")))
    for (const auto& type : vxs->attributeTypes)
      types << type.second;
  choices(attributes_, 1, types)->setObjectName(QStringLiteral("attributeTypeDelegate"));
  preserveInputs_ = choices(preserves_, 0, {kAllInputs});
  choices(preserves_, 1, {QStringLiteral("YES"), QStringLiteral("NO")});
  prefixes_ = choices(preserves_, 2, {});
  geometryInputs_ = choices(preservesGeometry_, 0, {kAllInputs});
  choices(preservesGeometry_, 1, {QStringLiteral("YES"), QStringLiteral("NO")});
}

QTableWidget* VxtOutputPortConfigurationWidget::addTableGroup(const QString& name, const QString& title,
                                                              const QStringList& columns,
                                                              const QStringList& newRow, bool disclosure)
{
  QWidget* holder = nullptr;
  if (disclosure) {
    auto* group = new QVEXDisclosureGroupBox(title, this);
    group->setObjectName(name);
    groups_.append(group);
    holder = group;
  } else {
    auto* box = new QGroupBox(title, this);
    box->setObjectName(name);
    holder = box;
  }
  auto* box = new QVBoxLayout(holder);
  auto* table = new QTableWidget(0, int(columns.size()), holder);
  table->setHorizontalHeaderLabels(columns);
  table->horizontalHeader()->setStretchLastSection(true);
  table->setMinimumHeight(90);
  box->addWidget(table);
  auto* buttons = new QHBoxLayout;
  auto* add = new QPushButton(tr("Add"), holder);
  // The attribute buttons keep the names they always had.
  const bool attributes = name == QLatin1String("attributesGrp");
  add->setObjectName(attributes ? QStringLiteral("addAttributeButton") : name + QStringLiteral("Add"));
  auto* remove = new QPushButton(tr("Remove"), holder);
  remove->setObjectName(attributes ? QStringLiteral("removeAttributeButton")
                                   : name + QStringLiteral("Remove"));
  buttons->addWidget(add);
  buttons->addWidget(remove);
  buttons->addStretch(1);
  box->addLayout(buttons);
  static_cast<QVBoxLayout*>(layout())->addWidget(holder, disclosure ? 0 : 1);
  connect(add, &QPushButton::clicked, this, [this, table, newRow] {
    setRow(table, newRow);
    emit edited();
  });
  connect(remove, &QPushButton::clicked, this, [this, table] {
    const int row = table->currentRow();
    if (row >= 0) {
      table->removeRow(row);
      emit edited();
    }
  });
  connect(table, &QTableWidget::itemChanged, this, [this] {
    refreshProblem();
    emit edited();
  });
  return table;
}

QVEXDisclosureGroupBox* VxtOutputPortConfigurationWidget::group(const QString& name) const
{
  for (QVEXDisclosureGroupBox* g : groups_)
    if (g->objectName() == name)
      return g;
  return nullptr;
}

void VxtOutputPortConfigurationWidget::setRow(QTableWidget* table, const QStringList& cells)
{
  const QSignalBlocker block(table);
  const int row = table->rowCount();
  table->insertRow(row);
  for (int column = 0; column < cells.size() && column < table->columnCount(); ++column)
    table->setItem(row, column, new QTableWidgetItem(cells.at(column)));
}

void VxtOutputPortConfigurationWidget::setParameterNames(const QStringList& names)
{
  parameterNames_ = names;
  QStringList references;
  for (const QString& name : names)
    references << QStringLiteral("$(") + name + QLatin1Char(')');
  attributeNames_->setChoices(references);
  prefixes_->setChoices(references);
}

void VxtOutputPortConfigurationWidget::setInputPortNames(const QStringList& names)
{
  inputNames_ = names;
  QStringList offered{kAllInputs};
  for (const QString& name : names)
    if (!name.isEmpty())
      offered << name;
  preserveInputs_->setChoices(offered);
  geometryInputs_->setChoices(offered);
}

void VxtOutputPortConfigurationWidget::addAttributeRow(const QString& name, const QString& type)
{
  setRow(attributes_, {name, type});
}

void VxtOutputPortConfigurationWidget::setPort(const ui::xform::def::OutputPort& port)
{
  showBase(port);
  for (QTableWidget* table : {attributes_, preserves_, geometryAdded_, preservesGeometry_}) {
    const QSignalBlocker block(table);
    table->setRowCount(0);
  }
  for (const auto& a : port.attributesAdded)
    addAttributeRow(a.name, ui::xform::def::outputPortAttributeTypeAsString(a));
  for (const auto& p : port.preservedAttributes)
    setRow(preserves_,
           {inputsCell(p.inputs), p.preserve ? QStringLiteral("YES") : QStringLiteral("NO"), p.prefix});
  for (const QString& g : port.geometryAdded)
    setRow(geometryAdded_, {g.isEmpty() ? kUnnamed : g});
  for (const auto& p : port.preservedGeometry)
    setRow(preservesGeometry_,
           {inputsCell(p.inputs), p.preserve ? QStringLiteral("YES") : QStringLiteral("NO")});
  group(QStringLiteral("preservesGrp"))->setIsOpen(!port.preservedAttributes.isEmpty());
  group(QStringLiteral("geometryAddedGrp"))->setIsOpen(!port.geometryAdded.isEmpty());
  group(QStringLiteral("preservesGeomGrp"))->setIsOpen(!port.preservedGeometry.isEmpty());
  refreshProblem();
}

void VxtOutputPortConfigurationWidget::readPortFromTables(ui::xform::def::OutputPort& port) const
{
  readBase(port);
  port.attributesAdded.clear();
  for (int row = 0; row < attributes_->rowCount(); ++row) {
    const QString name = cellText(attributes_, row, 0).trimmed();
    if (name.isEmpty())
      continue;
    ui::xform::def::OutputPort::Attribute a;
    a.name = name;
    ui::xform::def::stringToOutputPortAttributeType(cellText(attributes_, row, 1), a,
                                                    QStringLiteral("vex_char(200)"));
    port.attributesAdded.append(a);
  }
  port.preservedAttributes.clear();
  for (int row = 0; row < preserves_->rowCount(); ++row) {
    ui::xform::def::OutputPort::Preserve p;
    p.inputs = inputsFromCell(cellText(preserves_, row, 0));
    p.preserve = cellText(preserves_, row, 1) != QLatin1String("NO");
    p.prefix = cellText(preserves_, row, 2).trimmed();
    port.preservedAttributes.append(p);
  }
  port.geometryAdded.clear();
  for (int row = 0; row < geometryAdded_->rowCount(); ++row) {
    const QString name = cellText(geometryAdded_, row, 0).trimmed();
    port.geometryAdded.append(name == kUnnamed ? QString() : name);
  }
  port.preservedGeometry.clear();
  for (int row = 0; row < preservesGeometry_->rowCount(); ++row) {
    ui::xform::def::OutputPort::PreserveGeometry p;
    p.inputs = inputsFromCell(cellText(preservesGeometry_, row, 0));
    p.preserve = cellText(preservesGeometry_, row, 1) != QLatin1String("NO");
    port.preservedGeometry.append(p);
  }
}

QString VxtOutputPortConfigurationWidget::validateEdits() const
{
  QString problem = VxtBasePortConfigurationWidget::validateEdits();
  if (!problem.isEmpty())
    return problem;
  QSet<QString> seen;
  for (int row = 0; row < attributes_->rowCount(); ++row) {
    const QTableWidgetItem* name = attributes_->item(row, 0);
    if (!name)
      continue;
    const QString n = name->text().trimmed();
    if (const QString p = vxtnames::nameProblem(n, tr("attribute name")); !p.isEmpty())
      return p;
    if (!n.isEmpty() && seen.contains(n))
      return tr("The attribute %1 is added twice.").arg(n);
    seen.insert(n);
  }
  ui::xform::def::OutputPort typed;
  readPortFromTables(typed);
  if (typed.name != loadedPortId_.name) {
    VxtEditorWindow* window = VxtEditorWindow::instance();
    if (window && window->portList()->hasOutputPort(VxtPortId(typed.name, false)))
      return tr("This output port already exists. Please change the name to be unique");
  }
  return {};
}
