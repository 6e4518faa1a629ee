/*
 * Shows one entry of the recent file list as a menu action and emits its path and format when
 * triggered. The action stores only its number and asks the manager anew on each refresh and each
 * trigger, so it follows the list as it changes.
 */
#include "qvexext/recentfileaction.h"

#include "qvexext/qvexrecentfilemanager.h"
#include "vexuicore/safetextdocument.h"

#include <QDir>
#include <QWidget>

RecentFileAction::RecentFileAction(QWidget* window, QVEXRecentFileManager* manager, unsigned id)
    : QVEXAbstractTriggeredAction(QStringLiteral("recentFile%1").arg(id), window), manager_(manager), id_(id)
{
  if (manager)
    connect(manager, &QVEXRecentFileManager::recentFilesChanged, this, &RecentFileAction::refresh);
  refresh();
}

void RecentFileAction::refresh()
{
  const QString path = manager_ ? manager_->getRecentFile(int(id_)) : QString();
  // A number without a file hides the action, which stays around for when the list grows.
  if (path.isEmpty()) {
    setText(QString());
    setVisible(false);
    return;
  }
  // "&1 path": the first nine entries get their number as mnemonic.
  QString shown = QDir::toNativeSeparators(path);
  // Doubling keeps an ampersand in the path from becoming a mnemonic: "R&D" is set as "R&&D". This
  // has to happen before the number's own "&" is added.
  shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
  setText(id_ < 10 ? QStringLiteral("&%1 %2").arg(id_).arg(shown)
                   : QStringLiteral("%1 %2").arg(id_).arg(shown));
  setToolTip(ui::core::plainToolTip(path));
  setVisible(true);
}

void RecentFileAction::onTriggered()
{
  if (!manager_)
    return;
  const QString path = manager_->getRecentFile(int(id_));
  if (!path.isEmpty())
    emit executed(path, manager_->getRecentFileFormat(int(id_)));
}
