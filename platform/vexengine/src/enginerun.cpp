#include "enginerun.h"

#include "vexuicore/text.h"

#include "enginedebugsession.h"
#include "enginelog.h"
#include "featurecachewriter.h"
#include "runbounds.h"
#include "vexengine/datasetreader.h"
#include "vexengine/enginefeature.h"
#include "vexengine/translationexecutor.h"
#include "vexengine/translationfile.h"
#include "workspacegenerator.h"

#include "seams/folders.h"
#include "vexsafepath.h"
#include "vexutil/filelock.h"
#include "vexutil/interprocesssender.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <new>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kStarting = QStringLiteral("INFORM|Starting translation");
const QString kSuccess = QStringLiteral("INFORM|Translation was SUCCESSFUL");
const QString kFailure = QStringLiteral("ERROR|Translation FAILED");

QString environment(const char* name) { return qEnvironmentVariable(name); }

QString fixturePath(const QString& path)
{
  if (QFileInfo(path).isAbsolute())
    return path;
  return QDir(environment("VEX_STANDIN_FIXTURES")).filePath(path);
}

QList<QPair<QString, QString>> attributePairs(const QJsonArray& array)
{
  QList<QPair<QString, QString>> pairs;
  for (const QJsonValue& v : array) {
    const QJsonArray pair = v.toArray();
    pairs.append({pair.at(0).toString(), pair.at(1).toString()});
  }
  return pairs;
}

QList<WorkspaceGenerator::FeatureType> featureTypesFrom(const QJsonArray& array)
{
  QList<WorkspaceGenerator::FeatureType> types;
  for (const QJsonValue& v : array) {
    if (v.isString()) {
      types.append({v.toString(), {}});
    } else {
      const QJsonObject o = v.toObject();
      types.append({o.value(QStringLiteral("name")).toString(),
                    attributePairs(o.value(QStringLiteral("attributes")).toArray())});
    }
  }
  return types;
}

} // namespace

EngineRun::EngineRun() = default;
EngineRun::~EngineRun() = default;

void EngineRun::lockRunFolder()
{
  // Held until the process ends, so purges leave a running engine's folder alone.
  const QString folder = environment("VEX_TEMP");
  if (folder.isEmpty())
    return;
  const QByteArray path = QFile::encodeName(vexutil::ex::FileLock::lockfilePath(folder));
  const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0)
    return;
  lockHeld_ = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (!lockHeld_)
    ::close(fd);
}

QString EngineRun::cacheBase() const
{
  // The starting program's cache folder, else the user's own.
  const QString base = environment("VEX_CACHE_DIR");
  return QDir::cleanPath(base.isEmpty() ? platform::seams::Folders::cacheFolder() : base);
}

bool EngineRun::privateFolder(const QString& folder, QString* error)
{
  // Made for this user alone where it is missing; one that another user
  // owns or may write is never written into.
  const QByteArray native = QFile::encodeName(folder);
  if (!QFileInfo::exists(folder)) {
    QDir().mkpath(QFileInfo(folder).absolutePath());
    ::mkdir(native.constData(), 0700);
  }
  struct stat st;
  if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    *error = QStringLiteral("The feature cache folder %1 cannot be made").arg(folder);
    return false;
  }
  if (st.st_uid != ::geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    *error = QStringLiteral("The feature cache folder %1 is refused: it belongs to another user or others "
                            "may write it")
                 .arg(folder);
    return false;
  }
  return true;
}

int EngineRun::exec(const QStringList& argv)
{
  try {
    return execute(argv);
  } catch (const std::bad_alloc&) {
    // Whatever the run had staged went with the executor as the stack unwound.
    const QString message =
        QStringLiteral(
            "ERROR|The run ran out of memory: a value, a query's result or a parameter grew larger "
            "than this machine holds (the bounds %1 stop such a run sooner)")
            .arg(RunBounds::settingNames().join(QStringLiteral(", ")));
    if (!log_ || !record_) {
      std::fprintf(stderr, "%s\n%s\n", qPrintable(message), qPrintable(kFailure));
      return 1;
    }
    play({{message, false, {}}, {kFailure, false, {}}});
    return finish(1, false);
  }
}

