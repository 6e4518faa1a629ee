#pragma once

#include <QList>
#include <QMessageBox>
#include <QPair>
#include <QString>
#include <QStringList>

#include "dovsuperdocdelegate.h"

class DovMainDoc;
class DovSuperDoc;
class DovAttribute;
class DovelDebugger;
class DovMultiParameterEditOperation;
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
  // Reads the file into the super document, by its suffix, in place of
  // the workspace open now. A file that cannot be read is reported in one
  // error box and leaves the open workspace and the file as they were.
  void openFile(const QString& path, int version);
  // Reads a workspace (or custom format) file into the super document with
  // the recovery check and the questions after loading; the model's answer.
  // On false, `failure` (when given) holds why the file could not be read;
  // it stays empty when the user declined a question of the load.
  bool loadWorkspace(const QString& path, int loadOption, QString* failure = nullptr);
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
  void convertToCustomFormat(const QString& formatName, const QString& description);
  // The Add Reader (kind "READER") or Add Writer procedure for the main
  // document, with the datasets (a comma-joined, quoted list) filled in.
  void addOrUpdateDataset(DovMainDoc* mainDoc, const QString& datasets, const QString& kind, bool add,
                          const QString& format, const QString& keyword, const QStringList& extra);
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
  // The format that replaces a retired one, else the format itself.
  QString replacementFormat(DovMainDoc* mainDocument, const QString& format, bool isReader);
  // The undoable edit of the document's metadata (not executed); null
  // when the values equal the current ones.
  DovMultiParameterEditOperation* createMetadataEditOperation(DovDoc* document,
                                                              const QHash<QString, QString>& values);
  // Saves under a name the user chooses; false when cancelled or failed.
  bool saveAs();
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
  bool downloadPackage(const QString& name, const QString& version, QString& message) override;
  void clearSuperDocument() override;
  void setModified() override;
  void addFormerlyDisabledAttribute(DovAttribute* attribute) override;
  QString stripLinkColorFromHtml(const QString& html, bool flag) override;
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
  DovSuperDoc* m_superDocument = nullptr;
  DovelDebugger* m_debugger = nullptr;
  ViewController* m_viewController = nullptr;
  QList<DovAttribute*> m_formerlyDisabledAttributes;
  // Set when the user declines the newer-release question or the password
  // prompt of the load under way: a choice, not a fault to report.
  bool m_loadDeclined = false;
};

// "File '%1' does not exist. Remove it from recent files?" over the dialog
// parent; on yes the path leaves the recent files and recent templates.
void askRemoveMissingRecentFile(const QString& path);
