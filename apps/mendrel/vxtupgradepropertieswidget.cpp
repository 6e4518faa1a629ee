#include "vxtupgradepropertieswidget.h"

#include "vxtconstants.h"
#include "vxteditorwindow.h"
#include "vxtexecutionparametersoperation.h"
#include "vxtpanesupport.h"
#include "vxttransformerpropertiesoperation.h"
#include "vxtupgradepropertiesoperation.h"
#include "vxtversioninfooperation.h"

#include "qvexext/qvexapplicationoperationstack.h"
#include "qvexext/qvexchoicedelegate.h"
#include "qvexext/qvexcodeeditor.h"
#include "qvexext/qvexmessagebox.h"
#include "vexuicore/text.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>

using ui::xform::def::PortDirection;
using ui::xform::def::UpgradeData;

VxtUpgradePropertiesWidget::VxtUpgradePropertiesWidget(QWidget* window) : QWidget(window)
{
  setObjectName(QStringLiteral("VxtUpgradePropertiesWidget"));
  auto* layout = new QVBoxLayout(this);
  // Replaced By counts only while its group is checked.
  replacedByGroup_ = new QGroupBox(tr("Replaced By"), this);
  replacedByGroup_->setObjectName(QStringLiteral("ReplacedByGroupBox"));
  replacedByGroup_->setCheckable(true);
  replacedByGroup_->setChecked(false);
  auto* replaced = new QVBoxLayout(replacedByGroup_);
  replaced->addWidget(new QLabel(tr("Transformer Name:"), replacedByGroup_));
  replacedBy_ = new QLineEdit(replacedByGroup_);
  replacedBy_->setObjectName(QStringLiteral("ReplacedByTransformerName"));
  replaced->addWidget(replacedBy_);
  replaced->addWidget(new QLabel(tr("Version:"), replacedByGroup_));
  versionCombo_ = new QComboBox(replacedByGroup_);
  versionCombo_->setObjectName(QStringLiteral("ReplacedByVersionComboBox"));
  versionCombo_->setEditable(true);
  versionCombo_->setInsertPolicy(QComboBox::NoInsert);
  for (int v = 1; v <= 10; ++v)
    versionCombo_->addItem(QString::number(v));
  replacedVersion_ = versionCombo_->lineEdit();
  replacedVersion_->setObjectName(QStringLiteral("ReplacedByVersion"));
  versionCombo_->setEditText(QString());
  replaced->addWidget(versionCombo_);
  layout->addWidget(replacedByGroup_);
  layout->addWidget(new QLabel(tr("Port Mapping (from the previous version):"), this));
  mappings_ = new QTableWidget(0, 3, this);
  mappings_->setObjectName(QStringLiteral("portMappingTable"));
  mappings_->setHorizontalHeaderLabels({tr("Previous Port"), tr("New Port"), tr("Direction")});
  mappings_->horizontalHeader()->setStretchLastSection(true);
  currentDelegate_ = new QVEXChoiceDelegate(this);
  currentDelegate_->setEditable(true);
  newDelegate_ = new QVEXChoiceDelegate(this);
  newDelegate_->setEditable(true);
  auto* directionDelegate = new QVEXChoiceDelegate(this);
  directionDelegate->setChoices({tr("In"), tr("Out")});
  mappings_->setItemDelegateForColumn(0, currentDelegate_);
  mappings_->setItemDelegateForColumn(1, newDelegate_);
  mappings_->setItemDelegateForColumn(2, directionDelegate);
  mappings_->setColumnHidden(2, true);
  layout->addWidget(mappings_, 1);
  auto* buttons = new QHBoxLayout;
  auto* add = new QPushButton(tr("Add Mapping"), this);
  add->setObjectName(QStringLiteral("addMappingButton"));
  auto* remove = new QPushButton(tr("Remove Mapping"), this);
  remove->setObjectName(QStringLiteral("removeMappingButton"));
  buttons->addWidget(add);
  buttons->addWidget(remove);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  problems_ = VxtPaneSupport::problemLabel(this, QStringLiteral("upgradeProblems"));
  problems_->setTextFormat(Qt::RichText);
  layout->addWidget(problems_);
  connect(add, &QPushButton::clicked, this, [this] { addRow(QString(), QString(), std::nullopt); });
  connect(remove, &QPushButton::clicked, this, [this] {
    if (mappings_->currentRow() >= 0)
      mappings_->removeRow(mappings_->currentRow());
    refreshProblems();
  });
  connect(mappings_, &QTableWidget::itemChanged, this, &VxtUpgradePropertiesWidget::refreshProblems);
  connect(replacedVersion_, &QLineEdit::textChanged, this, &VxtUpgradePropertiesWidget::refreshProblems);
  connect(replacedByGroup_, &QGroupBox::toggled, this, &VxtUpgradePropertiesWidget::refreshProblems);
}

VxtUpgradePropertiesWidget::~VxtUpgradePropertiesWidget() { delete pending_; }

