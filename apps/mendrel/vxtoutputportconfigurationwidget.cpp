#include "vxtoutputportconfigurationwidget.h"

#include "vxteditorwindow.h"
#include "vxtportmgrwidget.h"

#include "qvexext/qvexparameter.h"
#include "qvexext/qvexparameterdelegate.h"
#include "qvexext/qvexparametergroup.h"
#include "qvexext/qvexparameterguilinetable.h"
#include "qvexext/qvexqueryview.h"
#include "ui/param/def/guitype.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "vexobj/formatregistry.h"
#include "vexuicore/text.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace def = ui::param::def;
using def::guitype::Type;

const QString VxtOutputPortConfigurationWidget::kAllInputs = QStringLiteral("<all_inputs>");
const QString VxtOutputPortConfigurationWidget::kUnnamed = QStringLiteral("<unnamed>");

namespace {

const QString kAttributesTable = QStringLiteral("attributesTable");
const QString kPreservesTable = QStringLiteral("preservesTable");
const QString kGeometryAddedTable = QStringLiteral("geometryAddedTable");
const QString kPreservesGeomTable = QStringLiteral("preservesGeomTable");

// A column: its GUI type keeps the offered entries ("display,value").
def::Parameter column(const QString& type, const QString& name, const QString& prompt, def::Settings settings,
                      const QString& config = QString())
{
  def::Parameter p(name, prompt, int(settings.index()), std::move(settings));
  p.guiType = Type(type, {}, name, config, prompt, false);
  return p;
}

// Inputs and names are offered, and anything else may be typed.
def::Parameter offeringColumn(const QString& name, const QString& prompt, const QString& config = QString())
{
  return column(QStringLiteral("STRING_OR_LOOKUP_CHOICE"), name, prompt, def::TextSettings{}, config);
}

def::Parameter preserveColumn(const QString& name)
{
  def::Parameter p =
      column(QStringLiteral("CHECKBOX"), name, VxtOutputPortConfigurationWidget::tr("Preserve"),
             def::CheckboxSettings{}, QStringLiteral("YES%NO"));
  p.defaultValue = QVariant(QStringLiteral("YES"));
  return p;
}

QString lookupEntry(const QString& display, const QString& value)
{
  return ui::core::vexParsableTextEncode(display) + QLatin1Char(',') + value;
}

def::Parameter tableGroup(const QString& groupName, const QString& groupPrompt, const QString& tableName,
                          const QString& tablePrompt, const QList<def::Parameter>& columns, bool disclosure)
{
  def::TableSettings table;
  table.columns = columns;
  table.valueRequired = false;
  def::Parameter t(tableName, tablePrompt, def::kTableKind, table);
  t.guiType = Type(QStringLiteral("TABLE"), Type::kOptional, tableName, QString(), tablePrompt, false);
  t.required = false;
  def::GroupSettings group;
  group.members << def::ParamHolder(t);
  if (disclosure) {
    group.groupCount = 1;
    group.groupFlag = true;
  }
  def::Parameter g(groupName, groupPrompt, def::kGroupKind, group);
  g.guiType = Type(disclosure ? QStringLiteral("DISCLOSUREGROUP") : QStringLiteral("GROUP"), {}, groupName,
                   tableName, groupPrompt, false);
  return g;
}

// The inputs cell of a preserve entry: the names, or the marker for all.
QString inputsCell(const std::optional<QStringList>& inputs)
{
  const QString joined =
      ui::core::listToString(inputs.value_or(QStringList()), QStringLiteral(" "), true, false);
  return joined.isEmpty() || joined.contains(VxtOutputPortConfigurationWidget::kAllInputs)
             ? VxtOutputPortConfigurationWidget::kAllInputs
             : joined;
}

std::optional<QStringList> inputsFromCell(const QString& cell)
{
  if (cell.contains(VxtOutputPortConfigurationWidget::kAllInputs))
    return std::nullopt;
  return ui::core::stringToList(cell, QStringLiteral(" "), true, true, false, false);
}

} // namespace

