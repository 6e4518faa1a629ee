/*
 * Gives a writer a private folder inside its output folder, and moves finished files from there to
 * their final names by renaming. create() opens both folders and keeps the descriptors; later
 * steps work relative to these, so a path that is renamed or replaced meanwhile does not redirect
 * them. The order is create(), writing through filePath(), moveOut() for each result, then
 * remove(), which the destructor also calls. The folder's name and its marker file record host and
 * process, and removeLeftovers() uses both to clear folders of runs that died.
 */
#include "writerstaging.h"

#include <seams/failures.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// A plain file inside the private folder, written by create() and read back by markedAsRun().
const char kMarker[] = ".vexpart";

// Reduces the host name to ASCII letters, digits and underscores: "web-1.lan" becomes "web_1_lan".
// A hyphen separates the parts of the folder name, so none may be left here, and the pattern in
// removeLeftovers() accepts just these characters and at least one of them.
QString hostToken()
{
  QString host = QSysInfo::machineHostName().left(32);
  for (QChar& c : host)
    if (!(c.isLetterOrNumber() && c.unicode() < 128))
      c = QLatin1Char('_');
  return host.isEmpty() ? QStringLiteral("host") : host;
}

// The default argument is evaluated at each call, so it takes the current errno. Call it before
// anything else that may change errno, or pass a saved code.
QString systemError(int code = errno) { return QString::fromLocal8Bit(std::strerror(code)); }

QByteArray randomText(int length, const char* alphabet)
{
  const int size = int(std::strlen(alphabet));
  // The bytes may start uninitialized because the loop fills every one of them.
  QByteArray text(length, Qt::Uninitialized);
  for (char& c : text)
    c = alphabet[QRandomGenerator::system()->bounded(size)];
  return text;
}

// Device and inode together identify a folder whatever its name is now.
bool sameFolder(const struct stat& st, dev_t device, ino_t inode)
{
  return S_ISDIR(st.st_mode) && st.st_dev == device && st.st_ino == inode;
}

// Unlinks the plain files in a held folder; true when it is empty then.
// With onlyPlain, nothing is removed from a folder holding anything else.
bool emptyFolder(int folder, bool onlyPlain)
{
  // closedir() also closes the descriptor it was given, so the listing works on a duplicate and
  // the caller's stays open.
  const int listing = dup(folder);
  if (listing < 0)
    return false;
  DIR* dir = fdopendir(listing);
  if (!dir) {
    close(listing);
    return false;
  }
  // A duplicate shares its read position with the original, so an earlier listing may have left it
  // at the end.
  rewinddir(dir);
  // Names are collected first and removed after the listing, since with onlyPlain one odd entry
  // found last must still prevent every removal.
  QList<QByteArray> files;
  bool plain = true;
  while (dirent* entry = readdir(dir)) {
    const QByteArray name(entry->d_name);
    if (name == "." || name == "..")
      continue;
    struct stat st;
    // Links are not followed, so a link to a plain file counts as something else, and so does an
    // entry that cannot be examined.
    if (fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      files.append(name);
    else
      plain = false;
  }
  closedir(dir);
  if (onlyPlain && !plain)
    return false;
  for (const QByteArray& file : std::as_const(files))
    unlinkat(folder, file.constData(), 0);
  // A file that could not be unlinked does not change this result; the callers' AT_REMOVEDIR then
  // fails, because it refuses a folder that is not empty.
  return plain;
}

// The marker of a run's folder: "vexpart", its host, its pid and a token.
bool markedAsRun(int folder, const QString& host, qint64 pid)
{
  // O_NOFOLLOW refuses a link in the marker's place, and O_NONBLOCK keeps open() from hanging on a
  // named pipe.
  const int fd = openat(folder, kMarker, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0)
    return false;
  struct stat st;
  char text[256] = {};
  // The marker must be a plain file of this user and shorter than the buffer, so the read below
  // can take it whole.
  const bool fileOk =
      fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == getuid() && st.st_size < qint64(sizeof text);
  const ssize_t got = fileOk ? read(fd, text, sizeof text - 1) : -1;
  close(fd);
  if (got <= 0)
    return false;
  // The marker ends with a newline, so a complete one splits into five parts, the last of them
  // empty. The first four are checked.
  const QList<QByteArray> lines = QByteArray(text, got).split('\n');
  static const QRegularExpression token(QStringLiteral("^[0-9a-f]{32}$"));
  return lines.size() >= 4 && lines.at(0) == "vexpart" && QString::fromLatin1(lines.at(1)) == host &&
         lines.at(2) == QByteArray::number(pid) && token.match(QString::fromLatin1(lines.at(3))).hasMatch();
}

} // namespace

