#pragma once

#include <QHash>
#include <QList>
#include <QMessageBox>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "dovsuperdocdelegate.h"

class DovMainDoc;
class DovSuperDoc;
class DovAttribute;
class DovelDebugger;
class DovFeatLink;
class DovMultiParameterEditOperation;
class DovObject;
class DovCanvas;
class DovParameterOwner;
class DovRecordNode;
class DovSuperDocCompoundOperation;
class ViewController;
class VEXCommClient;

// The authoring program's answer to the model's questions, and the document
// lifecycle: open, close, save. There is one controller for the program; the
// application object creates it before the super document it serves. All
// delegate operations are virtual so that the comparison screens can answer
// some of them differently.
class DocumentController : public DovSuperDocDelegate
{
  Q_OBJECT
public:
  DocumentController();
  ~DocumentController() override;

  ViewController* viewController() const { return m_viewController; }
  DovelDebugger* debugger() const { return m_debugger; }
  // The one debugger, made at the first run with breakpoints and kept for
  // the program's life so one port serves every run.
  DovelDebugger* ensureDebugger();
  // Attributes the model re-enabled during the last load; emptied by the
  // question after the load.
  const QList<DovAttribute*>& formerlyDisabledAttributes() const { return m_formerlyDisabledAttributes; }
  void clearFormerlyDisabledAttributes() { m_formerlyDisabledAttributes.clear(); }

