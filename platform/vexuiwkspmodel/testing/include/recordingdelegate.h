/*
 * Gives a DovSuperDoc a delegate that needs no application behind it, so model code can notify,
 * ask and log while a test looks on. A test first queues answers by operation name, then runs the
 * model code, and finally reads the recorded lines back. Two pieces of state serve the overrides:
 * one list of lines for the whole delegate and one queue of answers per operation name. Scripting
 * has to come before the model call it is meant for, because the call needs its answer at once.
 */
#pragma once
// A delegate for model tests: records every call as one text line and
// answers from per-operation queues of scripted answers, falling back to
// the base defaults.

#include "dovsuperdocdelegate.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// DovModelBuilder makes the super document the QObject parent of its delegate, so a raw pointer to
// that delegate is good only while the super document lives. Copy the recorded lines out before
// the super document is destroyed.
class RecordingDelegate : public DovSuperDocDelegate
{
  Q_OBJECT
public:
  // The parent may be left out at first: DovModelBuilder has to create the delegate before the
  // super document that will own it, and sets the parent afterwards.
  explicit RecordingDelegate(QObject* parent = nullptr);

  // Queues answers for an operation ("askPassword", {"secret"}).
  void script(const QString& operation, const QVariantList& answers);
  // The recorded lines ("notifySaved /tmp/x.vxw false").
  QStringList calls() const;
  // Lines of one operation only.
  QStringList calls(const QString& operation) const;
  // Not const, unlike the two calls() overloads, so it can't be used through a const delegate.
  QStringList takeCalls();
  void clearCalls();

