/*
 * Catches program and URL launches so that a test can look at them without starting anything.
 * While recording, intercept() stores the launch, appends it to the file if one is named, runs at
 * most one queued action and answers true. Recording is on through record() or through the
 * environment variable; the records and actions sit in one mutex-guarded State.
 */
#include "seams/launcher.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>

namespace platform::seams {

namespace {
struct State
{
  QMutex mutex;
  bool recording = false;
  QList<LaunchRecord> records;
  QList<std::function<void(const LaunchRecord&)>> actions;
};
State& state()
{
  static State s;
  return s;
}
bool envRecording() { return !qEnvironmentVariableIsEmpty("VEX_STANDIN_LAUNCH_RECORD"); }
} // namespace

void Launcher::record(bool on)
{
  State& s = state();
  QMutexLocker lock(&s.mutex);
  s.recording = on;
}

bool Launcher::isRecording()
{
  State& s = state();
  QMutexLocker lock(&s.mutex);
  return s.recording || envRecording();
}

void Launcher::addAction(std::function<void(const LaunchRecord&)> action)
{
  State& s = state();
  QMutexLocker lock(&s.mutex);
  s.actions.append(std::move(action));
}

bool Launcher::intercept(const LaunchRecord& launch)
{
  // Taken from the queue under the lock but run after it, so an action may itself call Launcher
  // without a deadlock.
  std::function<void(const LaunchRecord&)> action;
  {
    State& s = state();
    QMutexLocker lock(&s.mutex);
    if (!s.recording && !envRecording())
      return false;
    s.records.append(launch);
    if (!s.actions.isEmpty())
      action = s.actions.takeFirst();
  }
  // With record(true) alone the variable is empty and the launch is kept only in memory.
  const QString file = qEnvironmentVariable("VEX_STANDIN_LAUNCH_RECORD");
  if (!file.isEmpty()) {
    QFile f(file);
    if (f.open(QIODevice::Append | QIODevice::WriteOnly)) {
      QJsonObject o{{"via", launch.via},
                    {"programKind", launch.programKind},
                    {"program", launch.program},
                    {"arguments", QJsonArray::fromStringList(launch.arguments)}};
      f.write(QJsonDocument(o).toJson(QJsonDocument::Compact) + "\n");
    }
  }
  if (action)
    action(launch);
  return true;
}

QList<LaunchRecord> Launcher::records()
{
  State& s = state();
  QMutexLocker lock(&s.mutex);
  return s.records;
}

void Launcher::reset()
{
  State& s = state();
  QMutexLocker lock(&s.mutex);
  // Recording still counts as on while the environment variable is set, since that is read at each
  // query.
  s.recording = false;
  s.records.clear();
  s.actions.clear();
}

} // namespace platform::seams
