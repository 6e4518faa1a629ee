#pragma once
// The record file of the engine stand-in (VEX_STANDIN_ENGINE_RECORD): one
// JSON line per run, written when the run starts and completed when it
// ends, so a killed run still leaves what it was given. Several engines
// may share one record file; a lock file beside it orders their writes.

#include <QJsonObject>
#include <QString>

class EngineRecord
{
public:
  // An empty path records nothing.
  explicit EngineRecord(const QString& path);

  // Appends the run's line.
  void start(const QJsonObject& fields);
  // Merges the fields into the run's line and writes it again in place.
  void update(const QJsonObject& fields);

  QString errorString() const { return error_; }

private:
  void write(bool append);

  QString path_;
  QString runId_;
  QJsonObject line_;
  QString error_;
};
