#include "dovrecovery.h"

#include "dovio.h"
#include "dovmodeltesthooks.h"
#include "dovoperation.h"
#include "dovsuperdoc.h"
#include "dovsuperdocdelegate.h"
#include "dovworkspacexml.h"

#include "seams/calls.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QSysInfo>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>

namespace {
const QString kComponent = QStringLiteral("DovSuperDocRecoveryManager");
const QString kRecoveryOf = QStringLiteral("RECOVERY_OF");
const QString kUntitledPrefix = QStringLiteral("untitled-");

QString absolutePath(const QString& path)
{
  return path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

bool processIsAlive(qint64 pid) { return pid > 0 && QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)); }
} // namespace

DovSuperDocRecoveryManager::DovSuperDocRecoveryManager(DovSuperDoc* superDoc)
    : QObject(superDoc), m_superDoc(superDoc), m_timer(new QTimer(this)), m_writer(new QThreadPool)
{
  m_writer->setMaxThreadCount(1);
  connect(m_timer, &QTimer::timeout, this, &DovSuperDocRecoveryManager::periodicSave);
  // An untitled workspace is never opened, so nothing else starts its timer.
  if (superDoc && superDoc->operationStack)
    connect(superDoc->operationStack, &DovSuperDocOperationStack::modifiedChanged, this,
            [this](bool modified) {
              if (modified && m_superDoc->filePath.isEmpty() && !m_timer->isActive() &&
                  DovModelTestHooks::recoveryInterval() > 0)
                m_timer->start(DovModelTestHooks::recoveryInterval());
            });
}

DovSuperDocRecoveryManager::~DovSuperDocRecoveryManager()
{
  // A write in progress finishes: half a copy is worth less than a whole one.
  m_writer->waitForDone();
}

QString DovSuperDocRecoveryManager::copyPathFor(const QString& path)
{
  const QString folder = DovModelTestHooks::recoveryFolder();
  if (path.isEmpty())
    return folder + QLatin1Char('/') + kUntitledPrefix + QString::number(QCoreApplication::applicationPid()) +
           QStringLiteral(".vxw");
  const QByteArray hash =
      QCryptographicHash::hash(absolutePath(path).toUtf8(), QCryptographicHash::Sha1).toHex();
  return folder + QLatin1Char('/') + QString::fromLatin1(hash) + QStringLiteral(".vxw");
}

QString DovSuperDocRecoveryManager::lockPathFor(const QString& path)
{
  return absolutePath(path) + QStringLiteral(".lck");
}

bool DovSuperDocRecoveryManager::readCopyOrigin(const QString& copyPath, QString& origin)
{
  origin.clear();
  QFile file(copyPath);
  if (!file.open(QIODevice::ReadOnly))
    return false;
  DovWorkspaceXml::StagedWorkspace staged;
  QString error;
  if (!DovWorkspaceXml::readHeader(file.readAll(), staged, error))
    return false;
  for (const auto& setting : staged.settings) {
    if (setting.first == kRecoveryOf) {
      origin = setting.second;
      return true;
    }
  }
  // A copy without its origin is not one of ours to offer.
  return false;
}

QStringList DovSuperDocRecoveryManager::orphanedUntitledCopies()
{
  QStringList found;
  const QDir folder(DovModelTestHooks::recoveryFolder());
  const QString own = QFileInfo(copyPathFor(QString())).fileName();
  for (const QFileInfo& info :
       folder.entryInfoList({kUntitledPrefix + QStringLiteral("*.vxw")}, QDir::Files, QDir::Name)) {
    if (info.fileName() == own)
      continue;
    const qint64 pid = info.completeBaseName().mid(kUntitledPrefix.size()).toLongLong();
    if (!processIsAlive(pid))
      found << info.absoluteFilePath();
  }
  return found;
}

