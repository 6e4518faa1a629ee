#include "helpmain.h"

#include "qvexhelpapp.h"
#include "vexlocalchannel.h"

#include <qvexext/qvexapplication.h>
#include <qvexext/qvexhelpengine.h>
#include <qvexlog/qvexlogmanager.h>
#include <ui/web/webview.h>
#include <vexuicore/files.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace vexhelp {

QString lockFilePath()
{
  return QDir(ui::core::tempDir()).filePath(QFileInfo(QVEXHelpAppSocketName()).fileName() + "-lockfile");
}

int sendRequest(const QStringList& items, int connectMs, int writeMs)
{
  const QString name = QVEXHelpAppSocketName();
  if (name.isEmpty())
    return 0;
  const vexipc::SendResult sent =
      vexipc::send(name, items.join(QStringLiteral("%%")).toUtf8(), connectMs, writeMs);
  return sent == vexipc::SendResult::NotWritten ? 1 : 0;
}

namespace {
int runWithApplication(int argc, char** argv)
{
  setGlobalQtApplicationAttributes(argc, argv);
  QApplication app(argc, argv);
  // What is left after the toolkit took its own options.
  const QStringList arguments = QCoreApplication::arguments().mid(1);
  initializeQApplication();
  initializeAppSpecificLocalization(QStringLiteral("vexhelp"));
  setApplicationName(QStringLiteral("VEX Help"));

  QLockFile lock(lockFilePath());
  lock.setStaleLockTime(0);
  if (!lock.tryLock(100)) {
    if (lock.error() == QLockFile::LockFailedError)
      return sendRequest(arguments);
    // No lock can be had at all (an unusable temporary folder): nobody is
    // there to take the request, so this start shows the help itself.
    QVEXLogManager::instance()->logWarning(
        QStringLiteral("vexhelp: cannot take the lock file '%1'; later starts open viewers of their own")
            .arg(lockFilePath()));
  }

  QVEXHelpApp window(nullptr);
  window.setStartupArguments(arguments);
  window.show();
  const int result = app.exec();
  lock.unlock();
  return result;
}
} // namespace

int run(int argc, char** argv)
{
  const int result = runWithApplication(argc, argv);
  // The browser engine shut down with the application object; its helper
  // processes are ended and collected here rather than left for the system.
  ui::web::WebView::endEngineHelpers();
  return result;
}

} // namespace vexhelp
