/*
 * Gives the super document a delegate that needs no user interface: notifications do nothing, and
 * questions and requests get fixed answers. Confirmations answer true so that an operation can go
 * on, while requests for something that would have to be chosen, loaded or saved answer false,
 * null or an empty value. The few methods that do real work reach the model through the pointer
 * given to setSuperDoc, and each of them tests it first, so the delegate can also be used before
 * one is set. The three logging helpers share one sink, log, which drops its text.
 */
#include "dovsuperdocdelegate.h"

#include "dovdocappnotifier.h"
#include "dovmaindoc.h"
#include "dovmodeltesthooks.h"
#include "dovoperation.h"
#include "dovsuperdoc.h"

#include "ui/param/def/parameter.h"

#include <QCoreApplication>

DovSuperDocDelegate::DovSuperDocDelegate(QObject* parent) : QObject(parent) {}
DovSuperDocDelegate::~DovSuperDocDelegate() = default;

// Only stores the pointer; the old document is neither cleared nor closed when another one takes
// its place. Null is accepted and leaves the methods that use the document without effect, or with
// a null or fixed answer.
void DovSuperDocDelegate::setSuperDoc(DovSuperDoc* superDoc) { m_superDoc = superDoc; }
DovSuperDoc* DovSuperDocDelegate::superDoc() const { return m_superDoc; }
void DovSuperDocDelegate::notifyPropertiesChanged(DovSuperDoc*) {}
void DovSuperDocDelegate::notifyTitleChanged(DovSuperDoc*) {}
void DovSuperDocDelegate::notifyDocTitleChanged(DovDoc*) {}
void DovSuperDocDelegate::notifyEmbeddedTransformersChanged() {}
void DovSuperDocDelegate::notifyDocumentClosed(DovSuperDoc*) {}
void DovSuperDocDelegate::notifyFilePathUpdated(DovSuperDoc*) {}
void DovSuperDocDelegate::notifyVisibilityChanged(DovDoc*) {}
void DovSuperDocDelegate::notifyActiveDocChanged(DovDoc*) {}
void DovSuperDocDelegate::notifyDeploymentParametersUpdated(DovDoc*) {}
void DovSuperDocDelegate::notifyDocumentCreated(DovDoc*) {}
void DovSuperDocDelegate::notifyDocumentRemoved(DovDoc*) {}

// Empties the document in place, so the delegate keeps pointing at the same object afterwards.
// Does the same as clearSuperDocument.
void DovSuperDocDelegate::resetSuperDocument()
{
  if (superDoc())
    superDoc()->clear();
}

void DovSuperDocDelegate::notifyFeatLinkBreakpointUpdated(DovFeatLink*) {}
void DovSuperDocDelegate::rememberTemplate(DovSuperDoc*, const QString&, bool) {}
void DovSuperDocDelegate::notifySaved(DovSuperDoc*, const QString&, bool) {}

// Each call makes a new notifier that this class does not keep, so it belongs to the caller.
DovDocAppNotifier* DovSuperDocDelegate::createDocNotifier(DovDoc*) { return new DovNullDocNotifier; }

// Null when no super document is set; otherwise whatever the super document has as its primary
// document.
DovDoc* DovSuperDocDelegate::currentDocument()
{
  return superDoc() ? superDoc()->primaryDocument() : nullptr;
}

std::pair<int, int> DovSuperDocDelegate::bookmarkBannerMetrics() { return {60, 30}; }

// The order in the list matters: a bookmark has its expand button before the title, a transformer
// has it at the far end. A record node gets the transformer's list without that button, and a kind
// not named here gets the title alone.
QList<DovObjProps::BannerComponent> DovSuperDocDelegate::bannerLayout(int kind)
{
  using B = DovObjProps;
  switch (kind) {
  case DovObjProps::Transformer:
    return {B::ObjectImage, B::Title, B::ParameterButton, B::FeatureCacheButton, B::ExpandCollapseButton};
  case DovObjProps::RecordNode:
    return {B::ObjectImage, B::Title, B::ParameterButton, B::FeatureCacheButton};
  case DovObjProps::Bookmark:
    return {B::ExpandCollapseButton, B::Title};
  default:
    return {B::Title};
  }
}

