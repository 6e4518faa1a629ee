/*
 * Keeps one process-wide set of overrides, read and changed under a single mutex, and answers
 * questions about keys, time, folders, writability, forced failures and password text from it.
 * Where an override is empty, the getters with a fallback go to the real clock, folder or file
 * system, or hand the password back unchanged. Callbacks are copied under the lock and called
 * after it is released, so a callback may itself use these functions. Forced failures are handed
 * out by the take functions, while the error and call lists grow until they are cleared or reset.
 */
#include "dovmodeltesthooks.h"

#include "seams/folders.h"
#include "seams/reset.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

namespace {
struct Hooks
{
  bool deterministicKeys = false;
  std::function<QDateTime()> clock;
  QString recoveryFolder;
  int recoveryInterval = 5 * 60 * 1000;
  QString cacheRoot;
  bool failNextSave = false;
  QString failNextSaveReason;
  // Holds a cleaned absolute path, or is empty when no folder is blocked.
  QString failSavesUnder;
  std::function<bool(QString)> writable;
  bool failNextLoad = false;
  QString failNextLoadReason;
  bool failNextClipLoad = false;
  QStringList errors;
  QStringList calls;
#ifdef QT_DEBUG
  bool threadChecks = true;
#else
  bool threadChecks = false;
#endif
  std::function<QString(QString)> encrypt;
  std::function<QString(QString)> decrypt;
};

// The mutex is not recursive, so a function that holds it must not call another one here that
// locks it.
QMutex& mutex()
{
  static QMutex m;
  return m;
}

// Created on first use and not deleted, so it can still be reached while static objects are
// destroyed. The same first use registers reset with the reset seam. Callers hold the mutex while
// they use the reference.
Hooks& hooks()
{
  static Hooks* h = [] {
    auto* created = new Hooks;
    platform::seams::onReset([] { DovModelTestHooks::reset(); });
    return created;
  }();
  return *h;
}

QString cleanFolder(const QString& folder) { return QDir::cleanPath(QDir(folder).absolutePath()); }
} // namespace

void DovModelTestHooks::reset()
{
  QMutexLocker lock(&mutex());
  // Assigning a fresh object restores the declared defaults, which also empties both lists and
  // drops the callbacks.
  hooks() = Hooks();
}

void DovModelTestHooks::setDeterministicKeys(bool on)
{
  QMutexLocker l(&mutex());
  hooks().deterministicKeys = on;
}
bool DovModelTestHooks::deterministicKeys()
{
  QMutexLocker l(&mutex());
  return hooks().deterministicKeys;
}

void DovModelTestHooks::setClock(std::function<QDateTime()> clock)
{
  QMutexLocker l(&mutex());
  hooks().clock = std::move(clock);
}

QDateTime DovModelTestHooks::now()
{
  std::function<QDateTime()> clock;
  {
    QMutexLocker l(&mutex());
    clock = hooks().clock;
  }
  return clock ? clock() : QDateTime::currentDateTime();
}

void DovModelTestHooks::setRecoveryFolder(const QString& folder)
{
  QMutexLocker l(&mutex());
  hooks().recoveryFolder = folder;
}

QString DovModelTestHooks::recoveryFolder()
{
  {
    QMutexLocker l(&mutex());
    // An empty override means the default, which is worked out after the lock is released.
    if (!hooks().recoveryFolder.isEmpty())
      return hooks().recoveryFolder;
  }
  return platform::seams::Folders::userResourceFolder() + QStringLiteral("/recovery");
}

void DovModelTestHooks::setRecoveryInterval(int ms)
{
  QMutexLocker l(&mutex());
  hooks().recoveryInterval = ms;
}
int DovModelTestHooks::recoveryInterval()
{
  QMutexLocker l(&mutex());
  return hooks().recoveryInterval;
}

void DovModelTestHooks::setCacheRoot(const QString& folder)
{
  QMutexLocker l(&mutex());
  hooks().cacheRoot = folder;
}

QString DovModelTestHooks::cacheRoot()
{
  {
    QMutexLocker l(&mutex());
    if (!hooks().cacheRoot.isEmpty())
      return hooks().cacheRoot;
  }
  return platform::seams::Folders::cacheFolder();
}

void DovModelTestHooks::failNextSave(const QString& reason)
{
  QMutexLocker l(&mutex());
  hooks().failNextSave = true;
  hooks().failNextSaveReason = reason;
}

void DovModelTestHooks::failSavesUnder(const QString& folder)
{
  QMutexLocker l(&mutex());
  // An empty folder switches the rule off. It must not reach cleanFolder, which would turn it into
  // the current directory.
  hooks().failSavesUnder = folder.isEmpty() ? QString() : cleanFolder(folder);
}

