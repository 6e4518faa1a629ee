/*
 * Implements the forms that edit one input or output port, plus the name check they share. setPort
 * fills the fields and remembers the loaded port's id; user edits then refresh the problem label
 * and emit edited, and writePort or readPortFromTables turns the fields back into a port. The
 * derived validateEdits methods run the base check first, then build a port from the current
 * fields to look for a clash in the window's port list. That comparison relies on the remembered
 * id, so a port must be shown before the form is validated.
 */
#include "vxtportconfig.h"

#include "vxteditorwindow.h"
#include "vxtportmgrwidget.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Returns the first problem found, or an empty string when the name passes. An empty name passes
// as well, so callers that need a name must test for that themselves.
QString vxtnames::nameProblem(const QString& name, const QString& what)
{
  for (const QChar c : name) {
    // Covers tabs and line breaks, which can arrive by pasting or from a loaded definition.
    if (c.category() == QChar::Other_Control)
      return QObject::tr("The %1 must not contain control characters.").arg(what);
    if (c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char('|') || c == QLatin1Char('"') ||
        c == QLatin1Char('%'))
      return QObject::tr("The %1 must not contain the separators , ; | % or \".").arg(what);
  }
  // The limit itself is still allowed. size() counts UTF-16 units, so a character outside the
  // basic plane, such as an emoji, counts as two.
  if (name.size() > kMaxNameLength)
    return QObject::tr("The %1 must not be longer than %2 characters.").arg(what).arg(kMaxNameLength);
  return {};
}

namespace {
// Blank text becomes "no value": "  Main " gives "Main", while three spaces give nullopt. A field
// cleared by the user thus removes the optional from the port instead of storing an empty string.
std::optional<QString> optionalText(const QLineEdit* edit)
{
  const QString t = edit->text().trimmed();
  if (t.isEmpty())
    return std::nullopt;
  return t;
}
} // namespace

VxtBasePortConfigurationWidget::VxtBasePortConfigurationWidget(bool input, QWidget* parent)
    : QWidget(parent), input_(input)
{
  auto* layout = new QVBoxLayout(this);
  fields_ = new QFormLayout;
  layout->addLayout(fields_);
  const QString prefix = input ? QStringLiteral("qleInputPort") : QStringLiteral("qleOutputPort");
  nameEdit_ = new QLineEdit(this);
  nameEdit_->setObjectName(prefix + QStringLiteral("Name"));
  displayNameEdit_ = new QLineEdit(this);
  displayNameEdit_->setObjectName(prefix + QStringLiteral("DisplayName"));
  descriptionEdit_ = new QLineEdit(this);
  descriptionEdit_->setObjectName(prefix + QStringLiteral("Description"));
  problemLabel_ = new QLabel(this);
  problemLabel_->setObjectName(prefix + QStringLiteral("Problem"));
  problemLabel_->setStyleSheet(QStringLiteral("color: #c0392b"));
  problemLabel_->setWordWrap(true);
  problemLabel_->hide();
  // The row order matters: the name is row 0 and its problem label row 1, and the input form
  // inserts its own field at row 2.
  fields_->addRow(tr("Execution Instance Identifier:"), nameEdit_);
  fields_->addRow(QString(), problemLabel_);
  fields_->addRow(tr("Display Name:"), displayNameEdit_);
  fields_->addRow(tr("Description:"), descriptionEdit_);
  for (QLineEdit* edit : {nameEdit_, displayNameEdit_, descriptionEdit_})
    connect(edit, &QLineEdit::textEdited, this, [this] {
      // textEdited fires for typing but not for setText, so loading a port does not count as an
      // edit. The label is refreshed first, so that receivers of edited find it up to date.
      refreshProblem();
      emit edited();
    });
}

QString VxtBasePortConfigurationWidget::validateEdits() const
{
  if (nameEdit_->text().trimmed().isEmpty())
    return input_ ? tr("The input port needs a name.") : tr("The output port needs a name.");
  // Checks the text as typed, whereas readBase trims it, so spaces around the name count towards
  // the length limit here.
  return vxtnames::nameProblem(nameEdit_->text(), input_ ? tr("input port name") : tr("output port name"));
}