ui::core::Colour<int> DovSuperDocDelegate::invalidTooltipColor()
{
  // All four channels are set, alpha included, which gives an opaque red of (255, 0, 0, 255).
  ui::core::Colour<int> red;
  red.c1 = 255;
  red.c2 = 0;
  red.c3 = 0;
  red.alpha = 255;
  return red;
}

bool DovSuperDocDelegate::isEtlToolMode() { return false; }
bool DovSuperDocDelegate::hasEtlToolOption() { return false; }
bool DovSuperDocDelegate::isRestrictedEditingMode() { return false; }
QString DovSuperDocDelegate::applicationName() { return QCoreApplication::applicationName(); }
QString DovSuperDocDelegate::versionString() { return QString(); }
// False because nothing was written; a caller must not take the document as saved.
bool DovSuperDocDelegate::save() { return false; }
bool DovSuperDocDelegate::exportCustomTransformer(DovSubDoc*) { return false; }
void DovSuperDocDelegate::clearLog() {}
// Drops the text. The three helpers below end here with their own level: 4 for information, 6 for
// a warning, 7 for an error.
void DovSuperDocDelegate::log(const QString&, int) {}
void DovSuperDocDelegate::logWarning(const QString& text) { log(text, 6); }
void DovSuperDocDelegate::logInformation(const QString& text) { log(text, 4); }
void DovSuperDocDelegate::logError(const QString& text) { log(text, 7); }
void DovSuperDocDelegate::reportRenamedNames() {}
// Shows nothing, so a caller that needs the text later must keep it itself, as fileSaveAsTemplate
// does by setting the last error before it calls this.
void DovSuperDocDelegate::showErrorMessage(const QString&, const QString&, const QString&, const QString&) {}
void DovSuperDocDelegate::showInformationMessage(const QString&, const QString&, const QString&) {}
// True means "go on": with nobody to ask, a warning must not stop the operation. The other
// confirmations that return true follow the same rule.
bool DovSuperDocDelegate::showWarningMessage(const QString&, const QString&, const QString&, const QString&,
                                             const QString&, bool)
{
  return true;
}
bool DovSuperDocDelegate::askOkCancel(const QString&, const QString&, const QString&) { return true; }
bool DovSuperDocDelegate::askQuestion(const QString&, const QString&, const QString&, const QString&)
{
  return true;
}
void DovSuperDocDelegate::showTransformerDescription(TransformerCfg*, bool) {}
bool DovSuperDocDelegate::confirmPythonCompatibility(TransformerCfg*, DovSuperDoc*,
                                                     const QHash<QString, QString>*)
{
  return true;
}
bool DovSuperDocDelegate::confirmOmbrelmapCompatibility(TransformerCfg*, DovSuperDoc*,
                                                        const QHash<QString, QString>*)
{
  return true;
}
bool DovSuperDocDelegate::reconcileCompatibilitySettings(DovSuperDoc*) { return true; }
void DovSuperDocDelegate::saveTransformerDefaults(TransformerCfg*, bool) {}
void DovSuperDocDelegate::saveParameterDefaults(DovDoc*) {}
// Null stands for "not obtained", so callers have to test the result before using it.
TransformerCfg* DovSuperDocDelegate::downloadTransformer(const QString&, int) { return nullptr; }
bool DovSuperDocDelegate::objectFlag(DovObject*) { return false; }
// The string passed by reference is left as it was; with a false result it carries nothing new.
bool DovSuperDocDelegate::downloadPackage(const QString&, const QString&, QString&) { return false; }

void DovSuperDocDelegate::deleteDataset(DovMainDoc* mainDoc, const QString& keyword, bool, bool removalFlag)
{
  // Datasets arrive with the model's objects; until then there is nothing to remove.
  Q_UNUSED(mainDoc);
  Q_UNUSED(keyword);
  Q_UNUSED(removalFlag);
}

