// The dialog editor's transformer upgrades: the transformer gets the newest
// definition, the user reviews its parameters (one transformer) or the
// review runs silently (several), and what was accepted is recorded as one
// history entry. A cancelled or failed upgrade leaves the transformer as it
// was: definition, parameter values and name.

#include "dovdialogeditor.h"

#include "deleteunreferencedpublishedparametersoperation.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovmainwindow.h"
#include "dovsuperdoccompoundoperation.h"
#include "dovtransformeruicontext.h"
#include "publishedparamaddoperation.h"
#include "restoreexposedbookmarkfeaturetypesoperation.h"
#include "transformereditannotationsoperation.h"
#include "transformereditparmsoperation.h"
#include "transformerupgradeoperation.h"
#include "updatealltofloating.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovsuperdoc.h"
#include "qvexparametereditor.h"
#include "transformercfg.h"
#include "transformermgr.h"
#include "ui/xform/view/editparms.h"
#include "vexformat.h"

#include <QCoreApplication>
#include <QSet>
#include <QWidget>

#include <memory>

namespace {

constexpr int kLastIntegerDivisionBuild = 15178;

using Annotations = QHash<QString, ui::param::model::Annotation>;

QString tr(const char* text) { return QCoreApplication::translate("DovDialogEditor", text); }

// What the review produced besides the parameter values: the user
// parameters made from its fields, the annotations before it, and whether
// the floating-point division question was put.
struct Review
{
  int code = 4;
  ui::xform::view::EditParamsOutput output;
  Annotations annotationsBefore;
  bool promptedForFloat = false;
};

// What the transformer was before the upgrade, to put back when the upgrade
// is not applied.
struct Snapshot
{
  std::unique_ptr<TransformerCfg> definition;
  QList<std::pair<QString, QString>> parameters;
  QStringList names;
  QHash<QString, QString> values;
};

Snapshot snapshotOf(DovTransformerNode* node)
{
  Snapshot s;
  TransformerCfg* cfg = node->transformerCfg();
  s.definition.reset(cfg->copy());
  // The definition the editor compares with holds the transformer's values.
  for (const auto& [name, value] : node->parameterList())
    if (s.definition->hasParameter(name))
      s.definition->setParameterValue(name, value, false);
  s.parameters = node->parameterList();
  s.names = cfg->getParameterNames();
  for (const QString& name : std::as_const(s.names))
    s.values.insert(name, node->parameterValue(name, 0));
  return s;
}

void putBack(DovTransformerNode* node, Snapshot& s)
{
  node->setTransformerCfg(s.definition.release(), false, true);
  node->setParameterList(s.parameters);
  node->notifyOfChange(DovObjProps::ModToolBar, false);
  node->setOldTransformerCfg(nullptr);
  node->checkForUpdates();
}

// The newest definition is installed, or fetched from the exchange.
bool newestAvailable(DovTransformerNode* node)
{
  TransformerCfg* cfg = node->transformerCfg();
  const QString name = cfg->upgradeTransformerName().isEmpty() ? cfg->name() : cfg->upgradeTransformerName();
  if (TransformerMgr::getTransformerMgr()->transformerExists(name, ITransformerMgr::NEWEST_VERSION))
    return true;
  return DovApp::downloadTransformer(name, ITransformerMgr::NEWEST_VERSION, true) != nullptr;
}

// Runs the editor on the upgraded transformer; code 0 accepted, 1
// cancelled, 3 needs review, 4 not applied.
Review review(DovTransformerNode* node, const Snapshot& s, unsigned long parentWindow, bool batch)
{
  Review r;
  TransformerCfg* cfg = node->transformerCfg();
  // The editor edits the definition: it starts from the transformer's
  // values and annotations.
  for (const auto& [name, value] : node->parameterList())
    if (cfg->hasParameter(name) && cfg->parameterValue(name, 0) != value)
      cfg->setParameterValue(name, value, false);
  QHash<QString, QString> notes;
  for (const auto& [name, text] : node->parameterAnnotations)
    notes.insert(name, text);
  const Annotations current = cfg->getParameterAnnotations();
  for (auto it = current.cbegin(); it != current.cend(); ++it)
    if (!notes.contains(it.key()))
      cfg->setParameterAnnotation(it.key(), {});
  for (auto it = notes.cbegin(); it != notes.cend(); ++it)
    cfg->setParameterAnnotation(it.key(), {it.value(), true});
  r.annotationsBefore = cfg->getParameterAnnotations();
  r.promptedForFloat = node->lastEditBuild() <= kLastIntegerDivisionBuild;
  QVEXParameterEditor::promptForFloatDivision = r.promptedForFloat;
  QVEXParameterEditor::updateAllTransformersToFloat = false;
  DovTransformerUIContext context(node);
  DovTransformerUIContext savedContext(node);
  ui::xform::view::EditParamsInput input;
  input.parentWindow = parentWindow;
  input.session = DovApp::session();
  input.parameterNames = cfg->getParameterNames();
  input.context = &context;
  input.current = cfg;
  input.saved = s.definition.get();
  input.savedContext = &savedContext;
  const int answer = ui::xform::view::editParms(input, r.output, !batch);
  node->setParmsEdited(true);
  r.code = answer == 0 ? 0 : answer == 1 ? 1 : answer == 2 ? 3 : 4;
  return r;
}

// The parameter values the review changed. A parameter the new version
// brought keeps its default unless the user set it: the upgrade itself
// adds and removes it.
void changedValues(DovTransformerNode* node, const Snapshot& s, QHash<QString, QString>& before,
                   QHash<QString, QString>& after)
{
  TransformerCfg* cfg = node->transformerCfg();
  QSet<QString> names(s.names.begin(), s.names.end());
  const QSet<QString> known = names;
  for (const QString& name : cfg->getParameterNames())
    names.insert(name);
  for (const QString& name : std::as_const(names)) {
    if (!cfg->hasParameter(name))
      continue;
    const QString value = cfg->parameterValue(name, 0);
    const QString old = s.values.value(name);
    if (!known.contains(name) && value == node->parameterValue(name, 0))
      continue;
    if (value != old) {
      before.insert(name, old);
      after.insert(name, value);
    }
  }
}

// One entry for the upgrade and everything its review changed: the user
// parameters made in the editor first, then the values (also when only the
// floating-point division answer changed), the annotations, the switch of
// every transformer to floating-point division, the clean-up and the
// upgrade itself.
DovSuperDocCompoundOperation* recordedEdit(DovTransformerNode* node, const Snapshot& s, const Review& r,
                                           DovSuperDocOperation* upgrade)
{
  DovDoc* doc = node->document();
  auto* compound = new DovSuperDocCompoundOperation(doc->parent());
  if (!r.output.createdParameters.isEmpty()) {
    ui::param::def::Form created;
    created.parameters = r.output.createdParameters;
    appendPublishedParamAddOperation(doc, created, compound);
  }
  QHash<QString, QString> before;
  QHash<QString, QString> after;
  changedValues(node, s, before, after);
  if (!before.isEmpty() || QVEXParameterEditor::promptForFloatDivision != r.promptedForFloat)
    compound->addOperation(new TransformerEditParmsOperation(node, std::nullopt, before, after, false,
                                                             r.output.map1, r.output.map2));
  TransformerCfg* cfg = node->transformerCfg();
  const Annotations annotationsAfter = cfg->getParameterAnnotations();
  QSet<QString> annotated;
  for (auto it = r.annotationsBefore.cbegin(); it != r.annotationsBefore.cend(); ++it)
    if (annotationsAfter.value(it.key()) != it.value())
      annotated.insert(it.key());
  for (auto it = annotationsAfter.cbegin(); it != annotationsAfter.cend(); ++it)
    if (r.annotationsBefore.value(it.key()) != it.value())
      annotated.insert(it.key());
  if (!annotated.isEmpty())
    compound->addOperation(
        new TransformerEditAnnotationsOperation(node, r.annotationsBefore, annotationsAfter, annotated));
  if (QVEXParameterEditor::updateAllTransformersToFloat)
    compound->addOperation(new UpdateAllToFloating(doc->parent()));
  compound->addOperation(new DeleteUnreferencedPublishedParametersOperation(doc));
  compound->addOperation(upgrade);
  return compound;
}

} // namespace