int EngineRun::execute(const QStringList& argv)
{
  lockRunFolder();
  QString inputError;
  const bool inputsRead = inputs_.read(argv, &inputError);
  const QString program =
      inputs_.program == EngineInputs::Program::Vex ? QStringLiteral("vex") : QStringLiteral("vexworker");
  QString scriptError;
  const bool scriptRead = script_.load(environment("VEX_STANDIN_ENGINE_SCRIPT"), &scriptError);
  script_.choose(program, inputs_.arguments + argv.mid(1));

  TranslationFile translation;
  QString translationError;
  const bool translationRead = inputs_.program == EngineInputs::Program::Vex &&
                               !inputs_.translationFile.isEmpty() &&
                               translation.read(inputs_.translationFile, &translationError);
  if (translationRead) {
    run_ = translation.run;
    // A bound given on the command line wins over the workspace's.
    for (const QString& name : RunBounds::settingNames())
      if (inputs_.has(name))
        translation.settings.insert(name, inputs_.value(name));
  }
  // The values the run is given replace the stored ones before anything reads them.
  QString parameterError;
  bool parametersTaken = true;
  if (translationRead) {
    const auto values = inputs_.parameterValues(
        [&](const QString& name) { return translation.isParameter(name); }, &parameterError);
    parametersTaken = parameterError.isEmpty() && translation.setParameters(values, &parameterError);
  }

  record_ = std::make_unique<EngineRecord>(environment("VEX_STANDIN_ENGINE_RECORD"));
  QJsonObject start = inputs_.toRecord();
  start.insert(QStringLiteral("pid"), QCoreApplication::applicationPid());
  start.insert(QStringLiteral("cwd"), QDir::currentPath());
  start.insert(QStringLiteral("env"),
               QJsonObject{{QStringLiteral("VEX_TEMP"), environment("VEX_TEMP")},
                           {QStringLiteral("VEX_CACHE_DIR"), environment("VEX_CACHE_DIR")}});
  start.insert(QStringLiteral("modeRequests"), QJsonArray());
  start.insert(QStringLiteral("run"), run_);
  start.insert(QStringLiteral("scriptRun"), script_.chosenIndex());
  start.insert(QStringLiteral("runFolderLocked"), lockHeld_);
  start.insert(QStringLiteral("exit"), QJsonValue::Null);
  record_->start(start);

  log_ = std::make_unique<EngineLog>(inputs_);
  for (const QString& problem : log_->problems())
    std::fprintf(stderr, "%s\n", qPrintable(problem));

  if (!inputsRead) {
    play({{QStringLiteral("ERROR|") + inputError, false, {}}, {kFailure, false, {}}});
    return finish(1, false);
  }
  if (!scriptRead) {
    play({{QStringLiteral("ERROR|") + scriptError, false, {}}, {kFailure, false, {}}});
    return finish(2, false);
  }

  const int exitCode = script_.exitCode();
  const bool crash = script_.crash();
  QList<Step> steps;
  QString error;
  bool ok = true;
  if (!startDebugging(translationRead ? &translation : nullptr)) {
    play({{kFailure, false, {}}});
    return finish(1, false);
  }
  if (!playScriptedStops()) {
    play({{QStringLiteral("ERROR|Translation stopped"), false, {}}});
    endDebugging();
    return finish(1, false);
  }
  if (script_.drivesRun()) {
    steps = scriptedSteps();
  } else if (inputs_.program == EngineInputs::Program::Vex) {
    const bool caching = run_.value(QStringLiteral("CACHING")).toString() == QLatin1String("true");
    steps << Step{kStarting, false, {}};
    steps << Step{QStringLiteral("INFORM|Reading ") + inputs_.translationFile, false, {}};
    if (!translationRead) {
      error = inputs_.translationFile.isEmpty() ? QStringLiteral("No translation file was given")
                                                : translationError;
      ok = false;
    } else if (!parametersTaken) {
      error = parameterError;
      ok = false;
    } else {
      // The caches go below the cache folder of the program that started the
      // run, never where the workspace file says.
      QString cacheFolder = cacheBase();
      if (!translation.documentGuid.isEmpty()) {
        // The GUID comes from the workspace: it names a folder only when it
        // is one plain name below the cache root.
        const VEXSafePath guidFolder = VEXSafePath::join(cacheBase(), translation.documentGuid);
        if (!guidFolder.ok() && caching) {
          play({{QStringLiteral("ERROR|The document GUID \"%1\" cannot name the feature cache folder: %2")
                     .arg(translation.documentGuid, guidFolder.reason()),
                 false,
                 {}},
                {kFailure, false, {}}});
          endDebugging();
          return finish(1, false);
        }
        if (guidFolder.ok())
          cacheFolder = guidFolder.path();
      }
      QString cacheError;
      if (caching && (!privateFolder(cacheBase(), &cacheError) || !privateFolder(cacheFolder, &cacheError))) {
        play({{QStringLiteral("ERROR|") + cacheError, false, {}}, {kFailure, false, {}}});
        endDebugging();
        return finish(1, false);
      }
      TranslationExecutor executor(translation, cacheFolder,
                                   QFileInfo(inputs_.translationFile).absolutePath());
      executor.setInspectorFolder(inputs_.value(QStringLiteral("INSPECTOR_FOLDER")));
      countsWanted_ = executor.countsWanted();
      play(steps);
      steps.clear();
      TranslationExecutor::Hooks hooks;
      hooks.log = [this](const QString& line) { play({{line, false, {}}}); };
      // What each node did goes out when the nodes are done, before the
      // writers say what they wrote.
      bool stepsPlayed = false;
      hooks.ran = [&](const QList<TranslationExecutor::Step>& ran) {
        QList<Step> done;
        for (const TranslationExecutor::Step& s : ran)
          done << Step{s.line, !s.counts.isEmpty(), s.counts};
        play(done);
        sendUnexpectedInput(executor.unexpectedInput());
        stepsPlayed = true;
      };
      if (debug_)
        hooks.crossing = [this](const TranslationFile::Link& link, const EngineFeature& feature) {
          return stopAt(link, feature);
        };
      QString runError;
      ok = executor.run(hooks, &runError);
      if (executor.stopped()) {
        endDebugging();
        return finish(1, false);
      }
      if (!stepsPlayed)
        for (const TranslationExecutor::Step& s : executor.steps())
          steps << Step{s.line, !s.counts.isEmpty(), s.counts};
      play(steps);
      steps.clear();
      for (const QString& cache : executor.cachesWritten())
        cachesWritten_.append(cache);
      if (!ok)
        error = runError;
    }
  } else {
    steps << Step{kStarting, false, {}};
    if (inputs_.generate.present) {
      steps << Step{QStringLiteral("INFORM|Reading ") + inputs_.generate.dataset, false, {}};
      play(steps);
      steps.clear();
      ok = generate(&error);
    } else if (!inputs_.executeFile.isEmpty()) {
      ok = batchDeploy(steps, &error);
    }
  }
  play(steps);
  writeScriptOutputs();
  endDebugging();

  QList<Step> tail;
  if (!ok)
    tail << Step{QStringLiteral("ERROR|") + error, false, {}};
  const int code = ok ? exitCode : (exitCode != 0 ? exitCode : 1);
  if (!script_.has(QStringLiteral("log")) && !crash)
    tail << Step{code == 0 ? kSuccess : kFailure, false, {}};
  play(tail);

  if (script_.holdMs() > 0)
    QThread::msleep(ulong(script_.holdMs()));
  if (script_.holdUntilKilled()) {
    for (;;)
      QThread::sleep(1);
  }
  return finish(code, crash);
}

