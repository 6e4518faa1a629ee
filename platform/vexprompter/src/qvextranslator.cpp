#include "qvextranslator.h"

#include "translatepromptdialog.h"

#include <qvexlog/qvexlogevent.h>
#include <qvexlog/qvexlogmanager.h>
#include <seams/dialogscript.h>
#include <seams/folders.h>
#include <vexengine/datasetengine.h>
#include <vexobj/formatregistry.h>
#include <vexuicore/files.h>
#include <vexuicore/text.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QUuid>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

int levelOf(const QString& tag)
{
  static const QHash<QString, int> levels{
      {"INFORM", 4}, {"WARN", 6}, {"ERROR", 7}, {"STATS", 5}, {"DEBUG", 1}};
  return levels.value(tag, -1);
}

QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

QStringList absolutePaths(const QStringList& paths)
{
  QStringList absolute;
  for (const QString& path : paths)
    absolute << QFileInfo(path).absoluteFilePath();
  return absolute;
}

// The files of a dataset value: one path, or a list of quoted paths as the
// file dialog writes several ("a.csv" "b.csv"). An unquoted value is one
// path, spaces and all.
QStringList datasetPaths(const QString& datasets)
{
  const QString trimmed = datasets.trimmed();
  QStringList paths;
  if (!trimmed.contains(QLatin1Char('"'))) {
    if (!trimmed.isEmpty())
      paths << QDir::fromNativeSeparators(trimmed);
    return paths;
  }
  for (const QString& token : ui::core::tokenizeParameterLine(trimmed))
    if (!token.trimmed().isEmpty())
      paths << QDir::fromNativeSeparators(token.trimmed());
  return paths;
}

// One argument of the worker's parameter line, whatever quotes or
// backslashes it holds.
QString parameterToken(const QString& text)
{
  QString escaped = text;
  escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
      .replace(QLatin1Char('"'), QStringLiteral("\\\""))
      .replace(QLatin1Char('\n'), QStringLiteral("\\n"))
      .replace(QLatin1Char('\r'), QStringLiteral("\\r"));
  return quoted(escaped);
}

// One word of a shell script, whatever it holds: inside single quotes the
// shell expands nothing, a quote of its own is closed, escaped and reopened.
QByteArray shellWord(const QString& text)
{
  QByteArray word = text.toUtf8();
  word.replace('\'', "'\\''");
  return '\'' + word + '\'';
}

// A name shown in a comment line of a script: shell-quoted, and every
// control character written as an escape, so that the comment stays one line.
QByteArray commentWord(const QString& text)
{
  QByteArray shown;
  for (const char c : shellWord(text)) {
    if (uchar(c) < 0x20 || c == 0x7f)
      shown += "\\x" + QByteArray::number(uchar(c), 16).rightJustified(2, '0');
    else
      shown += c;
  }
  return shown;
}

// A format name is one word of the worker's parameter line: letters, digits
// and a few marks, never a blank, quote or line break.
bool isFormatName(const QString& name)
{
  static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_.+-]+$"));
  return pattern.match(name).hasMatch();
}

void logError(const QString& text) { QVEXLogManager::instance()->message(7, text); }

QString lockFileOf(const QString& folder) { return folder + QStringLiteral(".lock"); }

// True while the process that wrote its id into the run folder's lock file
// lives, or while an engine holds the lock.
bool runFolderInUse(const QString& folder)
{
  const QByteArray lock = QFile::encodeName(lockFileOf(folder));
  const int fd = ::open(lock.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0)
    return false;
  char text[32] = {};
  const ssize_t got = ::read(fd, text, sizeof(text) - 1);
  const qint64 pid = got > 0 ? QByteArray(text, int(got)).trimmed().toLongLong() : 0;
  bool inUse = pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
  if (!inUse) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
      inUse = errno == EWOULDBLOCK;
    else
      ::flock(fd, LOCK_UN);
  }
  ::close(fd);
  return inUse;
}

