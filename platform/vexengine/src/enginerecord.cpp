#include "enginerecord.h"

#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>
#include <QUuid>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QString kRunId = QStringLiteral("runId");

// flock on "<record>.lock" for as long as it lives.
class RecordLock
{
public:
  explicit RecordLock(const QString& recordPath)
  {
    const QByteArray path = QFile::encodeName(recordPath + QStringLiteral(".lock"));
    fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ >= 0)
      ::flock(fd_, LOCK_EX);
  }
  ~RecordLock()
  {
    if (fd_ >= 0)
      ::close(fd_);
  }
  RecordLock(const RecordLock&) = delete;
  RecordLock& operator=(const RecordLock&) = delete;

private:
  int fd_ = -1;
};

} // namespace

EngineRecord::EngineRecord(const QString& path)
    : path_(path), runId_(QUuid::createUuid().toString(QUuid::WithoutBraces))
{}

void EngineRecord::start(const QJsonObject& fields)
{
  line_ = fields;
  line_.insert(kRunId, runId_);
  write(true);
}

void EngineRecord::update(const QJsonObject& fields)
{
  for (auto it = fields.begin(); it != fields.end(); ++it)
    line_.insert(it.key(), it.value());
  write(false);
}

void EngineRecord::write(bool append)
{
  if (path_.isEmpty())
    return;
  RecordLock lock(path_);
  QByteArray content;
  QFile existing(path_);
  if (existing.exists() && existing.open(QIODevice::ReadOnly))
    content = existing.readAll();
  existing.close();

  const QByteArray line = QJsonDocument(line_).toJson(QJsonDocument::Compact);
  QList<QByteArray> lines = content.split('\n');
  if (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast();
  bool replaced = false;
  if (!append) {
    for (QByteArray& l : lines) {
      if (QJsonDocument::fromJson(l).object().value(kRunId).toString() == runId_) {
        l = line;
        replaced = true;
        break;
      }
    }
  }
  if (!replaced)
    lines.append(line);

  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly)) {
    error_ = file.errorString();
    return;
  }
  for (const QByteArray& l : std::as_const(lines)) {
    file.write(l);
    file.write("\n");
  }
  if (!file.commit())
    error_ = file.errorString();
}
