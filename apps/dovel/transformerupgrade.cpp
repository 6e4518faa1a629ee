/*
 * Finds transformers that can be upgraded and runs their upgrade through DovDialogEditor, singly
 * or as a batch. Both procedures confirm first, back up the workspace if asked, and record version
 * and change log before the editor changes the definition. The editor's status numbers are then
 * turned into outcomes, which become result items and report rows. The report is written only when
 * the results dialog returns true.
 */
#include "transformerupgrade.h"

#include "dovapp.h"
#include "dovdialogeditor.h"
#include "transformerupgradereport.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovsuperdoc.h"
#include "dovtraversal.h"
#include "qvexext/qvexmessagebox.h"
#include "transformercfg.h"
#include "vexuicore/safetextdocument.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QTextDocument>

namespace transformerupgrade {

namespace {

QString tr(const char* text) { return QCoreApplication::translate("TransformerUpgrade", text); }

// Falls back to the node's own name when there is no definition or its identifier is empty.
QString identifierOf(const DovTransformerNode* node)
{
  const TransformerCfg* cfg = node->transformerCfg();
  const QString identifier = cfg ? cfg->getIdentifier() : QString();
  return identifier.isEmpty() ? node->name() : identifier;
}

// The change log is HTML; passing it through a text document leaves plain text for the report.
QString plainChangeLog(const DovTransformerNode* node)
{
  ui::core::SafeTextDocument text;
  text.setHtml(TransformerCfg::transformerChangeLog(node->transformerCfg()));
  return text.toPlainText();
}

// The editor's status numbers differ from the enum's values, so a cast would not do: status 1
// means Cancelled, whose enum value is 3. Unknown numbers become InternalError.
TransformerUpgradeOutcome outcomeOf(int status)
{
  switch (status) {
  case 0:
    return TransformerUpgradeOutcome::Upgraded;
  case 1:
    return TransformerUpgradeOutcome::Cancelled;
  case 2:
    return TransformerUpgradeOutcome::DefinitionNotFound;
  case 3:
    return TransformerUpgradeOutcome::NeedsIndividualUpgrade;
  default:
    return TransformerUpgradeOutcome::InternalError;
  }
}

TransformerUpgradeItem itemFor(DovTransformerNode* node, TransformerUpgradeOutcome outcome)
{
  return {identifierOf(node), upgradeTypeName(node), node->document() ? node->document()->title() : QString(),
          int(outcome)};
}

// Static initialisation runs before main can install a translator, so the text stays untranslated
// here and goes through tr when a dialog body is built.
const QString kRecommendation = QStringLiteral("Recommended: back up your workspace before the upgrade and "
                                               "test afterward for unexpected results or altered "
                                               "output.");

// Asks for the upgrade; false for anything but Upgrade. `backup` is the
// check box's answer.
bool confirm(const QString& title, const QString& heading, const QString& body, bool& backup)
{
  backup = true;
  const QMessageBox::StandardButton answer = QVEXMessageBox::showMessageBox(
      DovApp::dialogParent(), QMessageBox::Warning, title, heading, body, QString(),
      tr("Create a backup of my Workspace"), QStringLiteral("dov_transformer_upgrading"), QString(),
      QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, 8, backup,
      {{QMessageBox::Yes, tr("Upgrade")}, {QMessageBox::No, tr("Cancel")}}, false, true);
  return answer == QMessageBox::Yes;
}

} // namespace

// Not a pure query: checkForUpdates has to run first, because updateAvailable is a plain field
// that is read as it stands.
bool isUpgradable(DovTransformerNode* node)
{
  if (!node)
    return false;
  node->checkForUpdates();
  return node->updateAvailable || node->deprecated();
}

// The definition's upgrade name comes first, then its own name; without a definition the node's
// type name is used, and null gives an empty string.
QString upgradeTypeName(const DovTransformerNode* node)
{
  const TransformerCfg* cfg = node ? node->transformerCfg() : nullptr;
  if (!cfg)
    return node ? node->transformerTypeName() : QString();
  return cfg->upgradeTransformerName().isEmpty() ? cfg->name() : cfg->upgradeTransformerName();
}

QList<DovTransformerNode*> upgradableTransformers(const QList<DovTransformerNode*>& nodes,
                                                  const QString& typeName)
{
  QList<DovTransformerNode*> out;
  // The update check runs before the type filter, so it also refreshes nodes that the filter then
  // drops.
  for (DovTransformerNode* node : nodes)
    if (node && isUpgradable(node) && (typeName.isEmpty() || upgradeTypeName(node) == typeName))
      out << node;
  return out;
}

QList<DovTransformerNode*> orderForUpgrade(const QList<DovTransformerNode*>& nodes)
{
  QList<DovNetworkNode*> network;
  QSet<QString> identifiers;
  for (DovTransformerNode* node : nodes) {
    network << node;
    identifiers.insert(identifierOf(node));
  }
  const TopologicalSorterByName sorter(network, 2);
  QList<DovTransformerNode*> ordered;
  // The sorter deals in network nodes in general, so the kind is tested before the cast, and only
  // nodes that were passed in are kept.
  for (DovNetworkNode* node : sorter.sortedList())
    if (node->objectType() == DovObjProps::Transformer) {
      auto* transformer = static_cast<DovTransformerNode*>(node);
      if (identifiers.contains(identifierOf(transformer)) && nodes.contains(transformer))
        ordered << transformer;
    }
  return ordered;
}

void upgradeSingleTransformer(DovTransformerNode* node, DovSuperDoc* superDoc, const QString& scopeLabel)
{
  if (!node || !node->transformerCfg())
    return;
  // A notice in the definition replaces both standard paragraphs about new options and preserved
  // settings.
  const QString notice = node->transformerCfg()->upgradeNotice();
  const QString body =
      tr("You are about to upgrade this transformer to its latest version.") + QStringLiteral("\n\n") +
      (notice.isEmpty()
           ? tr("It may have new parameters and options, which will be presented for review after "
                "you click Upgrade. You will be able to make selections and cancel if necessary.") +
                 QStringLiteral("\n\n") + tr("Your current parameter settings will generally be preserved.")
           : notice) +
      QStringLiteral("\n\n") + tr(kRecommendation.toUtf8().constData()) + QStringLiteral("\n");
  bool backup = true;
  if (!confirm(tr("Upgrading Transformer"), tr("Transformer upgrade"), body, backup))
    return;
  if (backup)
    backUpWorkspace(superDoc, scopeLabel);

  // Both are read now, because after the upgrade the node may have another definition, or none, as
  // the checks further down allow for.
  const int versionBefore = node->transformerCfg()->version();
  const QString changeLog = plainChangeLog(node);
  DovDialogEditor editor(DovApp::dialogParent());
  const TransformerUpgradeOutcome outcome = outcomeOf(editor.upgradeTransformer(node));
  // A success or a cancellation ends without a results dialog or report; only the remaining
  // outcomes go on.
  if (outcome == TransformerUpgradeOutcome::Upgraded || outcome == TransformerUpgradeOutcome::Cancelled)
    return;
  const TransformerUpgradeItem item = itemFor(node, outcome);
  if (!showPostUpgradeDialog({item}))
    return;
  QString message;
  // validateParameters fills the message for the report row; without a definition the row is
  // invalid and its message stays empty.
  const bool valid = node->transformerCfg() && node->transformerCfg()->validateParameters(message);
  const int versionAfter = node->transformerCfg() ? node->transformerCfg()->version() : versionBefore;
  writeUpgradeReport({reportRowFor(item, valid, versionBefore, versionAfter, changeLog, message)}, superDoc,
                     scopeLabel);
}

void upgradeTransformers(const QList<DovTransformerNode*>& nodes, DovSuperDoc* superDoc,
                         const QString& scopeLabel)
{
  if (nodes.isEmpty())
    return;
  // A list of one takes the single procedure, so its parameters are presented for review.
  if (nodes.size() == 1) {
    upgradeSingleTransformer(nodes.first(), superDoc, scopeLabel);
    return;
  }
  const QString body =
      tr("You are about to upgrade multiple transformers to their latest versions. They may have new "
         "parameters "
         "and options. If you would like to review the changes before upgrading, cancel this and upgrade "
         "them one "
         "at a time.") +
      QStringLiteral("\n\n") + tr("To proceed without reviewing changes, click Upgrade.") +
      QStringLiteral("\n\n") + tr("Your current parameter settings will generally be preserved.") +
      QStringLiteral("\n\n") + tr(kRecommendation.toUtf8().constData()) + QStringLiteral("\n");
  bool backup = true;
  if (!confirm(tr("Upgrading Transformers"), tr("Transformers upgrade"), body, backup))
    return;
  if (backup)
    backUpWorkspace(superDoc, scopeLabel);

  std::vector<TransformerUpgradeItem> items;
  std::vector<TransformerUpgradeReportRow> rows;
  QList<DovTransformerNode*> toUpgrade;
  // Version and change log per node, taken before the upgrade changes them.
  QHash<DovTransformerNode*, std::pair<int, QString>> before;
  for (DovTransformerNode* node : nodes) {
    // Such nodes are skipped entirely and appear in neither the results nor the report.
    if (!node || !node->transformerCfg())
      continue;
    const int version = node->transformerCfg()->version();
    const QString notice = node->transformerCfg()->upgradeNotice();
    // A notice needs the user's attention, so the node is reported but not upgraded; its row shows
    // the same version twice, for example 3 and 3.
    if (!notice.isEmpty()) {
      const TransformerUpgradeItem item = itemFor(node, TransformerUpgradeOutcome::NeedsIndividualUpgrade);
      items.push_back(item);
      rows.push_back(reportRowFor(item, true, version, version, tr("N/A"), notice));
      continue;
    }
    toUpgrade << node;
    before.insert(node, {version, plainChangeLog(node)});
  }
  DovDialogEditor editor(DovApp::dialogParent());
  const QList<int> statuses = editor.upgradeMultipleTransformers(toUpgrade);
  // Statuses match toUpgrade by index, so its order must not change between the call and this
  // loop. The shorter list sets the limit.
  for (int i = 0; i < toUpgrade.size() && i < statuses.size(); ++i) {
    DovTransformerNode* node = toUpgrade.at(i);
    const TransformerUpgradeItem item = itemFor(node, outcomeOf(statuses.at(i)));
    items.push_back(item);
    QString message;
    const bool valid = node->transformerCfg() && node->transformerCfg()->validateParameters(message);
    // The reference binds to the copy that value returns and keeps it alive for this pass. The
    // node pointer is the key, so the node object must outlive its upgrade.
    const auto& [versionBefore, changeLog] = before.value(node);
    rows.push_back(reportRowFor(item, valid, versionBefore,
                                node->transformerCfg() ? node->transformerCfg()->version() : versionBefore,
                                changeLog, message));
  }
  // Nodes held back by a notice come first in both lists, followed by the attempted ones in list
  // order.
  if (showPostUpgradeDialog(items))
    writeUpgradeReport(rows, superDoc, scopeLabel);
}

} // namespace transformerupgrade