// What runs of a program that was killed or crashed left: their run folders
// and lock files, once their owner is gone and no engine holds them.
void removeDeadRunFolders()
{
  const QDir temp(ui::core::tempDir());
  const QFileInfoList entries = temp.entryInfoList({QStringLiteral("trellan-*")},
                                                   QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  for (const QFileInfo& entry : entries) {
    QString folder = entry.filePath();
    if (folder.endsWith(QLatin1String(".lock")))
      folder.chop(5);
    if (runFolderInUse(folder))
      continue;
    if (QFileInfo(folder).isDir() && !QFileInfo(folder).isSymLink())
      QDir(folder).removeRecursively();
    else if (QFileInfo(folder).isSymLink())
      QFile::remove(folder);
    QFile::remove(lockFileOf(folder));
  }
}

// A fresh run folder in the temporary folder for the engine's own files;
// its lock file names this process, so that another start leaves it alone.
QString newRunFolder()
{
  removeDeadRunFolders();
  const QString folder =
      QDir(ui::core::tempDir())
          .filePath(QStringLiteral("trellan-") + QUuid::createUuid().toString(QUuid::Id128));
  if (!QDir().mkpath(folder))
    return {};
  QFile lock(lockFileOf(folder));
  if (lock.open(QIODevice::WriteOnly | QIODevice::NewOnly))
    lock.write(QByteArray::number(QCoreApplication::applicationPid()));
  return folder;
}

// The run folder goes with the lock file the engine kept beside it.
void removeRunFolder(const QString& folder)
{
  if (folder.isEmpty())
    return;
  QDir(folder).removeRecursively();
  QFile::remove(folder + QStringLiteral(".lock"));
}

} // namespace

QVEXTranslator::QVEXTranslator(QWidget* parent) : QObject(parent), window_(parent)
{
  qRegisterMetaType<QVEXTranslator::Result>();
  qRegisterMetaType<QVEXTranslator::FileError>();
}

QVEXTranslator::~QVEXTranslator()
{
  if (!process_)
    return;
  // A run ended by closing the window takes its files with it.
  process_->disconnect(this);
  process_->kill();
  process_->waitForFinished(2000);
  removeRunFolder(runFolder_);
  if (prompt_ && !keepTemporaryFiles) {
    QFile::remove(prompt_->parameterFile());
    QFile::remove(prompt_->controlFile());
  }
}

QString QVEXTranslator::guessFormat(const QString& dataset)
{
  QString first = dataset.trimmed();
  if (first.startsWith(QLatin1Char('"')))
    first = first.mid(1, first.indexOf(QLatin1Char('"'), 1) - 1);
  const QString suffix = QFileInfo(first).suffix().toLower();
  if (suffix.isEmpty())
    return {};
  // Formats the translator reads come first, in registry order.
  QString fallback;
  for (const vex::FormatInfo& f : vex::FormatRegistry::instance().formats()) {
    const QString patterns = f.extensions.section(QLatin1Char('|'), 1);
    for (const QString& p : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts))
      if (p.trimmed().toLower() == QStringLiteral("*.") + suffix) {
        if (DatasetEngine::canRead(f.name))
          return f.name;
        if (fallback.isEmpty())
          fallback = f.name;
      }
  }
  return fallback;
}

bool QVEXTranslator::isRunning() const { return process_ && process_->state() != QProcess::NotRunning; }

void QVEXTranslator::translateWithPrompt(int mode, bool flag, const QString& defaultSourceFormat,
                                         const QString& defaultSourceDataset, const QStringList& arguments,
                                         const QString& text1, const QString& text2, QWidget* parent,
                                         const QHash<QString, QStringList>& lists,
                                         const QHash<QString, QString>& texts)
{
  Q_UNUSED(flag);
  Q_UNUSED(arguments);
  Q_UNUSED(text1);
  Q_UNUSED(text2);
  Q_UNUSED(lists);
  Q_UNUSED(texts);
  TranslatePromptDialog dialog(mode, defaultSourceFormat, defaultSourceDataset, parent ? parent : window_);
  if (dialog.exec() != QDialog::Accepted)
    return;
  translate(dialog.sourceFormat(), dialog.sourceDataset(), dialog.destinationFormat(),
            dialog.destinationDataset(), mode, dialog.sourceSettings());
}

