/*
 * Edits a colour through a button that shows a swatch and opens a colour dialog. The state is held
 * in two members: m_colour when the value could be read as a colour, otherwise m_text with the
 * value as stored. showValue() and runOwnDialog() set this pair and then repaint the swatch, and
 * editorValue() turns it back into the parameter's value.
 */
#include "qvexparametercolour.h"

#include "scripting.h"
#include "ui/param/def/guitype.h"
#include "ui/param/model/parameter.h"
#include "vexuicore/text.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

using ui::param::def::guitype::Type;

QVEXParameterColour::QVEXParameterColour(ui::param::model::Parameter* parameter, QWidget* parent)
    : QVEXParameter(parameter, parent)
{
  const Type type = parameter->guiType();
  // The second part of the config token decides: COLOR_SPEC%RGBA turns alpha on, COLOR_SPEC%RGB or
  // a missing part leaves it off.
  m_alpha = type.getConfigToken().split(QLatin1Char('%')).value(1) == QLatin1String("RGBA");
  m_encoded = type.typeCode() == Type::kColorEncoded;
  createLabel();
  m_button = new QPushButton(this);
  m_button->setObjectName(name());
  m_button->setMinimumWidth(120);
  setEditorWidget(m_button);
  refreshFromModel();
  connect(m_button, &QPushButton::clicked, this, [this] { runOwnDialog(this); });
}

QColor QVEXParameterColour::colourFromValue(const QString& value)
{
  const QStringList parts = value.split(QLatin1Char(','));
  // An invalid QColor is the answer for unreadable input: a wrong number of parts, a part that is
  // no number, or a negative one. Callers test isValid() for this.
  if (parts.size() < 3 || parts.size() > 4)
    return QColor();
  QList<double> c;
  for (const QString& part : parts) {
    bool ok = false;
    const double v = part.trimmed().toDouble(&ok);
    if (!ok || v < 0)
      return QColor();
    c << v;
  }
  // Components above 1 are read as 0..255.
  const bool bytes = std::any_of(c.begin(), c.end(), [](double v) { return v > 1.0; });
  // The scale is chosen once for the whole value: 255,128,0 becomes 1, 0.502, 0, while 1,1,1 is
  // not scaled and means white. A component of 300 gives 1.18 after scaling, so the value is
  // refused.
  for (double& v : c) {
    v = bytes ? v / 255.0 : v;
    if (v > 1.0)
      return QColor();
  }
  return QColor::fromRgbF(float(c[0]), float(c[1]), float(c[2]), float(c.value(3, 1.0)));
}

QString QVEXParameterColour::valueFromColour(const QColor& colour, bool withAlpha)
{
  // Three decimals are enough to return to the same 8-bit step: 128 / 255 is written as 0.502, and
  // 0.502 * 255 is 128.01.
  const auto component = [](float v) { return QString::number(std::round(double(v) * 1000.0) / 1000.0); };
  QStringList parts{component(colour.redF()), component(colour.greenF()), component(colour.blueF())};
  if (withAlpha)
    parts << component(colour.alphaF());
  return parts.join(QLatin1Char(','));
}

bool QVEXParameterColour::runOwnDialog(QWidget* parent)
{
  if (isReadOnly())
    return false;
  QColor chosen;
  const QString caption = parameter() ? parameter()->captionNoColon() : name();
  using platform::seams::DialogScript;
  if (DialogScript::isScripted()) {
    const auto record = qvexext::detail::makeRecord(QStringLiteral("colour"), parent, caption,
                                                    {valueFromColour(m_colour, m_alpha)});
    // An empty answer cannot be read as a colour, so it takes the same path as a cancelled dialog
    // below.
    const QString answer = DialogScript::take(record, QString()).value.toString();
    chosen = colourFromValue(answer);
  } else {
    chosen =
        QColorDialog::getColor(m_colour.isValid() ? m_colour : QColor(Qt::white), parent, caption,
                               m_alpha ? QColorDialog::ShowAlphaChannel : QColorDialog::ColorDialogOptions());
  }
  if (!chosen.isValid())
    return false;
  m_colour = chosen;
  // A text left over from an unreadable value would win in editorValue() and hide the colour just
  // chosen.
  m_text.clear();
  paintSwatch();
  editorChanged();
  return true;
}

QString QVEXParameterColour::editorValue() const
{
  // The kept text goes back exactly as it was stored, so it must not be encoded here again. With
  // neither a text nor a colour the value is empty.
  if (!m_text.isEmpty() || !m_colour.isValid())
    return m_text;
  const QString value = valueFromColour(m_colour, m_alpha);
  return m_encoded ? ui::core::vexParsableTextEncode(value) : value;
}

void QVEXParameterColour::showValue(const QString& value)
{
  const QString plain = m_encoded ? ui::core::vexParsableTextDecode(value) : value;
  m_colour = colourFromValue(plain);
  m_text = m_colour.isValid() ? QString() : value;
  paintSwatch();
}

bool QVEXParameterColour::check(const QString& value, QString& message) const
{
  if (!QVEXParameter::check(value, message))
    return false;
  // m_text is set when the value could not be read as a colour. A text with $( in it is accepted
  // as a reference.
  if (!m_text.isEmpty() && !m_text.contains(QLatin1String("$("))) {
    message = tr("Not a colour: %1").arg(m_text);
    return false;
  }
  return true;
}

void QVEXParameterColour::paintSwatch()
{
  QPixmap swatch(28, 14);
  swatch.fill(Qt::transparent);
  QPainter painter(&swatch);
  painter.setPen(QColor(Qt::darkGray));
  painter.setBrush(m_colour.isValid() ? m_colour : QColor(Qt::transparent));
  // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so the
  // rectangle is shrunk to keep its right and bottom edges inside the pixmap.
  painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
  // Painting has to end before the pixmap is copied into the icon.
  painter.end();
  // A read-only field still shows its colour: the button's disabled look
  // would grey the swatch out.
  QIcon icon(swatch);
  icon.addPixmap(swatch, QIcon::Disabled);
  m_button->setIcon(icon);
  m_button->setIconSize(swatch.size());
  const QString text = m_colour.isValid() ? valueFromColour(m_colour, m_alpha) : m_text;
  m_button->setText(text.isEmpty() ? tr("Choose...") : text);
}

void QVEXParameterColour::applyReadOnly(bool readOnly) { m_button->setEnabled(!readOnly); }