// Whatever was not moved out is discarded with the object.
WriterStaging::~WriterStaging() { remove(); }

// Fails with *error set and no descriptor left open. An object can be used again, since an earlier
// folder is removed first.
bool WriterStaging::create(const QString& folder, const QString& base, QString* error)
{
  remove();
  warnings_.clear();
  // canReplace() and moveOut() compare a target's folder with this text, so both sides have to be
  // cleaned the same way.
  outputPath_ = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  output_ = open(QFile::encodeName(outputPath_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (output_ < 0) {
    *error = QStringLiteral("the folder %1 cannot be opened (%2)").arg(folder, systemError());
    return false;
  }
  // The name is cut to 64 characters and loses its slashes so that it stays one path component.
  // "roads.csv" on host web_1 in process 4242 gives ".roads.csv.vexpart-web_1-4242-" and six
  // random characters.
  QString reminder = base.left(64);
  reminder.replace(QLatin1Char('/'), QLatin1Char('_'));
  const QString prefix =
      QStringLiteral(".%1.vexpart-%2-%3-").arg(reminder, hostToken()).arg(QCoreApplication::applicationPid());
  // As mkdtemp does, but relative to the output folder held: a new folder,
  // mode 0700, under a name made at random.
  QByteArray name;
  int made = -1;
  // Just a name already taken is worth another try; any other error ends the loop at once.
  for (int attempt = 0; attempt < 100 && made != 0; ++attempt) {
    name = QFile::encodeName(prefix) +
           randomText(6, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    made = mkdirat(output_, name.constData(), 0700);
    if (made != 0 && errno != EEXIST)
      break;
  }
  if (made != 0) {
    *error = QStringLiteral("the folder %1 cannot be written (%2)").arg(folder, systemError());
    remove();
    return false;
  }
  name_ = QFile::decodeName(name);
  // mkdirat() returns no descriptor, so the folder is opened by name and then checked to be the
  // one expected.
  folder_ = openat(output_, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  struct stat st;
  // Still the folder just made: this user's and private.
  if (folder_ < 0 || fstat(folder_, &st) != 0 || st.st_uid != getuid() || (st.st_mode & 077) != 0) {
    *error = QStringLiteral("the private folder made in %1 was replaced by someone else").arg(folder);
    if (folder_ >= 0)
      close(folder_);
    // remove() would empty the folder that folder_ refers to. With -1 it leaves this foreign
    // folder alone and closes the output folder.
    folder_ = -1;
    remove();
    return false;
  }
  // Kept so that stillNamed() can tell later whether the name still leads to this folder.
  device_ = st.st_dev;
  inode_ = st.st_ino;
  // Files inside are reached through the descriptor: /proc must show it.
  struct stat seen;
  if (stat(QFile::encodeName(filePath(QString())).constData(), &seen) != 0 ||
      !sameFolder(seen, device_, inode_)) {
    *error =
        QStringLiteral("the folder %1 cannot be written safely: /proc/self/fd is not available").arg(folder);
    remove();
    return false;
  }
  // Four lines: the word, the host, the pid and 32 hex digits. markedAsRun() checks exactly this
  // form, so both must change together.
  const QByteArray marker = "vexpart\n" + hostToken().toLatin1() + '\n' +
                            QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                            randomText(32, "0123456789abcdef") + '\n';
  const int fd = openat(folder_, kMarker, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  const bool marked = fd >= 0 && write(fd, marker.constData(), size_t(marker.size())) == marker.size();
  // Saved now, because close() may overwrite errno before the message is made.
  const int code = errno;
  if (fd >= 0)
    close(fd);
  if (!marked) {
    *error = QStringLiteral("the folder %1 cannot be written (%2)").arg(folder, systemError(code));
    remove();
    return false;
  }
  return true;
}

// The path leads through the open descriptor, so it stays right even if the folder is renamed. It
// works in this process and while folder_ is open. An empty name gives the folder itself.
QString WriterStaging::filePath(const QString& name) const
{
  return QStringLiteral("/proc/self/fd/%1/").arg(folder_) + name;
}

bool WriterStaging::exists(const QString& name) const
{
  struct stat st;
  return folder_ >= 0 &&
         fstatat(folder_, QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
         S_ISREG(st.st_mode);
}

// f_bavail counts blocks of f_frsize bytes: 15 free blocks of 4096 bytes are 61440, below 65536,
// so the disk counts as full; 16 blocks do not. If the disk cannot be queried the answer is false.
bool WriterStaging::diskFull() const
{
  struct statvfs disk
  {};
  // Less than a block or two: a driver's next page does not fit.
  return folder_ >= 0 && fstatvfs(folder_, &disk) == 0 &&
         qint64(disk.f_bavail) * qint64(disk.f_frsize) < 65536;
}

// Looks the name up again without following links and compares what it finds with the folder made
// in create(). Needs output_ open.
bool WriterStaging::stillNamed() const
{
  struct stat st;
  return fstatat(output_, QFile::encodeName(name_).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
         sameFolder(st, device_, inode_);
}

// An early look that changes nothing. The target may change afterwards, so moveOut() makes the
// same tests again.
bool WriterStaging::canReplace(const QString& target, QString* error) const
{
  struct stat st;
  if (folder_ < 0 || QDir::cleanPath(QFileInfo(target).absolutePath()) != outputPath_) {
    *error = QStringLiteral("%1 is not in the folder %2").arg(target, outputPath_);
    return false;
  }
  // A target that cannot be found counts as replaceable; moveOut() tells a missing file from other
  // errors.
  if (fstatat(output_, QFile::encodeName(QFileInfo(target).fileName()).constData(), &st,
              AT_SYMLINK_NOFOLLOW) != 0)
    return true;
  if (S_ISDIR(st.st_mode))
    *error = QStringLiteral("%1 is a folder").arg(target);
  else if (S_ISLNK(st.st_mode))
    *error = QStringLiteral("%1 is a link, which a writer never replaces").arg(target);
  else if (!S_ISREG(st.st_mode))
    *error = QStringLiteral("%1 is not a plain file").arg(target);
  else
    return true;
  return false;
}

// Puts the staged file name at target, which must lie directly in the output folder. A missing
// target is filled without replacing, a plain file is swapped, and anything else is refused.
bool WriterStaging::moveOut(const QString& name, const QString& target, QString* error)
{
  const QFileInfo info(target);
  if (folder_ < 0 || QDir::cleanPath(info.absolutePath()) != outputPath_) {
    *error = QStringLiteral("%1 is not in the folder %2").arg(target, outputPath_);
    return false;
  }
  const QByteArray from = QFile::encodeName(name);
  const QByteArray to = QFile::encodeName(info.fileName());
  struct stat st;
  if (fstatat(output_, to.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT) {
      *error = systemError();
      return false;
    }
    // RENAME_NOREPLACE makes the test and the rename one step: a file created since the lookup
    // above gives EEXIST instead of being overwritten.
    if (renameat2(folder_, from.constData(), output_, to.constData(), RENAME_NOREPLACE) == 0)
      return true;
    // These two codes mean that the flag is not supported, and control goes on to the plain rename
    // at the end.
    if (errno != EINVAL && errno != ENOSYS) {
      *error = errno == EEXIST ? QStringLiteral("%1 was made by someone else meanwhile").arg(target)
                               : systemError();
      return false;
    }
  } else if (S_ISDIR(st.st_mode)) {
    *error = QStringLiteral("%1 is a folder").arg(target);
    return false;
  } else if (S_ISLNK(st.st_mode)) {
    *error = QStringLiteral("%1 is a link, which a writer never replaces").arg(target);
    return false;
  } else if (!S_ISREG(st.st_mode)) {
    *error = QStringLiteral("%1 is not a plain file").arg(target);
    return false;
  } else if (renameat2(folder_, from.constData(), output_, to.constData(), RENAME_EXCHANGE) == 0) {
    // What came back must be the plain file seen: a link put there
    // meanwhile goes back where it was.
    struct stat back;
    if (fstatat(folder_, from.constData(), &back, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(back.st_mode)) {
      // The second exchange restores both names, so the staged file is back in the private folder.
      renameat2(folder_, from.constData(), output_, to.constData(), RENAME_EXCHANGE);
      *error = QStringLiteral("%1 was replaced by someone else meanwhile").arg(target);
      return false;
    }
    // After the swap the staged name holds the old file, which is no longer needed.
    unlinkat(folder_, from.constData(), 0);
    return true;
  } else if (errno != EINVAL && errno != ENOSYS) {
    *error = systemError();
    return false;
  }
  // A file system without exchange or no-replace renames.
  if (renameat(folder_, from.constData(), output_, to.constData()) != 0) {
    *error = errno == EISDIR || errno == ENOTEMPTY || errno == EEXIST
                 ? QStringLiteral("%1 is a folder").arg(target)
                 : systemError();
    return false;
  }
  return true;
}

// May be called repeatedly or after a failed create(), as closed descriptors are set to -1. The
// folder is emptied through its descriptor first, then its name is removed, and output_ is closed
// last because both name steps need it.
void WriterStaging::remove()
{
  if (folder_ >= 0) {
    // With false, plain files go, the marker among them, even if other entries remain. The folder
    // itself is then kept.
    const bool empty = emptyFolder(folder_, false);
    // The name goes only while it is still this folder's.
    if (stillNamed()) {
      if (empty)
        unlinkat(output_, QFile::encodeName(name_).constData(), AT_REMOVEDIR);
    } else {
      warnings_.append(QStringLiteral("The private folder %1 of this run in %2 was renamed or replaced by "
                                      "someone else while the run wrote; nothing was written or removed "
                                      "through what took its name")
                           .arg(name_, outputPath_));
    }
    close(folder_);
    folder_ = -1;
  }
  if (output_ >= 0)
    close(output_);
  output_ = -1;
}

// Does nothing unless the staging.beforeCommit switch is on. It then writes the private folder's
// path into the file named by the switch's message, and waits for that file to be deleted.
void WriterStaging::waitForCoUser() const
{
  const QString switchName = QStringLiteral("staging.beforeCommit");
  if (folder_ < 0 || !platform::seams::Failures::isOn(switchName))
    return;
  const QString signal = platform::seams::Failures::message(switchName);
  QSaveFile file(signal); // whole when it appears
  if (signal.isEmpty() || !file.open(QIODevice::WriteOnly))
    return;
  file.write(QFile::encodeName(QDir(outputPath_).filePath(name_)));
  if (!file.commit())
    return;
  // Waits at most 30000 ms, looking every 10 ms, so a signal file that nobody removes cannot block
  // the run for good.
  const QDeadlineTimer deadline(30000);
  while (QFileInfo::exists(signal) && !deadline.hasExpired())
    QThread::msleep(10);
}

// Clears private folders in folder that belong to this user, this host and a process that has
// ended. Whatever cannot be opened or confirmed is passed over without an error.
void WriterStaging::removeLeftovers(const QString& folder)
{
  // Captures host and pid: ".roads.csv.vexpart-web_1-4242-aB3dE9" gives "web_1" and 4242.
  static const QRegularExpression leftover(
      QStringLiteral("^\\..*\\.vexpart-([A-Za-z0-9_]+)-(\\d+)-[A-Za-z0-9]{6}$"));
  const int output = open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (output < 0)
    return;
  const int listing = dup(output);
  DIR* dir = listing >= 0 ? fdopendir(listing) : nullptr;
  if (!dir) {
    if (listing >= 0)
      close(listing);
    close(output);
    return;
  }
  QList<QPair<QByteArray, qint64>> dead;
  const QString host = hostToken();
  while (dirent* entry = readdir(dir)) {
    const QString name = QFile::decodeName(entry->d_name);
    const QRegularExpressionMatch match = leftover.match(name);
    // A pid means something on its own host alone, so folders left by other machines sharing this
    // disk are skipped.
    if (!match.hasMatch() || match.captured(1) != host)
      continue;
    bool ok = false;
    const qint64 pid = match.captured(2).toLongLong(&ok);
    // kill() treats zero and negative numbers as process groups, so they must not get through.
    // Folders with this process's own pid may be in use.
    if (!ok || pid <= 0 || pid == QCoreApplication::applicationPid())
      continue;
    // A process that still runs (or that this user may not signal) keeps its folder.
    if (kill(pid_t(pid), 0) == 0 || errno != ESRCH)
      continue;
    // Candidates are gathered first, so nothing is removed while the listing is still being read.
    dead.append({QByteArray(entry->d_name), pid});
  }
  closedir(dir);
  for (const auto& [name, pid] : std::as_const(dead)) {
    struct stat st;
    if (fstatat(output, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode) ||
        st.st_uid != getuid())
      continue;
    const int held = openat(output, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (held < 0)
      continue;
    struct stat opened;
    // The order matters, as emptyFolder() deletes: the opened folder must first be the one looked
    // up, and its marker must match the host and pid in its name. With true, a folder holding
    // anything but plain files is left untouched.
    if (fstat(held, &opened) == 0 && sameFolder(opened, st.st_dev, st.st_ino) &&
        markedAsRun(held, host, pid) && emptyFolder(held, true)) {
      // unlinkat() goes by name, so the name is looked up once more to confirm that it still means
      // the folder just emptied.
      struct stat again;
      if (fstatat(output, name.constData(), &again, AT_SYMLINK_NOFOLLOW) == 0 &&
          sameFolder(again, st.st_dev, st.st_ino))
        unlinkat(output, name.constData(), AT_REMOVEDIR);
    }
    close(held);
  }
  close(output);
}