void QVEXTranslator::translate(const QString& sourceFormat, const QString& sourceDataset,
                               const QString& destinationFormat, const QString& destinationDataset, int mode,
                               const QString& sourceSettings)
{
  if (isRunning())
    return;
  // A relative name is relative to the folder the program was started in,
  // not to the folders the engine runs in.
  const QStringList paths = absolutePaths(datasetPaths(sourceDataset));
  QStringList quotedPaths;
  for (const QString& path : paths)
    quotedPaths << parameterToken(path);
  const QString sources = paths.size() == 1 ? paths.first() : quotedPaths.join(QLatin1Char(' '));
  // The prompt keeps a name with a quote in it quoted, as it was given.
  const QString promptSources = paths.size() == 1 && !paths.first().contains(QLatin1Char('"'))
                                    ? paths.first()
                                    : quotedPaths.join(QLatin1Char(' '));
  const QString trimmedDestination = QDir::fromNativeSeparators(destinationDataset.trimmed());
  const QString destination =
      trimmedDestination.isEmpty() ? QString() : QFileInfo(trimmedDestination).absoluteFilePath();
  auto prompt = std::make_unique<TranslatePrompt>();
  prompt->mode = mode;
  prompt->sourcePrompt()->setFormat(sourceFormat);
  prompt->sourcePrompt()->setDatasets(promptSources);
  prompt->sourcePrompt()->setRuntimeMacros(sourceSettings);
  prompt->destinationPrompt()->setFormat(destinationFormat);
  prompt->destinationPrompt()->setDatasets(destination);

  const QString folder = ui::core::tempDir();
  QTemporaryFile parameters(QDir(folder).filePath(QStringLiteral("trellan_XXXXXX.txt")));
  QTemporaryFile control(QDir(folder).filePath(QStringLiteral("trellan_XXXXXX.vxw")));
  parameters.setAutoRemove(false);
  control.setAutoRemove(false);
  if (!parameters.open() || !control.open()) {
    QFile::remove(parameters.fileName());
    QFile::remove(control.fileName());
    emit fileError(CannotCreateTemporary, folder);
    return;
  }
  prompt->setParameterFile(parameters.fileName());
  prompt->setControlFile(control.fileName());
  // Several files travel as their quoted list, one file as its path; the
  // destination makes the generated workspace the whole translation, read
  // and written in one engine run.
  // A batch's destination is its script: its workspace stays a reader.
  const QByteArray destinationPair =
      mode == Translate ? " DESTINATION_DATASET " + parameterToken(destination).toUtf8() : QByteArray();
  // The source's settings travel as the engine's "--NAME value" pairs; it
  // applies each or refuses it by name.
  QByteArray settingPairs;
  const QStringList settings = ui::core::sdfStringToList(sourceSettings);
  for (qsizetype i = 0; i + 1 < settings.size(); i += 2)
    if (!settings.at(i).trimmed().isEmpty())
      settingPairs += " " + parameterToken(QStringLiteral("--") + settings.at(i).trimmed()).toUtf8() + ' ' +
                      parameterToken(settings.at(i + 1)).toUtf8();
  const QByteArray line = "#! encoding=\"utf-8\"\nGENERATE " + sourceFormat.toUtf8() + ' ' +
                          destinationFormat.toUtf8() + ' ' + parameterToken(sources).toUtf8() + ' ' +
                          parameterToken(control.fileName()).toUtf8() + destinationPair + settingPairs +
                          " LOG_STANDARDOUT YES\n";
  parameters.write(line);
  parameters.close();
  control.close();
  emit promptAccepted(prompt.get());
  startPrompted(std::move(prompt));
}

