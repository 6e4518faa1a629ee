/*
 * Removes the user's settings and the program's own after a confirmation, then reports how many
 * keys went. The asking and reporting are in onTriggered(), while clearSettings() does the work
 * without any dialog and returns the removed keys.
 */
#include "qvexext/testenv_qvextoolsclearsettingsaction.h"

#include "qvexext/qvexmessagebox.h"
#include "vexuicore/settingsmanager.h"

#include <QSettings>
#include <memory>

TESTENV_QVEXToolsClearSettingsAction::TESTENV_QVEXToolsClearSettingsAction(QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Clear Settings..."), QStringLiteral("ToolsClearSettings"), parent)
{
  setToolTip(tr("Remove every user setting"));
  setStatusTip(toolTip());
}

QStringList TESTENV_QVEXToolsClearSettingsAction::clearSettings()
{
  ui::core::SettingsManager* manager = ui::core::SettingsManager::instance();
  // Through the manager, key by key, so that whoever shows a setting hears
  // that it is back at its default.
  const std::unique_ptr<QSettings> own(manager->getVEXSettings());
  // A copy of the key list, so removing keys does not disturb the loop.
  const QStringList keys = own->allKeys();
  for (const QString& key : keys)
    manager->unsetValue(key, ui::core::kUntracked);
  const std::unique_ptr<QSettings> program(manager->getDovelSettings());
  QStringList removed = keys;
  // The program's keys have to be read before clear() empties the store. A key present in both
  // stores is listed twice and counts twice in the message.
  removed << program->allKeys();
  program->clear();
  // Writes the removal out now instead of leaving it to a later sync.
  program->sync();
  return removed;
}

void TESTENV_QVEXToolsClearSettingsAction::onTriggered()
{
  QWidget* parent = ownerWidget();
  // Anything but a confirmation leaves both stores untouched.
  if (!QVEXMessageBox::showQuestion(parent, tr("Remove every user setting?"),
                                    tr("The program starts over from its built-in settings."),
                                    tr("Clear Settings")))
    return;
  const QStringList removed = clearSettings();
  QVEXMessageBox::showInformation(parent, tr("%n setting(s) removed.", nullptr, int(removed.size())),
                                  QString(), tr("Clear Settings"));
}