  void setSuperDoc(DovSuperDoc* superDoc) override;
  // A const method, while record() is not const and m_calls is not mutable, so a query of the
  // super document can't add a line through record().
  DovSuperDoc* superDoc() const override;
  void notifyPropertiesChanged(DovSuperDoc* superDoc) override;
  void notifyTitleChanged(DovSuperDoc* superDoc) override;
  void notifyDocTitleChanged(DovDoc* doc) override;
  void notifyEmbeddedTransformersChanged() override;
  void notifyDocumentClosed(DovSuperDoc* superDoc) override;
  void notifyFilePathUpdated(DovSuperDoc* superDoc) override;
  void notifyVisibilityChanged(DovDoc* doc) override;
  void notifyActiveDocChanged(DovDoc* doc) override;
  void notifyDeploymentParametersUpdated(DovDoc* doc) override;
  void notifyDocumentCreated(DovDoc* doc) override;
  void notifyDocumentRemoved(DovDoc* doc) override;
  void resetSuperDocument() override;
  void notifyFeatLinkBreakpointUpdated(DovFeatLink* link) override;
  void rememberTemplate(DovSuperDoc* superDoc, const QString& path, bool isTemplate) override;
  void notifySaved(DovSuperDoc* superDoc, const QString& path, bool asTemplate) override;
  DovDocAppNotifier* createDocNotifier(DovDoc* doc) override;
  DovDoc* currentDocument() override;
  std::pair<int, int> bookmarkBannerMetrics() override;
  QList<DovObjProps::BannerComponent> bannerLayout(int kind) override;
  ui::core::Colour<int> invalidTooltipColor() override;
  bool isEtlToolMode() override;
  bool hasEtlToolOption() override;
  bool isRestrictedEditingMode() override;
  QString applicationName() override;
  QString versionString() override;
  bool save() override;
  bool exportCustomTransformer(DovSubDoc* subDoc) override;
  void clearLog() override;
  void log(const QString& text, int level) override;
  void logWarning(const QString& text) override;
  void logInformation(const QString& text) override;
  void logError(const QString& text) override;
  void reportRenamedNames() override;
  // In the message methods the title is the third string, after the informative text. All of them
  // are QString, so a mixed-up order compiles without complaint and shows up just in the recorded
  // line.
  void showErrorMessage(const QString& text, const QString& informative, const QString& title,
                        const QString& details) override;
  void showInformationMessage(const QString& text, const QString& informative, const QString& title) override;
  bool showWarningMessage(const QString& text, const QString& informative, const QString& title,
                          const QString& details, const QString& checkText, bool flag) override;
  bool askOkCancel(const QString& text, const QString& informative, const QString& title) override;
  bool askQuestion(const QString& text, const QString& informative, const QString& title,
                   const QString& details) override;
  void showTransformerDescription(TransformerCfg* definition, bool flag) override;
  bool confirmPythonCompatibility(TransformerCfg* definition, DovSuperDoc* superDoc,
                                  const QHash<QString, QString>* labels) override;
  bool confirmOmbrelmapCompatibility(TransformerCfg* definition, DovSuperDoc* superDoc,
                                     const QHash<QString, QString>* labels) override;
  bool reconcileCompatibilitySettings(DovSuperDoc* superDoc) override;
  void saveTransformerDefaults(TransformerCfg* definition, bool flag) override;
  void saveParameterDefaults(DovDoc* doc) override;
  TransformerCfg* downloadTransformer(const QString& name, int version) override;
  bool objectFlag(DovObject* object) override;
  // The outcome has two parts, the returned bool and the text left in message, so a caller has to
  // read both.
  bool downloadPackage(const QString& name, const QString& version, QString& message) override;
  void deleteDataset(DovMainDoc* mainDoc, const QString& keyword, bool interactive,
                     bool removalFlag) override;
  bool confirmBuildCompatibility(DovSuperDoc* unused, int fileBuild, int systemBuild,
                                 const QString& versionText) override;
  bool upgradeEmbeddedTransformer(DovSubDoc* subDoc) override;
  void rebindCanvas(DovDoc* doc) override;
  QString askPassword(const QString& prompt) override;
  QString askDocumentPassword() override;
  // The bool tells whether a choice was made and version carries the choice, which keeps any
  // version number usable as an answer.
  bool selectTransformerVersion(const QString& name, const QList<int>& versions, bool flag,
                                int& version) override;
  bool selectFeatureTypes(const QString& text, const QString& text2, QStringList& featureTypes,
                          int& selectionOption) override;
  void arrangeGeneratedWorkspace(DovMainDoc* mainDoc) override;
  void clearSuperDocument() override;
  void setModified() override;
  bool readControlFile(DovDoc* doc, const QString& path, QHash<QString, QString>* keywordMap,
                       QSet<QString>* addedKeywords, bool* flag) override;
  bool readControlFilePart(DovDoc* doc, const QString& path, bool isSource, const QString& role,
                           bool withDefinitions, QHash<QString, QString>* keywordMap,
                           QSet<QString>* addedKeywords, const QString& namesEncoding) override;
  void addFormerlyDisabledAttribute(DovAttribute* attribute) override;
  bool commitPendingEdits() override;
  QStringList workspaceCommandLine(const QString& workspaceFile) override;
  QString stripLinkColorFromHtml(const QString& html, bool flag) override;
  QString transformerDescriptionHtml(TransformerCfg* definition) override;
  QString transformerToolTip(DovTransformerNode* node) override;
  QString invalidObjectHeading(DovObject* object) override;
  WId mainWindowId() override;
  QObject* answerNull() override;
  void setStatusMessage(const QString& text) override;
  // The item comes back in a std::unique_ptr, so the caller owns it. QVariant holds copyable
  // types, which means such an item can't be put into a script() queue as it is.
  std::unique_ptr<DovSuperDocOperationItem>
  createHistoryItem(const DovSuperDocOperation* op, const QString& text, int number, void* extra) override;
  bool reportsFlag() override;
  void beginOperation(const DovSuperDocOperation* op, bool busy) override;
  void endOperation(const DovSuperDocOperation* op, bool busy) override;
  std::pair<QString, std::vector<ui::param::def::ParamHolder>> connectedServerInfo() override;
  bool closeDocument(bool quitting) override;
  bool isPermanentPath(const QString& path) override;

private:
  // Arguments arrive as text already, so a recorded line holds no pointer into the model and can
  // still be read after the object it tells of has been deleted.
  void record(const QString& operation, const QStringList& arguments);
  // The returned bool says whether an answer was queued and the answer itself goes into the
  // parameter. This keeps a scripted false or empty string apart from having no script at all.
  bool take(const QString& operation, QVariant& answer);

  // One list for all operations, so the order between different operations can be checked too,
  // such as a save before its notification.
  QStringList m_calls;
  // Keyed by the exact operation name, case included. A misspelt key in script() raises no error:
  // the answers just wait under a name that is not looked up.
  QHash<QString, QVariantList> m_answers;
};