void QVEXTranslator::startPrompted(std::unique_ptr<TranslatePrompt> prompt)
{
  prompt_ = std::move(prompt);
  const QStringList sources = datasetPaths(prompt_->sourcePrompt()->datasets());
  bool readable = !sources.isEmpty();
  QString unreadable = prompt_->sourcePrompt()->datasets();
  for (const QString& path : sources)
    if (readable && (!QFileInfo(path).isFile() || !QFileInfo(path).isReadable())) {
      readable = false;
      unreadable = path;
    }
  const QString source = sources.value(0);
  if (readable) {
    // The destination is written over whatever is there: never over a
    // source of the same run, and never with a format name that would not
    // stay one word of the worker's parameter line.
    const QString destination =
        QFileInfo(QDir::fromNativeSeparators(prompt_->destinationPrompt()->datasets().trimmed()))
            .absoluteFilePath();
    QString refusal;
    for (const QString& path : sources)
      if (refusal.isEmpty() &&
          QFileInfo(path).canonicalFilePath() == QFileInfo(destination).canonicalFilePath())
        refusal = tr("The destination '%1' is a source of this translation: nothing was written.")
                      .arg(QDir::toNativeSeparators(destination));
    // The engine's writers make the folders a workspace names; a folder
    // typed here that is not there is a mistyped name, not one to make.
    if (refusal.isEmpty() && prompt_->mode == Translate && !QFileInfo(destination).absoluteDir().exists())
      refusal = tr("Cannot write '%1': the folder '%2' does not exist. Nothing was written.")
                    .arg(QDir::toNativeSeparators(destination),
                         QDir::toNativeSeparators(QFileInfo(destination).absolutePath()));
    for (const QString& format : {prompt_->sourcePrompt()->format(), prompt_->destinationPrompt()->format()})
      if (refusal.isEmpty() && !format.isEmpty() && !isFormatName(format))
        refusal = tr("'%1' is not a format name: nothing was written.").arg(format);
    if (!refusal.isEmpty()) {
      logError(refusal);
      if (!keepTemporaryFiles) {
        QFile::remove(prompt_->parameterFile());
        QFile::remove(prompt_->controlFile());
      }
      const int mode = prompt_->mode;
      prompt_.reset();
      // Once the prompt has gone, as an engine's end would come.
      QMetaObject::invokeMethod(
          this,
          [this, mode] {
            if (mode == Translate)
              emit translationDone(Failed);
            else
              emit batchFileCreationDone(Failed);
          },
          Qt::QueuedConnection);
      return;
    }
  }
  if (!readable) {
    emit fileError(CannotOpen, unreadable);
    if (!keepTemporaryFiles) {
      QFile::remove(prompt_->parameterFile());
      QFile::remove(prompt_->controlFile());
    }
    prompt_.reset();
    return;
  }
  emit generationAboutToStart();
  startEngine(QStringLiteral("vexworker"), {QStringLiteral("PARAMETER_FILE"), prompt_->parameterFile()},
              QFileInfo(source).absolutePath(), Step::Generating);
}

void QVEXTranslator::run(const RunParameters& parameters)
{
  if (isRunning())
    return;
  if (!QFileInfo(parameters.file).isFile()) {
    emit fileError(CannotOpen, parameters.file);
    return;
  }
  const QStringList arguments = QStringList{parameters.file} + parameters.parameterValues +
                                QStringList{QStringLiteral("LOG_STANDARDOUT"), QStringLiteral("YES")};
  QStringList engineArguments = arguments;
  if (!parameters.parameterValues.isEmpty()) {
    // The values may be private (passwords): they travel in an owner-only
    // parameter file the engine removes once read, never on its command line.
    QTemporaryFile file(QDir(ui::core::tempDir()).filePath(QStringLiteral("trellan_XXXXXX.par")));
    file.setAutoRemove(false);
    QByteArray bytes = QByteArrayLiteral("#! encoding=\"utf-8\"\nDELETE_FILE_AFTER_LOAD\n");
    for (const QString& argument : arguments)
      bytes += ui::core::rawQuotifyForMappingFile(argument).toUtf8() + '\n';
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) {
      QFile::remove(file.fileName());
      emit fileError(CannotCreateTemporary, ui::core::tempDir());
      return;
    }
    engineArguments = {QStringLiteral("PARAMETER_FILE"), file.fileName()};
  }
  emit translationAboutToStart();
  startEngine(QStringLiteral("vex"), engineArguments, parameters.workingFolder, Step::Running);
}

void QVEXTranslator::generate(const GenerateParameters& parameters)
{
  if (isRunning())
    return;
  if (!QFileInfo(parameters.parameterFile).isFile()) {
    emit fileError(CannotOpen, parameters.parameterFile);
    return;
  }
  emit generationAboutToStart();
  startEngine(QStringLiteral("vexworker"), {QStringLiteral("PARAMETER_FILE"), parameters.parameterFile},
              parameters.sourceDatasetFolder, Step::GeneratingOnly);
}

void QVEXTranslator::abort()
{
  if (!isRunning())
    return;
  aborted_ = true;
  process_->kill();
}

void QVEXTranslator::startEngine(const QString& program, const QStringList& arguments, const QString& folder,
                                 Step step)
{
  step_ = step;
  aborted_ = false;
  pendingOutput_.clear();
  auto* process = new QProcess(this);
  process_ = process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  const QString runFolder = newRunFolder();
  runFolder_ = runFolder;
  if (!runFolder.isEmpty())
    env.insert(QStringLiteral("VEX_TEMP"), runFolder);
  process->setProcessEnvironment(env);
  if (!folder.isEmpty() && QFileInfo(folder).isDir())
    process->setWorkingDirectory(folder);
  process->setProcessChannelMode(QProcess::MergedChannels);
  connect(process, &QProcess::readyReadStandardOutput, this, &QVEXTranslator::onEngineOutput);
  connect(process, &QProcess::finished, this,
          [this, process, runFolder](int code, QProcess::ExitStatus status) {
            onEngineOutput();
            process->deleteLater();
            removeRunFolder(runFolder);
            onEngineFinished(code, status == QProcess::CrashExit);
          });
  connect(
      process, &QProcess::errorOccurred, this,
      [this, process, program, runFolder](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
          return;
        logError(
            tr("The translation engine '%1' could not be started: %2").arg(program, process->errorString()));
        process->deleteLater();
        removeRunFolder(runFolder);
        onEngineFinished(-1, true);
      });
  process->start(platform::seams::Folders::installFolder() + program, arguments);
}

