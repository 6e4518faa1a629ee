/*
 * Edits the first clause of a conditional visibility as "if parameter, operator, value, then
 * state, else state". setCondition() spreads the condition over the controls and remembers both
 * the original and a text snapshot of the controls. condition() compares the current snapshot with
 * that one: unchanged controls give back the original, changed ones are merged into a copy of it.
 * A first clause that does not fit the controls is marked complex, and then just its results can
 * be edited. User edits are announced by conditionEdited(), which is held back while the panel
 * fills itself.
 */
#include "qvexext/qvexconditionalvisibilitypanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace def = ui::param::def;
namespace ce = ui::condexpr;

namespace {

// The values double as indexes into the operator combo, so their order has to match the entries
// added in the constructor. A new operator also needs a branch in readComparison() and
// makeComparison().
enum Operator
{
  kEquals = 0,
  kNotEquals,
  kContains,
  kMatches,
  kIsSet
};

void fillStates(QComboBox* combo)
{
  // The state travels as item data: selectState() finds the entry by it and condition() reads it
  // back, so the labels can be translated freely.
  combo->addItem(QObject::tr("Show"), int(def::VisibilityProperty::kShown));
  combo->addItem(QObject::tr("Hide"), int(def::VisibilityProperty::kHidden));
  combo->addItem(QObject::tr("Show Read-Only"), int(def::VisibilityProperty::kShownReadOnly));
}

void selectState(QComboBox* combo, int state)
{
  // The legacy value has no entry of its own and is shown as "Hide". A state that matches no entry
  // selects the first one, "Show".
  if (state == def::VisibilityProperty::kHiddenLegacy)
    state = def::VisibilityProperty::kHidden;
  const int index = combo->findData(state);
  combo->setCurrentIndex(index < 0 ? 0 : index);
}

// The parameter name and literal of a comparison "NAME op literal"; false for
// any other shape.
bool readComparison(const ce::Term& term, int& op, QString& name, QString& value)
{
  // Requires the parameter on the left and the literal on the right; the reverse order is
  // rejected. Name and value are written together or not at all, but op may already be set when
  // the result is false.
  const auto split = [&](const ce::Operand& left, const ce::Operand& right) {
    const auto* p = std::get_if<ce::ParameterName>(&left);
    const auto* l = std::get_if<ce::Literal>(&right);
    if (!p || !l)
      return false;
    name = p->name;
    value = l->text;
    return true;
  };
  if (const auto* t = std::get_if<ce::Equal>(&term.variant())) {
    op = kEquals;
    return split(t->left, t->right);
  }
  if (const auto* t = std::get_if<ce::NotEqual>(&term.variant())) {
    op = kNotEquals;
    return split(t->left, t->right);
  }
  if (const auto* t = std::get_if<ce::Contains>(&term.variant())) {
    op = kContains;
    return split(t->left, t->right);
  }
  if (const auto* t = std::get_if<ce::Matches>(&term.variant())) {
    op = kMatches;
    if (!split(t->left, t->right))
      return false;
    // The pattern kept with the term takes precedence over the literal operand.
    if (!t->regexSource.isEmpty())
      value = t->regexSource;
    return true;
  }
  if (const auto* t = std::get_if<ce::IsSet>(&term.variant())) {
    op = kIsSet;
    const auto* p = std::get_if<ce::ParameterName>(&t->operand);
    if (!p)
      return false;
    name = p->name;
    value.clear();
    return true;
  }
  return false;
}

ce::Term makeComparison(int op, const QString& name, const QString& value)
{
  const ce::Operand left = ce::ParameterName{name};
  const ce::Operand right = ce::Literal{value};
  switch (op) {
  case kNotEquals:
    return ce::NotEqual{left, right};
  case kContains:
    return ce::Contains{left, right};
  case kMatches:
    return ce::Matches{left, right, value};
  case kIsSet:
    // The value is dropped here, so text left in the disabled value field does not reach the term.
    return ce::IsSet{left};
  default:
    return ce::Equal{left, right};
  }
}

void setHighlight(QWidget* widget, const QColor& colour)
{
  // An invalid colour clears the style sheet and with it an earlier highlight.
  widget->setStyleSheet(colour.isValid() ? QStringLiteral("background-color: %1;").arg(colour.name())
                                         : QString());
}

} // namespace

