#include "ui/cmd/command.h"

#include <QDeadlineTimer>
#include <QMutexLocker>

namespace ui::cmd {

Command::Command(QObject* parent) : QObject(parent)
{
  qRegisterMetaType<ui::cmd::VEX_Status>("ui::cmd::VEX_Status");
}

Command::~Command() = default;

void Command::abort() { aborted_ = true; }

bool Command::isAborted() const { return aborted_; }

bool Command::failed() const { return failed_; }

bool Command::isFinished() const
{
  QMutexLocker lock(&mutex_);
  return finished_;
}

VEX_Status Command::status() const { return VEX_Status(status_.load()); }

QUuid Command::id() const { return id_; }

void Command::setFailed(bool failed) { failed_ = failed; }

bool Command::waitForFinished(unsigned long milliseconds)
{
  QMutexLocker lock(&mutex_);
  const QDeadlineTimer deadline{qint64(milliseconds)};
  while (!finished_) {
    if (!finishedCondition_.wait(&mutex_, deadline))
      return finished_;
  }
  return true;
}

void Command::execute()
{
  // A command aborted while queued does not run at all.
  if (!aborted_)
    run();
  const VEX_Status status = aborted_ ? kAborted : (failed_ ? kFailure : kSuccess);
  status_ = status;
  {
    QMutexLocker lock(&mutex_);
    finished_ = true;
  }
  finishedCondition_.wakeAll();
  emit finished(status, id_);
}

} // namespace ui::cmd
