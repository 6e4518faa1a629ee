/*
 * Lets the user choose between stopping always and stopping on a hit count condition, and
 * translates that choice to and from the breakpoint's settings. setCondition() fills the controls
 * from the text form, and condition() checks them and builds the same text form again. The
 * operator box keeps the engine's symbol as item data beside the translated caption, so both
 * directions work on the data and not on the shown words. The operator and the value can be edited
 * only while the conditional button is checked.
 */
#include "qvexinspectionpointhitwidget.h"

#include "qvexext/qvexcombobox.h"
#include "qvexext/qvexlineedit.h"
#include "qvexext/qvexradiobutton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

const QString kHitCountKey = QStringLiteral("HITCOUNT");
const QString kHitsKey = QStringLiteral("HITS");

// Whole numbers of 0 or more, small enough for the engine's 32-bit counts.
const QRegularExpression& wholeNumber()
{
  // Nine digits end at 999999999, which fits a signed 32-bit integer (largest value 2147483647); a
  // tenth digit could exceed it. At least one digit is needed, so an empty field does not match.
  static const QRegularExpression expression(QStringLiteral("^[0-9]{1,9}$"));
  return expression;
}

} // namespace

QVEXInspectionPointHitWidget::QVEXInspectionPointHitWidget(QWidget* parent) : QWidget(parent)
{
  m_always = new QVEXRadioButton(QString(), tr("Always"), this);
  m_always->setChecked(true);
  m_conditional = new QVEXRadioButton(QString(), tr("When hit count is"), this);
  m_conditional->setToolTip(
      tr("Hit count is the number of times the \"Conditions\"\nare satisfied for this breakpoint"));
  m_operator = new QVEXComboBox(QString(), this);
  m_operator->addItem(tr("equal to"), QStringLiteral("=="));
  m_operator->addItem(tr("less than"), QStringLiteral("<"));
  m_operator->addItem(tr("greater than"), QStringLiteral(">"));
  m_operator->addItem(tr("a multiple of"), QStringLiteral("MOF"));
  m_value = new QVEXLineEdit(QString(), this);
  m_value->setObjectName(QStringLiteral("HitCountValue"));
  // Typing takes digits only; a count the engine cannot read never gets in.
  m_value->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), m_value));
  m_countCaption = new QLabel(tr("Current hit count:"), this);
  m_count = new QLabel(QStringLiteral("0"), this);
  m_count->setObjectName(QStringLiteral("CurrentHitCount"));

  auto* column = new QVBoxLayout(this);
  column->addWidget(m_always);
  auto* row = new QHBoxLayout;
  row->addWidget(m_conditional);
  row->addWidget(m_operator);
  row->addWidget(m_value);
  row->addSpacing(15);
  row->addStretch(1);
  row->addWidget(m_countCaption);
  row->addWidget(m_count);
  column->addLayout(row);

  connect(m_conditional, &QAbstractButton::toggled, this,
          &QVEXInspectionPointHitWidget::onConditionalToggled);
  // Nothing has toggled the button since the connection was made, so the slot is called once by
  // hand to start with the operator and value disabled.
  onConditionalToggled();
}

void QVEXInspectionPointHitWidget::onConditionalToggled()
{
  const bool on = m_conditional->isChecked();
  m_operator->setEnabled(on);
  m_value->setEnabled(on);
}

void QVEXInspectionPointHitWidget::setCondition(const QHash<QString, QString>& values)
{
  // A value that is blank after trimming is treated like an absent key.
  if (values.contains(kHitCountKey)) {
    const QString text = values.value(kHitCountKey).trimmed();
    if (!text.isEmpty()) {
      // "HITCOUNT MOF 5" splits into the key word, "MOF" and "5"; part 0 is skipped, part 1
      // selects the operator and part 2 fills the value.
      const QStringList parts = text.split(QLatin1Char(' '), Qt::KeepEmptyParts);
      // An operator the box does not hold makes findData() return -1, which leaves nothing
      // selected; condition() then refuses until the user picks one.
      if (parts.size() >= 2)
        m_operator->setCurrentIndex(m_operator->findData(parts.at(1), Qt::UserRole, Qt::MatchExactly));
      if (parts.size() >= 3)
        m_value->setText(parts.at(2));
      m_conditional->setChecked(true);
    }
  }
  if (values.contains(kHitsKey)) {
    // The engine's count as a whole number; anything else (negative, not a
    // number) reads 0.
    bool ok = false;
    const qlonglong hits = values.value(kHitsKey).trimmed().toLongLong(&ok);
    m_count->setText(ok && hits >= 0 ? QString::number(hits) : QStringLiteral("0"));
  }
}

bool QVEXInspectionPointHitWidget::condition(QHash<QString, QString>& values, QString* problem) const
{
  if (!m_conditional->isChecked())
    return true;
  const QString op = m_operator->currentData(Qt::UserRole).toString();
  const QString value = m_value->text().trimmed();
  QString message;
  // The operator is checked first, so with both parts missing the message is about the operator.
  // The value is matched again here because the field's validator accepts an empty field, and
  // QLineEdit does not apply a validator to text set by code.
  if (op.isEmpty())
    message = tr("Choose how the hit count is compared for \"When hit count is\".");
  else if (!wholeNumber().match(value).hasMatch())
    message = tr("Enter a whole number of 0 or more for \"When hit count is\", or choose \"Always\".");
  if (!message.isEmpty()) {
    if (problem)
      *problem = message;
    return false;
  }
  // Single spaces separate the three parts because setCondition() splits on them: "equal to" with
  // 5 is stored as "HITCOUNT == 5".
  values.insert(kHitCountKey, QStringLiteral("HITCOUNT ") + op + QLatin1Char(' ') + value);
  return true;
}