int DovDialogEditor::upgradeTransformer(DovTransformerNode* node)
{
  commitCanvasEdits();
  if (!node || !node->transformerCfg() || !node->document() || !node->document()->parent())
    return 4;
  if (!newestAvailable(node))
    return 2;
  Snapshot s = snapshotOf(node);
  const QString oldIdentifier =
      s.definition->getIdentifier().isEmpty() ? node->name() : s.definition->getIdentifier();
  const QString oldType = s.definition->name();
  const int oldVersion = s.definition->version();
  DovSuperDoc* superDoc = node->document()->parent();
  std::unique_ptr<DovSuperDocCompoundOperation> upgrade(
      buildTransformerUpgradeOperation(superDoc, node, nullptr));
  VEXFormat::beginItemRenameTracking();
  const unsigned long window = m_parent ? static_cast<unsigned long>(m_parent->winId()) : 0;
  const Review r = review(node, s, window, false);
  const int code = r.code;
  if (code == 0) {
    DovApp::reportRenamedNames();
    DovSuperDocCompoundOperation* edit = recordedEdit(node, s, r, upgrade.release());
    const TransformerCfg* now = node->transformerCfg();
    edit->execute(tr("Upgrade '%0' Transformer from '%1' version %2 to '%3' version %4")
                      .replace(QStringLiteral("%0"), oldIdentifier)
                      .replace(QStringLiteral("%1"), oldType)
                      .replace(QStringLiteral("%2"), QString::number(oldVersion))
                      .replace(QStringLiteral("%3"), now ? now->name() : QString())
                      .replace(QStringLiteral("%4"), QString::number(now ? now->version() : 0)),
                  false);
    node->setOldTransformerCfg(nullptr);
    node->checkForUpdates();
  } else {
    upgrade.reset();
    putBack(node, s);
  }
  VEXFormat::endItemRenameTracking();
  return code;
}

