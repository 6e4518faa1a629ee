/*
 * Edits how one transformer version is upgraded: which transformer replaces it, and a table that
 * maps its ports to new ones. loadVersion() takes the port names and whether the version is the
 * newest, fills the widgets through setProperties() and starts a pending edit; collectProperties()
 * reads the widgets back into a value. Choices, visibility and validation depend on the four name
 * lists and isLatest_, so these must be set before rows are checked. Edits lead to
 * refreshProblems(), and commitEdits() offers to repair invalid input before it hands over the
 * pending edit.
 */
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

#include <algorithm>

using ui::xform::def::PortDirection;
using ui::xform::def::UpgradeData;

namespace {

// Occurs once in each choice list, between outputs and inputs. As it is in neither name list,
// picking it as current port is reported as not a valid port.
const QString kSeparator = QStringLiteral("-----");

// A name that is both an input and an output occurs twice in its list.
bool holdsDouble(const QStringList& choices)
{
  // Outputs A, B and input A give the list A, B, -----, A: four entries but three distinct ones,
  // so the result is true.
  return QSet<QString>(choices.begin(), choices.end()).size() < choices.size();
}

} // namespace

VxtUpgradePropertiesWidget::VxtUpgradePropertiesWidget(QWidget* window) : QWidget(window)
{
  setObjectName(QStringLiteral("VxtUpgradePropertiesWidget"));
  auto* layout = new QVBoxLayout(this);
  layout->setAlignment(Qt::AlignTop);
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
  // Text typed by the user stays in the edit field and is not added to the offered numbers.
  versionCombo_->setInsertPolicy(QComboBox::NoInsert);
  // The numbers 1 to 10 are suggestions; the box is editable, so other versions can be typed.
  for (int v = 1; v <= 10; ++v)
    versionCombo_->addItem(QString::number(v));
  // The line edit exists only once the box is editable, so this has to follow setEditable(true).
  replacedVersion_ = versionCombo_->lineEdit();
  replacedVersion_->setObjectName(QStringLiteral("ReplacedByVersion"));
  // Adding the first item to an empty box selects it, which would leave 1 as the version. Clearing
  // the text makes "no version" the starting state.
  versionCombo_->setEditText(QString());
  replaced->addWidget(versionCombo_);
  layout->addWidget(replacedByGroup_);

  auto* mappingGroup = new QGroupBox(tr("Port Mapping"), this);
  mappingGroup->setObjectName(QStringLiteral("PortMappingGroupBox"));
  auto* mappingLayout = new QVBoxLayout(mappingGroup);
  hint_ = new QLabel(tr("When the current version is the most recent, Port Mapping is only available if "
                        "Replaced By is checked."),
                     mappingGroup);
  hint_->setObjectName(QStringLiteral("PortMappingHint"));
  hint_->setWordWrap(true);
  hint_->setTextFormat(Qt::PlainText);
  mappingLayout->addWidget(hint_);
  // The other methods address the columns by number: 0 is the current port, 1 the new port, 2 the
  // direction.
  mappings_ = new QTableWidget(0, 3, mappingGroup);
  mappings_->setObjectName(QStringLiteral("PortMappingTable"));
  mappings_->setHorizontalHeaderLabels({tr("Current Port"), tr("New Port"), tr("Direction")});
  mappings_->horizontalHeader()->setStretchLastSection(true);
  currentDelegate_ = new QVEXChoiceDelegate(mappings_);
  currentDelegate_->setEditable(false);
  currentDelegate_->setUpdateValidity(true);
  newDelegate_ = new QVEXChoiceDelegate(mappings_);
  newDelegate_->setEditable(false);
  newDelegate_->setUpdateValidity(true);
  auto* directionDelegate = new QVEXChoiceDelegate(mappings_);
  // The cells hold these translated words, and they are compared with tr("In") and tr("Out") when
  // read, so the texts must stay the same in all those places.
  directionDelegate->setChoices({tr("In"), tr("Out")});
  directionDelegate->setEditable(false);
  mappings_->setItemDelegateForColumn(0, currentDelegate_);
  mappings_->setItemDelegateForColumn(1, newDelegate_);
  mappings_->setItemDelegateForColumn(2, directionDelegate);
  mappings_->setColumnHidden(2, true);
  mappingLayout->addWidget(mappings_, 1);
  auto* buttons = new QHBoxLayout;
  auto* add = new QPushButton(tr("Add Mapping"), mappingGroup);
  add->setObjectName(QStringLiteral("addMappingButton"));
  auto* remove = new QPushButton(tr("Remove Mapping"), mappingGroup);
  remove->setObjectName(QStringLiteral("removeMappingButton"));
  buttons->addWidget(add);
  buttons->addWidget(remove);
  buttons->addStretch(1);
  mappingLayout->addLayout(buttons);
  layout->addWidget(mappingGroup, 1);
  problems_ = VxtPaneSupport::problemLabel(this, QStringLiteral("upgradeProblems"));
  layout->addWidget(problems_);
  connect(add, &QPushButton::clicked, this, [this] { addMappingRow(QString(), QString()); });
  // currentRow() is -1 when no cell is current, and then nothing is removed. Removing a row sends
  // no itemChanged, so the problems are refreshed by hand.
  connect(remove, &QPushButton::clicked, this, [this] {
    if (mappings_->currentRow() >= 0)
      mappings_->removeRow(mappings_->currentRow());
    refreshProblems();
  });
  // The replacing transformer's name has no such connection because no validation message depends
  // on it.
  connect(mappings_, &QTableWidget::itemChanged, this, &VxtUpgradePropertiesWidget::refreshProblems);
  connect(replacedVersion_, &QLineEdit::textChanged, this, &VxtUpgradePropertiesWidget::refreshProblems);
  connect(replacedByGroup_, &QGroupBox::toggled, this, &VxtUpgradePropertiesWidget::onReplacedByToggled);
  connect(replacedByGroup_, &QGroupBox::toggled, this, &VxtUpgradePropertiesWidget::refreshProblems);
  // Needs the delegates, the hint, the table and the group created above. With isLatest_ still
  // false, the table starts visible and the hint hidden.
  updateMode();
}