void VxtUpgradePropertiesWidget::addMappingRow(const QString& currentPort, const QString& newPort,
                                               bool output)
{
  addRow(currentPort, newPort, output ? PortDirection::Out : PortDirection::In);
}

// The direction a row holds: the Direction cell while the column shows, the
// one it was loaded with while the column is hidden.
void VxtUpgradePropertiesWidget::addRow(const QString& currentPort, const QString& newPort,
                                        std::optional<PortDirection> direction)
{
  {
    const QSignalBlocker block(mappings_);
    const int row = mappings_->rowCount();
    mappings_->insertRow(row);
    mappings_->setItem(row, 0, new QTableWidgetItem(currentPort));
    mappings_->setItem(row, 1, new QTableWidgetItem(newPort));
    auto* cell = new QTableWidgetItem(!direction ? QString()
                                                 : (*direction == PortDirection::Out ? tr("Out") : tr("In")));
    cell->setData(Qt::UserRole, direction ? int(*direction) : -1);
    mappings_->setItem(row, 2, cell);
  }
  refreshProblems();
}

std::optional<ui::xform::def::PortMapping> VxtUpgradePropertiesWidget::rowMapping(int row) const
{
  const auto text = [this, row](int column) {
    const QTableWidgetItem* item = mappings_->item(row, column);
    return item ? item->text().trimmed() : QString();
  };
  if (text(0).isEmpty() && text(1).isEmpty())
    return std::nullopt;
  ui::xform::def::PortMapping m;
  m.currentPort = text(0);
  m.newPort = text(1);
  if (!mappings_->isColumnHidden(2)) {
    if (text(2) == tr("Out"))
      m.direction = PortDirection::Out;
    else if (text(2) == tr("In"))
      m.direction = PortDirection::In;
  } else if (const QTableWidgetItem* cell = mappings_->item(row, 2);
             cell && cell->data(Qt::UserRole).toInt() >= 0) {
    m.direction = PortDirection(cell->data(Qt::UserRole).toInt());
  }
  return m;
}

// The Direction column shows only where a name is both an input and an
// output on both sides of the mapping; elsewhere the port's name says it.
void VxtUpgradePropertiesWidget::updateDirectionColumn()
{
  const auto hasDouble = [](const QStringList& inputs, const QStringList& outputs) {
    for (const QString& name : inputs)
      if (outputs.contains(name))
        return true;
    return false;
  };
  mappings_->setColumnHidden(
      2, !(hasDouble(olderInputs_, olderOutputs_) && hasDouble(currentInputs_, currentOutputs_)));
}

void VxtUpgradePropertiesWidget::loadVersion(int number,
                                             const QList<ui::xform::def::TransformerVersion>& versions)
{
  delete pending_;
  pending_ = nullptr;
  const ui::xform::def::TransformerVersion* shown = nullptr;
  const ui::xform::def::TransformerVersion* older = nullptr;
  for (const auto& v : versions) {
    if (v.number == number && !shown)
      shown = &v;
    if (v.number < number && (!older || v.number > older->number))
      older = &v;
  }
  hasOlder_ = older != nullptr;
  olderInputs_.clear();
  olderOutputs_.clear();
  if (older) {
    olderNumber_ = older->number;
    for (const auto& p : older->inputPorts)
      olderInputs_ << p.name;
    for (const auto& p : older->outputPorts)
      olderOutputs_ << p.name;
  }
  currentDelegate_->setChoices(olderInputs_ + olderOutputs_);
  updateDirectionColumn();
  setProperties(shown ? shown->upgrade : std::nullopt);
  pending_ = new VxtUpgradePropertiesOperation(this, collectProperties());
}

void VxtUpgradePropertiesWidget::setProperties(const std::optional<UpgradeData>& data)
{
  const QSignalBlocker blockVersion(replacedVersion_);
  const QSignalBlocker blockGroup(replacedByGroup_);
  replacedByGroup_->setChecked(data && data->replacedBy);
  replacedBy_->setText(data && data->replacedBy ? data->replacedBy->transformerName : QString());
  replacedVersion_->setText(data && data->replacedBy && data->replacedBy->version
                                ? QString::number(*data->replacedBy->version)
                                : QString());
  {
    const QSignalBlocker block(mappings_);
    mappings_->setRowCount(0);
  }
  if (data)
    for (const auto& m : data->portMappings)
      addRow(m.currentPort, m.newPort, m.direction);
  setProperty("further", data ? data->further : QStringList());
  refreshProblems();
  if (pending_)
    pending_->setOldState(data);
}

std::optional<UpgradeData> VxtUpgradePropertiesWidget::collectProperties() const
{
  UpgradeData data;
  // Unchecked, or without a name, nothing replaces the transformer; a
  // version that is no number reads as 0 (and is reported).
  if (replacedByGroup_->isChecked() && !replacedBy_->text().trimmed().isEmpty()) {
    ui::xform::def::ReplacedBy by;
    by.transformerName = replacedBy_->text().trimmed();
    const QString text = replacedVersion_->text().trimmed();
    if (!text.isEmpty()) {
      bool ok = false;
      const int version = text.toInt(&ok);
      by.version = ok ? version : 0;
    }
    data.replacedBy = by;
  }
  for (int row = 0; row < mappings_->rowCount(); ++row)
    if (const std::optional<ui::xform::def::PortMapping> m = rowMapping(row))
      data.portMappings.append(*m);
  data.further = property("further").toStringList();
  if (data.isEmpty())
    return std::nullopt;
  return data;
}