void QVEXTranslator::onEngineOutput()
{
  if (!process_)
    return;
  pendingOutput_ += process_->readAllStandardOutput();
  const int end = int(pendingOutput_.lastIndexOf('\n'));
  if (end < 0)
    return;
  const QList<QByteArray> raw = pendingOutput_.left(end).split('\n');
  pendingOutput_.remove(0, end + 1);
  // One batch per read: a long log reaches the views in few events.
  QList<QVEXLogEvent::Line> lines;
  lines.reserve(raw.size());
  for (const QByteArray& bytes : raw) {
    QString text = QString::fromUtf8(bytes);
    if (text.endsWith(QLatin1Char('\r')))
      text.chop(1);
    int level = 4;
    const int bar = int(text.indexOf(QLatin1Char('|')));
    if (bar > 0) {
      const int tagged = levelOf(text.left(bar));
      if (tagged >= 0) {
        level = tagged;
        text = text.mid(bar + 1);
      }
    }
    lines.append({text, level});
  }
  QVEXLogManager::instance()->logLines(lines);
}

void QVEXTranslator::onEngineFinished(int exitCode, bool crashed)
{
  const Step step = step_;
  step_ = Step::None;
  const Result result = aborted_ ? Stopped : (exitCode == 0 && !crashed ? Finished : Failed);
  aborted_ = false;
  switch (step) {
  case Step::Generating:
    emit generationDone(result);
    if (!prompt_)
      return;
    if (result != Finished) {
      finishTranslation(result);
      return;
    }
    if (prompt_->mode != Translate) {
      finishTranslation(Finished);
      return;
    }
    emit translationAboutToStart();
    startEngine(QStringLiteral("vex"),
                {prompt_->controlFile(), QStringLiteral("LOG_STANDARDOUT"), QStringLiteral("YES")},
                QFileInfo(prompt_->controlFile()).absolutePath(), Step::Translating);
    return;
  case Step::Translating:
    finishTranslation(result);
    return;
  case Step::Running:
    emit translationDone(result);
    return;
  case Step::GeneratingOnly:
    emit generationDone(result);
    return;
  case Step::None:
    return;
  }
}

void QVEXTranslator::finishTranslation(Result result)
{
  std::unique_ptr<TranslatePrompt> prompt = std::move(prompt_);
  if (!prompt)
    return;
  const QStringList sources = datasetPaths(prompt->sourcePrompt()->datasets());
  const QString destination = QDir::fromNativeSeparators(prompt->destinationPrompt()->datasets().trimmed());
  if (prompt->mode != Translate) {
    // The batch script: the two engine steps of this translation.
    if (result == Finished) {
      QSaveFile script(destination);
      QByteArray names;
      for (const QString& path : sources)
        names += ' ' + commentWord(path);
      const QByteArray bytes = "#!/bin/sh\n# Translation of" + names + " to " + commentWord(destination) +
                               "\n" + shellWord(platform::seams::Folders::installFolder() + "vexworker") +
                               " PARAMETER_FILE " + shellWord(prompt->parameterFile()) + " &&\n" +
                               shellWord(platform::seams::Folders::installFolder() + "vex") + ' ' +
                               shellWord(prompt->controlFile()) + " LOG_STANDARDOUT YES\n";
      if (!script.open(QIODevice::WriteOnly) || script.write(bytes) != bytes.size() || !script.commit()) {
        logError(tr("Cannot write the batch script '%1': %2").arg(destination, script.errorString()));
        result = Failed;
      } else {
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        QFile(destination).setPermissions(QFile(destination).permissions() | QFile::ExeOwner);
      }
    }
    emit batchFileCreationDone(result);
    return;
  }
  // The engine's one run read the sources and wrote the destination: its
  // log said what was written, and it ended successfully only once the
  // destination was in place.
  emit translationDone(result);
}