QList<EngineRun::Step> EngineRun::scriptedSteps() const
{
  QStringList lines = script_.log();
  if (!script_.has(QStringLiteral("log"))) {
    lines << kStarting
          << QStringLiteral("INFORM|Reading ") +
                 (inputs_.translationFile.isEmpty() ? inputs_.generate.dataset : inputs_.translationFile);
  }
  QList<Step> steps;
  for (const QString& line : std::as_const(lines))
    steps << Step{line, false, {}};
  // One payload after each line until they run out; the rest after the last line.
  const QJsonArray payloads = script_.countPayloads();
  for (int i = 0; i < payloads.size(); ++i) {
    QHash<QByteArray, qint64> payload;
    for (const QJsonValue& v : payloads.at(i).toArray()) {
      const QJsonObject entry = v.toObject();
      payload.insert(entry.value(QStringLiteral("message")).toString().toUtf8(),
                     qint64(entry.value(QStringLiteral("increment")).toDouble()));
    }
    if (i >= steps.size())
      steps << Step{};
    steps[i].hasPayload = true;
    steps[i].payload = payload;
  }
  return steps;
}

bool EngineRun::generate(QString* error)
{
  const EngineInputs::Generate& g = inputs_.generate;
  if (g.outputWorkspace.isEmpty()) {
    *error = QStringLiteral("The GENERATE command names no output workspace");
    return false;
  }
  const QJsonObject generated = script_.generated();
  if (generated.contains(QStringLiteral("copy")))
    return WorkspaceGenerator::copy(fixturePath(generated.value(QStringLiteral("copy")).toString()),
                                    g.outputWorkspace, error);

  const bool reader = g.sourceFormat.compare(QLatin1String("NULL"), Qt::CaseInsensitive) != 0;
  // The reader's settings among the request's pairs: they shape the
  // feature types read and go into the workspace for its runs.
  QHash<QString, QString> settings;
  const QHash<QString, QString> named = DatasetReader::settingsIn(g.sourceFormat, QString(), g.pairs);
  for (const QString& name : DatasetReader::settingNames(g.sourceFormat))
    if (named.contains(name))
      settings.insert(name, named.value(name));
  if (reader && !DatasetReader::checkSettings(g.sourceFormat, settings, error))
    return false;
  QList<WorkspaceGenerator::FeatureType> types;
  if (generated.contains(QStringLiteral("featureTypes"))) {
    types = featureTypesFrom(generated.value(QStringLiteral("featureTypes")).toArray());
  } else if (reader) {
    // The schema fixture's answer for (format, dataset), else one feature
    // type named after the dataset.
    QFile schemas(fixturePath(QStringLiteral("schemas.json")));
    if (schemas.open(QIODevice::ReadOnly)) {
      for (const QJsonValue& v : QJsonDocument::fromJson(schemas.readAll()).array()) {
        const QJsonObject entry = v.toObject();
        if (entry.value(QStringLiteral("format")).toString() == g.sourceFormat &&
            entry.value(QStringLiteral("dataset")).toString() == g.dataset) {
          types = featureTypesFrom(entry.value(QStringLiteral("featureTypes")).toArray());
          break;
        }
      }
    }
    // A list of quoted files ("a.csv" "b.csv") reads one feature type from each.
    if (types.isEmpty()) {
      const QStringList files = g.dataset.contains(QLatin1Char('"'))
                                    ? ui::core::tokenizeParameterLine(g.dataset)
                                    : QStringList{g.dataset};
      for (const QString& file : files) {
        if (file.trimmed().isEmpty())
          continue;
        // The schema the format's driver reads from the file, where it can.
        DatasetReader reader;
        QString readError;
        reader.setSettings(settings);
        if (reader.open(g.sourceFormat, file.trimmed(), &readError) && !reader.schemas().isEmpty()) {
          for (const FeatureTypeSchema& schema : reader.schemas())
            types.append({schema.name, schema.attributes});
          continue;
        }
        types.append({QFileInfo(file.trimmed()).completeBaseName(), {}});
      }
    }
  }
  // "+ID" pairs name the feature types to read.
  QStringList wanted;
  for (const auto& pair : g.pairs)
    if (pair.first == QLatin1String("+ID"))
      wanted << pair.second;
  if (!wanted.isEmpty())
    types.erase(
        std::remove_if(types.begin(), types.end(), [&](const auto& t) { return !wanted.contains(t.name); }),
        types.end());
  // A destination makes the workspace a whole translation.
  QString destination;
  for (const auto& pair : g.pairs)
    if (pair.first == QLatin1String("DESTINATION_DATASET"))
      destination = pair.second;
  return WorkspaceGenerator::write(g.outputWorkspace, g.sourceFormat, g.destinationFormat, g.dataset, types,
                                   error, reader ? settings : QHash<QString, QString>(), destination);
}