def::Parameter VxtOutputPortConfigurationWidget::createAttributesGroup()
{
  // The Type column offers the attribute types of the transformer's own
  // format; a width is typed in place of "(n)".
  QStringList types;
  if (const auto vxs = vex::FormatRegistry::instance().find(QStringLiteral("VXS")))
    for (const auto& type : vxs->attributeTypes)
      types << lookupEntry(type.second, type.second);
  def::Parameter type = offeringColumn(QStringLiteral("typeCol"), tr("Type"), types.join(QLatin1Char('%')));
  def::ChoiceSettings choices;
  choices.kind = def::AttributeTypeSettings{QStringLiteral("VXS")};
  type.choiceSettings = choices;
  return tableGroup(QStringLiteral("attributesGrp"), tr("Attributes To Add"), kAttributesTable,
                    tr("Attributes Table"), {offeringColumn(QStringLiteral("nameCol"), tr("Name")), type},
                    false);
}

def::Parameter VxtOutputPortConfigurationWidget::createPreservesGroup()
{
  def::Parameter prefix = offeringColumn(QStringLiteral("preservesPrefixCol"), tr("Prefix"));
  prefix.required = false;
  return tableGroup(QStringLiteral("preservesGrp"), tr("Preserve Attributes"), kPreservesTable,
                    tr("Preserves Table"),
                    {offeringColumn(QStringLiteral("preservesInputsCol"), tr("Inputs")),
                     preserveColumn(QStringLiteral("preservesCheckBoxCol")), prefix},
                    true);
}

def::Parameter VxtOutputPortConfigurationWidget::createGeometryAddedGroup()
{
  def::Parameter name =
      column(QStringLiteral("TEXT"), QStringLiteral("nameCol"), tr("Name"), def::TextSettings{});
  name.defaultValue = QVariant(kUnnamed);
  name.required = false;
  return tableGroup(QStringLiteral("geometryAddedGrp"), tr("Geometry To Add"), kGeometryAddedTable,
                    tr("Geometry Table"), {name}, true);
}

def::Parameter VxtOutputPortConfigurationWidget::createPreservedGeometryGroup()
{
  return tableGroup(QStringLiteral("preservesGeomGrp"), tr("Preserve Geometry"), kPreservesGeomTable,
                    tr("Preserves Geometry"),
                    {offeringColumn(QStringLiteral("preservesGeomInputsCol"), tr("Inputs")),
                     preserveColumn(QStringLiteral("preservesGeomCheckBoxCol"))},
                    true);
}

VxtOutputPortConfigurationWidget::VxtOutputPortConfigurationWidget(QWidget* parent)
    : VxtBasePortConfigurationWidget(false, parent)
{
  setObjectName(QStringLiteral("VxtOutputPortConfigurationWidget"));
  def::Form form;
  form.parameters << createAttributesGroup() << createPreservesGroup() << createGeometryAddedGroup()
                  << createPreservedGeometryGroup();
  formView_ = new QVEXQueryView(new ui::param::model::Form(form), this, nullptr, nullptr, true);
  formView_->setObjectName(QStringLiteral("outputPortForm"));
  formView_->isPanel = true;
  // The pane scrolls, the form in it does not.
  formView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  formView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  fieldLayout_->addWidget(formView_);
  // The form is as tall as its groups, opened or closed, so the pane's own
  // scroll bar reaches every table.
  formView_->widget()->installEventFilter(this);
  // Only the attributes offer entries before the list hands over its names.
  setInputPortNames({});
  // A cell edit shows its problem without committing the other tables: a
  // commit there would close the cell editor the user is just opening.
  connect(formView_, &QVEXQueryView::parameterChanged, this, [this] {
    const QString problem = problemOfTyped();
    problemLabel_->setText(problem);
    problemLabel_->setVisible(!problem.isEmpty());
  });
}

bool VxtOutputPortConfigurationWidget::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == formView_->widget() && event->type() == QEvent::LayoutRequest)
    formView_->setMinimumHeight(formView_->widget()->sizeHint().height() + 2 * formView_->frameWidth());
  return VxtBasePortConfigurationWidget::eventFilter(watched, event);
}

