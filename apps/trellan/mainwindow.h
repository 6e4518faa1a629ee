#pragma once
// The quick translation program's window: a start page and the translation
// log on a stack, the File, Log, View, Tools and Help menus, one tool bar, a
// status bar, recent files and dropped files. What a file or a request
// becomes (run, prompt, generation) is decided here; the translator does it.

#include "batchaction.h"
#include "generateaction.h"
#include "optionsaction.h"
#include "rerunfileaction.h"
#include "runfileaction.h"
#include "savetempfilesaction.h"
#include "translateaction.h"
#include "workspacerunneraction.h"

#include <QMainWindow>
#include <QMap>
#include <QStringList>

class QMenu;
class QStackedWidget;
class QVEXAboutAction;
class QVEXCheckForUpdatesAction;
class QVEXExitAction;
class QVEXHelpAction;
class QVEXLogFileWidget;
class QVEXRecentFileManager;
class QVEXStartPage;
class QVEXStopAction;
class QVEXToolBar;
class RecentFileAction;
class PurgeTempFilesAction;
namespace vex::v1_1 {
class ISession;
}

class MainWindow : public QMainWindow
{
  Q_OBJECT
public:
  MainWindow();
  ~MainWindow() override;

  int init(vex::v1_1::ISession* session);
  QSize sizeHint() const override;

  QVEXStartPage* startPage() const { return startPage_; }
  QVEXLogFileWidget* logWidget() const { return logWidget_; }
  QVEXTranslator* translator() const { return translator_; }
  QStackedWidget* pages() const { return stack_; }
  QMenu* fileMenu() const { return fileMenu_; }
  QMenu* toolsMenu() const { return toolsMenu_; }
  QMenu* helpMenu() const { return helpMenu_; }
  QList<RecentFileAction*> recentFileActions() const { return recentFileActions_; }
  QVEXRecentFileManager* recentFileManager() const { return recentFileManager_; }
  bool saveTempFiles() const { return saveTempFiles_; }
  QString lastRunFile() const { return lastRunFile_; }
  QMap<QString, QStringList> rememberedValues() const { return rememberedValues_; }
  // The result of the last translation or run (-1 before any): the
  // program's exit status follows it.
  int lastResult() const { return lastResult_; }

signals:
  void fileDropped(QString fileName);

public slots:
  void setSaveTempFiles(bool newvalue);
  void setStatusBarMessage(QString message);
  void onGenerateActionTriggered(QString parameterFile, QString sourceDatasetDirectory);
  void startFile(QString fileName, QString formatName = QString());

public:
  int setupActions();
  int setupExitAction();
  void setupMenuBar();
  void setupToolBars();
  int setupDragAndDrop();
  int setupRecentFileAction();
  int setupRecentFileManager();
  RecentFileAction* createNewRecentFileAction(uint id);
  void updateRecentFileList();
  void cleanup();
  void runningFile(QString vexFile, QString untouchedFilename = QString());
  void translating(TranslationPromptMode promptMode, QString defSourceDataset = QString(),
                   QString defSourceFormat = QString());
  void tempFilesPurged();
  void abort();
  void updateMenuToolbarState(bool running);
  void reRunFile();
  void runningWorkspaceRunnerFile(QString file);
  void translatorPromptAccepted(TranslatePrompt* translatePrompt);
  void onGenerationAboutToStart();
  void onGenerationDone(QVEXTranslator::Result result);
  void onTranslationAboutToStart();
  void onTranslationDone(QVEXTranslator::Result result);
  void onFileError(QVEXTranslator::FileError fileError, QString filepath);
  void onBatchFileCreationDone(QVEXTranslator::Result result);
  void hideStartPage();
  void showStartPage();
  void openRecentFile(int index);
  void logHelpStatusMessage(bool helpAvailable);

  // Quotes a path as the command line and drops do: one with a comma, a
  // double quote or a blank gets its quotes doubled and is wrapped in quotes.
  static QString quotePath(const QString& path);
  // What a drop of these addresses does.
  void dropUrls(const QList<QUrl>& urls);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  // True (with a word in the status bar) while a translation runs: one
  // translation at a time, and the running one keeps its log.
  bool refuseWhileTranslating();

  QMenu* fileMenu_ = nullptr;
  QMenu* logMenu_ = nullptr;
  QMenu* toolsMenu_ = nullptr;
  QMenu* helpMenu_ = nullptr;
  QAction* exitSeparator_ = nullptr;
  QVEXExitAction* exitAction_ = nullptr;
  QVEXAboutAction* aboutAction_ = nullptr;
  QVEXCheckForUpdatesAction* checkForUpdatesAction_ = nullptr;
  QAction* trainingAction_ = nullptr;
  QAction* knowledgeBaseAction_ = nullptr;
  QAction* supportAction_ = nullptr;
  QVEXHelpAction* helpTopic5Action_ = nullptr;
  QVEXHelpAction* helpTopic1Action_ = nullptr;
  QAction* browseCoordSysAction_ = nullptr;
  QAction* browseTransformationsAction_ = nullptr;
  QAction* browseFormatsAction_ = nullptr;
  PurgeTempFilesAction* purgeAction_ = nullptr;
  OptionsAction* optionsAction_ = nullptr;
  SaveTempFilesAction* saveTempFilesAction_ = nullptr;
  GenerateAction* generateAction_ = nullptr;
  RunFileAction* runFileAction_ = nullptr;
  TranslateAction* translateAction_ = nullptr;
  BatchAction* batchAction_ = nullptr;
  QVEXStopAction* stopAction_ = nullptr;
  ReRunFileAction* reRunFileAction_ = nullptr;
  QList<RecentFileAction*> recentFileActions_;
  WorkspaceRunnerAction* workspaceRunnerAction_ = nullptr;
  QAction* homeAction_ = nullptr;
  QAction* logAction_ = nullptr;
  QVEXRecentFileManager* recentFileManager_ = nullptr;
  QVEXToolBar* toolBar_ = nullptr;
  QVEXLogFileWidget* logWidget_ = nullptr;
  bool saveTempFiles_ = false;
  QString lastRunFile_;
  QMap<QString, QStringList> rememberedValues_;
  QString pendingParameterFile_;
  QString pendingControlFile_;
  vex::v1_1::ISession* session_ = nullptr;
  QVEXTranslator* translator_ = nullptr;
  QVEXStartPage* startPage_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  int lastResult_ = -1;
};
