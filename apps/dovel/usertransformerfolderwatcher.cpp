#include "usertransformerfolderwatcher.h"

#include "qvextgutilities.h"

#include "seams/folders.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHash>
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

namespace {
// Whether each folder definitions were found in is the user's: resolving a
// path asks the file system for every link on the way, and a catalogue of
// thousands of definitions comes from a few folders.
struct ResolvedFolders
{
  bool held = false;
  bool ownResolved = false;
  QString own;
  QHash<QString, bool> inside;
};

ResolvedFolders& resolvedFolders()
{
  static ResolvedFolders folders;
  return folders;
}
} // namespace

bool UserTransformerFolderWatcher::holds(const QString& definitionFile)
{
  if (definitionFile.isEmpty())
    return false;
  ResolvedFolders& known = resolvedFolders();
  if (!known.held) {
    const QString own = QFileInfo(folder()).canonicalFilePath();
    return !own.isEmpty() && QFileInfo(QFileInfo(definitionFile).absolutePath()).canonicalFilePath() == own;
  }
  // The folder as written (definitions come from folder listings) names
  // the entry; resolved, it is the folder absolutePath() gives.
  const qsizetype slash = definitionFile.lastIndexOf(QLatin1Char('/'));
  const QString parent = slash > 0    ? definitionFile.left(slash)
                         : slash == 0 ? QStringLiteral("/")
                                      : QStringLiteral(".");
  if (const auto found = known.inside.constFind(parent); found != known.inside.cend())
    return *found;
  if (!known.ownResolved) {
    known.own = QFileInfo(folder()).canonicalFilePath();
    known.ownResolved = true;
  }
  const bool inside = !known.own.isEmpty() && QFileInfo(parent).canonicalFilePath() == known.own;
  known.inside.insert(parent, inside);
  return inside;
}

void UserTransformerFolderWatcher::holdResolvedFolders(bool on)
{
  resolvedFolders() = ResolvedFolders();
  resolvedFolders().held = on;
}

void UserTransformerFolderWatcher::watchFiles()
{
  // A definition saved over in place changes no folder entry.
  const QStringList files = QDir(folder()).entryList({QStringLiteral("*.vxtj")}, QDir::Files);
  for (const QString& name : files)
    m_watcher->addPath(QDir(folder()).filePath(name));
}