bool DovSuperDocDelegate::confirmBuildCompatibility(DovSuperDoc*, int, int, const QString&) { return true; }
bool DovSuperDocDelegate::upgradeEmbeddedTransformer(DovSubDoc*) { return false; }
void DovSuperDocDelegate::rebindCanvas(DovDoc*) {}
QString DovSuperDocDelegate::askPassword(const QString&) { return QString(); }
QString DovSuperDocDelegate::askDocumentPassword() { return QString(); }
// Answers as if the choice had been declined, and leaves the version passed by reference
// unchanged.
bool DovSuperDocDelegate::selectTransformerVersion(const QString&, const QList<int>&, bool, int&)
{
  return false;
}
// Both reference arguments keep the caller's values, as no choice was made.
bool DovSuperDocDelegate::selectFeatureTypes(const QString&, const QString&, QStringList&, int&)
{
  return false;
}
void DovSuperDocDelegate::arrangeGeneratedWorkspace(DovMainDoc*) {}

void DovSuperDocDelegate::clearSuperDocument()
{
  if (superDoc())
    superDoc()->clear();
}

// The flag lives in the operation stack, not in the document itself. The stack is tested
// separately because a super document may be set while it has none; the call then does nothing.
void DovSuperDocDelegate::setModified()
{
  if (superDoc() && superDoc()->operationStack)
    superDoc()->operationStack->setModified(true);
}

// False without touching the hash, the set or the flag behind the pointers, so the caller sees
// them exactly as it passed them.
bool DovSuperDocDelegate::readControlFile(DovDoc*, const QString&, QHash<QString, QString>*, QSet<QString>*,
                                          bool*)
{
  return false;
}
bool DovSuperDocDelegate::readControlFilePart(DovDoc*, const QString&, bool, const QString&, bool,
                                              QHash<QString, QString>*, QSet<QString>*, const QString&)
{
  return false;
}
void DovSuperDocDelegate::addFormerlyDisabledAttribute(DovAttribute*) {}
bool DovSuperDocDelegate::commitPendingEdits() { return false; }
QStringList DovSuperDocDelegate::workspaceCommandLine(const QString&) { return {}; }
// Hands the HTML back unchanged, link colours included.
QString DovSuperDocDelegate::stripLinkColorFromHtml(const QString& html, bool) { return html; }
QString DovSuperDocDelegate::transformerDescriptionHtml(TransformerCfg*) { return QString(); }
QString DovSuperDocDelegate::transformerToolTip(DovTransformerNode*) { return QString(); }
QString DovSuperDocDelegate::invalidObjectHeading(DovObject*) { return QString(); }
WId DovSuperDocDelegate::mainWindowId() { return 0; }
QObject* DovSuperDocDelegate::answerNull() { return nullptr; }
void DovSuperDocDelegate::setStatusMessage(const QString&) {}

// The caller owns the item. Only the text and the number go into it, after a fixed first argument
// of 0; the operation and the last pointer are ignored.
std::unique_ptr<DovSuperDocOperationItem>
DovSuperDocDelegate::createHistoryItem(const DovSuperDocOperation*, const QString& text, int number, void*)
{
  return std::make_unique<DovSuperDocOperationItem>(0, text, number);
}

bool DovSuperDocDelegate::reportsFlag() { return true; }
void DovSuperDocDelegate::beginOperation(const DovSuperDocOperation*, bool) {}
void DovSuperDocDelegate::endOperation(const DovSuperDocOperation*, bool) {}

std::pair<QString, std::vector<ui::param::def::ParamHolder>> DovSuperDocDelegate::connectedServerInfo()
{
  return {};
}

// Passes true to close whatever its own argument was, and reports success in every case, also when
// there was no document to close.
bool DovSuperDocDelegate::closeDocument(bool)
{
  if (superDoc())
    superDoc()->close(true);
  return true;
}

bool DovSuperDocDelegate::isPermanentPath(const QString&) { return true; }