bool DovSuperDocRecoveryManager::recoverUntitledCopy()
{
  DovSuperDocDelegate* delegate = m_superDoc ? m_superDoc->delegate() : nullptr;
  if (!delegate || !m_superDoc->filePath.isEmpty())
    return false;
  QStringList orphans = orphanedUntitledCopies();
  if (orphans.isEmpty())
    return false;
  std::sort(orphans.begin(), orphans.end(), [](const QString& a, const QString& b) {
    return QFileInfo(a).lastModified() > QFileInfo(b).lastModified();
  });
  const QString orphan = orphans.first();
  QString origin;
  if (!readCopyOrigin(orphan, origin)) {
    const QString aside = setAside(orphan);
    delegate->showErrorMessage(tr("The recovery file %1 of an untitled workspace cannot be read.")
                                   .arg(QDir::toNativeSeparators(orphan)),
                               tr("It was kept as %1.").arg(QDir::toNativeSeparators(aside)), QString(),
                               QString());
    return false;
  }
  const bool recover = delegate->askQuestion(
      tr("A recovery file exists for an untitled workspace that was not saved when the program last ended."),
      tr("Do you want to recover it? Yes opens it as a new untitled workspace (save it to keep it); No "
         "deletes the recovery file."),
      QString(), QString());
  if (!recover) {
    QFile::remove(orphan);
    return false;
  }
  // From now on it is this session's copy: a second crash keeps it too.
  const QString own = copyPathFor(QString());
  QFile::remove(own);
  const QString source = QFile::rename(orphan, own) ? own : orphan;
  WorkspaceLoader loader(m_superDoc, source);
  if (!loader.loadFile(true, true, 0)) {
    const QString aside = setAside(source);
    delegate->showErrorMessage(
        tr("The recovery file %1 of an untitled workspace cannot be read.")
            .arg(QDir::toNativeSeparators(orphan)),
        tr("%1\nIt was kept as %2.").arg(loader.errorText(), QDir::toNativeSeparators(aside)), QString(),
        QString());
    return false;
  }
  m_copyPath = source;
  return true;
}

QString DovSuperDocRecoveryManager::setAside(const QString& copyPath)
{
  QString target = copyPath + QStringLiteral(".unreadable");
  for (int i = 1; QFileInfo::exists(target); ++i)
    target = copyPath + QStringLiteral(".unreadable-%1").arg(i);
  return QFile::rename(copyPath, target) ? target : copyPath;
}

int DovSuperDocRecoveryManager::checkRecoveryFile(const QString& path, QString& recoveryPath)
{
  platform::seams::Calls::record(kComponent, QStringLiteral("checkRecoveryFile"), {path});
  recoveryPath.clear();
  DovSuperDocDelegate* delegate = m_superDoc ? m_superDoc->delegate() : nullptr;
  if (path.isEmpty() || !delegate)
    return 0;

  // A lock that is no lock file (a link, a folder) cannot be taken: the
  // workspace would be edited here unlocked, so the user is asked as for a
  // live session.
  const QFileInfo lockInfo(lockPathFor(path));
  if (absolutePath(path) != m_lockedPath &&
      (lockInfo.isSymLink() || (lockInfo.exists() && !lockInfo.isFile()))) {
    const bool copy = delegate->askQuestion(
        tr("The workspace %1 cannot be locked: %2 is not a lock file.")
            .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(lockInfo.filePath())),
        tr("Another session could overwrite the changes made here. Do you want to open a copy of it as a new "
           "untitled workspace?"),
        QString(), QString());
    return copy ? 2 : 3;
  }

  auto askAboutOtherSession = [&] {
    const bool copy = delegate->askQuestion(
        tr("The workspace %1 is open in another session.").arg(QDir::toNativeSeparators(path)),
        tr("Saving it here could overwrite the changes made there. Do you want to open a copy of it as a new "
           "untitled workspace?"),
        QString(), QString());
    return copy ? 2 : 3;
  };
  releasePendingLock();
  if (checkWorkspaceIsOpenRemote(path))
    return askAboutOtherSession();
  // Locked now, before the read: a session that opens it at the same moment
  // finds it taken. Failing that, the other session was quicker; a lock of
  // this process (another of its documents) is no other session.
  const QString absolute = absolutePath(path);
  if (absolute != m_lockedPath && delegate->isPermanentPath(path)) {
    auto lock = std::make_unique<QLockFile>(lockPathFor(absolute));
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
      m_pendingLock = std::move(lock);
      m_pendingPath = absolute;
    } else if (checkWorkspaceIsOpenRemote(path)) {
      return askAboutOtherSession();
    }
  }

  const QString copyPath = copyPathFor(path);
  recoveryPath = copyPath;
  const QFileInfo copyInfo(copyPath);
  // What this session wrote itself belongs to the workspace being replaced.
  if (!copyInfo.exists() || copyPath == m_copyPath)
    return 0;
  QString origin;
  if (!readCopyOrigin(copyPath, origin)) {
    const QString aside = setAside(copyPath);
    delegate->showErrorMessage(
        tr("The recovery file %1 of the workspace %2 cannot be read.")
            .arg(QDir::toNativeSeparators(copyPath), QDir::toNativeSeparators(path)),
        tr("The workspace was not opened and is unchanged. The recovery file was kept as %1; open the "
           "workspace again to read it as last saved.")
            .arg(QDir::toNativeSeparators(aside)),
        QString(), QString());
    releasePendingLock();
    return 4;
  }
  if (absolutePath(origin) != absolutePath(path))
    return 0;
  // A copy older than the file predates a save made elsewhere: the file wins.
  const QFileInfo fileInfo(path);
  if (fileInfo.exists() && copyInfo.lastModified() < fileInfo.lastModified()) {
    QFile::remove(copyPath);
    return 0;
  }

  const bool recover = delegate->askQuestion(
      tr("A recovery file exists for this workspace. It holds changes that were not saved when the program "
         "last ended."),
      tr("Do you want to recover these changes? Yes opens the recovered workspace (save it to keep the "
         "changes); No deletes the recovery file and opens %1 as last saved.")
          .arg(QDir::toNativeSeparators(path)),
      QString(), QString());
  if (!recover) {
    QFile::remove(copyPath);
    return 0;
  }
  WorkspaceLoader loader(m_superDoc, copyPath);
  if (!loader.loadFile(true, true, 0)) {
    const QString aside = setAside(copyPath);
    delegate->showErrorMessage(
        tr("The recovery file %1 of the workspace %2 cannot be read.")
            .arg(QDir::toNativeSeparators(copyPath), QDir::toNativeSeparators(path)),
        tr("%1\nThe workspace was not opened and is unchanged. The recovery file was kept as %2.")
            .arg(loader.errorText(), QDir::toNativeSeparators(aside)),
        QString(), QString());
    releasePendingLock();
    return 4;
  }
  return 1;
}

