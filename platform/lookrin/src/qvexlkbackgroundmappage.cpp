/*
 * Shows the stored background map settings in a check box and a coupled slider and spin box, and
 * writes them back in apply. registerPage gives the options dialog a function that makes the page
 * on demand. Changes stay in the widgets until apply stores them.
 */
#include "qvexlkbackgroundmappage.h"

#include "qvexlksettings.h"

#include <qvexext/showdoveloptions.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

QVEXLKBackgroundMapPage::QVEXLKBackgroundMapPage(QWidget* parent) : QVEXOptionsPage(parent)
{
  setObjectName(QStringLiteral("backgroundMapPage"));
  m_shown = new QCheckBox(tr("Show a background map in the graphics view"), this);
  m_shown->setObjectName(QStringLiteral("backgroundMapShown"));
  m_opacitySlider = new QSlider(Qt::Horizontal, this);
  m_opacitySlider->setRange(0, 100);
  m_opacity = new QSpinBox(this);
  m_opacity->setObjectName(QStringLiteral("backgroundMapOpacity"));
  m_opacity->setRange(0, 100);
  m_opacity->setSuffix(QStringLiteral(" %"));
  // The two drive each other without going round forever, because setValue with the value already
  // held emits nothing. Moving the slider to 70 sets the box to 70, whose signal finds the slider
  // at 70.
  connect(m_opacitySlider, &QSlider::valueChanged, m_opacity, &QSpinBox::setValue);
  connect(m_opacity, qOverload<int>(&QSpinBox::valueChanged), m_opacitySlider, &QSlider::setValue);
  // The strength means nothing without the map.
  connect(m_shown, &QCheckBox::toggled, m_opacity, &QWidget::setEnabled);
  connect(m_shown, &QCheckBox::toggled, m_opacitySlider, &QWidget::setEnabled);

  auto* strength = new QHBoxLayout;
  strength->addWidget(m_opacitySlider, 1);
  strength->addWidget(m_opacity);
  auto* form = new QFormLayout;
  form->addRow(m_shown);
  form->addRow(tr("Opacity:"), strength);
  auto* hint = new QLabel(tr("The map is a coordinate grid at round distances, labelled at the edges, "
                             "drawn under the features of the visual preview and the data viewer."),
                          this);
  hint->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(hint);
  layout->addStretch();

  m_opacity->setValue(QVEXLKSettings::backgroundMapOpacity());
  m_shown->setChecked(QVEXLKSettings::backgroundMapShown());
  // toggled is not emitted when the stored value equals the box's initial unchecked state, so the
  // enabling is set by hand.
  m_opacity->setEnabled(m_shown->isChecked());
  m_opacitySlider->setEnabled(m_shown->isChecked());
}

void QVEXLKBackgroundMapPage::registerPage()
{
  static bool registered = false;
  if (registered)
    return;
  registered = true;
  registerDovelOptionsPage(kOptionsPage, tr("Background Map"),
                           [](QWidget* parent) { return new QVEXLKBackgroundMapPage(parent); });
}

void QVEXLKBackgroundMapPage::apply()
{
  // The opacity goes first, so whoever acts on the shown setting already finds the new opacity.
  QVEXLKSettings::setBackgroundMapOpacity(m_opacity->value());
  QVEXLKSettings::setBackgroundMapShown(m_shown->isChecked());
}