QList<int> DovDialogEditor::upgradeMultipleTransformers(const QList<DovTransformerNode*>& nodes)
{
  QList<int> codes;
  if (nodes.isEmpty())
    return codes;
  commitCanvasEdits();
  const std::vector<DovTransformerNode*> list(nodes.begin(), nodes.end());
  auto bookmarks = RestoreExposedBookmarkFeatureTypesOperation::getOperations(list);
  DovSuperDoc* superDoc = nullptr;
  for (DovTransformerNode* node : nodes)
    if (!superDoc && node && node->document())
      superDoc = node->document()->parent();
  auto compound = std::make_unique<DovSuperDocCompoundOperation>(superDoc);
  compound->addOperation(bookmarks.before.release());
  const unsigned long window = m_parent ? static_cast<unsigned long>(m_parent->winId()) : 0;
  std::vector<std::pair<DovTransformerNode*, Snapshot>> toPutBack;
  for (DovTransformerNode* node : nodes) {
    if (!node || !node->transformerCfg() || !node->document()) {
      codes << 4;
      continue;
    }
    if (!newestAvailable(node)) {
      codes << 2;
      continue;
    }
    Snapshot s = snapshotOf(node);
    auto* upgrade = new TransformerUpgradeOperation(node, bookmarks.callback);
    VEXFormat::beginItemRenameTracking();
    const Review r = review(node, s, window, true);
    const int code = r.code;
    if (code == 0) {
      DovApp::reportRenamedNames();
      compound->addOperation(recordedEdit(node, s, r, upgrade));
    } else {
      delete upgrade;
      toPutBack.emplace_back(node, std::move(s));
    }
    VEXFormat::endItemRenameTracking();
    codes << code;
  }
  compound->addOperation(bookmarks.after.release());
  for (auto& [node, s] : toPutBack)
    putBack(node, s);
  if (compound->operationCount() > 2)
    compound.release()->execute(tr("Upgrade Multiple Transformers"), false);
  for (DovTransformerNode* node : nodes)
    if (node && node->transformerCfg()) {
      node->setOldTransformerCfg(nullptr);
      node->checkForUpdates();
    }
  return codes;
}