void VxtBasePortConfigurationWidget::refreshProblem()
{
  const QString problem = validateEdits();
  problemLabel_->setText(problem);
  problemLabel_->setVisible(!problem.isEmpty());
}

void VxtBasePortConfigurationWidget::showBase(const ui::xform::def::BasePort& port)
{
  // Remembered so that validateEdits can tell an unchanged name from one that may clash with
  // another port.
  loadedPortId_ = VxtPortId(port);
  nameEdit_->setText(port.name);
  displayNameEdit_->setText(port.displayName.value_or(QString()));
  descriptionEdit_->setText(port.description.value_or(QString()));
}

void VxtBasePortConfigurationWidget::readBase(ui::xform::def::BasePort& port) const
{
  port.name = nameEdit_->text().trimmed();
  port.displayName = optionalText(displayNameEdit_);
  port.description = optionalText(descriptionEdit_);
}

VxtInputPortConfigurationWidget::VxtInputPortConfigurationWidget(QWidget* parent)
    : VxtBasePortConfigurationWidget(true, parent)
{
  setObjectName(QStringLiteral("VxtInputPortConfigurationWidget"));
  templateEdit_ = new QLineEdit(this);
  templateEdit_->setObjectName(QStringLiteral("qleInputPortTemplateName"));
  // Lands between the problem label and the display name, given the rows the base constructor
  // added.
  fields_->insertRow(2, tr("Execution Template Identifier:"), templateEdit_);
  connect(templateEdit_, &QLineEdit::textEdited, this, [this] {
    refreshProblem();
    emit edited();
  });
  // The cast depends on the base constructor having installed a QVBoxLayout; a different layout
  // there would make it undefined behaviour.
  static_cast<QVBoxLayout*>(layout())->addStretch(1);
}

void VxtInputPortConfigurationWidget::setPort(const ui::xform::def::InputPort& port)
{
  showBase(port);
  templateEdit_->setText(port.executionTemplateId.value_or(QString()));
  // Needed because setText does not emit textEdited. It comes last, since validation reads all the
  // fields and the remembered id.
  refreshProblem();
}

void VxtInputPortConfigurationWidget::writePort(ui::xform::def::InputPort& port) const
{
  readBase(port);
  port.executionTemplateId = optionalText(templateEdit_);
}

QString VxtInputPortConfigurationWidget::validateEdits() const
{
  QString problem = VxtBasePortConfigurationWidget::validateEdits();
  if (!problem.isEmpty())
    return problem;
  ui::xform::def::InputPort typed;
  writePort(typed);
  const VxtPortId id(typed);
  // The loaded port may itself be in the list, so a lookup under its unchanged name would report
  // it as its own duplicate. Without a window there is no list to ask and the check is skipped.
  if (id.name != loadedPortId_.name) {
    VxtEditorWindow* window = VxtEditorWindow::instance();
    if (window && window->portList()->hasInputPort(id))
      return tr("This input port already exists. Please change one of the name fields to be unique");
  }
  return {};
}

