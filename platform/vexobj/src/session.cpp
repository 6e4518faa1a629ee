// The stand-in translation session, its parts and its test seam.

#include "seams/session.h"
#include "feature.h"
#include "vexobj/formatregistry.h"
#include "vexobj/obsoletestrings.h"
#include "vexobj/vexobj.h"

#include <seams/calls.h>
#include <seams/failures.h>
#include <seams/folders.h>
#include <seams/reset.h>

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QPointer>
#include <QTemporaryFile>
#include <QThread>
#include <QUuid>

#include <algorithm>

namespace {

const QString kCreateSwitch = QStringLiteral("session.create");
const QString kDialogSwitch = QStringLiteral("session.dialog");

class Dialog : public vex::v1_1::IDialog
{
public:
  void setParentWindow(WId window) override { parent_ = window; }
  WId parentWindow() const override { return parent_; }

private:
  WId parent_ = 0;
};

class LogFile : public vex::v1_1::ILogFile
{
public:
  void setMessageCallback(MessageCallback callback) override
  {
    QMutexLocker lock(&mutex_);
    callback_ = callback;
  }
  MessageCallback messageCallback() const override
  {
    QMutexLocker lock(&mutex_);
    return callback_;
  }

private:
  mutable QMutex mutex_;
  MessageCallback callback_ = nullptr;
};

class Session;

struct SeamState
{
  QMutex mutex;
  QList<Session*> live;
  bool generationScripted = false;
  QString generationParameterFile;
  QString generationWorkspace;
  bool generationOk = false;
  int runResult = 0;
  bool createFailureArmed = false;
};

SeamState& seamState()
{
  static SeamState s;
  static const bool registered = [] {
    platform::seams::onReset([] {
      SeamState& st = seamState();
      QMutexLocker lock(&st.mutex);
      st.generationScripted = false;
      st.generationParameterFile.clear();
      st.generationWorkspace.clear();
      st.generationOk = false;
      st.runResult = 0;
      st.createFailureArmed = false;
    });
    return true;
  }();
  Q_UNUSED(registered);
  return s;
}

class FeatureDefinitionService : public vex::v1_1::IFeatureDefinitionService
{
public:
  int apply(const vex::v1_1::IString& definitionName, const vex::v1_1::IStringArray& texts,
            vex::v1_1::IFeature& target) override
  {
    QStringList textList;
    for (uint32_t i = 0; i < texts.elementCount(); ++i) {
      VEXObsoleteStringImp s;
      texts.getElement(i, s);
      textList << QString::fromUtf8(s.bytes());
    }
    const QByteArray name(definitionName.data(), qsizetype(definitionName.length()));
    platform::seams::Calls::record("vexobj", "apply", {QString::fromUtf8(name), textList});
    target.setAttribute("vex_definition", name.constData());
    return 0;
  }
};

class WorkspaceRunner : public vex::v1_1::IWorkspaceRunner
{
public:
  int run(const vex::v1_1::IString& workspacePath, int flags) override
  {
    const QString path = QString::fromUtf8(workspacePath.data(), qsizetype(workspacePath.length()));
    platform::seams::Calls::record("vexobj", "run", {path, flags});
    SeamState& st = seamState();
    QMutexLocker lock(&st.mutex);
    return st.runResult;
  }
};

void appendUtf8(vex::v1_1::IStringArray& list, const QString& text)
{
  const QByteArray bytes = text.toUtf8();
  list.appendCString(bytes.constData());
}

// One token of a generation file, quoted as the engine and the program's
// tokenizer read it: unchanged when plain, else in '"' with '\\', '"', line
// feed and carriage return escaped.
QString quoteToken(const QString& text)
{
  static const QString special = QStringLiteral(" \t\"\\#,\r\n");
  if (!text.isEmpty() && std::none_of(text.begin(), text.end(), [](QChar c) { return special.contains(c); }))
    return text;
  QString quoted = QStringLiteral("\"");
  for (const QChar c : text) {
    if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
      quoted += QLatin1Char('\\') + QString(c);
    else if (c == QLatin1Char('\n'))
      quoted += QLatin1String("\\n");
    else if (c == QLatin1Char('\r'))
      quoted += QLatin1String("\\r");
    else
      quoted += c;
  }
  return quoted + QLatin1Char('"');
}

// The first reader format whose file extensions hold the file's suffix.
QString readerFormatForFile(const QString& path)
{
  const QString suffix = QFileInfo(path).suffix();
  if (suffix.isEmpty())
    return {};
  const QString pattern = QStringLiteral("*.") + suffix;
  for (const vex::FormatInfo& info : vex::FormatRegistry::instance().formats()) {
    if (!info.reader || info.isCustom())
      continue;
    const QStringList patterns = info.extensions.section(QLatin1Char('|'), 1).split(QLatin1Char(';'));
    for (const QString& p : patterns)
      if (p.trimmed().compare(pattern, Qt::CaseInsensitive) == 0)
        return info.name;
  }
  return {};
}

// Without a scripted answer: the data file named by the strings (the caller
// fills both with it) gets a generation file in the temporary folder,
// owner-only, with the command "generate", the source format found by the
// file's suffix, the destination "NULL", the data file and a new workspace
// path; nothing else is written. Declines a missing file or an unknown
// suffix.
bool generateForDataFile(vex::v1_1::IString& parameterFile, vex::v1_1::IString& workspace)
{
  QString dataFile = QString::fromLocal8Bit(workspace.data(), qsizetype(workspace.length()));
  if (dataFile.isEmpty())
    dataFile = QString::fromLocal8Bit(parameterFile.data(), qsizetype(parameterFile.length()));
  const QFileInfo info(dataFile);
  if (dataFile.isEmpty() || !info.isFile())
    return false;
  const QString format = readerFormatForFile(dataFile);
  if (format.isEmpty())
    return false;
  const QString folder = platform::seams::Folders::tempFolder();
  QDir().mkpath(folder);
  const QString output = QDir(folder).filePath(
      QStringLiteral("dov-gen-%1.vxw").arg(QUuid::createUuid().toString(QUuid::Id128).left(12)));
  QTemporaryFile file(QDir(folder).filePath(QStringLiteral("dov-gen-XXXXXX.txt")));
  file.setAutoRemove(false);
  if (!file.open())
    return false;
  const QStringList tokens = {QStringLiteral("generate"), format, QStringLiteral("NULL"),
                              info.absoluteFilePath(), output};
  QStringList quoted;
  for (const QString& t : tokens)
    quoted << quoteToken(t);
  const QByteArray bytes = "#! encoding=\"utf-8\"\n" + quoted.join(QLatin1Char(' ')).toUtf8();
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    file.remove();
    return false;
  }
  file.close();
  parameterFile.assignCString(file.fileName().toLocal8Bit().constData());
  workspace.assignCString(output.toLocal8Bit().constData());
  return true;
}