  // Closes the current document after the save question; false when the
  // user cancelled. `quitting` is true when the program is about to end.
  bool closeDocument(bool quitting) override;
  // The questions of closing (save changes, stop a running translation)
  // without closing anything; false when the user cancelled.
  bool confirmClose(bool quitting);
  // Asks to save a modified document; false when the user cancelled.
  bool maybeSave();
  // Asks to stop a running translation; false when it is to run on.
  bool confirmStopTranslation(bool quitting);
  // Puts the window back into the empty state after a close.
  void refreshAfterClose();
  // Drops the translation prompt's answers kept for one run of the
  // workspace that is closed or replaced.
  void forgetOneRunAnswers();
  // A custom transformer file with several versions asks which one is
  // edited (or that a new one is made); false when the user cancelled.
  bool chooseContainerVersion(const QString& path, int& version);
  // Reads the file into the super document, by its suffix, in place of
  // the workspace open now. A file that cannot be read is reported in one
  // error box and leaves the open workspace and the file as they were.
  void openFile(const QString& path, int version);
  // Reads a workspace (or custom format) file into the super document with
  // the recovery check and the questions after loading; the model's answer.
  // On false, `failure` (when given) holds why the file could not be read;
  // it stays empty when the user declined a question of the load.
  bool loadWorkspace(const QString& path, int loadOption, QString* failure = nullptr);
  // Offers an untitled workspace left behind by a session that crashed.
  void recoverUntitledWorkspace();
  // True while a workspace file is being read. The window paints and runs
  // its timers meanwhile (user input waits until the read ends), and the
  // super document holds a half-read workspace: nothing may open, close or
  // save one until it ends.
  bool isReadingFile() const { return m_readingFile; }
  // Runs `work` now, or, while a file is being read, from the event loop
  // once the read has ended (opens, closes and ends of runs that arrive
  // during a read).
  void runAfterRead(std::function<void()> work);
  // The one error box of an open that failed: the file and the reason.
  void reportOpenFailure(const QString& path, const QString& reason);
  // Files from builds before 12000 may hold attribute references older
  // builds missed: asks whether to keep checking for them.
  void checkMissingAttributeReferences(int fileBuild);
  // Tells which formerly disabled attributes the load enabled and offers to
  // delete them in one undoable step.
  void resolveFormerlyDisabledAttributes();
  void generateWorkspace(const QString& source);
  // Opens a workspace template as a new unsaved document; a run-only
  // template is instead unpacked into a folder the user chooses.
  bool openTemplate(const QString& path);
  // The folder proposed for a run-only template's contents: the template's
  // base name under the user's "VEX/Workspaces", numbered while taken.
  static QString proposedTemplateFolder(const QString& templatePath);
  // Unpacks the template's contents into `folder` only: entries with ".."
  // or an absolute path are refused, logged and reported. Answers the
  // number of files written (-1 when the template cannot be read).
  int extractTemplateContents(const QString& templatePath, const QString& folder);
  // Converts the open workspace into a custom format: the worker generates
  // a "VDS" writer that takes over the writer's feature types; the result is
  // saved and the workspace file it came from removed.
  void convertToCustomFormat(const QString& formatName, const QString& description);
  // File > Export As Custom Format: asks for the name and description and
  // hands a copy of the workspace to a second copy of the program.
  void exportCustomFormat();
  // The name and description question of a custom format; false when
  // cancelled (both unchanged).
  bool askCustomFormatNameAndDescription(const QString& title, QString& name, QString& description,
                                         bool descriptionMustChange);
  // Starts the worker generating a workspace for the dataset (run mode 1);
  // false when the session declined.
  bool startWorkspaceGeneration(const QString& datasetPath);
  // The same for the reader and writer named in the generation wizard.
  bool startWorkspaceGeneration(const QString& readerFormat, const QString& readerDataset,
                                const QString& writerFormat);
  // The writer of the generation wizard, added to the generated workspace.
  void addGeneratedWriter(DovMainDoc* main);
  // Reads the session's generation file into the super document's
  // directives; rewrites it when a value had to change. A file without a
  // "generate" command and its four values leaves it and the directives
  // empty and is reported.
  void adoptGenerationParameterFile(const QString& path);
  // End of a generation run: the generated workspace replaces the open one
  // as an untitled, modified workspace; a missing or unreadable one is
  // reported and changes nothing.
  void workspaceGenerationFinished();
  // Reads the single dataset of a generated workspace into the main
  // document as one undoable step; the new keyword, or empty when nothing
  // was read.
  // End of a dataset run (the worker's GENERATE for a new or updated
  // reader or writer): its result is read in, its files removed.
  void datasetRunFinished(DovMainDoc* mainDoc);
  QString readInDataset(DovMainDoc* mainDoc, const QString& generatedWorkspace, const QString& dataset,
                        const QHash<QString, QString>& macroValues, const QString& role, bool isReader,
                        bool offerChoice);
  // The user keeps some of the new dataset's feature types (the others
  // are deleted from `nodes` and the model) and, for a new reader, picks
  // the writers that get copies of them (`targetWriters`). False when the
  // user cancelled: the dataset is then gone.
  bool chooseImportedFeatureTypes(DovMainDoc* mainDoc, const QString& keyword, const QStringList& names,
                                  QList<DovRecordNode*>& nodes, QStringList& targetWriters);
  // Copies of reader feature types the user picks, unconnected, onto the
  // new writer, added to `compound`; false when there are none or the
  // user cancelled.
  bool copyReaderFeatureTypesToWriter(DovMainDoc* mainDoc, const QString& writer,
                                      DovSuperDocCompoundOperation* compound);
  // The end of reading an updated dataset: the new dataset (keyword)
  // replaces the one being updated, within the reading's history entry.
  void replaceUpdatedDataset(DovMainDoc* mainDoc, const QString& keyword, const QString& text);
  // The update summary of a dataset update, written to the log.
  void logUpdateSummary(bool isReader, bool featureTypesUpdated, int previousBuild,
                        const QString& datasetName, const QStringList& previousNames,
                        const QStringList& newNames);
  // Lays a generated workspace out, bookmarks its readers and writers and
  // brings it into view.
  void arrangeGeneratedWorkspace(DovMainDoc* mainDoc) override;
  // One sticky bookmark around the objects (reader or writer side) in the
  // palette colour that fits generated datasets, else `colour`.
  static void bookmarkGeneratedNodes(DovCanvas* canvas, bool reader, const QList<DovObject*>& objects,
                                     const ui::core::Colour<int>& colour);
  // Readers and writers (documentcontroller_datasetedit.cpp). Asks for a
  // new display name of the dataset; one undoable "Rename Dataset".
  void renameDataset(DovMainDoc* mainDoc, const QString& keyword);
  // Add Reader (role "READER"), Add Reader as Resource ("SCHEMA_READER")
  // and Add Writer ("WRITER"): the format prompt, then the worker's
  // GENERATE run; the end of the run reads the new dataset in.
  void addDataset(DovMainDoc* mainDoc, const QString& dataset, const QString& role, bool isReader);
  // The same for an existing reader or writer, which the result replaces.
  void updateDataset(DovMainDoc* mainDoc, const QString& keyword, bool updateFeatureTypes);
  // The common procedure. `dataset` is a comma-joined list whose pieces
  // holding a comma, quote or blank are quoted; `format` and `options`
  // (key, value pairs) are read and given back rewritten by the prompt,
  // `chosenDataset` receives the prompt's dataset. A generation file that
  // cannot be written is reported and nothing runs.
  void addOrUpdateDataset(DovMainDoc* mainDoc, const QString& dataset, const QString& role, bool isReader,
                          QString& format, QString& chosenDataset, QStringList& options);
  // Deletes documents that were removed from the super document, removes
  // a custom transformer that lost its last instance and revalidates the
  // feature cache folder (the idle step).
  void purgeRemovedDocuments();
  // The debugger's connection to the running engine; null without one.
  VEXCommClient* debuggerClient() const;
  // Hits of the breakpoint so far; 0 without a debugger.
  unsigned requestBreakpointHitCount(const QString& breakpointId);
  // The run goes on from a breakpoint: the connection loses its hit mark.
  void clearBreakpointHit();
  // The engine stopped at a breakpoint (GUI thread, from the feature
  // inspector): marks the connection, brings its document forward, says
  // "Translation paused at breakpoint" and shows the feature.
  void showBreakpointHit();
  // Sends a breakpoint change to the engine of a run with breakpoints:
  // "STATE" with the id and "ENABLE"/"DISABLE" for an empty table, else
  // "UPDATE" with the changed parameters in order. True when the engine
  // answered with success; false without a run to tell, and when the
  // engine cannot answer yet (paused, or not connected back): then the
  // change is held and sent as soon as it can.
  bool sendBreakpointUpdate(DovFeatLink* link, bool enable,
                            const QList<QPair<QString, QString>>& changes = {});
  // The paused engine runs again: the breakpoint changes held for it go out.
  void sendHeldBreakpointUpdates();
  // The word and arguments of that request, without sending it.
  static QPair<QString, QStringList> breakpointUpdateRequest(DovFeatLink* link, bool enable,
                                                             const QList<QPair<QString, QString>>& changes);
  // A test clause with each line's second and fourth words unpacked and,
  // where they hold an attribute reference "<at>", wrapped for the engine.
  static QString rewriteBreakpointTestClause(DovFeatLink* link, const QString& clause);
  // The format that replaces a retired one, else the format itself.
  QString replacementFormat(DovMainDoc* mainDocument, const QString& format, bool isReader);
  // The undoable edit of the document's metadata (not executed); null
  // when the values equal the current ones.
  DovMultiParameterEditOperation* createMetadataEditOperation(DovDoc* document,
                                                              const QHash<QString, QString>& values);
  // Saves under a name the user chooses; false when cancelled or failed.
  bool saveAs();
  // File > Send To: a copy of the workspace, in a folder of its own that
  // only the user can read, handed to the desktop's mail program as an
  // attachment. The copies go when the program ends (removeMailCopies).
  void sendByMail();
  void removeMailCopies();
  // Offers a backup of a file written by an older build before it is
  // overwritten: Yes (backup made or not needed), No (no backup), Cancel.
  QMessageBox::StandardButton backupAndSave();
  // "Cannot save. Try saving to a new location?"; true for Yes.
  bool askSaveToNewLocation();
  // Writes the document to its own path / to `path` (no questions).
  bool saveWorkspaceContent();
  bool saveContentTo(const QString& path);
  // "name|patterns|name|patterns" into (name, patterns) pairs.
  static QList<QPair<QString, QStringList>> parseFileFilters(const QString& text);
  // The Save As dialog's filter string, built once per run.
  static QString saveAsFilterString();
  // True while the running translation is stopped at a breakpoint.
  bool isStoppedAtBreakpoint() const;