// The pane owns the edit that is still pending.
VxtUpgradePropertiesWidget::~VxtUpgradePropertiesWidget() { delete pending_; }

// The output names, the separator, then the input names.
QStringList VxtUpgradePropertiesWidget::currentChoices() const
{
  return currentOutputs_ + QStringList{kSeparator} + currentInputs_;
}

QStringList VxtUpgradePropertiesWidget::newChoices() const
{
  return newOutputs_ + QStringList{kSeparator} + newInputs_;
}

void VxtUpgradePropertiesWidget::writeCell(int row, int column, const QString& text)
{
  // A cell that was never written has no item, so one is created on first use; the table then owns
  // it.
  QTableWidgetItem* item = mappings_->item(row, column);
  if (!item) {
    item = new QTableWidgetItem;
    mappings_->setItem(row, column, item);
  }
  item->setText(text);
}

void VxtUpgradePropertiesWidget::addMappingRow(const QString& currentPort, const QString& newPort,
                                               std::optional<PortDirection> direction)
{
  {
    // Without the blocker each cell written would run the validation on a half-filled row. One
    // refresh follows when the row is complete.
    const QSignalBlocker block(mappings_);
    const int row = mappings_->rowCount();
    mappings_->insertRow(row);
    writeCell(row, 0, currentPort);
    writeCell(row, 1, newPort);
    // No direction is stored as an empty cell, which rowTerms() and collectProperties() read as
    // "not set".
    writeCell(row, 2, !direction ? QString() : (*direction == PortDirection::In ? tr("In") : tr("Out")));
  }
  refreshProblems();
}

// The newest version's new side is the replacing transformer, which is
// not known here: its names are free and mirror the edited ports only as
// choices. An older version maps onto the newest version's ports.
void VxtUpgradePropertiesWidget::updateMode()
{
  currentDelegate_->setChoices(currentChoices());
  newDelegate_->setChoices(newChoices());
  newDelegate_->setEditable(isLatest_);
  hint_->setVisible(isLatest_ && !replacedByGroup_->isChecked());
  mappings_->setVisible(!isLatest_ || replacedByGroup_->isChecked());
  updateDirectionColumn();
}

void VxtUpgradePropertiesWidget::onReplacedByToggled(bool checked)
{
  // An older version maps onto the newest one whatever the check box says, so updateMode() keeps
  // its table visible and nothing changes here.
  if (!isLatest_)
    return;
  mappings_->setVisible(checked);
  hint_->setVisible(!checked);
}

// The Direction column shows only where the port's name cannot tell its
// kind: on the newest version when one of its names is both an input and
// an output, on an older one when that holds on both sides.
void VxtUpgradePropertiesWidget::updateDirectionColumn()
{
  // On an older version, one unambiguous side is enough to settle the direction. If P is both
  // input and output but maps to Q, which is just an input, the mapping can only be In.
  const bool shown =
      isLatest_ ? holdsDouble(currentChoices()) : holdsDouble(currentChoices()) && holdsDouble(newChoices());
  mappings_->setColumnHidden(2, !shown);
}

