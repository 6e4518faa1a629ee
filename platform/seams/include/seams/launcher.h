#pragma once
// Recorder for programs and URLs the stand-ins would start (RunVEXCommand,
// RunCommandline, QDesktopServices::openUrl). While recording, nothing is
// started: each launch is recorded and the next queued action, if any, runs
// with its record (a test can, say, delete a file the real child would have).
// Process tests turn recording on with VEX_STANDIN_LAUNCH_RECORD, the path of
// a file to which each record is appended as one JSON line.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace platform::seams {

struct LaunchRecord
{
  QString via;          // "RunVEXCommand", "RunCommandline", "openUrl"
  int programKind = -1; // RunVEXCommand: 0 authoring program, 1 inspection
  QString program;      // program path, command line or URL
  QStringList arguments;
};

class Launcher
{
public:
  static void record(bool on);
  static bool isRecording();
  // Queue an action for the next recorded launch.
  static void addAction(std::function<void(const LaunchRecord&)> action);
  // Called by the launching stand-ins: answers true when recording (the
  // caller then starts nothing); records and runs the next queued action.
  static bool intercept(const LaunchRecord& launch);
  static QList<LaunchRecord> records();
  static void reset();
};

} // namespace platform::seams
