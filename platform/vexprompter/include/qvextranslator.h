#pragma once
// The quick translation program's translator: the translation prompt, the
// generation of the translation's workspace ("vexworker": a reader of the
// sources connected to a writer of the destination), and its one engine run
// ("vex") with its log streamed to the log manager, which reads the sources
// and writes the destination through a temporary file renamed into place,
// so a failed translation never leaves half a dataset. Every step reports
// through the signals; nothing blocks the window.

#include "translateprompt.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>

class QProcess;
class QWidget;

class QVEXTranslator : public QObject
{
  Q_OBJECT
public:
  enum TranslationPromptMode
  {
    Translate = 1,
    Batch = 2,
    BatchWithFiles = 3
  };
  Q_ENUM(TranslationPromptMode)
  enum Result
  {
    Finished = 0,
    Failed = 1,
    Stopped = 2
  };
  Q_ENUM(Result)
  enum FileError
  {
    CannotOpen = 0,
    CannotCreateTemporary = 1
  };
  Q_ENUM(FileError)

  struct RunParameters
  {
    QString file;
    QStringList parameterValues;
    QStringList second;
    QString workingFolder;
  };
  struct GenerateParameters
  {
    QString parameterFile;
    QString sourceDatasetFolder;
  };

  explicit QVEXTranslator(QWidget* parent);
  ~QVEXTranslator() override;

  // Opens the prompt (scripted kind "translate": the answer's callback gets
  // the prompt dialog to fill and accept). On acceptance emits
  // promptAccepted, then generates and translates on its own.
  void translateWithPrompt(int mode, bool flag, const QString& defaultSourceFormat,
                           const QString& defaultSourceDataset, const QStringList& arguments,
                           const QString& text1, const QString& text2, QWidget* parent,
                           const QHash<QString, QStringList>& lists, const QHash<QString, QString>& texts);
  // A translation without the prompt, as the prompt would have started it.
  // sourceSettings: the source format's settings as runtime macros
  // ("CSV_SEPARATOR,SEMICOLON,..."), given to the engine with the request.
  void translate(const QString& sourceFormat, const QString& sourceDataset, const QString& destinationFormat,
                 const QString& destinationDataset, int mode = Translate, const QString& sourceSettings = {});
  void run(const RunParameters& parameters);
  void generate(const GenerateParameters& parameters);
  void abort();
  bool isRunning() const;

  // The format of a dataset by its suffix ("" when none matches).
  static QString guessFormat(const QString& dataset);

  bool keepTemporaryFiles = false;
  bool flag2 = false;

signals:
  void promptAccepted(TranslatePrompt* prompt);
  void generationAboutToStart();
  void generationDone(QVEXTranslator::Result result);
  void translationAboutToStart();
  void translationDone(QVEXTranslator::Result result);
  void fileError(QVEXTranslator::FileError error, const QString& path);
  void batchFileCreationDone(QVEXTranslator::Result result);

private:
  enum class Step
  {
    None,
    Generating,
    Translating,
    Running,
    GeneratingOnly
  };
  void startPrompted(std::unique_ptr<TranslatePrompt> prompt);
  void startEngine(const QString& program, const QStringList& arguments, const QString& folder, Step step);
  void onEngineFinished(int exitCode, bool crashed);
  void onEngineOutput();
  void finishTranslation(Result result);

  QWidget* window_ = nullptr;
  QPointer<QProcess> process_;
  Step step_ = Step::None;
  bool aborted_ = false;
  std::unique_ptr<TranslatePrompt> prompt_;
  QByteArray pendingOutput_;
  QString runFolder_; // the running engine's own folder
};

Q_DECLARE_METATYPE(QVEXTranslator::Result)
Q_DECLARE_METATYPE(QVEXTranslator::FileError)