bool EngineRun::batchDeploy(QList<Step>& steps, QString* error)
{
  steps << Step{QStringLiteral("INFORM|Reading ") + inputs_.executeFile, false, {}};
  QFile file(inputs_.executeFile);
  if (!file.open(QIODevice::ReadOnly)) {
    *error =
        QStringLiteral("Cannot read the execute file %1: %2").arg(inputs_.executeFile, file.errorString());
    return false;
  }
  const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  record_->update({{QStringLiteral("executeLines"), QJsonArray::fromStringList(lines)}});
  steps << Step{QStringLiteral("INFORM|Batch deploy complete"), false, {}};
  return true;
}

void EngineRun::writeScriptOutputs()
{
  for (const QJsonValue& v : script_.caches()) {
    const QJsonObject o = v.toObject();
    const QString path = o.value(QStringLiteral("path")).toString();
    FeatureCacheWriter::Cache cache{QFileInfo(path).isAbsolute() ? path : QDir(cacheBase()).filePath(path),
                                    o.value(QStringLiteral("featureType")).toString(),
                                    attributePairs(o.value(QStringLiteral("attributes")).toArray()),
                                    qint64(o.value(QStringLiteral("features")).toDouble())};
    QString error;
    if (FeatureCacheWriter::write(cache, &error))
      cachesWritten_.append(cache.path);
    else
      log_->write(QStringLiteral("WARN|") + error);
  }
  for (const QJsonValue& v : script_.writeFiles()) {
    const QJsonObject o = v.toObject();
    const QString path = o.value(QStringLiteral("path")).toString();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    const QByteArray content = o.value(QStringLiteral("content")).toString().toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
      log_->write(QStringLiteral("WARN|Cannot write %1: %2").arg(path, file.errorString()));
  }
}