  // Running a workspace (documentcontroller_run.cpp): writes the translation
  // file and starts the engine for the nodes (empty: the whole workspace).
  void runWorkspace(const QList<DovObject*>& nodes);
  // The log block naming each setting that makes this run differ from a
  // plain run (redirections, caching, breakpoints, parallel processing).
  void logRunModeNotices();
  // Whether the run of these nodes writes into an inspector folder.
  bool runNeedsInspectorOutput(const QList<DovObject*>& nodes);

  // End of an engine run (documentcontroller_endofrun.cpp). The engine
  // runner calls engineRunFinished with the mode it started the run with
  // (0 dataset, 1 generation, 2 translation, 3 batch deploy) and, for a
  // translation, the outcome (0 exit code 0, 1 another code, 2 crashed or
  // killed); it hands over to the handler of that mode.
  void engineRunFinished(int runMode, int outcome);
  void translationFinished(int outcome);
  void batchDeployFinished();
  // The last status text that says how a run ended.
  QString lastRunOutcomeText() const { return m_lastRunOutcome; }

  // Before a run: the heading and the lines that run the workspace from a
  // command line (password values masked).
  QStringList commandLineLines(const QString& workspacePath);
  // Asks whether to run when enabled transformers among the owners have
  // incomplete parameters; false when the user declined.
  bool confirmIncompleteTransformers(const QList<DovParameterOwner*>& owners);
  // Gathers the parameter owners of a whole run (empty `objects`) or of a
  // partial run and shows the translation parameter prompt; false when the
  // user declined. `operation` gets null or the values for this run only
  // (owned by the caller, applied only while its file is written).
  bool collectRunParameterOwners(bool noPrompt, const QList<DovObject*>& objects,
                                 DovSuperDocCompoundOperation*& operation);
  // The translation parameter prompt; mode 0 only what must be asked, 1
  // every user parameter, 2 those of the run's owners.
  bool promptTranslationParameters(const QList<DovParameterOwner*>& owners, int mode,
                                   DovSuperDocCompoundOperation*& operation);
  // Saves the workspace and hands it to the batch deploy wizard; runs the
  // execute file the wizard wrote.
  void batchDeploy();

