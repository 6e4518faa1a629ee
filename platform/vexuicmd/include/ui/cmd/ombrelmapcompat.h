#pragma once
// Works out the session's partner-GIS compatibility value on the command
// thread and writes it into the text given at construction. The value is
// Dispatcher::ombrelmapCompatValue() ("OMBRELMAP_AUTO" unless a test scripted
// another with Dispatcher::scriptOmbrelmapCompat).

#include "ui/cmd/command.h"

#include <QMutex>
#include <QString>

namespace ui::cmd {

class OmbrelmapCompat : public Command
{
  Q_OBJECT
public:
  // The command keeps its own result text, starting as `result`; it never
  // writes through the caller's variable, which may be gone by the time the
  // command runs. Read the outcome with result() (in the finished handler).
  explicit OmbrelmapCompat(const QString& result = {}, QObject* parent = nullptr);

  void run() override;
  // The value run() computed (the initial text before it ran).
  QString result() const;

private:
  mutable QMutex resultMutex_;
  QString result_;
};

} // namespace ui::cmd