void EngineRun::play(const QList<Step>& steps)
{
  for (const Step& step : steps) {
    if (!step.line.isEmpty()) {
      if (linesWritten_ > 0 && script_.lineDelayMs() > 0)
        QThread::msleep(ulong(script_.lineDelayMs()));
      log_->write(step.line);
      ++linesWritten_;
    }
    if (step.hasPayload)
      sendPayload(step.payload);
  }
}

void EngineRun::sendPayload(const QHash<QByteArray, qint64>& payload, bool evenWithoutCounts)
{
  const QString server = inputs_.value(QStringLiteral("LogCountServerName"));
  if (server.isEmpty() || (!countsWanted_ && !evenWithoutCounts))
    return;
  if (!counts_)
    counts_ = std::make_unique<vexutil::InterprocessSender>(server);
  QByteArray bytes;
  QDataStream stream(&bytes, QIODevice::WriteOnly);
  stream << payload;
  if (counts_->send(bytes))
    ++payloadsSent_;
  else
    std::fprintf(stderr, "Feature counts not sent: %s\n", qPrintable(counts_->errorString()));
}

void EngineRun::sendUnexpectedInput(const QMap<QString, qint64>& counts)
{
  // Sent whether or not the run counts features on its connections: the
  // starting program reports them at the end of the run either way.
  if (counts.isEmpty() || inputs_.value(QStringLiteral("LogCountServerName")).isEmpty())
    return;
  QHash<QByteArray, qint64> payload;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    payload.insert(QByteArrayLiteral("UnexpectedInput ") + it.key().toUtf8(), it.value());
  sendPayload(payload, true);
}

int EngineRun::finish(int code, bool crash)
{
  counts_.reset(); // delivers what is still on its way
  record_->update({{QStringLiteral("exit"), QJsonObject{{QStringLiteral("code"), crash ? QJsonValue() : code},
                                                        {QStringLiteral("crashed"), crash}}},
                   {QStringLiteral("cachesWritten"), cachesWritten_},
                   {QStringLiteral("payloadsSent"), payloadsSent_}});
  log_.reset();
  std::fflush(stdout);
  if (crash) {
    // A crash without a core file: the runner only needs the crash exit.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    std::abort();
  }
  return code;
}