bool DovSuperDocRecoveryManager::checkWorkspaceIsOpenRemote(const QString& path) const
{
  platform::seams::Calls::record(kComponent, QStringLiteral("checkWorkspaceIsOpenRemote"), {path});
  if (path.isEmpty() || absolutePath(path) == m_lockedPath)
    return false;
  const QString lockPath = lockPathFor(path);
  if (!QFileInfo::exists(lockPath))
    return false;
  qint64 pid = 0;
  QString host;
  QString application;
  QLockFile probe(lockPath);
  if (!probe.getLockInfo(&pid, &host, &application))
    return false;
  // A lock written on another computer is a live session there: its process
  // number says nothing here.
  if (!host.isEmpty() && host != QSysInfo::machineHostName())
    return true;
  // Another document of this process (a compared file) is no other session;
  // a lock whose process died is stale and does not count.
  return pid != QCoreApplication::applicationPid() && processIsAlive(pid);
}

void DovSuperDocRecoveryManager::releasePendingLock()
{
  m_pendingLock.reset();
  m_pendingPath.clear();
}

bool DovSuperDocRecoveryManager::takeLock(const QString& path)
{
  const QString absolute = absolutePath(path);
  if (m_lock && m_lockedPath == absolute)
    return true;
  releaseLock();
  if (m_pendingLock && m_pendingPath == absolute) {
    m_lock = std::move(m_pendingLock);
    m_lockedPath = absolute;
    m_pendingPath.clear();
    return true;
  }
  auto lock = std::make_unique<QLockFile>(lockPathFor(absolute));
  // Only a dead process leaves a stale lock; a live one keeps it however old.
  lock->setStaleLockTime(0);
  if (!lock->tryLock(0))
    return false;
  m_lock = std::move(lock);
  m_lockedPath = absolute;
  return true;
}

void DovSuperDocRecoveryManager::releaseLock()
{
  if (m_lock)
    m_lock->unlock();
  m_lock.reset();
  m_lockedPath.clear();
}