  // Engine argument lists and parameter files
  // (documentcontroller_engineargs.cpp). What a translation run tells the
  // engine besides its translation file; a pair goes only with a value.
  struct EngineRunOptions
  {
    QHash<QString, QString> deploymentParameters; // "-XML_PARAMETER" when not empty
    QString logFileName;                          // "LOG_FILENAME"
    QString countServerName;                      // "LogCountServerName"
    int debugPort = 0;                            // "DEBUG_PORT" when above 0
    QString inspectorFolder;                      // "INSPECTOR_FOLDER" when not empty
  };
  // The translation file, then the keyword pairs in the engine's order.
  // `useParameterFile` (when given) is set when the list must reach the
  // engine in the runner's parameter file: with deployment parameters.
  static QStringList translationRunArguments(const QString& translationFile, const EngineRunOptions& options,
                                             bool* useParameterFile = nullptr);
  // The deployment parameter request: one XML document on one line.
  static QString deploymentParameterRequest(const QHash<QString, QString>& values);
  // Dataset, generation and conversion runs: "PARAMETER_FILE" and the file.
  static QStringList parameterFileArguments(const QString& parameterFile);
  // Batch deploy: the execute file alone.
  static QStringList batchDeployArguments(const QString& executeFile);
  // A generation parameter file: the encoding line, then the tokens quoted
  // for the engine and joined by blanks on one line without line end.
  static QByteArray generationParameterFileBytes(const QStringList& tokens);
  // Writes an engine file that may hold private values: a new owner-only
  // file named after the template in the folder (the temporary folder when
  // empty); its path, or empty when it could not be written (nothing left).
  static QString writePrivateEngineFile(const QString& folder, const QString& nameTemplate,
                                        const QByteArray& bytes, const QString& suffix = {});
  // Replaces the file's content through a save file that stays owner-only;
  // false (the file as it was) when it cannot be written.
  static bool writeOwnerOnlyFile(const QString& path, const QByteArray& bytes);

