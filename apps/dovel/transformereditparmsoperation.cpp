/*
 * Applies one transformer's parameter edit and reverses it. The constructor takes what undo needs
 * while the node is still unedited: a snapshot of its connections and the build of its last edit.
 * Doing stamps the build, renames items, writes the values and refreshes the ports; undo swaps the
 * renames, writes the old values, refreshes the ports and then restores the snapshot. Both
 * directions write through one routine, which treats nodes with a definition and custom instances
 * differently.
 */
#include "transformereditparmsoperation.h"

#include "transformercfg.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/services.h"

namespace {
const QString kNameParameter = QStringLiteral("XFORMER_NAME");
}

TransformerEditParmsOperation::TransformerEditParmsOperation(
    DovTransformerNode* node, const std::optional<QHash<QString, QString>>& furtherValues,
    const QHash<QString, QString>& oldValues, const QHash<QString, QString>& newValues,
    bool setThroughDefinition, const QHash<QString, QString>& secondRenameTable,
    const QHash<QString, QString>& firstRenameTable)
    : NodeOperation<DovTransformerNode>(node ? node->document() : nullptr,
                                        node ? QList<DovObjectID>{node->id()} : QList<DovObjectID>{}),
      m_furtherValues(furtherValues), m_oldValues(oldValues), m_newValues(newValues),
      m_snapshot(node ? node->document() : nullptr), m_previousBuild(node ? node->lastEditBuild() : 0),
      m_setThroughDefinition(setThroughDefinition), m_secondRenameTable(secondRenameTable),
      m_firstRenameTable(firstRenameTable)
{
  // Connections the new values remove (ports that go) come back on undo.
  m_snapshot.capture(true, true, true);
}

TransformerEditParmsOperation::~TransformerEditParmsOperation() = default;

void TransformerEditParmsOperation::applyValues(DovTransformerNode* node,
                                                const QHash<QString, QString>& values,
                                                bool throughDefinition) const
{
  TransformerCfg* cfg = node->transformerCfg();
  if (!cfg) {
    // An instance of a custom transformer of the workspace: the edit names
    // the parameters its definition publishes.
    if (node->subDocument())
      for (auto it = values.cbegin(); it != values.cend(); ++it)
        node->setParameterValue(it.key(), it.value(), true);
    return;
  }
  // Names the definition does not list are left alone.
  for (const QString& name : cfg->getParameterNames()) {
    // A name missing from the values is skipped, whereas one present with an empty value is still
    // written.
    const auto it = values.constFind(name);
    if (it == values.constEnd())
      continue;
    if (throughDefinition)
      cfg->setParameterValue(name, it.value());
    else
      node->setParameterValue(name, it.value(), true);
  }
}

void TransformerEditParmsOperation::doOnNode(DovTransformerNode* node)
{
  // Taken before any value is written, and again on each redo, so undo can replace the whole list
  // with it.
  if (!node->transformerCfg() && node->subDocument())
    m_instanceParameters = node->parameterList();
  node->setLastEditBuild(ui::core::programBuildNumber());
  // An entry with key A and value B calls renameItem with B, A here and with A, B in undo.
  for (auto it = m_firstRenameTable.cbegin(); it != m_firstRenameTable.cend(); ++it)
    node->renameItem(1, it.value(), it.key());
  for (auto it = m_secondRenameTable.cbegin(); it != m_secondRenameTable.cend(); ++it)
    node->renameItem(0, it.value(), it.key());
  applyValues(node, m_newValues, m_setThroughDefinition);
  // Written second, so these win over m_newValues for a name found in both.
  if (m_furtherValues)
    applyValues(node, *m_furtherValues, m_setThroughDefinition);
  if (m_newValues.isEmpty())
    return;
  if (m_newValues.contains(kNameParameter) && DovSettingsMgr::defaultNodeSizeToTextSize()) {
    // Read first, because setSize replaces the size and undo has no other copy of it.
    m_savedSize = node->size();
    node->setSize(QSizeF(-1, -1), true);
  }
  node->updatePorts(true);
  node->revalidate();
}

void TransformerEditParmsOperation::undoOnNode(DovTransformerNode* node)
{
  node->setLastEditBuild(m_previousBuild);
  for (auto it = m_firstRenameTable.cbegin(); it != m_firstRenameTable.cend(); ++it)
    node->renameItem(1, it.key(), it.value());
  for (auto it = m_secondRenameTable.cbegin(); it != m_secondRenameTable.cend(); ++it)
    node->renameItem(0, it.key(), it.value());
  m_snapshot.pruneLinkRecords();
  applyValues(node, m_oldValues, false);
  if (m_instanceParameters)
    node->setParameterList(*m_instanceParameters);
  // Still -1 by -1 unless the edit reset the size: a saved 180 by 40 is put back, an untouched
  // size is left alone.
  if (m_savedSize.width() >= 0 && m_savedSize.height() >= 0)
    node->setSize(m_savedSize, true);
  if (m_oldValues.isEmpty())
    return;
  node->updatePorts(true);
  node->revalidate();
  // Comes last, because a connection can only return once updatePorts has brought back the port it
  // ends at.
  m_snapshot.restore();
}
