#pragma once
// Where the engine stand-in's log lines go: standard output unless
// "LOG_STANDARDOUT" is "No", the "DOVEL_LOG_SERVER" local socket when one is
// named (one "\n"-terminated line per write), and the "LOG_FILENAME" file.

#include <QString>
#include <QStringList>
#include <memory>

class EngineInputs;
class QLocalSocket;

class EngineLog
{
public:
  explicit EngineLog(const EngineInputs& inputs);
  ~EngineLog();
  EngineLog(const EngineLog&) = delete;
  EngineLog& operator=(const EngineLog&) = delete;

  void write(const QString& line);

  // Problems met on the way (a log server that cannot be reached, ...).
  QStringList problems() const { return problems_; }

private:
  bool standardOutput_ = true;
  std::unique_ptr<QLocalSocket> server_;
  QString logFile_;
  QStringList problems_;
};
