#pragma once
// Runs commands on the command thread (one worker thread, started at first
// use), one after the other in posting order.

#include "ui/cmd/command.h"

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QUuid>
#include <atomic>
#include <memory>

class QThread;

namespace ui::cmd {

class CommandWorker;

class Dispatcher : public QObject
{
  Q_OBJECT
public:
  static Dispatcher* instance();
  ~Dispatcher() override;

  // Queues the command; it runs on the command thread after every command
  // posted before it. The id comes back with its finished signal.
  void postCommand(std::shared_ptr<Command> command, const QUuid& id = {});
  void postCommand(QSharedPointer<Command> command, const QUuid& id = {});

  bool isThisProcessCommandThread(QThread* thread) const;
  void notifyGlobalStateChanged();

  // Test seams.
  QThread* commandThread() const;
  int globalStateChangedCount() const;
  // The value OmbrelmapCompat computes: "OMBRELMAP_AUTO" unless scripted
  // here or through VEX_STANDIN_OMBRELMAP_COMPAT; resetAll restores it.
  static void scriptOmbrelmapCompat(const QString& text);
  static QString ombrelmapCompatValue();

private:
  Dispatcher();
  void resetState();
  void stopThread();

  QThread* thread_;
  CommandWorker* worker_;
  std::atomic<int> globalStateChanges_{0};
};

} // namespace ui::cmd