bool DovModelTestHooks::takeSaveFailure(const QString& path, QString& reason)
{
  QMutexLocker l(&mutex());
  Hooks& h = hooks();
  if (h.failNextSave) {
    // The one-shot failure is used up here and wins over the folder rule, which stays in force for
    // later saves.
    h.failNextSave = false;
    reason = h.failNextSaveReason.isEmpty() ? QStringLiteral("Save failed") : h.failNextSaveReason;
    return true;
  }
  if (!h.failSavesUnder.isEmpty()) {
    const QString file = cleanFolder(path);
    // The added slash keeps to whole folder names: with /data/out blocked, /data/out/a.txt fails
    // but /data/output/a.txt does not.
    if (file == h.failSavesUnder || file.startsWith(h.failSavesUnder + QLatin1Char('/'))) {
      reason = QStringLiteral("Cannot write to %1").arg(h.failSavesUnder);
      return true;
    }
  }
  return false;
}

void DovModelTestHooks::setWritable(std::function<bool(QString)> writable)
{
  QMutexLocker l(&mutex());
  hooks().writable = std::move(writable);
}

bool DovModelTestHooks::isWritable(const QString& path)
{
  std::function<bool(QString)> writable;
  {
    QMutexLocker l(&mutex());
    writable = hooks().writable;
  }
  if (writable)
    return writable(path);
  const QFileInfo info(path);
  // A file that does not exist yet counts as writable when its folder is.
  return info.exists() ? info.isWritable() : QFileInfo(info.absolutePath()).isWritable();
}

void DovModelTestHooks::failNextLoad(const QString& reason)
{
  QMutexLocker l(&mutex());
  hooks().failNextLoad = true;
  hooks().failNextLoadReason = reason;
}

void DovModelTestHooks::failNextClipLoad()
{
  QMutexLocker l(&mutex());
  hooks().failNextClipLoad = true;
}

bool DovModelTestHooks::takeLoadFailure(QString& reason)
{
  QMutexLocker l(&mutex());
  if (!hooks().failNextLoad)
    return false;
  hooks().failNextLoad = false;
  reason = hooks().failNextLoadReason.isEmpty() ? QStringLiteral("Load failed") : hooks().failNextLoadReason;
  return true;
}

bool DovModelTestHooks::takeClipLoadFailure()
{
  QMutexLocker l(&mutex());
  const bool fail = hooks().failNextClipLoad;
  // Cleared whether or not it was set, so one request fails one clip load at most.
  hooks().failNextClipLoad = false;
  return fail;
}

QStringList DovModelTestHooks::errors()
{
  QMutexLocker l(&mutex());
  return hooks().errors;
}
void DovModelTestHooks::clearErrors()
{
  QMutexLocker l(&mutex());
  hooks().errors.clear();
}
void DovModelTestHooks::addError(const QString& text)
{
  QMutexLocker l(&mutex());
  hooks().errors.append(text);
}

QStringList DovModelTestHooks::calls()
{
  QMutexLocker l(&mutex());
  return hooks().calls;
}
void DovModelTestHooks::clearCalls()
{
  QMutexLocker l(&mutex());
  hooks().calls.clear();
}
void DovModelTestHooks::recordCall(const QString& text)
{
  QMutexLocker l(&mutex());
  hooks().calls.append(text);
}

void DovModelTestHooks::setThreadChecks(bool on)
{
  QMutexLocker l(&mutex());
  hooks().threadChecks = on;
}
bool DovModelTestHooks::threadChecks()
{
  QMutexLocker l(&mutex());
  return hooks().threadChecks;
}

void DovModelTestHooks::setPasswordCipher(std::function<QString(QString)> encrypt,
                                          std::function<QString(QString)> decrypt)
{
  QMutexLocker l(&mutex());
  hooks().encrypt = std::move(encrypt);
  hooks().decrypt = std::move(decrypt);
}

bool DovModelTestHooks::hasPasswordCipher()
{
  QMutexLocker l(&mutex());
  // Decided by the decrypt function alone.
  return bool(hooks().decrypt);
}

QString DovModelTestHooks::encryptPassword(const QString& plain)
{
  std::function<QString(QString)> f;
  {
    QMutexLocker l(&mutex());
    f = hooks().encrypt;
  }
  return f ? f(plain) : plain;
}

QString DovModelTestHooks::decryptPassword(const QString& stored)
{
  std::function<QString(QString)> f;
  {
    QMutexLocker l(&mutex());
    f = hooks().decrypt;
  }
  return f ? f(stored) : stored;
}
