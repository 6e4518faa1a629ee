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
#include "restoreexposedbookmarkfeaturetypesoperation.h"
#include "transformereditparmsoperation.h"
#include "transformerupgradeoperation.h"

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

QString tr(const char* text) { return QCoreApplication::translate("DovDialogEditor", text); }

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

// Runs the editor on the upgraded transformer; 0 accepted, 1 cancelled,
// 3 needs review, 4 not applied.
int review(DovTransformerNode* node, const Snapshot& s, unsigned long parentWindow, bool batch)
{
  TransformerCfg* cfg = node->transformerCfg();
  // The editor edits the definition: it starts from the transformer's values.
  for (const auto& [name, value] : node->parameterList())
    if (cfg->hasParameter(name) && cfg->parameterValue(name, 0) != value)
      cfg->setParameterValue(name, value, false);
  QVEXParameterEditor::promptForFloatDivision = node->lastEditBuild() <= kLastIntegerDivisionBuild;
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
  ui::xform::view::EditParamsOutput output;
  const int answer = ui::xform::view::editParms(input, output, !batch);
  node->setParmsEdited(true);
  return answer == 0 ? 0 : answer == 1 ? 1 : answer == 2 ? 3 : 4;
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

DovSuperDocCompoundOperation* recordedEdit(DovTransformerNode* node, const Snapshot& s,
                                           DovSuperDocOperation* upgrade)
{
  auto* compound = new DovSuperDocCompoundOperation(node->document()->parent());
  QHash<QString, QString> before;
  QHash<QString, QString> after;
  changedValues(node, s, before, after);
  if (!before.isEmpty())
    compound->addOperation(
        new TransformerEditParmsOperation(node, std::nullopt, before, after, false, {}, {}));
  compound->addOperation(new DeleteUnreferencedPublishedParametersOperation(node->document()));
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
  const int code = review(node, s, window, false);
  if (code == 0) {
    DovApp::reportRenamedNames();
    DovSuperDocCompoundOperation* edit = recordedEdit(node, s, upgrade.release());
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
    const int code = review(node, s, window, true);
    if (code == 0) {
      DovApp::reportRenamedNames();
      compound->addOperation(recordedEdit(node, s, upgrade));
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
