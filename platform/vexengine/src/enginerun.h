#pragma once
// One start of the engine stand-in from its first line to its exit: takes
// the run folder's lock, records its inputs, plays the run script or
// executes the translation, writes caches, files and generated
// workspaces, and ends with the script's exit code or a crash.

#include "engineinputs.h"
#include "enginerecord.h"
#include "runscript.h"

#include "vexengine/translationfile.h"

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>

class EngineDebugSession;
class EngineLog;
class EngineFeature;

namespace vexutil {
class InterprocessSender;
}

class EngineRun
{
public:
  EngineRun();
  ~EngineRun();

  // Runs and answers the exit code (a crash ends the process instead). A
  // run that runs out of memory fails with a message.
  int exec(const QStringList& argv);

private:
  int execute(const QStringList& argv);
  // A log line and the count payload sent after it (either may be absent).
  struct Step
  {
    QString line;
    bool hasPayload = false;
    QHash<QByteArray, qint64> payload;
  };

  void lockRunFolder();
  QString cacheBase() const;
  // True when the folder is this user's own and no one else may write it
  // (made with mode 0700 when missing); error says why not.
  static bool privateFolder(const QString& folder, QString* error);
  QList<Step> scriptedSteps() const;
  bool simulate(QList<Step>& steps, QString* error);
  bool generate(QString* error);
  bool batchDeploy(QList<Step>& steps, QString* error);
  void writeScriptOutputs();
  void play(const QList<Step>& steps);
  void sendPayload(const QHash<QByteArray, qint64>& payload, bool evenWithoutCounts = false);
  // The features read that no reader feature type names, as "UnexpectedInput
  // <feature type>" counts.
  void sendUnexpectedInput(const QMap<QString, qint64>& counts);
  int finish(int code, bool crash);
  // The breakpoint channel when "DEBUG_PORT" asks for it; false when it
  // was asked for and could not be opened (logged).
  bool startDebugging(const TranslationFile* translation);
  // Plays the script's stops; false when the program asked to stop.
  bool playScriptedStops();
  // A feature crosses a connection: stops there when its breakpoint asks;
  // false when the program asked to stop.
  bool stopAt(const TranslationFile::Link& link, const EngineFeature& feature);
  void endDebugging();

  EngineInputs inputs_;
  RunScript script_;
  std::unique_ptr<EngineRecord> record_;
  std::unique_ptr<EngineLog> log_;
  std::unique_ptr<vexutil::InterprocessSender> counts_;
  std::unique_ptr<EngineDebugSession> debug_;
  QJsonObject run_; // the translation file's RUN element
  QJsonArray cachesWritten_;
  int payloadsSent_ = 0;
  int linesWritten_ = 0;
  bool countsWanted_ = true;
  bool lockHeld_ = false;
};