class Session : public vex::v1_1::ISession
{
public:
  explicit Session(const QString& applicationName) : applicationName_(applicationName)
  {
    SeamState& st = seamState();
    QMutexLocker lock(&st.mutex);
    st.live.append(this);
  }
  ~Session() override
  {
    SeamState& st = seamState();
    QMutexLocker lock(&st.mutex);
    st.live.removeAll(this);
  }

  vex::v1_1::IDialog* getDialog() override
  {
    if (platform::seams::Failures::isOn(kDialogSwitch))
      return nullptr;
    return &dialog_;
  }
  void releaseDialog(vex::v1_1::IDialog* dialog) override
  {
    if (dialog == &dialog_)
      dialog_.setParentWindow(0);
  }
  vex::v1_1::ILogFile* logFile() override { return &logFile_; }

  int getProperties(const char* name, vex::v1_1::IStringArray& inOut) override
  {
    const QByteArray property(name ? name : "");
    if (property == "vex_session_prop_formats") {
      for (const QString& format : vex::FormatRegistry::instance().formatNames())
        appendUtf8(inOut, format);
      return 0;
    }
    if (property == "vex_session_prop_format_info") {
      QString formatName;
      for (uint32_t i = 0; i + 1 < inOut.elementCount(); i += 2) {
        VEXObsoleteStringImp key;
        VEXObsoleteStringImp value;
        inOut.getElement(i, key);
        inOut.getElement(i + 1, value);
        if (key.bytes() == "FORMAT_NAME")
          formatName = QString::fromUtf8(value.bytes());
      }
      inOut.clearElements();
      const auto info = vex::FormatRegistry::instance().find(formatName);
      if (!info)
        return 1;
      const QList<QPair<QString, QString>> pairs = {
          {"FORMAT_NAME", info->name},
          {"FORMAT_LONG_NAME", info->longName},
          {"FORMAT_TYPE", info->type},
          {"DATASET_TYPE", info->datasetType},
          {"READER", info->reader ? "YES" : "NO"},
          {"WRITER", info->writer ? "YES" : "NO"},
          {"FILE_EXTENSIONS", info->extensions},
          {"FORMAT_FAMILY", info->family},
      };
      for (const auto& p : pairs) {
        appendUtf8(inOut, p.first);
        appendUtf8(inOut, p.second);
      }
      if (info->isCustom()) {
        appendUtf8(inOut, QStringLiteral("VDS_FILE"));
        appendUtf8(inOut, info->vdsFile);
      }
      return 0;
    }
    return 1;
  }