QVEXParameterGuiLineTable* VxtOutputPortConfigurationWidget::table(const QString& name) const
{
  return qobject_cast<QVEXParameterGuiLineTable*>(formView_->parameterNamed(name));
}

QTableWidget* VxtOutputPortConfigurationWidget::attributesTable() const
{
  return table(kAttributesTable)->tableWidget();
}
QTableWidget* VxtOutputPortConfigurationWidget::preservesTable() const
{
  return table(kPreservesTable)->tableWidget();
}
QTableWidget* VxtOutputPortConfigurationWidget::geometryAddedTable() const
{
  return table(kGeometryAddedTable)->tableWidget();
}
QTableWidget* VxtOutputPortConfigurationWidget::preservesGeometryTable() const
{
  return table(kPreservesGeomTable)->tableWidget();
}

QVEXParameterGroup* VxtOutputPortConfigurationWidget::group(const QString& name) const
{
  return formView_->parameterGroupNamed(name);
}

QList<QStringList> VxtOutputPortConfigurationWidget::rows(const QString& tableName) const
{
  QVEXParameterGuiLineTable* t = table(tableName);
  QList<QStringList> columns;
  int count = -1;
  for (int c = 0; c < t->tableWidget()->columnCount(); ++c) {
    columns << t->columnValues(c);
    count = count < 0 ? int(columns.last().size()) : std::min(count, int(columns.last().size()));
  }
  QList<QStringList> out;
  for (int r = 0; r < count; ++r) {
    QStringList cells;
    for (const QStringList& values : std::as_const(columns))
      cells << values[r];
    out << cells;
  }
  return out;
}

void VxtOutputPortConfigurationWidget::showRows(const QString& tableName, const QList<QStringList>& rows)
{
  QVEXParameterGuiLineTable* t = table(tableName);
  t->parameter()->setValue(QString());
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < rows[r].size(); ++c)
      t->setCell(r, c, rows[r][c], Qt::EditRole);
}

void VxtOutputPortConfigurationWidget::offerChoices(const QString& tableName, int column,
                                                    const QStringList& entries)
{
  QVEXParameterDelegate* delegate = table(tableName)->getParameterDelegate(column);
  def::Parameter d = delegate->definition();
  def::ChoiceSettings choices;
  QList<def::ChoiceElement> elements;
  for (const QString& entry : entries) {
    def::ChoiceElement e;
    e.value = entry.section(QLatin1Char(','), 1);
    e.display = ui::core::vexParsableTextDecode(entry.section(QLatin1Char(','), 0, 0));
    elements << e;
  }
  choices.entries = elements;
  d.choiceSettings = choices;
  if (d.guiType)
    d.guiType->setConfigToken(entries.join(QLatin1Char('%')));
  delegate->updateDefinition(d);
}

void VxtOutputPortConfigurationWidget::setParameterNames(const QStringList& names)
{
  QStringList references;
  for (const QString& name : names) {
    const QString reference = QStringLiteral("$(") + name + QLatin1Char(')');
    references << lookupEntry(reference, reference);
  }
  offerChoices(kAttributesTable, 0, references);
  offerChoices(kPreservesTable, 2, references);
}

void VxtOutputPortConfigurationWidget::setInputPortNames(const QStringList& names)
{
  QStringList offered{lookupEntry(kAllInputs, kAllInputs)};
  for (const QString& name : names)
    if (!name.isEmpty())
      offered << lookupEntry(name, name);
  offerChoices(kPreservesTable, 0, offered);
  offerChoices(kPreservesGeomTable, 0, offered);
}

void VxtOutputPortConfigurationWidget::addAttributeRow(const QString& name, const QString& type)
{
  QList<QStringList> all = rows(kAttributesTable);
  all << QStringList{name, type};
  showRows(kAttributesTable, all);
}