void VxtUpgradePropertiesWidget::loadVersion(int number,
                                             const QList<ui::xform::def::TransformerVersion>& versions)
{
  const auto found =
      std::find_if(versions.begin(), versions.end(), [number](const auto& v) { return v.number == number; });
  // An unknown number leaves the pane and its pending edit as they were. Past this point the list
  // has an entry, so first() is valid below.
  if (found == versions.end())
    return;
  const auto names = [](const auto& ports) {
    QStringList out;
    for (const auto& p : ports)
      out << p.name;
    return out;
  };
  currentInputs_ = names(found->inputPorts);
  currentOutputs_ = names(found->outputPorts);
  // Relies on the newest version being first in the list. With versions 3, 2, 1, loading 3 sets
  // the flag, while loading 2 takes the new side from version 3.
  isLatest_ = found->number == versions.first().number;
  newInputs_ = isLatest_ ? currentInputs_ : names(versions.first().inputPorts);
  newOutputs_ = isLatest_ ? currentOutputs_ : names(versions.first().outputPorts);
  // The names and the flag must be in place first, since setProperties() validates each row it
  // adds against them.
  updateMode();
  setProperties(found->upgrade);
  // The edit of the version shown before is dropped, not committed; callers that want to keep it
  // must commit first. The new edit starts from the loaded data.
  delete pending_;
  pending_ = new VxtUpgradePropertiesOperation(this, found->upgrade);
}

void VxtUpgradePropertiesWidget::setProperties(const std::optional<UpgradeData>& data)
{
  {
    // The fields are filled in several steps, and the blockers keep the validation from running on
    // a mix of old and new values.
    const QSignalBlocker blockVersion(replacedVersion_);
    const QSignalBlocker blockGroup(replacedByGroup_);
    const bool replaced = data && data->replacedBy;
    replacedByGroup_->setChecked(replaced);
    replacedBy_->setText(replaced ? data->replacedBy->transformerName : QString());
    replacedVersion_->setText(
        replaced && data->replacedBy->version ? QString::number(*data->replacedBy->version) : QString());
    const QSignalBlocker block(mappings_);
    mappings_->setRowCount(0);
  }
  // The toggled signal was blocked above, so the table and the hint are brought in line here.
  onReplacedByToggled(replacedByGroup_->isChecked());
  if (data)
    for (const auto& m : data->portMappings)
      addMappingRow(m.currentPort, m.newPort, m.direction);
  // This part of the data has no widget. It is kept as a dynamic property so that
  // collectProperties() can return it unchanged.
  setProperty("further", data ? data->further : QStringList());
  refreshProblems();
  // What is now shown becomes the base for hasChanges(). This also holds when undo or redo calls
  // this method, so a restored state does not count as a new edit.
  if (pending_)
    pending_->setOldState(data);
}

std::optional<UpgradeData> VxtUpgradePropertiesWidget::collectProperties() const
{
  UpgradeData data;
  // Unchecked, or without a name, nothing replaces the transformer; a
  // version that is no number reads as 0 (and is reported).
  if (replacedByGroup_->isChecked() && !replacedBy_->text().isEmpty()) {
    ui::xform::def::ReplacedBy by;
    by.transformerName = replacedBy_->text();
    const QString text = replacedVersion_->text();
    // An empty field leaves the version unset, which differs from 0: a name alone is a complete
    // replacement.
    if (!text.isEmpty()) {
      bool ok = false;
      const int version = text.toInt(&ok);
      by.version = ok ? version : 0;
    }
    data.replacedBy = by;
  }
  // A row without both ports is still being made and is not stored.
  for (int row = 0; row < mappings_->rowCount(); ++row) {
    const auto text = [this, row](int column) {
      const QTableWidgetItem* item = mappings_->item(row, column);
      return item ? item->text() : QString();
    };
    if (text(0).isEmpty() || text(1).isEmpty())
      continue;
    ui::xform::def::PortMapping m;
    m.currentPort = text(0);
    m.newPort = text(1);
    // The cell is read even while its column is hidden, so a loaded direction is not lost. A
    // non-empty text other than In counts as Out.
    if (!text(2).isEmpty())
      m.direction = text(2) == tr("In") ? PortDirection::In : PortDirection::Out;
    data.portMappings.append(m);
  }
  data.further = property("further").toStringList();
  // Content that amounts to nothing is returned as no value, so clearing the pane gives the same
  // result as a version without upgrade data.
  if (data.isEmpty())
    return std::nullopt;
  return data;
}