  bool generate(vex::v1_1::IString& parameterFile, vex::v1_1::IString& workspace) override
  {
    {
      SeamState& st = seamState();
      QMutexLocker lock(&st.mutex);
      if (st.generationScripted) {
        parameterFile.assignCString(st.generationParameterFile.toUtf8().constData());
        workspace.assignCString(st.generationWorkspace.toUtf8().constData());
        return st.generationOk;
      }
    }
    return generateForDataFile(parameterFile, workspace);
  }

  void prepareWorkerRun() override {}

  vex::v1_1::IFeature* createFeature() override { return new vex::standin::Feature; }
  void destroyFeature(vex::v1_1::IFeature* feature) override { delete feature; }
  vex::v1_1::IFeatureDefinitionService* featureDefinitionService() override { return &definitions_; }
  vex::v1_1::IWorkspaceRunner* createWorkspaceRunner() override { return new WorkspaceRunner; }
  void destroyWorkspaceRunner(vex::v1_1::IWorkspaceRunner* runner) override { delete runner; }

  QString applicationName() const { return applicationName_; }
  LogFile& log() { return logFile_; }

private:
  QString applicationName_;
  Dialog dialog_;
  LogFile logFile_;
  FeatureDefinitionService definitions_;
};

} // namespace

vex::v1_1::ISession* VEX_createSession(const char* applicationName)
{
  return new Session(QString::fromUtf8(applicationName ? applicationName : ""));
}

void VEX_destroySession(vex::v1_1::ISession* session) { delete session; }

vex::v1_1::IFeature* VEX_createFeature() { return new vex::standin::Feature; }

void VEX_destroyFeature(vex::v1_1::IFeature* feature) { delete feature; }

bool VEX_doesVDSExist(const char* name8bit, const char*)
{
  if (!name8bit)
    return false;
  const auto info = vex::FormatRegistry::instance().find(QString::fromLocal8Bit(name8bit));
  return info && info->isCustom();
}

namespace platform::seams {

void Session::failDialog(bool fail) { Failures::set(kDialogSwitch, fail); }

bool Session::fireMessage(int level, const QString& text, QThread* thread)
{
  vex::v1_1::ILogFile::MessageCallback callback = nullptr;
  {
    SeamState& st = seamState();
    QMutexLocker lock(&st.mutex);
    if (st.live.isEmpty())
      return false;
    callback = st.live.last()->log().messageCallback();
  }
  if (!callback)
    return false;
  const QByteArray bytes = text.toUtf8();
  const bool isNull = text.isNull();
  auto call = [callback, level, bytes, isNull] { callback(level, isNull ? nullptr : bytes.constData()); };
  if (!thread || thread == QThread::currentThread()) {
    call();
    return true;
  }
  // A context object living on the target thread runs the call there; the
  // thread must run an event loop.
  if (!thread->isRunning())
    return false;
  auto* context = new QObject;
  context->moveToThread(thread);
  const bool ok = QMetaObject::invokeMethod(context, call, Qt::BlockingQueuedConnection);
  context->deleteLater();
  return ok;
}

void Session::scriptGeneration(const QString& parameterFile, const QString& workspace, bool ok)
{
  SeamState& st = seamState();
  QMutexLocker lock(&st.mutex);
  st.generationScripted = true;
  st.generationParameterFile = parameterFile;
  st.generationWorkspace = workspace;
  st.generationOk = ok;
}

void Session::scriptWorkspaceRun(int result)
{
  SeamState& st = seamState();
  QMutexLocker lock(&st.mutex);
  st.runResult = result;
}

void Session::failNextCreate(const QString& text)
{
  {
    SeamState& st = seamState();
    QMutexLocker lock(&st.mutex);
    st.createFailureArmed = true;
  }
  Failures::set(kCreateSwitch, true, text);
}

bool Session::takeCreateFailure(QString& message)
{
  if (!Failures::isOn(kCreateSwitch))
    return false;
  message = Failures::message(kCreateSwitch);
  SeamState& st = seamState();
  QMutexLocker lock(&st.mutex);
  if (st.createFailureArmed) {
    st.createFailureArmed = false;
    Failures::set(kCreateSwitch, false);
  }
  return true;
}

int Session::liveSessions()
{
  SeamState& st = seamState();
  QMutexLocker lock(&st.mutex);
  return int(st.live.size());
}

} // namespace platform::seams
