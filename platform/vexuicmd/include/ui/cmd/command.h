#pragma once
// A unit of work that the dispatcher runs on the command thread.

#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QUuid>
#include <QWaitCondition>
#include <atomic>

namespace ui::cmd {

enum VEX_Status
{
  kSuccess = 0,
  kFailure = 1,
  kAborted = 2
};

class Dispatcher;

class Command : public QObject
{
  Q_OBJECT
public:
  explicit Command(QObject* parent = nullptr);
  ~Command() override;

  // The work; runs on the command thread.
  virtual void run() = 0;

  // Asks the command to stop; a command not yet started does not run.
  void abort();
  bool isAborted() const;
  bool failed() const;
  bool isFinished() const;
  VEX_Status status() const;
  // The id given when the command was posted.
  QUuid id() const;

  // Waits until the command has finished (or was skipped); false on time-out.
  bool waitForFinished(unsigned long milliseconds);

signals:
  // Emitted on the command thread; reaches receivers of other threads queued.
  void finished(ui::cmd::VEX_Status status, const QUuid& id);

protected:
  void setFailed(bool failed = true);

private:
  friend class Dispatcher;
  friend class CommandWorker;
  void execute();

  std::atomic<bool> aborted_{false};
  std::atomic<bool> failed_{false};
  std::atomic<int> status_{kSuccess};
  QUuid id_;
  mutable QMutex mutex_;
  QWaitCondition finishedCondition_;
  bool finished_ = false;
};

} // namespace ui::cmd

Q_DECLARE_METATYPE(ui::cmd::VEX_Status)