QString VxtUpgradePropertiesWidget::mappingProblem(const ui::xform::def::PortMapping& m) const
{
  // Without a direction the port may be of either kind.
  const bool output = m.direction && *m.direction == PortDirection::Out;
  const bool input = m.direction && *m.direction == PortDirection::In;
  const QStringList now = output  ? currentOutputs_
                          : input ? currentInputs_
                                  : currentInputs_ + currentOutputs_;
  const QStringList before = output ? olderOutputs_ : input ? olderInputs_ : olderInputs_ + olderOutputs_;
  QStringList out;
  if (!now.contains(m.newPort))
    out << tr("The mapping names the port %1, which this version does not have.")
               .arg(m.newPort.toHtmlEscaped());
  if (!hasOlder_)
    out << tr("There is no previous version whose port %1 could be mapped.")
               .arg(m.currentPort.toHtmlEscaped());
  else if (!before.contains(m.currentPort))
    out << tr("The mapping names the port %1, which version %2 does not have.")
               .arg(m.currentPort.toHtmlEscaped())
               .arg(olderNumber_);
  return out.join(QStringLiteral("<br>"));
}

QStringList VxtUpgradePropertiesWidget::validationMessages() const
{
  QStringList out;
  if (replacedByGroup_->isChecked()) {
    const QString version = replacedVersion_->text().trimmed();
    bool ok = true;
    if (!version.isEmpty())
      version.toInt(&ok);
    if (!ok)
      out << tr("Replaced By Version: Version should be an integer.");
    if (replacedBy_->text().trimmed().isEmpty())
      out << tr("Replaced By Transformer Name: the replacing transformer needs a name.");
  }
  QSet<QString> mapped;
  const std::optional<UpgradeData> data = collectProperties();
  if (!data)
    return out;
  for (const auto& m : data->portMappings) {
    const bool output = m.direction && *m.direction == PortDirection::Out;
    if (const QString problem = mappingProblem(m); !problem.isEmpty())
      out << problem;
    const QString key = (output ? QStringLiteral("o:") : QStringLiteral("i:")) + m.currentPort;
    if (mapped.contains(key))
      out << tr("The port %1 is mapped twice.").arg(m.currentPort.toHtmlEscaped());
    mapped.insert(key);
  }
  return out;
}

// Rows that stay wrong after the revert are dropped: a mapping made wrong
// by a port edit has no earlier valid state to go back to.
void VxtUpgradePropertiesWidget::enforceValidRows()
{
  QSet<QString> mapped;
  const QSignalBlocker block(mappings_);
  for (int row = 0; row < mappings_->rowCount();) {
    const std::optional<ui::xform::def::PortMapping> found = rowMapping(row);
    if (!found) {
      ++row;
      continue;
    }
    const ui::xform::def::PortMapping& m = *found;
    const QString key =
        (m.direction == PortDirection::Out ? QStringLiteral("o:") : QStringLiteral("i:")) + m.currentPort;
    if (!mappingProblem(m).isEmpty() || mapped.contains(key)) {
      mappings_->removeRow(row);
      continue;
    }
    mapped.insert(key);
    ++row;
  }
}

void VxtUpgradePropertiesWidget::refreshProblems()
{
  const QStringList messages = validationMessages();
  VxtPaneSupport::showProblem(problems_, messages.join(QStringLiteral("<br>")));
}

void VxtUpgradePropertiesWidget::onPortListChanged(const QStringList& inputNames,
                                                   const QStringList& outputNames)
{
  currentInputs_ = inputNames;
  currentOutputs_ = outputNames;
  newDelegate_->setChoices(inputNames + outputNames);
  updateDirectionColumn();
  refreshProblems();
}

QString VxtUpgradePropertiesWidget::errorText() const
{
  return validationMessages().join(QStringLiteral("<br>"));
}

int VxtUpgradePropertiesWidget::commitEdits(bool* asked)
{
  if (!pending_)
    return 1;
  // Errors are asked about whether or not this pane changed: a port rename
  // elsewhere can make a mapping wrong that the user never touched here.
  const QString errors = errorText();
  if (!errors.isEmpty()) {
    if (asked)
      *asked = true;
    if (!QVEXMessageBox::showQuestion(this, tr("The upgrade properties are invalid:"),
                                      vxtconst::revertPrompt().arg(errors), tr("Invalid Upgrade Properties")))
      return 2;
    const std::optional<UpgradeData> before = pending_->oldState();
    setProperties(before);
    enforceValidRows();
    pending_->setOldState(before);
    refreshProblems();
  }
  return VxtPaneSupport::commitPending(
      pending_, [this] { return new VxtUpgradePropertiesOperation(this, collectProperties()); });
}