  // Delegate operations, in the order the model declares them.
  void setSuperDoc(DovSuperDoc* superDoc) override;
  DovSuperDoc* superDoc() const override;
  void notifyPropertiesChanged(DovSuperDoc* superDoc) override;
  void notifyTitleChanged(DovSuperDoc* doc) override;
  void notifyDocTitleChanged(DovDoc* doc) override;
  void notifyEmbeddedTransformersChanged() override;
  void notifyDocumentClosed(DovSuperDoc* superDoc) override;
  void notifyFilePathUpdated(DovSuperDoc* doc) override;
  void notifyVisibilityChanged(DovDoc* doc) override;
  void notifyActiveDocChanged(DovDoc* doc) override;
  void notifyDeploymentParametersUpdated(DovDoc* doc) override;
  void notifyDocumentCreated(DovDoc* doc) override;
  void notifyDocumentRemoved(DovDoc* doc) override;
  void resetSuperDocument() override;
  void notifyFeatLinkBreakpointUpdated(DovFeatLink* link) override;
  void rememberTemplate(DovSuperDoc* superDoc, const QString& path, bool isTemplate) override;
  void notifySaved(DovSuperDoc* doc, const QString& path, bool asTemplate) override;
  // Every new document gets the canvas notifier; the document owns it.
  DovDocAppNotifier* createDocNotifier(DovDoc* doc) override;
  // The banner components a node of that kind shows: the active theme's layout.
  QList<DovObjProps::BannerComponent> bannerLayout(int kind) override;
  DovDoc* currentDocument() override;
  bool isEtlToolMode() override;
  bool hasEtlToolOption() override;
  bool isRestrictedEditingMode() override;
  QString applicationName() override;
  QString versionString() override;
  bool save() override;
  void clearLog() override;
  void log(const QString& text, int level) override;
  void logWarning(const QString& text) override;
  void logInformation(const QString& text) override;
  void logError(const QString& text) override;
  void reportRenamedNames() override;
  void showErrorMessage(const QString& text, const QString& informative, const QString& title,
                        const QString& details) override;
  void showInformationMessage(const QString& text, const QString& informative, const QString& title) override;
  bool showWarningMessage(const QString& text, const QString& informative, const QString& title,
                          const QString& details, const QString& checkText, bool flag) override;
  bool askOkCancel(const QString& text, const QString& informative, const QString& title) override;
  bool askQuestion(const QString& text, const QString& informative, const QString& title,
                   const QString& details) override;
  TransformerCfg* downloadTransformer(const QString& name, int version) override;
  // Control files: the full read of a workspace and the partial read of one
  // side's definitions.
  bool readControlFile(DovDoc* doc, const QString& path, QHash<QString, QString>* keywordMap,
                       QSet<QString>* addedKeywords, bool* flag) override;
  bool readControlFilePart(DovDoc* doc, const QString& path, bool isSource, const QString& readerName,
                           bool readFeatureTypes, QHash<QString, QString>* keywordMap,
                           QSet<QString>* addedKeywords, const QString& schemaNamesEncoding) override;
  bool downloadPackage(const QString& name, const QString& version, QString& message) override;
  // Removes a reader or writer with its feature types (documentcontroller_datasets.cpp).
  // Interactive: asks first and records one undoable "Delete Reader" or
  // "Delete Writer"; silent: no question, no history entry.
  void deleteDataset(DovMainDoc* mainDoc, const QString& keyword, bool interactive,
                     bool removalFlag) override;
  void clearSuperDocument() override;
  void setModified() override;
  void addFormerlyDisabledAttribute(DovAttribute* attribute) override;
  QString stripLinkColorFromHtml(const QString& html, bool flag) override;
  QStringList workspaceCommandLine(const QString& workspaceFile) override;
  WId mainWindowId() override;
  QObject* answerNull() override;
  void setStatusMessage(const QString& text) override;
  std::unique_ptr<DovSuperDocOperationItem>
  createHistoryItem(const DovSuperDocOperation* op, const QString& text, int number, void* extra) override;
  bool confirmBuildCompatibility(DovSuperDoc* unused, int fileBuild, int systemBuild,
                                 const QString& versionText) override;
  // Shortens a long version text for the compatibility table.
  static QString condenseVersionText(const QString& text);
  bool reportsFlag() override;
  QString askDocumentPassword() override;

