#include "filereplacement.h"

#include "commandlineinstaller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

// A free name beside `path` for a file set aside; never ends in the file's
// own suffix, so catalogues and format lists do not pick it up.
QString freeSideName(const QString& path, const QString& tag)
{
  const QString base = path + QLatin1Char('.') + tag;
  QString candidate = base;
  for (int n = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n)
    candidate = base + QString::number(n);
  return candidate;
}

bool sameContents(const QString& a, const QString& b)
{
  QFile fa(a);
  QFile fb(b);
  if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
    return false;
  if (fa.size() != fb.size())
    return false;
  while (!fa.atEnd()) {
    const QByteArray chunk = fa.read(1 << 16);
    if (chunk != fb.read(chunk.size()))
      return false;
  }
  return fb.atEnd();
}

} // namespace

FileReplacement::FileReplacement(const QString& source, const QStringList& replacedFiles) : m_source(source)
{
  // A file named twice is set aside once.
  QStringList seen;
  for (const QString& file : replacedFiles) {
    const QString canonical = QFileInfo(file).canonicalFilePath();
    const QString key = canonical.isEmpty() ? QFileInfo(file).absoluteFilePath() : canonical;
    if (seen.contains(key))
      continue;
    seen << key;
    m_replaced << file;
  }
}

FileReplacement::~FileReplacement()
{
  // install() never returns with work half done; this only guards against
  // an exception thrown from within it.
  if (m_installedPath.isEmpty()) {
    restoreReplaced();
    removeTemporary();
  }
}

bool FileReplacement::copyToTemporary(const QString& folder)
{
  if (!QDir().mkpath(folder)) {
    m_error = QStringLiteral("cannot create the folder %1").arg(folder);
    return false;
  }
  QFile source(m_source);
  if (!QFileInfo(m_source).isFile() || !source.open(QIODevice::ReadOnly)) {
    m_error = QStringLiteral("cannot read %1").arg(m_source);
    return false;
  }
  QTemporaryFile temporary(folder + QStringLiteral("/.installing-XXXXXX"));
  temporary.setAutoRemove(false);
  if (!temporary.open()) {
    m_error = QStringLiteral("cannot write into %1").arg(folder);
    return false;
  }
  m_temporary = temporary.fileName();
  while (!source.atEnd()) {
    const QByteArray chunk = source.read(1 << 16);
    if (chunk.isEmpty() && source.error() != QFileDevice::NoError)
      break;
    if (temporary.write(chunk) != chunk.size())
      break;
  }
  const bool complete = source.atEnd() && temporary.flush();
  temporary.close();
  if (!complete || temporary.error() != QFileDevice::NoError || !sameContents(m_source, m_temporary)) {
    m_error = QStringLiteral("cannot copy %1 into %2").arg(m_source, folder);
    removeTemporary();
    return false;
  }
  // The copy gets the permissions a new file of the user would get.
  QFile::setPermissions(m_temporary, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ReadGroup | QFileDevice::ReadOther);
  return true;
}

bool FileReplacement::moveReplacedAside()
{
  for (const QString& file : std::as_const(m_replaced)) {
    const QString backup = freeSideName(file, QStringLiteral("replaced"));
    if (!QFile::rename(file, backup)) {
      m_error = QStringLiteral("cannot move %1 aside").arg(file);
      return false;
    }
    m_backups.append({file, backup});
  }
  return true;
}

void FileReplacement::restoreReplaced()
{
  while (!m_backups.isEmpty()) {
    const auto [original, backup] = m_backups.takeLast();
    QFile::rename(backup, original);
  }
}

void FileReplacement::removeTemporary()
{
  if (!m_temporary.isEmpty())
    QFile::remove(m_temporary);
  m_temporary.clear();
}

bool FileReplacement::install(const QString& wantedPath)
{
  m_error.clear();
  m_installedPath.clear();
  m_leftoverBackups.clear();
  const QString folder = QFileInfo(wantedPath).absolutePath();
  if (!copyToTemporary(folder))
    return false;
  if (!moveReplacedAside()) {
    restoreReplaced();
    removeTemporary();
    return false;
  }
  // Chosen only now, so that a replaced file of the same name frees it.
  const QString target = uniqueFileName(wantedPath);
  if (!QFile::rename(m_temporary, target)) {
    m_error = QStringLiteral("cannot create %1").arg(target);
    restoreReplaced();
    removeTemporary();
    return false;
  }
  m_temporary.clear();
  m_installedPath = target;
  for (const auto& [original, backup] : std::as_const(m_backups)) {
    if (!QFile::remove(backup))
      m_leftoverBackups << backup;
  }
  m_backups.clear();
  return true;
}