bool DovSuperDocRecoveryManager::writeCopy(const QString& copyPath, QString& error)
{
  if (!QDir().mkpath(QFileInfo(copyPath).absolutePath())) {
    error = tr("Cannot create the folder of %1").arg(copyPath);
    return false;
  }
  if (DovModelTestHooks::takeSaveFailure(copyPath, error))
    return false;
  DovWorkspaceXml::WriteOptions options;
  options.extraSettings.append({kRecoveryOf, absolutePath(m_superDoc->filePath)});
  // The model is used on this thread only; the bytes are the workspace as
  // it is now, and only they go to the writer.
  const QByteArray bytes = DovWorkspaceXml::write(*m_superDoc, options);
  m_writer->start([this, bytes, copyPath] {
    QSaveFile file(copyPath);
    QString failure;
    if (!file.open(QIODevice::WriteOnly)) {
      failure = file.errorString();
    } else {
      // Only its owner may read what the user has not even saved yet.
      file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
      if (file.write(bytes) != bytes.size() || !file.commit())
        failure = file.errorString();
    }
    if (!failure.isEmpty())
      QMetaObject::invokeMethod(
          this,
          [this, copyPath, failure] {
            if (DovSuperDocDelegate* delegate = m_superDoc->delegate())
              delegate->logWarning(
                  tr("The recovery file %1 could not be written: %2").arg(copyPath, failure));
          },
          Qt::QueuedConnection);
  });
  return true;
}

void DovSuperDocRecoveryManager::removeCopy()
{
  // A write still under way would bring the copy back after its removal.
  m_writer->waitForDone();
  if (!m_copyPath.isEmpty())
    QFile::remove(m_copyPath);
  m_copyPath.clear();
}

void DovSuperDocRecoveryManager::save(const QString& recoveryPath)
{
  platform::seams::Calls::record(kComponent, QStringLiteral("save"), {recoveryPath});
  if (!m_superDoc)
    return;
  const QString filePath = m_superDoc->filePath;
  DovSuperDocDelegate* delegate = m_superDoc->delegate();
  if (!filePath.isEmpty() && delegate && !delegate->isPermanentPath(filePath))
    return;
  if (!filePath.isEmpty()) {
    // Said once for each file: the workspace is edited without a lock, so
    // another session would not know it is open here.
    static const char* const kUnlockedPath = "unlockedPath";
    if (!takeLock(filePath) && property(kUnlockedPath).toString() != filePath && delegate) {
      setProperty(kUnlockedPath, filePath);
      delegate->logWarning(
          tr("The workspace %1 is not locked: the lock file %2 cannot be written.")
              .arg(QDir::toNativeSeparators(filePath), QDir::toNativeSeparators(lockPathFor(filePath))));
    }
  } else
    releaseLock();
  // Taken above when it was this workspace's; otherwise not needed.
  releasePendingLock();
  const QString copyPath = recoveryPath.isEmpty() ? copyPathFor(filePath) : recoveryPath;
  if (copyPath != m_copyPath)
    removeCopy();
  // An unmodified workspace is its own file: a copy would only repeat it.
  if (!m_superDoc->operationStack || !m_superDoc->operationStack->isModified()) {
    m_writer->waitForDone();
    QFile::remove(copyPath);
    return;
  }
  m_state = Saving;
  QString error;
  if (!writeCopy(copyPath, error)) {
    m_state = Idle;
    if (delegate)
      delegate->logWarning(tr("The recovery file %1 could not be written: %2").arg(copyPath, error));
    return;
  }
  m_copyPath = copyPath;
  m_state = Saved;
}

void DovSuperDocRecoveryManager::clear()
{
  platform::seams::Calls::record(kComponent, QStringLiteral("clear"));
  removeCopy();
  m_state = Idle;
}

void DovSuperDocRecoveryManager::unlink()
{
  platform::seams::Calls::record(kComponent, QStringLiteral("unlink"));
  removeCopy();
  releaseLock();
  m_state = Idle;
}

void DovSuperDocRecoveryManager::resetRecoveryTimer()
{
  platform::seams::Calls::record(kComponent, QStringLiteral("resetRecoveryTimer"));
  const int interval = DovModelTestHooks::recoveryInterval();
  if (interval <= 0) {
    m_timer->stop();
    return;
  }
  m_timer->start(interval);
}

void DovSuperDocRecoveryManager::periodicSave()
{
  // Untitled workspaces get their untitled copy; a path that is
  // not permanent (a temporary file) is not.
  if (!m_superDoc->operationStack || !m_superDoc->operationStack->isModified())
    return;
  DovSuperDocDelegate* delegate = m_superDoc->delegate();
  if (!m_superDoc->filePath.isEmpty() && delegate && !delegate->isPermanentPath(m_superDoc->filePath))
    return;
  save(QString());
}

int DovSuperDocRecoveryManager::state() const
{
  if (!m_superDoc || m_superDoc->filePath.isEmpty())
    return Disabled;
  DovSuperDocDelegate* delegate = m_superDoc->delegate();
  if (delegate && !delegate->isPermanentPath(m_superDoc->filePath))
    return Disabled;
  return m_state;
}
