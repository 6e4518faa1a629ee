#include "dovgridguidesdlg.h"

#include "dovconstsettings.h"
#include "dovgridsettingsvalue.h"
#include "dovguitheme.h"
#include "qvexcolorbutton.h"
#include "qvexlabeledwidget.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace dovconst;

namespace {

// The default of a key, as the canvas reads it when the user set nothing.
QVariant defaultOf(const QString& key)
{
  if (key == kSettingGridShow || key == kSettingGuideShow || key == kSettingGridEnable ||
      key == kSettingGuideEnable)
    return DovGUITheme::defaultBoolSetting(key);
  if (key == kSettingGridColor || key == kSettingGuideColor) {
    DovGUITheme* theme = DovGUITheme::instance();
    return theme ? theme->viewColor(key) : QColor(204, 204, 204);
  }
  return DovGUITheme::defaultNumberSetting(key);
}

// A row enabled exactly while its snap box is checked.
void followCheck(QCheckBox* snap, QWidget* row)
{
  row->setEnabled(snap->isChecked());
  QObject::connect(snap, &QCheckBox::toggled, row, &QWidget::setEnabled);
}

} // namespace

DovGridGuidesDlg::DovGridGuidesDlg(QWidget* parent)
    : QVEXDialog(QVEXStringPairList{{QStringLiteral("dov_grid_guides"), QString()}}, parent)
{
  m_gridBox = new QGroupBox(tr("Show Grid"), this);
  m_guidesBox = new QGroupBox(tr("Show Guides"), this);
  m_gridBox->setObjectName(QStringLiteral("GridBox"));
  m_guidesBox->setObjectName(QStringLiteral("GuidesBox"));
  setWindowTitle(tr("Grid and Guides"));

  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  for (QGroupBox* box : {m_gridBox, m_guidesBox}) {
    box->setCheckable(true);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setSpacing(0);
  }
  // Connected before any setting is bound, so that opening the dialog does
  // not switch one box off because the other is on.
  connect(m_gridBox, &QGroupBox::toggled, this, &DovGridGuidesDlg::enableGrid);
  connect(m_guidesBox, &QGroupBox::toggled, this, &DovGridGuidesDlg::enableGuides);

  bindSetting(m_gridBox, makeValue(kSettingGridShow));
  bindSetting(m_guidesBox, makeValue(kSettingGuideShow));
  layout->addWidget(m_gridBox);
  layout->addWidget(m_guidesBox);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(addHelpButton(), 1);
  auto* restore = new QPushButton(tr("Restore Defaults"), this);
  restore->setObjectName(QStringLiteral("RestoreDefaults"));
  connect(restore, &QPushButton::clicked, this, &DovGridGuidesDlg::resetToDefaults);
  buttons->addWidget(restore, 1);
  auto* close = new QDialogButtonBox(QDialogButtonBox::Close, Qt::Horizontal, this);
  connect(close->button(QDialogButtonBox::Close), &QPushButton::clicked, this, &QWidget::hide);
  buttons->addWidget(close, 2);
  layout->addLayout(buttons);

  // The grid.
  auto* snapGrid = new QCheckBox(tr("Snap to Grid"), m_gridBox);
  snapGrid->setObjectName(kSettingGridEnable);
  bindSetting(snapGrid, makeValue(kSettingGridEnable));
  m_gridBox->layout()->addWidget(snapGrid);
  auto* gridColor = new QVEXColorButton;
  gridColor->setObjectName(kSettingGridColor);
  bindSetting(gridColor, makeValue(kSettingGridColor));
  m_gridBox->layout()->addWidget(new QVEXLabeledWidget(tr("Grid Color:"), gridColor, m_gridBox));
  m_gridBox->layout()->addWidget(spinRow(tr("Horizontal Grid Size:"), kSettingGridSizeH, 25, 1000, 25));
  m_gridBox->layout()->addWidget(spinRow(tr("Vertical Grid Size:"), kSettingGridSizeV, 25, 1000, 25));
  QWidget* gridGravity = spinRow(tr("Grid Gravity:"), kSettingGridGravity, 25, 1000, 5);
  m_gridBox->layout()->addWidget(gridGravity);
  followCheck(snapGrid, gridGravity);

  // The guides.
  auto* snapGuides = new QCheckBox(tr("Snap to Guides"), m_guidesBox);
  snapGuides->setObjectName(kSettingGuideEnable);
  bindSetting(snapGuides, makeValue(kSettingGuideEnable));
  m_guidesBox->layout()->addWidget(snapGuides);
  auto* guideColor = new QVEXColorButton;
  guideColor->setObjectName(kSettingGuideColor);
  bindSetting(guideColor, makeValue(kSettingGuideColor));
  m_guidesBox->layout()->addWidget(new QVEXLabeledWidget(tr("Guide Color:"), guideColor, m_guidesBox));
  m_guidesBox->layout()->addWidget(
      spinRow(tr("Guide Sensitivity:"), kSettingGuideSensitivity, 500, 10000, 250));
  QWidget* guideGravity = spinRow(tr("Guide Gravity:"), kSettingGuideGravity, 25, 1000, 5);
  m_guidesBox->layout()->addWidget(guideGravity);
  followCheck(snapGuides, guideGravity);
}