bool EngineRun::startDebugging(const TranslationFile* translation)
{
  const int port = inputs_.value(QStringLiteral("DEBUG_PORT")).toInt();
  if (inputs_.program != EngineInputs::Program::Vex || port <= 0)
    return true;
  const QJsonObject breakpoints = script_.run().value(QStringLiteral("breakpoints")).toObject();
  const bool simulatedStops = run_.value(QStringLiteral("BREAKPOINTS")).toString() == QLatin1String("true");
  if (breakpoints.isEmpty() && !simulatedStops)
    return true;
  debug_ = std::make_unique<EngineDebugSession>();
  // The secret comes from the environment only; it is never logged or recorded.
  const QByteArray secret = qgetenv("VEX_DEBUG_SECRET");
  const QByteArray clientId =
      breakpoints.value(QStringLiteral("clientId")).toString(QStringLiteral("vexengine")).toUtf8();
  EngineDebugSession::Opening opening;
  opening.attempts = breakpoints.value(QStringLiteral("connectAttempts")).toInt(opening.attempts);
  opening.authTimeoutMs = breakpoints.value(QStringLiteral("authTimeoutMs")).toInt(opening.authTimeoutMs);
  QString error;
  if (!debug_->start(port, secret, clientId, &error, opening)) {
    // Running on would pass every breakpoint the user set: the run ends.
    log_->write(QStringLiteral("ERROR|Breakpoint channel: ") + error);
    debug_.reset();
    return false;
  }
  if (translation) {
    const auto add = [this](const QList<TranslationFile::Link>& links) {
      for (const TranslationFile::Link& link : links)
        if (link.hasBreakpoint)
          debug_->addBreakpoint(link.id.toUtf8(), link.breakpointEnabled,
                                link.breakpointProperties.value(QStringLiteral("HITCOUNT")));
    };
    add(translation->links);
    // The connections of an embedded definition keep their ids in the run.
    for (const TranslationFile::Definition& definition : translation->definitions)
      add(definition.links);
  }
  QHash<QByteArray, int> counts;
  const QJsonObject hitCounts = breakpoints.value(QStringLiteral("hitCounts")).toObject();
  for (auto it = hitCounts.constBegin(); it != hitCounts.constEnd(); ++it)
    counts.insert(it.key().toUtf8(), it.value().toInt());
  debug_->setScriptedHitCounts(counts);
  return true;
}

bool EngineRun::playScriptedStops()
{
  if (!debug_)
    return true;
  const QJsonArray stops =
      script_.run().value(QStringLiteral("breakpoints")).toObject().value(QStringLiteral("stops")).toArray();
  for (const QJsonValue& v : stops) {
    const QJsonObject o = v.toObject();
    EngineDebugSession::Stop stop;
    stop.breakpointId = o.value(QStringLiteral("breakpointId")).toString().toUtf8();
    if (!debug_->stopWanted(stop.breakpointId))
      continue;
    // A feature given as text goes out as it is (hostile fixtures), an
    // object in its serialized JSON form.
    const QJsonValue feature = o.value(QStringLiteral("feature"));
    stop.feature = feature.isString() ? feature.toString().toUtf8()
                                      : QJsonDocument(feature.toObject()).toJson(QJsonDocument::Compact);
    stop.sidecar = o.value(QStringLiteral("sidecar")).toString().toUtf8();
    stop.definition = o.value(QStringLiteral("definition")).toString().toUtf8();
    for (const QJsonValue& argument : o.value(QStringLiteral("definitionArguments")).toArray())
      stop.definitionArguments << argument.toString().toUtf8();
    log_->write(QStringLiteral("INFORM|Stopped at breakpoint ") + QString::fromUtf8(stop.breakpointId));
    if (debug_->stop(stop) == EngineDebugSession::Next::Stopped)
      return false;
  }
  return true;
}

bool EngineRun::stopAt(const TranslationFile::Link& link, const EngineFeature& feature)
{
  if (!debug_->countAndCheck(link.id.toUtf8(), link.hasBreakpoint))
    return true;
  EngineDebugSession::Stop stop;
  stop.breakpointId = link.id.toUtf8();
  stop.feature = QJsonDocument(feature.toJson()).toJson(QJsonDocument::Compact);
  // The breakpoint by the name the user knows it by, when it has one.
  const QString name = link.breakpointProperties.value(QStringLiteral("NAME"));
  log_->write(name.isEmpty() ? QStringLiteral("INFORM|Stopped at the breakpoint on connection ") + link.id
                             : QStringLiteral("INFORM|Stopped at breakpoint '%1'").arg(name));
  if (debug_->stop(stop) == EngineDebugSession::Next::Stopped) {
    log_->write(QStringLiteral("ERROR|Translation stopped"));
    return false;
  }
  return true;
}

void EngineRun::endDebugging()
{
  if (!debug_)
    return;
  const bool skipDisc = script_.run()
                            .value(QStringLiteral("breakpoints"))
                            .toObject()
                            .value(QStringLiteral("skipDisc"))
                            .toBool();
  debug_->finish(!skipDisc);
  QJsonObject fields = debug_->recordFields();
  record_->update(fields);
  debug_.reset();
}
