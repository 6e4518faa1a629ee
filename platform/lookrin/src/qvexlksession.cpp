/*
 * Reads and writes the viewer's settings through the shared SettingsManager and supplies the one
 * session object of the process. Nothing is cached here: each getter asks the manager again and
 * passes its own fallback value.
 */
#include "qvexlksession.h"

#include "qvexlksettings.h"

#include <vexuicore/settingsmanager.h>

QVEXLKSession* QVEXLKSession::instance()
{
  static QVEXLKSession session;
  return &session;
}

int QVEXLKSettings::getLogLevel()
{
  return ui::core::SettingsManager::instance()
      ->value(ui::core::kValue, QStringLiteral("Lookrin/Level"), 4)
      .toInt();
}

const QString QVEXLKSettings::kBackgroundMapShownKey = QStringLiteral("Lookrin/BackgroundMap/Shown");
const QString QVEXLKSettings::kBackgroundMapOpacityKey = QStringLiteral("Lookrin/BackgroundMap/Opacity");

bool QVEXLKSettings::backgroundMapShown()
{
  return ui::core::SettingsManager::instance()
      ->value(ui::core::kValue, kBackgroundMapShownKey, false)
      .toBool();
}

void QVEXLKSettings::setBackgroundMapShown(bool shown)
{
  ui::core::SettingsManager::instance()->setValue(ui::core::kValue, kBackgroundMapShownKey, shown);
}

int QVEXLKSettings::backgroundMapOpacity()
{
  // The limits apply on reading as well as on writing, since a stored value need not come from the
  // setter: 250 reads as 100, and text that is no number gives 50 instead of the 0 that toInt()
  // returns.
  bool ok = false;
  const int percent =
      ui::core::SettingsManager::instance()->value(ui::core::kValue, kBackgroundMapOpacityKey, 50).toInt(&ok);
  return ok ? qBound(0, percent, 100) : 50;
}

void QVEXLKSettings::setBackgroundMapOpacity(int percent)
{
  ui::core::SettingsManager::instance()->setValue(ui::core::kValue, kBackgroundMapOpacityKey,
                                                  qBound(0, percent, 100));
}