// Gathers what validationMessages() and enforceValidRows() need to know about a row, so that both
// judge it alike. A row lacking either port gives no value and is skipped by both.
std::optional<VxtUpgradePropertiesWidget::RowTerms> VxtUpgradePropertiesWidget::rowTerms(int row) const
{
  const auto text = [this, row](int column) {
    const QTableWidgetItem* item = mappings_->item(row, column);
    return item ? item->text() : QString();
  };
  RowTerms t;
  t.current = text(0);
  t.next = text(1);
  if (t.current.isEmpty() || t.next.isEmpty())
    return std::nullopt;
  t.direction = text(2);
  t.curIn = currentInputs_.contains(t.current);
  t.curOut = currentOutputs_.contains(t.current);
  t.newIn = newInputs_.contains(t.next);
  t.newOut = newOutputs_.contains(t.next);
  // On the newest version the new name belongs to another transformer and cannot be checked, so
  // canIn() and canOut() then depend on the current port alone.
  t.freeNew = isLatest_;
  return t;
}

QStringList VxtUpgradePropertiesWidget::validationMessages() const
{
  QStringList out;
  if (replacedByGroup_->isChecked()) {
    bool ok = true;
    // An empty version is allowed. Version 2 passes, while 2a fails the conversion and is
    // reported.
    if (!replacedVersion_->text().trimmed().isEmpty())
      replacedVersion_->text().trimmed().toInt(&ok);
    if (!ok)
      out << tr("Replaced By Version: Version should be an integer.");
  }
  const QStringList current = currentChoices();
  const QStringList next = newChoices();
  // For a complete row the tests run from unknown names, through a direction that cannot fit, to a
  // missing direction, and the first that applies decides. enforceValidRows() follows the same
  // order, so a change to one chain belongs in the other too.
  for (int row = 0; row < mappings_->rowCount(); ++row) {
    const std::optional<RowTerms> t = rowTerms(row);
    if (!t)
      continue;
    // Counted from zero, so the top row is reported as row 0.
    const QString index = QString::number(row);
    const QString c = t->current;
    const QString n = t->next;
    // Fills %1 first; the later arg() calls then fill the remaining markers, %2 and %3.
    const auto message = [&index](const QString& text) { return text.arg(index); };
    const bool newKnown = t->freeNew || t->newIn || t->newOut;
    if (!t->curIn && !t->curOut) {
      out << message(tr("Port Mapping row %1: Current port '%2' is not a valid port")).arg(c);
      if (!newKnown)
        out << message(tr("Port Mapping row %1: New port '%2' is not a valid port")).arg(n);
    } else if (!newKnown) {
      out << message(tr("Port Mapping row %1: New port '%2' is not a valid port")).arg(n);
    } else if (!t->canIn() && !t->canOut()) {
      // For example, A is only an input here and only an output in the newest version: canIn()
      // fails on the new side and canOut() on the current one. The two names are filled in by one
      // call, so a name containing a marker is not expanded again.
      out << message(
                 tr("Port Mapping row %1: Current Port '%2' is not in the same direction as New port '%3'."))
                 .arg(c, n);
    } else if (mappings_->isColumnHidden(2)) {
      // With the column hidden the user could not correct a direction, so none is demanded or
      // checked.
      continue;
    } else if (!t->direction.isEmpty()) {
      if ((t->direction == tr("In") && !t->canIn()) || (t->direction == tr("Out") && !t->canOut()))
        out << message(tr("Port Mapping row %1: direction set does not match port type."));
    } else if (t->freeNew) {
      // Outputs and inputs are joined in this list, so a count above 1 means that the name alone
      // does not tell the direction.
      if (current.count(t->current) > 1)
        out << message(tr("Port Mapping row %1: Current Port '%2' exist in both diretions, need to specify."))
                   .arg(c);
    } else if (current.count(t->current) > 1 && next.count(t->next) > 1) {
      out << message(tr("Port Mapping row %1: Current Port '%2' and New port '%3' exist in both diretions, "
                        "need to specify."))
                 .arg(c, n);
    }
  }
  return out;
}

// Fields that are wrong go back to the state last loaded or committed;
// fields the user got right keep what was typed.
void VxtUpgradePropertiesWidget::revertReplacedBy(const std::optional<ui::xform::def::ReplacedBy>& old)
{
  bool ok = true;
  // An empty version is valid and stays. The name is left alone, as no check can find it wrong.
  if (!replacedVersion_->text().isEmpty())
    replacedVersion_->text().toInt(&ok);
  if (!ok)
    replacedVersion_->setText(old && old->version ? QString::number(*old->version) : QString());
}

