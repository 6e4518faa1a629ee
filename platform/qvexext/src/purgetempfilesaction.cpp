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
  // Only what the translation runs leave: their run folders ("trellan-*",
  // each locked by its engine while it runs) and, while no run is going on,
  // their parameter and control files ("trellan_*"). Other programs' folders
  // (feature caches, the private channel folder) are theirs to keep.
  QStringList removed;
  const QDir base(folder);
  bool running = false;
  for (const QFileInfo& sub : base.entryInfoList({QStringLiteral("trellan-*")},
                                                 QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
    vexutil::ex::FileLock lock(sub.absoluteFilePath());
    if (lock.isHeld()) {
      running = true;
      continue;
    }
    if (lock.removeFile())
      removed << sub.absoluteFilePath();
  }
  if (running)
    return removed;
  for (const QFileInfo& file :
       base.entryInfoList({QStringLiteral("trellan_*")}, QDir::Files | QDir::NoSymLinks))
    if (QFile::remove(file.absoluteFilePath()))
      removed << file.absoluteFilePath();
  return removed;
}

void PurgeTempFilesAction::execute()
{
  purge(ui::core::tempDir());
  emit executed();
}
