#include "qvexext/purgetempfilesaction.h"

#include "vexuicore/files.h"
#include "vexutil/filelock.h"

#include <QDir>

PurgeTempFilesAction::PurgeTempFilesAction(QObject* parent)
    : QVEXAction(tr("&Purge Temporary Files"), QStringLiteral("purgeTempFiles"), parent)
{
  setStatusTip(tr("Remove temporary files that earlier translations left behind"));
  setToolTip(statusTip());
  connect(this, &QAction::triggered, this, &PurgeTempFilesAction::execute);
}

QStringList PurgeTempFilesAction::purge(const QString& folder)
{
  QStringList removed;
  const QFileInfoList subs = QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
  for (const QFileInfo& sub : subs) {
    // The channel folder of running programs has no lock of its own.
    if (sub.fileName().startsWith(QLatin1String("ipc-")))
      continue;
    vexutil::ex::FileLock lock(sub.absoluteFilePath());
    if (!lock.isHeld() && lock.removeFile())
      removed << sub.absoluteFilePath();
  }
  return removed;
}

void PurgeTempFilesAction::execute()
{
  purge(ui::core::tempDir());
  emit executed();
}