// Mappings have no earlier valid state (a port edit elsewhere can make
// them wrong), so each wrong row is forced into a valid one: a cell that
// names no fitting port is cleared, which leaves the row incomplete and
// unstored; a wrong or missing direction is set.
void VxtUpgradePropertiesWidget::enforceValidRows()
{
  const QStringList current = currentChoices();
  const QStringList next = newChoices();
  // Each repair writes cells, which would otherwise run the validation in the middle of the loop.
  // commitEdits() refreshes once afterwards.
  const QSignalBlocker block(mappings_);
  for (int row = 0; row < mappings_->rowCount(); ++row) {
    const std::optional<RowTerms> t = rowTerms(row);
    if (!t)
      continue;
    const bool newKnown = t->freeNew || t->newIn || t->newOut;
    if (!t->curIn && !t->curOut) {
      writeCell(row, 0, QString());
      if (!newKnown)
        writeCell(row, 1, QString());
    } else if (!newKnown) {
      writeCell(row, 1, QString());
    } else if (!t->canIn() && !t->canOut()) {
      // Either name may be the wrong one, so both are cleared.
      writeCell(row, 0, QString());
      writeCell(row, 1, QString());
    } else if (mappings_->isColumnHidden(2)) {
      continue;
    } else if (t->direction == tr("In") && !t->canIn()) {
      // The branch above has ruled out rows that fit neither way, so if In is impossible Out must
      // fit, and the reverse below.
      writeCell(row, 2, tr("Out"));
    } else if (t->direction == tr("Out") && !t->canOut()) {
      writeCell(row, 2, tr("In"));
    } else if (t->direction.isEmpty() &&
               (t->freeNew ? current.count(t->current) > 1
                           : current.count(t->current) > 1 && next.count(t->next) > 1)) {
      // The names leave both directions open, so In is taken as the default; the prompt in
      // commitEdits() warns that the forced state may not be the desired one.
      writeCell(row, 2, tr("In"));
    }
  }
}

void VxtUpgradePropertiesWidget::refreshProblems()
{
  const QStringList messages = validationMessages();
  VxtPaneSupport::showProblem(problems_, messages.join(QLatin1Char('\n')));
}

void VxtUpgradePropertiesWidget::onPortListChanged(const QStringList& inputNames,
                                                   const QStringList& outputNames)
{
  // Existing rows are not rewritten. A mapping of port A stays on A after A is renamed to B, and
  // the refresh below reports it.
  currentInputs_ = inputNames;
  currentOutputs_ = outputNames;
  // The newest version's new side follows its own ports; an older one's
  // stays the newest version's as loaded.
  if (isLatest_) {
    newInputs_ = inputNames;
    newOutputs_ = outputNames;
  }
  updateMode();
  refreshProblems();
}

QString VxtUpgradePropertiesWidget::errorText() const { return validationMessages().join(QLatin1Char('\n')); }

int VxtUpgradePropertiesWidget::commitEdits(bool* asked)
{
  // With no version loaded there is nothing to commit, and the call returns 1.
  if (!pending_)
    return 1;
  {
    // Trimmed before the check, so that blanks around a name or number are neither reported nor
    // stored.
    const QSignalBlocker blockName(replacedBy_);
    replacedBy_->setText(replacedBy_->text().trimmed());
    replacedVersion_->setText(replacedVersion_->text().trimmed());
  }
  // Errors are asked about whether or not this pane changed: a port rename
  // elsewhere can make a mapping wrong that the user never touched here.
  const QString errors = errorText();
  if (!errors.isEmpty()) {
    // Set to true when a question is shown and otherwise left alone, so a caller can pass one flag
    // through several panes. It may be null.
    if (asked)
      *asked = true;
    // Declining returns 2 before anything is repaired, so the invalid input stays in the pane for
    // the user to correct.
    if (!QVEXMessageBox::showQuestion(
            this,
            tr("*Note*: Port mappings are not revertable. The forced state might not "
               "be what you desired.\n\nSome of the inputs are invalid:"),
            vxtconst::revertPrompt().arg(errors), tr("Invalid Upgrade Properties")))
      return 2;
    // A reference into the pending edit, so it has to be used before commitPending() below takes
    // over that edit.
    const std::optional<UpgradeData>& before = pending_->oldState();
    revertReplacedBy(before ? before->replacedBy : std::nullopt);
    enforceValidRows();
    refreshProblems();
  }
  // The function passed in makes a follow-up edit whose old state is what the pane holds at that
  // moment, after the repairs.
  return VxtPaneSupport::commitPending(
      pending_, [this] { return new VxtUpgradePropertiesOperation(this, collectProperties()); });
}
