#include "ui/cmd/dispatcher.h"

#include "commandworker.h"
#include "seams/reset.h"

#include <QCoreApplication>
#include <QThread>

namespace ui::cmd {

void CommandWorker::runCommand(std::shared_ptr<Command> command, QObject* home)
{
  command->execute();
  if (command->thread() && command->thread() != QThread::currentThread()) {
    QMetaObject::invokeMethod(
        home, [released = std::move(command)]() mutable { released.reset(); }, Qt::QueuedConnection);
  }
}

Dispatcher* Dispatcher::instance()
{
  static const std::unique_ptr<Dispatcher> dispatcher = [] {
    std::unique_ptr<Dispatcher> d(new Dispatcher());
    Dispatcher* raw = d.get();
    platform::seams::onReset([raw] { raw->resetState(); });
    // The command thread stops with the application object; the dispatcher
    // itself goes at exit.
    if (QCoreApplication* app = QCoreApplication::instance())
      QObject::connect(app, &QObject::destroyed, [raw] { raw->stopThread(); });
    return d;
  }();
  return dispatcher.get();
}

Dispatcher::Dispatcher() : thread_(new QThread()), worker_(new CommandWorker())
{
  qRegisterMetaType<ui::cmd::VEX_Status>("ui::cmd::VEX_Status");
  thread_->setObjectName(QStringLiteral("vex command thread"));
  worker_->moveToThread(thread_);
  thread_->start();
}

Dispatcher::~Dispatcher()
{
  stopThread();
  delete worker_; // not deleted by the thread when it never ran its loop again
  delete thread_;
}

void Dispatcher::stopThread()
{
  if (thread_->isRunning()) {
    thread_->quit();
    thread_->wait();
  }
}

void Dispatcher::postCommand(std::shared_ptr<Command> command, const QUuid& id)
{
  if (!command)
    return;
  command->id_ = id;
  CommandWorker* worker = worker_;
  QObject* home = this;
  QMetaObject::invokeMethod(
      worker,
      [worker, queued = std::move(command), home]() mutable { worker->runCommand(std::move(queued), home); },
      Qt::QueuedConnection);
}

void Dispatcher::postCommand(QSharedPointer<Command> command, const QUuid& id)
{
  if (!command)
    return;
  // The std::shared_ptr keeps the QSharedPointer (and so the command) alive.
  postCommand(std::shared_ptr<Command>(command.data(), [command](Command*) mutable { command.reset(); }), id);
}

bool Dispatcher::isThisProcessCommandThread(QThread* thread) const { return thread && thread == thread_; }

void Dispatcher::notifyGlobalStateChanged() { ++globalStateChanges_; }

QThread* Dispatcher::commandThread() const { return thread_; }

int Dispatcher::globalStateChangedCount() const { return globalStateChanges_; }

void Dispatcher::resetState() { globalStateChanges_ = 0; }

} // namespace ui::cmd
