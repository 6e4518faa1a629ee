/*
 * Writes the dialog script into the caller's folder, starts the program with an environment that
 * points its folders there, and waits for it. The record file is then parsed line by line into the
 * result. Calls share only the folder, so one folder can serve several runs in turn.
 */
#pragma once
// Runs the vexdovel program as a process for tests: every folder inside a
// temporary folder, modal boxes answered from a JSON script and recorded.

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QTemporaryDir>

struct DovelRun
{
  // Stays -1 after a crash; read it only when finished is true.
  int exitCode = -1;
  bool finished = false;
  QList<QJsonObject> records;
  QByteArray output;
};

// `extraEnv` holds "NAME=value" entries added to the child's environment.
inline DovelRun runDovel(const QTemporaryDir& dir, const QStringList& args, const QByteArray& script,
                         const QStringList& extraEnv = {})
{
  QFile s(dir.filePath("script.json"));
  s.open(QIODevice::WriteOnly);
  s.write(script);
  s.close();
  const QString recordPath = dir.filePath("record.jsonl");
  // A record left by an earlier run in the same folder would otherwise be read as this run's.
  QFile::remove(recordPath);

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("VEX_STANDIN_DIALOG_SCRIPT", s.fileName());
  env.insert("VEX_STANDIN_DIALOG_RECORD", recordPath);
  env.insert("VEX_STANDIN_USER_DIR", dir.filePath("user"));
  env.insert("VEX_STANDIN_CONFIG_DIR", dir.filePath("config"));
  env.insert("VEX_STANDIN_TEMP_DIR", dir.filePath("temp"));
  // Dropped before extraEnv is applied, so an inherited value is gone but a test can still set
  // one.
  env.remove("VEX_STANDIN_FAILURES");
  // Splits at the first '=': "A=b=c" sets A to "b=c".
  for (const QString& kv : extraEnv)
    env.insert(kv.section('=', 0, 0), kv.section('=', 1));

  QProcess p;
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral(VEXDOVEL_PATH), args);
  DovelRun run;
  run.finished = p.waitForFinished(60000);
  run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  run.output = p.readAll();
  QFile r(recordPath);
  if (r.open(QIODevice::ReadOnly)) {
    for (const QByteArray& line : r.readAll().split('\n')) {
      if (!line.trimmed().isEmpty())
        run.records << QJsonDocument::fromJson(line).object();
    }
  }
  return run;
}