VxtOutputPortConfigurationWidget::VxtOutputPortConfigurationWidget(QWidget* parent)
    : VxtBasePortConfigurationWidget(false, parent)
{
  setObjectName(QStringLiteral("VxtOutputPortConfigurationWidget"));
  auto* box = new QVBoxLayout;
  box->addWidget(new QLabel(tr("Attributes to Add:"), this));
  attributes_ = new QTableWidget(0, 2, this);
  attributes_->setObjectName(QStringLiteral("attributesToAddTable"));
  attributes_->setHorizontalHeaderLabels({tr("Attribute Name"), tr("Type")});
  attributes_->horizontalHeader()->setStretchLastSection(true);
  box->addWidget(attributes_);
  auto* buttons = new QHBoxLayout;
  auto* add = new QPushButton(tr("Add Attribute"), this);
  add->setObjectName(QStringLiteral("addAttributeButton"));
  auto* remove = new QPushButton(tr("Remove Attribute"), this);
  remove->setObjectName(QStringLiteral("removeAttributeButton"));
  buttons->addWidget(add);
  buttons->addWidget(remove);
  buttons->addStretch(1);
  box->addLayout(buttons);
  static_cast<QVBoxLayout*>(layout())->addLayout(box, 1);
  connect(add, &QPushButton::clicked, this, [this] {
    addAttributeRow(QStringLiteral("new_attribute"), QStringLiteral("vex_char(200)"));
    // addAttributeRow blocks the table's signals, so the change has to be announced here.
    emit edited();
  });
  connect(remove, &QPushButton::clicked, this, [this] {
    const int row = attributes_->currentRow();
    // currentRow() is -1 when no cell is current, for example in an empty table.
    if (row >= 0) {
      attributes_->removeRow(row);
      emit edited();
    }
  });
  // Unlike textEdited, itemChanged also fires when code sets an item, which is why the filling
  // code blocks the table's signals.
  connect(attributes_, &QTableWidget::itemChanged, this, [this] {
    refreshProblem();
    emit edited();
  });
}

void VxtOutputPortConfigurationWidget::addAttributeRow(const QString& name, const QString& type)
{
  // Without the blocker each setItem would emit itemChanged and so validate a half-filled row and
  // report an edit while a port is loading. The view still repaints, because its model is a
  // separate object whose signals are not blocked.
  const QSignalBlocker block(attributes_);
  const int row = attributes_->rowCount();
  attributes_->insertRow(row);
  attributes_->setItem(row, 0, new QTableWidgetItem(name));
  attributes_->setItem(row, 1, new QTableWidgetItem(type));
}

void VxtOutputPortConfigurationWidget::setPort(const ui::xform::def::OutputPort& port)
{
  // Keeps the whole port, since readPortFromTables takes the parts without a field from this copy.
  // It must be set before refreshProblem, whose validation can read it.
  loaded_ = port;
  showBase(port);
  {
    const QSignalBlocker block(attributes_);
    attributes_->setRowCount(0);
  }
  for (const auto& a : port.attributesAdded)
    addAttributeRow(a.name, ui::xform::def::outputPortAttributeTypeAsString(a));
  refreshProblem();
}

void VxtOutputPortConfigurationWidget::readPortFromTables(ui::xform::def::OutputPort& port) const
{
  // What the pane does not show stays as loaded.
  port.preservedAttributes = loaded_.preservedAttributes;
  port.geometryAdded = loaded_.geometryAdded;
  port.preservedGeometry = loaded_.preservedGeometry;
  readBase(port);
  port.attributesAdded.clear();
  for (int row = 0; row < attributes_->rowCount(); ++row) {
    const QTableWidgetItem* name = attributes_->item(row, 0);
    const QTableWidgetItem* type = attributes_->item(row, 1);
    // A row without a name is dropped from the port, and validateEdits does not report it either.
    if (!name || name->text().trimmed().isEmpty())
      continue;
    ui::xform::def::OutputPort::Attribute a;
    a.name = name->text().trimmed();
    ui::xform::def::stringToOutputPortAttributeType(type ? type->text() : QString(), a,
                                                    QStringLiteral("vex_char(200)"));
    port.attributesAdded.append(a);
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
    // Names are compared trimmed and case-sensitively: "a" and "a " clash, "Area" and "area" do
    // not. Blank names are exempt, as they never reach the port.
    if (!n.isEmpty() && seen.contains(n))
      return tr("The attribute %1 is added twice.").arg(n);
    seen.insert(n);
  }
  ui::xform::def::OutputPort typed;
  readPortFromTables(typed);
  // With a loaded name of "out1", typing "out1 " trims to the same name and skips the lookup,
  // while "out2" is searched for in the port list.
  if (typed.name != loadedPortId_.name) {
    VxtEditorWindow* window = VxtEditorWindow::instance();
    if (window && window->portList()->hasOutputPort(VxtPortId(typed.name, false)))
      return tr("This output port already exists. Please change the name to be unique");
  }
  return {};
}
