#include "recordingdelegate.h"
#include "recordingnotifier.h"

#include "dovdoc.h"
#include "dovoperation.h"
#include "dovsuperdoc.h"

#include "ui/param/def/parameter.h"

namespace {
QString argText(const QString& s) { return s; }
QString argText(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }
QString argText(int i) { return QString::number(i); }
QString argText(const QStringList& l) { return l.join(QLatin1Char(',')); }
QString argText(const QList<int>& l)
{
  QStringList parts;
  for (int i : l)
    parts << QString::number(i);
  return parts.join(QLatin1Char(','));
}
QString argText(const DovDoc* doc) { return doc ? doc->title() : QStringLiteral("null"); }
template <typename T>
QString argText(const T* p)
{
  return p ? QStringLiteral("object") : QStringLiteral("null");
}
} // namespace

RecordingDelegate::RecordingDelegate(QObject* parent) : DovSuperDocDelegate(parent) {}

void RecordingDelegate::script(const QString& operation, const QVariantList& answers)
{
  m_answers[operation] += answers;
}
QStringList RecordingDelegate::calls() const { return m_calls; }
QStringList RecordingDelegate::calls(const QString& operation) const
{
  QStringList out;
  for (const QString& line : m_calls)
    if (line == operation || line.startsWith(operation + QLatin1Char(' ')))
      out << line;
  return out;
}
QStringList RecordingDelegate::takeCalls()
{
  QStringList out = m_calls;
  m_calls.clear();
  return out;
}
void RecordingDelegate::clearCalls() { m_calls.clear(); }

