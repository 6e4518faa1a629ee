#pragma once
// The object living on the command thread that runs posted commands.

#include "ui/cmd/command.h"

#include <QObject>
#include <memory>

namespace ui::cmd {

class CommandWorker : public QObject
{
  Q_OBJECT
public:
  using QObject::QObject;
  // Runs the command here; the last reference goes back to the dispatcher's
  // thread so the command object is destroyed in its own thread.
  void runCommand(std::shared_ptr<Command> command, QObject* home);
};

} // namespace ui::cmd
