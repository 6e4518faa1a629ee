/*
 * Binds one key and its default to the shared SettingsManager: reads are checked against the
 * default's type, and writes either store the value or unset the key. The type of m_default, not
 * that of the stored value, decides which checks and which typed signals apply.
 */
#include "dovgridsettingsvalue.h"

#include "vexuicore/settingsmanager.h"

namespace {

bool isColour(const QVariant& value) { return value.metaType() == QMetaType::fromType<QColor>(); }

// Tests the held type, not whether a conversion would work, so a text such as "150" is not a
// number here.
bool isNumber(const QVariant& value)
{
  const int id = value.metaType().id();
  return id == QMetaType::Double || id == QMetaType::Int || id == QMetaType::LongLong ||
         id == QMetaType::Float;
}

// Switches and numbers are kept as switches, colours as values.
ui::core::VEXStatValType kindOf(const QVariant& value)
{
  return value.canConvert<bool>() && !isColour(value) ? ui::core::kSwitch : ui::core::kValue;
}

} // namespace

DovGridSettingsValue::DovGridSettingsValue(const QString& key, const QVariant& defaultValue, QObject* parent)
    : QObject(parent), m_key(key), m_default(defaultValue)
{}

QVariant DovGridSettingsValue::currentValue() const
{
  const QVariant stored = ui::core::SettingsManager::instance()->value(kindOf(m_default), m_key, m_default);
  if (isColour(m_default)) {
    const QColor colour = stored.value<QColor>();
    return colour.isValid() ? QVariant(colour) : m_default;
  }
  if (isNumber(m_default)) {
    bool ok = false;
    const int number = stored.toInt(&ok);
    // A numeric setting comes back as an int variant even when its default is a double.
    return ok && number >= 1 ? QVariant(number) : m_default;
  }
  return stored;
}

void DovGridSettingsValue::changeValue(const QVariant& value)
{
  // Storing emits no signal; only resetToDefault announces a value.
  auto* settings = ui::core::SettingsManager::instance();
  // Compared as variants, so the int 150 equals the default 150.0.
  if (value == m_default)
    settings->unsetValue(m_key, ui::core::kValue, m_default);
  else
    settings->setValue(kindOf(value), m_key, value);
}

void DovGridSettingsValue::resetToDefault()
{
  ui::core::SettingsManager::instance()->unsetValue(m_key, ui::core::kValue, m_default);
  emit valueChanged(m_default);
  if (isNumber(m_default))
    emit intValueChanged(m_default.toInt());
  // A numeric default is announced as a switch too: 150 goes out as true, 0 would go out as false.
  if (m_default.metaType().id() == QMetaType::Bool || isNumber(m_default))
    emit boolValueChanged(m_default.toBool());
  if (isColour(m_default))
    emit colorValueChanged(m_default.value<QColor>());
}
