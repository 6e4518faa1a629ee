#include "writerstaging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString hostToken()
{
  QString host = QSysInfo::machineHostName().left(32);
  for (QChar& c : host)
    if (!(c.isLetterOrNumber() && c.unicode() < 128))
      c = QLatin1Char('_');
  return host.isEmpty() ? QStringLiteral("host") : host;
}

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Unlinks the plain files in a folder of ours, then the folder; leaves
// everything when the folder holds anything else.
void removeStagingFolder(const QByteArray& folder)
{
  DIR* dir = opendir(folder.constData());
  if (!dir)
    return;
  QList<QByteArray> files;
  bool plain = true;
  while (dirent* entry = readdir(dir)) {
    const QByteArray name(entry->d_name);
    if (name == "." || name == "..")
      continue;
    struct stat st;
    const QByteArray path = folder + '/' + name;
    if (lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
      plain = false;
      break;
    }
    files.append(path);
  }
  closedir(dir);
  if (!plain)
    return;
  for (const QByteArray& file : std::as_const(files))
    unlink(file.constData());
  rmdir(folder.constData());
}

} // namespace

WriterStaging::~WriterStaging() { remove(); }

bool WriterStaging::create(const QString& folder, const QString& base, QString* error)
{
  remove();
  QString reminder = base.left(64);
  reminder.replace(QLatin1Char('/'), QLatin1Char('_'));
  QByteArray pattern = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".%1.vexpart-%2-%3-XXXXXX")
                                                                   .arg(reminder, hostToken())
                                                                   .arg(QCoreApplication::applicationPid())));
  // mkdtemp: a new folder, mode 0700, under a name made at random.
  if (!mkdtemp(pattern.data())) {
    *error = QStringLiteral("the folder %1 cannot be written (%2)").arg(folder, systemError());
    return false;
  }
  path_ = QFile::decodeName(pattern);
  return true;
}

QString WriterStaging::filePath(const QString& name) const { return path_ + QLatin1Char('/') + name; }

bool WriterStaging::exists(const QString& name) const
{
  struct stat st;
  return !path_.isEmpty() && lstat(QFile::encodeName(filePath(name)).constData(), &st) == 0 &&
         S_ISREG(st.st_mode);
}

bool WriterStaging::moveOut(const QString& name, const QString& target, QString* error)
{
  // rename() replaces a file or a link by name and refuses a folder.
  if (std::rename(QFile::encodeName(filePath(name)).constData(), QFile::encodeName(target).constData()) !=
      0) {
    *error = errno == EISDIR || errno == ENOTEMPTY || errno == EEXIST
                 ? QStringLiteral("%1 is a folder").arg(target)
                 : systemError();
    return false;
  }
  return true;
}

void WriterStaging::remove()
{
  if (path_.isEmpty())
    return;
  removeStagingFolder(QFile::encodeName(path_));
  path_.clear();
}

void WriterStaging::removeLeftovers(const QString& folder)
{
  static const QRegularExpression leftover(
      QStringLiteral("^\\..*\\.vexpart-([A-Za-z0-9_]+)-(\\d+)-[A-Za-z0-9]{6}$"));
  const QByteArray encoded = QFile::encodeName(folder);
  DIR* dir = opendir(encoded.constData());
  if (!dir)
    return;
  QList<QByteArray> dead;
  const QString host = hostToken();
  while (dirent* entry = readdir(dir)) {
    const QString name = QFile::decodeName(entry->d_name);
    const QRegularExpressionMatch match = leftover.match(name);
    if (!match.hasMatch() || match.captured(1) != host)
      continue;
    bool ok = false;
    const qint64 pid = match.captured(2).toLongLong(&ok);
    if (!ok || pid <= 0 || pid == QCoreApplication::applicationPid())
      continue;
    // A process that still runs (or that this user may not signal) keeps its folder.
    if (kill(pid_t(pid), 0) == 0 || errno != ESRCH)
      continue;
    const QByteArray path = encoded + '/' + entry->d_name;
    struct stat st;
    if (lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid())
      dead.append(path);
  }
  closedir(dir);
  for (const QByteArray& path : std::as_const(dead))
    removeStagingFolder(path);
}