void VxtOutputPortConfigurationWidget::setPort(const ui::xform::def::OutputPort& port, bool updateGroups)
{
  showBase(port);
  const QString yes = QStringLiteral("YES");
  const QString no = QStringLiteral("NO");
  QList<QStringList> attributes, preserves, geometry, preservesGeometry;
  for (const auto& a : port.attributesAdded)
    attributes << QStringList{a.name, ui::xform::def::outputPortAttributeTypeAsString(a)};
  for (const auto& p : port.preservedAttributes)
    preserves << QStringList{inputsCell(p.inputs), p.preserve ? yes : no, p.prefix};
  for (const QString& g : port.geometryAdded)
    geometry << QStringList{g.isEmpty() ? kUnnamed : g};
  for (const auto& p : port.preservedGeometry)
    preservesGeometry << QStringList{inputsCell(p.inputs), p.preserve ? yes : no};
  showRows(kAttributesTable, attributes);
  showRows(kPreservesTable, preserves);
  showRows(kGeometryAddedTable, geometry);
  showRows(kPreservesGeomTable, preservesGeometry);
  if (updateGroups) {
    const auto open = [this](const QString& name, bool hasEntries) {
      if (QVEXParameterGroup* g = group(name))
        g->setToValue(hasEntries ? QVEXParameterGroup::sVexGroupOpen : QVEXParameterGroup::sVexGroupClosed);
    };
    open(QStringLiteral("preservesGrp"), !port.preservedAttributes.isEmpty());
    open(QStringLiteral("geometryAddedGrp"), !port.geometryAdded.isEmpty());
    open(QStringLiteral("preservesGeomGrp"), !port.preservedGeometry.isEmpty());
  }
  refreshProblem();
}

void VxtOutputPortConfigurationWidget::readPortFromTables(ui::xform::def::OutputPort& port) const
{
  readBase(port);
  port.attributesAdded.clear();
  for (const QStringList& row : rows(kAttributesTable)) {
    const QString name = row.value(0).trimmed();
    if (name.isEmpty())
      continue;
    ui::xform::def::OutputPort::Attribute a;
    a.name = name;
    ui::xform::def::stringToOutputPortAttributeType(row.value(1), a, QStringLiteral("vex_char(200)"));
    port.attributesAdded.append(a);
  }
  port.preservedAttributes.clear();
  for (const QStringList& row : rows(kPreservesTable)) {
    ui::xform::def::OutputPort::Preserve p;
    p.inputs = inputsFromCell(row.value(0)).value_or(QStringList());
    p.preserve = row.value(1) != QLatin1String("NO");
    p.prefix = row.value(2).trimmed();
    port.preservedAttributes.append(p);
  }
  port.geometryAdded.clear();
  for (const QStringList& row : rows(kGeometryAddedTable)) {
    const QString name = row.value(0).trimmed();
    port.geometryAdded.append(name == kUnnamed ? QString() : name);
  }
  port.preservedGeometry.clear();
  for (const QStringList& row : rows(kPreservesGeomTable)) {
    ui::xform::def::OutputPort::PreserveGeometry p;
    p.inputs = inputsFromCell(row.value(0)).value_or(QStringList());
    p.preserve = row.value(1) != QLatin1String("NO");
    port.preservedGeometry.append(p);
  }
}

QString VxtOutputPortConfigurationWidget::validateEdits() const
{
  // A cell still being typed belongs to the edit.
  formView_->commitViewChanges();
  return problemOfTyped();
}

QString VxtOutputPortConfigurationWidget::problemOfTyped() const
{
  QString problem = VxtBasePortConfigurationWidget::validateEdits();
  if (!problem.isEmpty())
    return problem;
  // The cells refuse nothing: a row without an attribute name is dropped
  // when the port is read back. Only the port's own name is checked.
  ui::xform::def::OutputPort typed;
  readPortFromTables(typed);
  if (typed.name != loadedPortId_.name) {
    VxtEditorWindow* window = VxtEditorWindow::instance();
    if (window && window->portList()->hasOutputPort(VxtPortId(typed.name, false)))
      return tr("This output port already exists. Please change the name to be unique");
  }
  return {};
}