DovGridSettingsValue* DovGridGuidesDlg::makeValue(const QString& key)
{
  auto* value = new DovGridSettingsValue(key, defaultOf(key), this);
  m_values << value;
  return value;
}

QWidget* DovGridGuidesDlg::spinRow(const QString& text, const QString& key, int minimum, int maximum,
                                   int step)
{
  auto* spin = new QSpinBox;
  spin->setObjectName(key);
  spin->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  spin->setRange(minimum, maximum);
  spin->setSingleStep(step);
  bindSetting(spin, makeValue(key));
  return new QVEXLabeledWidget(text, spin);
}

void DovGridGuidesDlg::bindSetting(QCheckBox* box, DovGridSettingsValue* value)
{
  box->setChecked(value->currentValue().toBool());
  connect(box, &QCheckBox::toggled, value, [value](bool on) { value->changeValue(on); });
  connect(value, &DovGridSettingsValue::boolValueChanged, box, &QCheckBox::setChecked);
}

void DovGridGuidesDlg::bindSetting(QGroupBox* box, DovGridSettingsValue* value)
{
  box->setChecked(value->currentValue().toBool());
  connect(box, &QGroupBox::toggled, value, [value](bool on) { value->changeValue(on); });
  connect(value, &DovGridSettingsValue::boolValueChanged, box, &QGroupBox::setChecked);
}

void DovGridGuidesDlg::bindSetting(QSpinBox* box, DovGridSettingsValue* value)
{
  box->setValue(value->currentValue().toInt());
  connect(box, &QSpinBox::valueChanged, value, [value](int number) { value->changeValue(number); });
  connect(value, &DovGridSettingsValue::intValueChanged, box, &QSpinBox::setValue);
}

void DovGridGuidesDlg::bindSetting(QVEXColorButton* button, DovGridSettingsValue* value)
{
  button->setColorSilently(value->currentValue().value<QColor>());
  connect(button, &QVEXColorButton::colorChanged, value, [value](const QColor& c) { value->changeValue(c); });
  connect(value, &DovGridSettingsValue::colorValueChanged, button, &QVEXColorButton::changeColor);
}

void DovGridGuidesDlg::enableGrid(bool on)
{
  if (on)
    m_guidesBox->setChecked(false);
}

void DovGridGuidesDlg::enableGuides(bool on)
{
  if (on)
    m_gridBox->setChecked(false);
}

void DovGridGuidesDlg::resetToDefaults()
{
  for (DovGridSettingsValue* value : std::as_const(m_values))
    value->resetToDefault();
  m_gridBox->setChecked(false);
  m_guidesBox->setChecked(true);
}
