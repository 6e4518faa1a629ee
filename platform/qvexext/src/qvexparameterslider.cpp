/*
 * Couples a slider that counts whole steps with a spin box that holds the real number. A move of
 * the slider sets the spin box, and the spin box's handler reports the edit, so both ways of
 * editing end there. Text that is not a number is kept in m_text and returned unchanged until one
 * of the two is moved.
 */
#include "qvexparameterslider.h"

#include "ui/param/def/guitype.h"
#include "ui/param/model/parameter.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QSlider>
#include <cmath>

QVEXParameterSlider::QVEXParameterSlider(ui::param::model::Parameter* parameter, QWidget* parent)
    : QVEXParameter(parameter, parent)
{
  const QStringList fields = parameter->guiType().getConfigToken().split(QLatin1Char('%'));
  bool ok = false;
  if (const double v = fields.value(0).toDouble(&ok); ok)
    m_minimum = v;
  if (const double v = fields.value(1).toDouble(&ok); ok)
    m_maximum = v;
  // A missing count, or one outside 0 to 10, leaves the default of 2 decimals.
  if (const int v = fields.value(2).toInt(&ok); ok && v >= 0 && v <= 10)
    m_decimals = v;
  // Without an INCR field the step is one unit of the last decimal, 0.01 for 2 decimals.
  // "INCR,0.5" makes it 0.5, while a step of zero or less is ignored, as sliderPosition divides by
  // it.
  m_step = std::pow(10.0, -m_decimals);
  for (const QString& f : fields)
    if (f.startsWith(QLatin1String("INCR,")))
      if (const double v = f.mid(5).toDouble(&ok); ok && v > 0)
        m_step = v;
  // std::clamp in showValue needs its lower bound not to exceed the upper one.
  if (m_maximum < m_minimum)
    std::swap(m_minimum, m_maximum);
  createLabel();
  auto* editor = new QWidget(this);
  editor->setObjectName(name());
  auto* layout = new QHBoxLayout(editor);
  layout->setContentsMargins(0, 0, 0, 0);
  m_slider = new QSlider(Qt::Horizontal, editor);
  m_slider->setObjectName(QStringLiteral("slider"));
  // Positions are steps above the minimum: 0 to 5 in steps of 0.5 gives positions 0 to 10.
  m_slider->setRange(0, sliderPosition(m_maximum));
  m_spin = new QDoubleSpinBox(editor);
  m_spin->setObjectName(QStringLiteral("spin"));
  m_spin->setRange(m_minimum, m_maximum);
  m_spin->setDecimals(m_decimals);
  m_spin->setSingleStep(m_step);
  layout->addWidget(m_slider, 1);
  layout->addWidget(m_spin);
  setEditorWidget(editor);
  refreshFromModel();
  connect(m_slider, &QSlider::valueChanged, this, [this](int position) {
    if (isLoading())
      return;
    m_text.clear();
    m_spin->setValue(m_minimum + position * m_step);
  });
  connect(m_spin, &QDoubleSpinBox::valueChanged, this, [this](double value) {
    m_text.clear();
    // Without the blocker the slider would write its rounded position back. With a minimum of 0
    // and a step of 0.5, a typed 1.3 lies nearest position 3, and the spin box would jump to 1.5.
    const QSignalBlocker block(m_slider);
    m_slider->setValue(sliderPosition(value));
    editorChanged();
  });
}

int QVEXParameterSlider::sliderPosition(double value) const
{
  return int(std::lround((value - m_minimum) / m_step));
}

QString QVEXParameterSlider::editorValue() const
{
  if (!m_text.isEmpty())
    return m_text;
  // Fixed notation fills up the decimals: 1.5 with 2 decimals gives "1.50".
  return QString::number(m_spin->value(), 'f', m_decimals);
}

void QVEXParameterSlider::showValue(const QString& value)
{
  bool ok = false;
  const double number = value.toDouble(&ok);
  m_text = ok || value.isEmpty() ? QString() : value;
  // Both widgets are silenced, since their handlers would clear m_text and report an edit.
  const QSignalBlocker blockSpin(m_spin);
  const QSignalBlocker blockSlider(m_slider);
  const double shown = ok ? std::clamp(number, m_minimum, m_maximum) : m_minimum;
  m_spin->setValue(shown);
  m_slider->setValue(sliderPosition(shown));
}

bool QVEXParameterSlider::check(const QString& value, QString& message) const
{
  // Kept text passes this test just when it holds a reference; the base class then judges the
  // value.
  if (!m_text.isEmpty() && !m_text.contains(QLatin1String("$("))) {
    message = tr("Enter a number from %1 to %2.")
                  .arg(QString::number(m_minimum, 'g', 15), QString::number(m_maximum, 'g', 15));
    return false;
  }
  return QVEXParameter::check(value, message);
}

void QVEXParameterSlider::applyReadOnly(bool readOnly)
{
  // QSlider has no read-only mode, so it is disabled instead.
  m_slider->setEnabled(!readOnly);
  m_spin->setReadOnly(readOnly);
}
