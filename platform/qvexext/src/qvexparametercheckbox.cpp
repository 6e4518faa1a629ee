/*
 * Edits a two-state value with a check box, translating between the checked state and the two
 * texts taken from the config.
 */
#include "qvexext/qvexparametercheckbox.h"

#include "ui/param/def/guitype.h"
#include "ui/param/model/parameter.h"

#include <QCheckBox>

QVEXParameterCheckBox::QVEXParameterCheckBox(ui::param::model::Parameter* parameter, QWidget* parent)
    : QVEXParameter(parameter, parent)
{
  // Each missing or empty half gets its own fallback: ON%OFF gives those two texts, an empty token
  // gives YES and NO.
  const QStringList states = parameter->guiType().getConfigToken().split(QLatin1Char('%'));
  m_on = states.value(0).isEmpty() ? QStringLiteral("YES") : states.value(0);
  m_off = states.value(1).isEmpty() ? QStringLiteral("NO") : states.value(1);
  createLabel();
  m_check = new QCheckBox(this);
  setEditorWidget(m_check);
  refreshFromModel();
  connect(m_check, &QCheckBox::toggled, this, [this] { editorChanged(); });
}

QString QVEXParameterCheckBox::editorValue() const { return m_check->isChecked() ? m_on : m_off; }

void QVEXParameterCheckBox::showValue(const QString& value)
{
  // Without the block, showing a stored value would raise toggled and count as an edit.
  const QSignalBlocker block(m_check);
  // m_off is compared before the general spellings true and 1, so with the config 0%1 the value 1
  // leaves the box unchecked.
  m_check->setChecked(
      value.compare(m_on, Qt::CaseInsensitive) == 0 ||
      (value.compare(m_off, Qt::CaseInsensitive) != 0 &&
       (value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || value == QLatin1String("1"))));
}

// A check box always holds one of its two states.
bool QVEXParameterCheckBox::check(const QString&, QString&) const { return true; }

void QVEXParameterCheckBox::applyReadOnly(bool readOnly) { m_check->setEnabled(!readOnly); }