  // Questions and services of the model (messages, compatibility,
  // defaults, prompts, texts).
  std::pair<int, int> bookmarkBannerMetrics() override;
  ui::core::Colour<int> invalidTooltipColor() override;
  void showTransformerDescription(TransformerCfg* definition, bool flag) override;
  bool confirmPythonCompatibility(TransformerCfg* definition, DovSuperDoc* superDoc,
                                  const QHash<QString, QString>* labels) override;
  bool confirmOmbrelmapCompatibility(TransformerCfg* definition, DovSuperDoc* superDoc,
                                     const QHash<QString, QString>* labels) override;
  bool reconcileCompatibilitySettings(DovSuperDoc* superDoc) override;
  void saveTransformerDefaults(TransformerCfg* definition, bool flag) override;
  void saveParameterDefaults(DovDoc* doc) override;
  bool objectFlag(DovObject* object) override;
  bool upgradeEmbeddedTransformer(DovSubDoc* subDoc) override;
  void rebindCanvas(DovDoc* doc) override;
  QString askPassword(const QString& prompt) override;
  bool selectTransformerVersion(const QString& name, const QList<int>& versions, bool flag,
                                int& version) override;
  bool selectFeatureTypes(const QString& text, const QString& text2, QStringList& featureTypes,
                          int& selectionOption) override;
  bool commitPendingEdits() override;
  QString transformerDescriptionHtml(TransformerCfg* definition) override;
  QString transformerToolTip(DovTransformerNode* node) override;
  QString invalidObjectHeading(DovObject* object) override;
  std::pair<QString, std::vector<ui::param::def::ParamHolder>> connectedServerInfo() override;
  // "<br>" followed by the text.
  static QString prependLineBreak(const QString& text);
  // The red heading of an object's problem text; empty for no problem.
  static QString invalidHeadingHtml(const QString& problem);

  void beginOperation(const DovSuperDocOperation* op, bool busy) override;
  void endOperation(const DovSuperDocOperation* op, bool busy) override;
  // Whether saved files go to the recent lists; a subclass may keep them out.
  virtual bool addsSavedFilesToRecent();

protected:
  // Replaces an embedded custom transformer by its newest definition; the
  // caller brackets it as one undo step.
  virtual void upgradeSubDocument(DovSubDoc* subDoc);

signals:
  void documentCreated(DovDoc* doc);
  void documentRemoved(DovDoc* doc);
  void activeDocChanged(DovDoc* doc);
  void visibilityChanged(DovDoc* doc);
  void deploymentParametersUpdated(DovDoc* doc);
  void documentClosed(DovSuperDoc* superDoc);
  void docTitleChanged(DovDoc* doc);
  void titleChanged(DovSuperDoc* doc);
  void filePathUpdated(DovSuperDoc* doc);
  void propertiesChanged(DovSuperDoc* doc);
  void featLinkBreakpointUpdated(DovFeatLink* link);

private:
  // The read has ended: the work held back for it goes to the event loop.
  void endOfRead();

  DovSuperDoc* m_superDocument = nullptr;
  DovelDebugger* m_debugger = nullptr;
  ViewController* m_viewController = nullptr;
  QList<DovAttribute*> m_formerlyDisabledAttributes;
  // Set when the user declines the newer-release question or the password
  // prompt of the load under way: a choice, not a fault to report.
  bool m_loadDeclined = false;
  // The line at which the last control-file read stopped (0: none), for the
  // box that tells the user why the file did not open.
  int m_controlFileFailureLine = 0;
  // The model's report of a control-file read the user declined, not shown.
  QString m_silencedLoadMessage;
  // The folders of the copies handed to the mail program.
  QStringList m_mailFolders;
  // See isReadingFile and runAfterRead.
  bool m_readingFile = false;
  // What the file read under way reported (what it skipped or changed):
  // the open empties the log afterwards and shows these again.
  QStringList m_readWarnings;
  QList<std::function<void()>> m_afterRead;
  // The history's length when a workspace generation started: edits made
  // while the worker runs are offered for saving before the result replaces
  // them.
  int m_generationHistoryMark = -1;
  // The writer dataset the generation wizard named, given to the generated
  // workspace's writers.
  QString m_generationWriterDataset;
  QString m_generationWriterFormat;
  QString m_lastRunOutcome;
};

// "File '%1' does not exist. Remove it from recent files?" over the dialog
// parent; on yes the path leaves the recent files and recent templates.
void askRemoveMissingRecentFile(const QString& path);
