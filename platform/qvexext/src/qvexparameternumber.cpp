/*
 * Edits a number as free text and judges it in check. The constructor reads the kind and the
 * optional bounds from the parameter's type; check applies them to the text, which leaves room for
 * an empty value or a reference.
 */
#include "qvexparameternumber.h"

#include "ui/param/def/guitype.h"
#include "ui/param/model/parameter.h"

#include <QLineEdit>
#include <QToolButton>

using ui::param::def::guitype::Type;

namespace {

// A bound as the user wrote it: 1000000, not 1e+06.
QString boundText(double value) { return QString::number(value, 'g', 15); }

} // namespace

QVEXParameterNumber::QVEXParameterNumber(ui::param::model::Parameter* parameter, QWidget* parent)
    : QVEXParameter(parameter, parent)
{
  const Type type = parameter->guiType();
  m_integer = type.typeCode() == Type::kInteger;
  const QStringList range = type.getConfigToken().split(QLatin1Char('%'));
  bool ok = false;
  // Converting an empty or missing part fails and leaves its bound unset: "10%" gives a minimum of
  // 10 and no maximum.
  if (const double v = range.value(0).toDouble(&ok); ok)
    m_minimum = v;
  if (const double v = range.value(1).toDouble(&ok); ok)
    m_maximum = v;
  createLabel();
  m_edit = new QLineEdit(this);
  if (m_minimum && m_maximum)
    m_edit->setPlaceholderText(tr("%1 to %2").arg(boundText(*m_minimum), boundText(*m_maximum)));
  setEditorWidget(m_edit);
  addUserParameterButtonIfAccepted();
  refreshFromModel();
  // Connected after the first fill, so loading the stored value is not reported as an edit.
  connect(m_edit, &QLineEdit::textChanged, this, [this] { editorChanged(); });
}

QString QVEXParameterNumber::editorValue() const { return m_edit->text().trimmed(); }

void QVEXParameterNumber::showValue(const QString& value) { m_edit->setText(value); }

bool QVEXParameterNumber::check(const QString& value, QString& message) const
{
  if (!QVEXParameter::check(value, message))
    return false;
  // This has to come before the conversion, which would refuse both cases as not a number. Whether
  // an empty value is allowed at all was settled by the base class above.
  if (value.isEmpty() || value.contains(QLatin1String("$(")))
    return true; // an optional empty value, or a reference checked where it is resolved
  bool ok = false;
  const double number = value.toDouble(&ok);
  if (!ok) {
    message = m_integer ? tr("Enter a whole number.") : tr("Enter a number.");
    return false;
  }
  if (m_integer) {
    value.toLongLong(&ok);
    if (!ok) {
      message = tr("Enter a whole number.");
      return false;
    }
  }
  // Both bounds are inclusive: with "1%10" the values 1 and 10 pass and 11 fails. An unset bound
  // is not tested.
  if ((m_minimum && number < *m_minimum) || (m_maximum && number > *m_maximum)) {
    if (m_minimum && m_maximum)
      message = tr("Enter a value from %1 to %2.").arg(boundText(*m_minimum), boundText(*m_maximum));
    else if (m_minimum)
      message = tr("Enter a value of at least %1.").arg(*m_minimum);
    else
      message = tr("Enter a value of at most %1.").arg(*m_maximum);
    return false;
  }
  return true;
}

void QVEXParameterNumber::applyReadOnly(bool readOnly)
{
  m_edit->setReadOnly(readOnly);
  // The button exists just for parameters that accept user parameters, hence the test for null.
  if (userParameterButton())
    userParameterButton()->setEnabled(!readOnly);
}