void RecordingDelegate::record(const QString& operation, const QStringList& arguments)
{
  m_calls << (arguments.isEmpty() ? operation
                                  : operation + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')));
}

bool RecordingDelegate::take(const QString& operation, QVariant& answer)
{
  auto it = m_answers.find(operation);
  if (it == m_answers.end() || it->isEmpty())
    return false;
  answer = it->takeFirst();
  return true;
}

void RecordingDelegate::setSuperDoc(DovSuperDoc* superDoc)
{
  record(QStringLiteral("setSuperDoc"), {});
  DovSuperDocDelegate::setSuperDoc(superDoc);
}

DovSuperDoc* RecordingDelegate::superDoc() const { return DovSuperDocDelegate::superDoc(); }

void RecordingDelegate::notifyPropertiesChanged(DovSuperDoc* superDoc)
{
  record(QStringLiteral("notifyPropertiesChanged"), {});
  DovSuperDocDelegate::notifyPropertiesChanged(superDoc);
}

void RecordingDelegate::notifyTitleChanged(DovSuperDoc* superDoc)
{
  record(QStringLiteral("notifyTitleChanged"), {});
  DovSuperDocDelegate::notifyTitleChanged(superDoc);
}

void RecordingDelegate::notifyDocTitleChanged(DovDoc* doc)
{
  record(QStringLiteral("notifyDocTitleChanged"), {argText(doc)});
  DovSuperDocDelegate::notifyDocTitleChanged(doc);
}

void RecordingDelegate::notifyEmbeddedTransformersChanged()
{
  record(QStringLiteral("notifyEmbeddedTransformersChanged"), {});
  DovSuperDocDelegate::notifyEmbeddedTransformersChanged();
}

void RecordingDelegate::notifyDocumentClosed(DovSuperDoc* superDoc)
{
  record(QStringLiteral("notifyDocumentClosed"), {});
  DovSuperDocDelegate::notifyDocumentClosed(superDoc);
}

void RecordingDelegate::notifyFilePathUpdated(DovSuperDoc* superDoc)
{
  record(QStringLiteral("notifyFilePathUpdated"), {});
  DovSuperDocDelegate::notifyFilePathUpdated(superDoc);
}

void RecordingDelegate::notifyVisibilityChanged(DovDoc* doc)
{
  record(QStringLiteral("notifyVisibilityChanged"), {argText(doc)});
  DovSuperDocDelegate::notifyVisibilityChanged(doc);
}

void RecordingDelegate::notifyActiveDocChanged(DovDoc* doc)
{
  record(QStringLiteral("notifyActiveDocChanged"), {argText(doc)});
  DovSuperDocDelegate::notifyActiveDocChanged(doc);
}

void RecordingDelegate::notifyDeploymentParametersUpdated(DovDoc* doc)
{
  record(QStringLiteral("notifyDeploymentParametersUpdated"), {argText(doc)});
  DovSuperDocDelegate::notifyDeploymentParametersUpdated(doc);
}

void RecordingDelegate::notifyDocumentCreated(DovDoc* doc)
{
  record(QStringLiteral("notifyDocumentCreated"), {argText(doc)});
  DovSuperDocDelegate::notifyDocumentCreated(doc);
}

void RecordingDelegate::notifyDocumentRemoved(DovDoc* doc)
{
  record(QStringLiteral("notifyDocumentRemoved"), {argText(doc)});
  DovSuperDocDelegate::notifyDocumentRemoved(doc);
}

void RecordingDelegate::resetSuperDocument()
{
  record(QStringLiteral("resetSuperDocument"), {});
  DovSuperDocDelegate::resetSuperDocument();
}

void RecordingDelegate::notifyFeatLinkBreakpointUpdated(DovFeatLink* link)
{
  record(QStringLiteral("notifyFeatLinkBreakpointUpdated"), {argText(link)});
  DovSuperDocDelegate::notifyFeatLinkBreakpointUpdated(link);
}

void RecordingDelegate::rememberTemplate(DovSuperDoc* superDoc, const QString& path, bool isTemplate)
{
  record(QStringLiteral("rememberTemplate"), {argText(path), argText(isTemplate)});
  DovSuperDocDelegate::rememberTemplate(superDoc, path, isTemplate);
}

void RecordingDelegate::notifySaved(DovSuperDoc* superDoc, const QString& path, bool asTemplate)
{
  record(QStringLiteral("notifySaved"), {argText(path), argText(asTemplate)});
  DovSuperDocDelegate::notifySaved(superDoc, path, asTemplate);
}

DovDocAppNotifier* RecordingDelegate::createDocNotifier(DovDoc* doc)
{
  record(QStringLiteral("createDocNotifier"), {argText(doc)});
  return new RecordingNotifier(doc);
}

DovDoc* RecordingDelegate::currentDocument()
{
  record(QStringLiteral("currentDocument"), {});
  return DovSuperDocDelegate::currentDocument();
}

std::pair<int, int> RecordingDelegate::bookmarkBannerMetrics()
{
  record(QStringLiteral("bookmarkBannerMetrics"), {});
  return DovSuperDocDelegate::bookmarkBannerMetrics();
}

QList<DovObjProps::BannerComponent> RecordingDelegate::bannerLayout(int kind)
{
  record(QStringLiteral("bannerLayout"), {argText(kind)});
  return DovSuperDocDelegate::bannerLayout(kind);
}

ui::core::Colour<int> RecordingDelegate::invalidTooltipColor()
{
  record(QStringLiteral("invalidTooltipColor"), {});
  return DovSuperDocDelegate::invalidTooltipColor();
}

bool RecordingDelegate::isEtlToolMode()
{
  record(QStringLiteral("isEtlToolMode"), {});
  QVariant answer;
  if (take(QStringLiteral("isEtlToolMode"), answer))
    return answer.toBool();
  return DovSuperDocDelegate::isEtlToolMode();
}

bool RecordingDelegate::hasEtlToolOption()
{
  record(QStringLiteral("hasEtlToolOption"), {});
  QVariant answer;
  if (take(QStringLiteral("hasEtlToolOption"), answer))
    return answer.toBool();
  return DovSuperDocDelegate::hasEtlToolOption();
}

bool RecordingDelegate::isRestrictedEditingMode()
{
  record(QStringLiteral("isRestrictedEditingMode"), {});
  QVariant answer;
  if (take(QStringLiteral("isRestrictedEditingMode"), answer))
    return answer.toBool();
  return DovSuperDocDelegate::isRestrictedEditingMode();
}

QString RecordingDelegate::applicationName()
{
  record(QStringLiteral("applicationName"), {});
  QVariant answer;
  if (take(QStringLiteral("applicationName"), answer))
    return answer.toString();
  return DovSuperDocDelegate::applicationName();
}

QString RecordingDelegate::versionString()
{
  record(QStringLiteral("versionString"), {});
  QVariant answer;
  if (take(QStringLiteral("versionString"), answer))
    return answer.toString();
  return DovSuperDocDelegate::versionString();
}

bool RecordingDelegate::save()
{
  record(QStringLiteral("save"), {});
  QVariant answer;
  if (take(QStringLiteral("save"), answer))
    return answer.toBool();
  return DovSuperDocDelegate::save();
}

bool RecordingDelegate::exportCustomTransformer(DovSubDoc* subDoc)
{
  record(QStringLiteral("exportCustomTransformer"), {argText(subDoc)});
  QVariant answer;
  if (take(QStringLiteral("exportCustomTransformer"), answer))
    return answer.toBool();
  return DovSuperDocDelegate::exportCustomTransformer(subDoc);
}

void RecordingDelegate::clearLog()
{
  record(QStringLiteral("clearLog"), {});
  DovSuperDocDelegate::clearLog();
}

void RecordingDelegate::log(const QString& text, int level)
{
  record(QStringLiteral("log"), {argText(text), argText(level)});
  DovSuperDocDelegate::log(text, level);
}

void RecordingDelegate::logWarning(const QString& text)
{
  record(QStringLiteral("logWarning"), {argText(text)});
  DovSuperDocDelegate::logWarning(text);
}

void RecordingDelegate::logInformation(const QString& text)
{
  record(QStringLiteral("logInformation"), {argText(text)});
  DovSuperDocDelegate::logInformation(text);
}

void RecordingDelegate::logError(const QString& text)
{
  record(QStringLiteral("logError"), {argText(text)});
  DovSuperDocDelegate::logError(text);
}

void RecordingDelegate::reportRenamedNames()
{
  record(QStringLiteral("reportRenamedNames"), {});
  DovSuperDocDelegate::reportRenamedNames();
}

void RecordingDelegate::showErrorMessage(const QString& text, const QString& informative,
                                         const QString& title, const QString& details)
{
  record(QStringLiteral("showErrorMessage"),
         {argText(text), argText(informative), argText(title), argText(details)});
  DovSuperDocDelegate::showErrorMessage(text, informative, title, details);
}

void RecordingDelegate::showInformationMessage(const QString& text, const QString& informative,
                                               const QString& title)
{
  record(QStringLiteral("showInformationMessage"), {argText(text), argText(informative), argText(title)});
  DovSuperDocDelegate::showInformationMessage(text, informative, title);
}

bool RecordingDelegate::showWarningMessage(const QString& text, const QString& informative,
                                           const QString& title, const QString& details,
                                           const QString& checkText, bool flag)
{
  record(QStringLiteral("showWarningMessage"), {argText(text), argText(informative), argText(title),
                                                argText(details), argText(checkText), argText(flag)});
  QVariant answer;
  if (take(QStringLiteral("showWarningMessage"), answer))
    return answer.toBool();
  return DovSuperDocDelegate::showWarningMessage(text, informative, title, details, checkText, flag);
}

bool RecordingDelegate::askOkCancel(const QString& text, const QString& informative, const QString& title)
{
  record(QStringLiteral("askOkCancel"), {argText(text), argText(informative), argText(title)});
  QVariant answer;
  if (take(QStringLiteral("askOkCancel"), answer))
    return answer.toBool();
  return DovSuperDocDelegate::askOkCancel(text, informative, title);
}

bool RecordingDelegate::askQuestion(const QString& text, const QString& informative, const QString& title,
                                    const QString& details)
{
  record(QStringLiteral("askQuestion"),
         {argText(text), argText(informative), argText(title), argText(details)});
  QVariant answer;
  if (take(QStringLiteral("askQuestion"), answer))
    return answer.toBool();
  return DovSuperDocDelegate::askQuestion(text, informative, title, details);
}

void RecordingDelegate::showTransformerDescription(TransformerCfg* definition, bool flag)
{
  record(QStringLiteral("showTransformerDescription"), {argText(definition), argText(flag)});
  DovSuperDocDelegate::showTransformerDescription(definition, flag);
}

bool RecordingDelegate::confirmPythonCompatibility(TransformerCfg* definition, DovSuperDoc* superDoc,
                                                   const QHash<QString, QString>* labels)
{
  record(QStringLiteral("confirmPythonCompatibility"), {argText(definition)});
  QVariant answer;
  if (take(QStringLiteral("confirmPythonCompatibility"), answer))
    return answer.toBool();
  return DovSuperDocDelegate::confirmPythonCompatibility(definition, superDoc, labels);
}

bool RecordingDelegate::confirmOmbrelmapCompatibility(TransformerCfg* definition, DovSuperDoc* superDoc,
                                                      const QHash<QString, QString>* labels)
{
  record(QStringLiteral("confirmOmbrelmapCompatibility"), {argText(definition)});
  QVariant answer;
  if (take(QStringLiteral("confirmOmbrelmapCompatibility"), answer))
    return answer.toBool();
  return DovSuperDocDelegate::confirmOmbrelmapCompatibility(definition, superDoc, labels);
}

bool RecordingDelegate::reconcileCompatibilitySettings(DovSuperDoc* superDoc)
{
  record(QStringLiteral("reconcileCompatibilitySettings"), {});
  QVariant answer;
  if (take(QStringLiteral("reconcileCompatibilitySettings"), answer))
    return answer.toBool();
  return DovSuperDocDelegate::reconcileCompatibilitySettings(superDoc);
}

void RecordingDelegate::saveTransformerDefaults(TransformerCfg* definition, bool flag)
{
  record(QStringLiteral("saveTransformerDefaults"), {argText(definition), argText(flag)});
  DovSuperDocDelegate::saveTransformerDefaults(definition, flag);
}

void RecordingDelegate::saveParameterDefaults(DovDoc* doc)
{
  record(QStringLiteral("saveParameterDefaults"), {argText(doc)});
  DovSuperDocDelegate::saveParameterDefaults(doc);
}

TransformerCfg* RecordingDelegate::downloadTransformer(const QString& name, int version)
{
  record(QStringLiteral("downloadTransformer"), {argText(name), argText(version)});
  return DovSuperDocDelegate::downloadTransformer(name, version);
}

bool RecordingDelegate::objectFlag(DovObject* object)
{
  record(QStringLiteral("objectFlag"), {argText(object)});
  QVariant answer;
  if (take(QStringLiteral("objectFlag"), answer))
    return answer.toBool();
  return DovSuperDocDelegate::objectFlag(object);
}

bool RecordingDelegate::downloadPackage(const QString& name, const QString& version, QString& message)
{
  record(QStringLiteral("downloadPackage"), {argText(name), argText(version), argText(message)});
  QVariant answer;
  if (take(QStringLiteral("downloadPackage"), answer))
    return answer.toBool();
  return DovSuperDocDelegate::downloadPackage(name, version, message);
}

void RecordingDelegate::deleteDataset(DovMainDoc* mainDoc, const QString& keyword, bool interactive,
                                      bool removalFlag)
{
  record(QStringLiteral("deleteDataset"),
         {argText(mainDoc), argText(keyword), argText(interactive), argText(removalFlag)});
  DovSuperDocDelegate::deleteDataset(mainDoc, keyword, interactive, removalFlag);
}

bool RecordingDelegate::confirmBuildCompatibility(DovSuperDoc* unused, int fileBuild, int systemBuild,
                                                  const QString& versionText)
{
  record(QStringLiteral("confirmBuildCompatibility"),
         {argText(fileBuild), argText(systemBuild), argText(versionText)});
  QVariant answer;
  if (take(QStringLiteral("confirmBuildCompatibility"), answer))
    return answer.toBool();
  return DovSuperDocDelegate::confirmBuildCompatibility(unused, fileBuild, systemBuild, versionText);
}

bool RecordingDelegate::upgradeEmbeddedTransformer(DovSubDoc* subDoc)
{
  record(QStringLiteral("upgradeEmbeddedTransformer"), {argText(subDoc)});
  QVariant answer;
  if (take(QStringLiteral("upgradeEmbeddedTransformer"), answer))
    return answer.toBool();
  return DovSuperDocDelegate::upgradeEmbeddedTransformer(subDoc);
}

void RecordingDelegate::rebindCanvas(DovDoc* doc)
{
  record(QStringLiteral("rebindCanvas"), {argText(doc)});
  DovSuperDocDelegate::rebindCanvas(doc);
}

QString RecordingDelegate::askPassword(const QString& prompt)
{
  record(QStringLiteral("askPassword"), {argText(prompt)});
  QVariant answer;
  if (take(QStringLiteral("askPassword"), answer))
    return answer.toString();
  return DovSuperDocDelegate::askPassword(prompt);
}

QString RecordingDelegate::askDocumentPassword()
{
  record(QStringLiteral("askDocumentPassword"), {});
  QVariant answer;
  if (take(QStringLiteral("askDocumentPassword"), answer))
    return answer.toString();
  return DovSuperDocDelegate::askDocumentPassword();
}

bool RecordingDelegate::selectTransformerVersion(const QString& name, const QList<int>& versions, bool flag,
                                                 int& version)
{
  record(QStringLiteral("selectTransformerVersion"),
         {argText(name), argText(versions), argText(flag), argText(version)});
  QVariant answer;
  if (take(QStringLiteral("selectTransformerVersion"), answer))
    return answer.toBool();
  return DovSuperDocDelegate::selectTransformerVersion(name, versions, flag, version);
}

bool RecordingDelegate::selectFeatureTypes(const QString& text, const QString& text2,
                                           QStringList& featureTypes, int& selectionOption)
{
  record(QStringLiteral("selectFeatureTypes"),
         {argText(text), argText(text2), argText(featureTypes), argText(selectionOption)});
  QVariant answer;
  if (take(QStringLiteral("selectFeatureTypes"), answer))
    return answer.toBool();
  return DovSuperDocDelegate::selectFeatureTypes(text, text2, featureTypes, selectionOption);
}

void RecordingDelegate::arrangeGeneratedWorkspace(DovMainDoc* mainDoc)
{
  record(QStringLiteral("arrangeGeneratedWorkspace"), {argText(mainDoc)});
  DovSuperDocDelegate::arrangeGeneratedWorkspace(mainDoc);
}

void RecordingDelegate::clearSuperDocument()
{
  record(QStringLiteral("clearSuperDocument"), {});
  DovSuperDocDelegate::clearSuperDocument();
}

void RecordingDelegate::setModified()
{
  record(QStringLiteral("setModified"), {});
  DovSuperDocDelegate::setModified();
}

bool RecordingDelegate::readControlFile(DovDoc* doc, const QString& path, QHash<QString, QString>* keywordMap,
                                        QSet<QString>* addedKeywords, bool* flag)
{
  record(QStringLiteral("readControlFile"), {argText(doc), argText(path)});
  QVariant answer;
  if (take(QStringLiteral("readControlFile"), answer))
    return answer.toBool();
  return DovSuperDocDelegate::readControlFile(doc, path, keywordMap, addedKeywords, flag);
}

bool RecordingDelegate::readControlFilePart(DovDoc* doc, const QString& path, bool isSource,
                                            const QString& role, bool withDefinitions,
                                            QHash<QString, QString>* keywordMap, QSet<QString>* addedKeywords,
                                            const QString& namesEncoding)
{
  record(QStringLiteral("readControlFilePart"),
         {argText(doc), argText(path), argText(isSource), argText(role), argText(withDefinitions),
          argText(namesEncoding)});
  QVariant answer;
  if (take(QStringLiteral("readControlFilePart"), answer))
    return answer.toBool();
  return DovSuperDocDelegate::readControlFilePart(doc, path, isSource, role, withDefinitions, keywordMap,
                                                  addedKeywords, namesEncoding);
}

void RecordingDelegate::addFormerlyDisabledAttribute(DovAttribute* attribute)
{
  record(QStringLiteral("addFormerlyDisabledAttribute"), {argText(attribute)});
  DovSuperDocDelegate::addFormerlyDisabledAttribute(attribute);
}

bool RecordingDelegate::commitPendingEdits()
{
  record(QStringLiteral("commitPendingEdits"), {});
  QVariant answer;
  if (take(QStringLiteral("commitPendingEdits"), answer))
    return answer.toBool();
  return DovSuperDocDelegate::commitPendingEdits();
}

QStringList RecordingDelegate::workspaceCommandLine(const QString& workspaceFile)
{
  record(QStringLiteral("workspaceCommandLine"), {argText(workspaceFile)});
  QVariant answer;
  if (take(QStringLiteral("workspaceCommandLine"), answer))
    return answer.toStringList();
  return DovSuperDocDelegate::workspaceCommandLine(workspaceFile);
}

QString RecordingDelegate::stripLinkColorFromHtml(const QString& html, bool flag)
{
  record(QStringLiteral("stripLinkColorFromHtml"), {argText(html), argText(flag)});
  QVariant answer;
  if (take(QStringLiteral("stripLinkColorFromHtml"), answer))
    return answer.toString();
  return DovSuperDocDelegate::stripLinkColorFromHtml(html, flag);
}

QString RecordingDelegate::transformerDescriptionHtml(TransformerCfg* definition)
{
  record(QStringLiteral("transformerDescriptionHtml"), {argText(definition)});
  QVariant answer;
  if (take(QStringLiteral("transformerDescriptionHtml"), answer))
    return answer.toString();
  return DovSuperDocDelegate::transformerDescriptionHtml(definition);
}

QString RecordingDelegate::transformerToolTip(DovTransformerNode* node)
{
  record(QStringLiteral("transformerToolTip"), {argText(node)});
  QVariant answer;
  if (take(QStringLiteral("transformerToolTip"), answer))
    return answer.toString();
  return DovSuperDocDelegate::transformerToolTip(node);
}

QString RecordingDelegate::invalidObjectHeading(DovObject* object)
{
  record(QStringLiteral("invalidObjectHeading"), {argText(object)});
  QVariant answer;
  if (take(QStringLiteral("invalidObjectHeading"), answer))
    return answer.toString();
  return DovSuperDocDelegate::invalidObjectHeading(object);
}

WId RecordingDelegate::mainWindowId()
{
  record(QStringLiteral("mainWindowId"), {});
  return DovSuperDocDelegate::mainWindowId();
}

QObject* RecordingDelegate::answerNull()
{
  record(QStringLiteral("answerNull"), {});
  return DovSuperDocDelegate::answerNull();
}

void RecordingDelegate::setStatusMessage(const QString& text)
{
  record(QStringLiteral("setStatusMessage"), {argText(text)});
  DovSuperDocDelegate::setStatusMessage(text);
}

std::unique_ptr<DovSuperDocOperationItem> RecordingDelegate::createHistoryItem(const DovSuperDocOperation* op,
                                                                               const QString& text,
                                                                               int number, void* extra)
{
  record(QStringLiteral("createHistoryItem"), {argText(op), argText(text), argText(number)});
  return DovSuperDocDelegate::createHistoryItem(op, text, number, extra);
}

bool RecordingDelegate::reportsFlag()
{
  record(QStringLiteral("reportsFlag"), {});
  QVariant answer;
  if (take(QStringLiteral("reportsFlag"), answer))
    return answer.toBool();
  return DovSuperDocDelegate::reportsFlag();
}

void RecordingDelegate::beginOperation(const DovSuperDocOperation* op, bool busy)
{
  record(QStringLiteral("beginOperation"), {argText(op), argText(busy)});
  DovSuperDocDelegate::beginOperation(op, busy);
}

void RecordingDelegate::endOperation(const DovSuperDocOperation* op, bool busy)
{
  record(QStringLiteral("endOperation"), {argText(op), argText(busy)});
  DovSuperDocDelegate::endOperation(op, busy);
}

std::pair<QString, std::vector<ui::param::def::ParamHolder>> RecordingDelegate::connectedServerInfo()
{
  record(QStringLiteral("connectedServerInfo"), {});
  return DovSuperDocDelegate::connectedServerInfo();
}

bool RecordingDelegate::closeDocument(bool quitting)
{
  record(QStringLiteral("closeDocument"), {argText(quitting)});
  QVariant answer;
  if (take(QStringLiteral("closeDocument"), answer))
    return answer.toBool();
  return DovSuperDocDelegate::closeDocument(quitting);
}

bool RecordingDelegate::isPermanentPath(const QString& path)
{
  record(QStringLiteral("isPermanentPath"), {argText(path)});
  QVariant answer;
  if (take(QStringLiteral("isPermanentPath"), answer))
    return answer.toBool();
  return DovSuperDocDelegate::isPermanentPath(path);
}
