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
