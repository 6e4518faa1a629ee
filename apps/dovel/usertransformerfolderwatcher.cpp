#include "usertransformerfolderwatcher.h"

#include "qvextgutilities.h"

#include "seams/folders.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

UserTransformerFolderWatcher::UserTransformerFolderWatcher(QObject* parent)
    : QObject(parent), m_watcher(new QFileSystemWatcher(this)), m_reload(new QTimer(this))
{
  QDir().mkpath(folder());
  m_watcher->addPath(folder());
  watchFiles();
  // A save writes a file in steps: one reload once the folder is quiet.
  m_reload->setSingleShot(true);
  m_reload->setInterval(300);
  connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_reload, qOverload<>(&QTimer::start));
  connect(m_watcher, &QFileSystemWatcher::fileChanged, m_reload, qOverload<>(&QTimer::start));
  connect(m_reload, &QTimer::timeout, this, [this] {
    watchFiles();
    QVEXTgUtilities::instance()->reloadTransformers();
  });
}

QString UserTransformerFolderWatcher::folder()
{
  return platform::seams::Folders::userResourceFolder() + QStringLiteral("/transformers");
}

bool UserTransformerFolderWatcher::holds(const QString& definitionFile)
{
  if (definitionFile.isEmpty())
    return false;
  const QString own = QFileInfo(folder()).canonicalFilePath();
  return !own.isEmpty() && QFileInfo(QFileInfo(definitionFile).absolutePath()).canonicalFilePath() == own;
}

void UserTransformerFolderWatcher::watchFiles()
{
  // A definition saved over in place changes no folder entry.
  const QStringList files = QDir(folder()).entryList({QStringLiteral("*.vxtj")}, QDir::Files);
  for (const QString& name : files)
    m_watcher->addPath(QDir(folder()).filePath(name));
}