QVEXConditionalVisibilityPanel::QVEXConditionalVisibilityPanel(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("conditionalVisibilityPanel"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  box_ = new QGroupBox(tr("Conditional Visibility"), this);
  box_->setObjectName(QStringLiteral("conditionBox"));
  box_->setCheckable(true);
  box_->setChecked(false);
  layout->addWidget(box_);

  auto* grid = new QGridLayout(box_);
  parameterCombo_ = new QComboBox(box_);
  parameterCombo_->setObjectName(QStringLiteral("conditionParameterCombo"));
  operatorCombo_ = new QComboBox(box_);
  operatorCombo_->setObjectName(QStringLiteral("conditionOperatorCombo"));
  operatorCombo_->addItems(
      {QStringLiteral("="), QStringLiteral("!="), tr("Contains"), tr("Matches"), tr("Has a Value")});
  valueEdit_ = new QLineEdit(box_);
  valueEdit_->setObjectName(QStringLiteral("conditionValueEdit"));
  thenCombo_ = new QComboBox(box_);
  thenCombo_->setObjectName(QStringLiteral("conditionThenCombo"));
  elseCombo_ = new QComboBox(box_);
  elseCombo_->setObjectName(QStringLiteral("conditionElseCombo"));
  fillStates(thenCombo_);
  fillStates(elseCombo_);
  complexLabel_ =
      new QLabel(tr("The condition is kept as it is; only its results can be changed here."), box_);
  complexLabel_->setObjectName(QStringLiteral("conditionComplexLabel"));
  complexLabel_->setWordWrap(true);
  complexLabel_->hide();

  grid->addWidget(new QLabel(tr("If"), box_), 0, 0);
  grid->addWidget(parameterCombo_, 0, 1);
  grid->addWidget(operatorCombo_, 0, 2);
  grid->addWidget(valueEdit_, 0, 3);
  grid->addWidget(complexLabel_, 1, 1, 1, 3);
  grid->addWidget(new QLabel(tr("Then"), box_), 2, 0);
  grid->addWidget(thenCombo_, 2, 1);
  grid->addWidget(new QLabel(tr("Else"), box_), 2, 2);
  grid->addWidget(elseCombo_, 2, 3);
  grid->setColumnStretch(3, 1);

  const auto edited = [this] {
    updateEnabled();
    if (!populating_)
      emit conditionEdited();
  };
  // clicked() and activated() report user actions and stay silent on setChecked() and
  // setCurrentIndex(), so filling the controls from code does not look like an edit.
  connect(box_, &QGroupBox::clicked, this, edited);
  for (QComboBox* combo : {parameterCombo_, operatorCombo_, thenCombo_, elseCombo_})
    connect(combo, QOverload<int>::of(&QComboBox::activated), this, edited);
  connect(valueEdit_, &QLineEdit::editingFinished, this, edited);
  // Also takes the first snapshot, so condition() returns no condition until something is changed.
  setCondition(std::nullopt);
}

void QVEXConditionalVisibilityPanel::setParameterNames(const QStringList& names)
{
  populating_ = true;
  const QString current = parameterCombo_->currentText();
  parameterCombo_->clear();
  parameterCombo_->addItems(names);
  if (!current.isEmpty() && parameterCombo_->findText(current) < 0)
    parameterCombo_->addItem(current); // a name the condition reads stays selectable
  // The old selection is restored by name, as its index may have moved. Without one the first name
  // is taken; on an empty list the index stays at -1.
  parameterCombo_->setCurrentIndex(current.isEmpty() ? 0 : parameterCombo_->findText(current));
  populating_ = false;
  populated_ = currentText();
}

void QVEXConditionalVisibilityPanel::setCondition(const std::optional<def::ConditionalVisibility>& condition)
{
  populating_ = true;
  original_ = condition;
  complex_ = false;
  int op = kEquals;
  QString name, value;
  int thenState = def::VisibilityProperty::kShown;
  int elseState = def::VisibilityProperty::kHidden;
  if (condition) {
    // A condition without an else state of its own shows its default state instead.
    elseState = condition->elseState.value_or(condition->defaultState);
    if (!condition->clauses.isEmpty()) {
      // Later clauses are not shown. With "A = 1" followed by "B = 2", the controls hold "A = 1"
      // and the second clause lives on in original_.
      thenState = condition->clauses.first().state;
      complex_ = !readComparison(condition->clauses.first().condition, op, name, value);
    }
  }
  box_->setChecked(condition.has_value());
  // A parameter that is not in the list is added, otherwise the combo could not show what the
  // condition reads.
  if (!name.isEmpty() && parameterCombo_->findText(name) < 0)
    parameterCombo_->addItem(name);
  parameterCombo_->setCurrentIndex(name.isEmpty() ? (parameterCombo_->count() ? 0 : -1)
                                                  : parameterCombo_->findText(name));
  operatorCombo_->setCurrentIndex(op);
  valueEdit_->setText(value);
  selectState(thenCombo_, thenState);
  selectState(elseCombo_, elseState);
  complexLabel_->setVisible(complex_);
  updateEnabled();
  populating_ = false;
  // The snapshot has to come after the last control is filled; taken earlier, the panel would seem
  // edited at once.
  populated_ = currentText();
}

QString QVEXConditionalVisibilityPanel::currentText() const
{
  // The control character between the fields keeps their borders apart: "ab" and "c" do not give
  // the same text as "a" and "bc".
  return QStringList{box_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
                     parameterCombo_->currentText(),
                     QString::number(operatorCombo_->currentIndex()),
                     valueEdit_->text(),
                     thenCombo_->currentData().toString(),
                     elseCombo_->currentData().toString()}
      .join(QChar(0x1f));
}

std::optional<def::ConditionalVisibility> QVEXConditionalVisibilityPanel::condition() const
{
  // Returning the original keeps what the controls cannot express, such as an unset else state,
  // the legacy hidden value or a first clause of another shape.
  if (currentText() == populated_)
    return original_;
  if (!box_->isChecked())
    return std::nullopt;
  // Starting from a copy keeps the default state and the clauses after the first through an edit.
  def::ConditionalVisibility result = original_.value_or(def::ConditionalVisibility{});
  const int thenState = thenCombo_->currentData().toInt();
  if (complex_ && !result.clauses.isEmpty()) {
    // The clause's condition stays untouched here; rebuilding it from the disabled controls would
    // replace it with an unrelated comparison.
    result.clauses.first().state = thenState;
  } else if (!parameterCombo_->currentText().isEmpty()) {
    const def::ConditionalVisibility::Clause clause{
        makeComparison(operatorCombo_->currentIndex(), parameterCombo_->currentText(), valueEdit_->text()),
        thenState};
    if (result.clauses.isEmpty())
      result.clauses << clause;
    else
      result.clauses.first() = clause;
  }
  // Without a clause the else state would apply always: no condition then.
  if (result.clauses.isEmpty())
    return std::nullopt;
  // After an edit the else state is always written out, even where the original relied on its
  // default state.
  result.elseState = elseCombo_->currentData().toInt();
  return result;
}

void QVEXConditionalVisibilityPanel::setReadOnly(bool readOnly)
{
  readOnly_ = readOnly;
  updateEnabled();
}

void QVEXConditionalVisibilityPanel::updateEnabled()
{
  box_->setEnabled(!readOnly_);
  // Reads the check box, the operator and the complex and read-only flags, so a change to one of
  // these has to be followed by a call. "Has a Value" compares with nothing and therefore locks
  // the value field.
  const bool on = box_->isChecked() && !readOnly_;
  parameterCombo_->setEnabled(on && !complex_);
  operatorCombo_->setEnabled(on && !complex_);
  valueEdit_->setEnabled(on && !complex_ && operatorCombo_->currentIndex() != kIsSet);
  thenCombo_->setEnabled(on);
  elseCombo_->setEnabled(on);
}

void QVEXConditionalVisibilityPanel::record(const QString& what, QWidget* widget, const QColor& colour)
{
  // Each call adds an entry, in call order, even when an invalid colour removes the highlight.
  styleRecords_ << qMakePair(what, colour);
  if (widget)
    setHighlight(widget, colour);
}

void QVEXConditionalVisibilityPanel::styleGroupBox(const QColor& colour)
{
  // A style sheet without a selector also reaches child widgets, so the controls inside take this
  // colour unless they have a sheet of their own.
  record(QStringLiteral("groupBox"), box_, colour);
}

void QVEXConditionalVisibilityPanel::styleParamSelection(const QColor& colour)
{
  record(QStringLiteral("paramSelection"), parameterCombo_, colour);
}

void QVEXConditionalVisibilityPanel::styleOpSelection(const QColor& colour)
{
  record(QStringLiteral("opSelection"), operatorCombo_, colour);
}

void QVEXConditionalVisibilityPanel::styleConditionValue(const QColor& colour)
{
  record(QStringLiteral("conditionValue"), valueEdit_, colour);
}

void QVEXConditionalVisibilityPanel::styleThenValue(const QColor& colour)
{
  record(QStringLiteral("thenValue"), thenCombo_, colour);
}

void QVEXConditionalVisibilityPanel::styleElseValue(const QColor& colour)
{
  record(QStringLiteral("elseValue"), elseCombo_, colour);
}
