/*
 * Gathers the upgradable transformers of the superdoc's documents whenever the menu is about to
 * show, and upgrades them in a single call when triggered. onAboutToShow() fills m_lists and sets
 * the visibility from their total; onTriggered() works on those same lists and does not search the
 * documents again.
 */
#include "batchupgradeworkspacetransformeraction.h"

#include "dovsuperdocview.h"
#include "transformerupgrade.h"

#include "dovdoc.h"
#include "dovsuperdoc.h"

#include <QMenu>

BatchUpgradeWorkspaceTransformerAction::BatchUpgradeWorkspaceTransformerAction(DovSuperDocView* tabWidget,
                                                                               QMenu* menu, QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("BatchUpgradeWorkspaceTransformerAction"), parent),
      m_tabWidget(tabWidget)
{
  setText(tr("Upgrade All Transformers in Workspace..."));
  // Hidden until the menu first opens, since there are no lists to count before that.
  setVisible(false);
  if (menu)
    connect(menu, &QMenu::aboutToShow, this, &BatchUpgradeWorkspaceTransformerAction::onAboutToShow);
}

BatchUpgradeWorkspaceTransformerAction::~BatchUpgradeWorkspaceTransformerAction() = default;

int BatchUpgradeWorkspaceTransformerAction::transformerCount() const
{
  int count = 0;
  for (const auto& list : m_lists)
    count += int(list.size());
  return count;
}

void BatchUpgradeWorkspaceTransformerAction::onAboutToShow()
{
  if (!m_tabWidget) {
    setVisible(false);
    return;
  }
  // Cleared first, or nodes found at an earlier opening would be counted again. Without a superdoc
  // the lists stay empty and the action hides.
  m_lists.clear();
  if (DovSuperDoc* superDoc = m_tabWidget->superDocument())
    for (DovDoc* doc : superDoc->documents())
      m_lists << transformerupgrade::upgradableTransformers(doc->transformerNodes());
  setVisible(transformerCount() > 0);
}

void BatchUpgradeWorkspaceTransformerAction::onTriggered()
{
  DovSuperDoc* superDoc = m_tabWidget ? m_tabWidget->superDocument() : nullptr;
  if (!superDoc)
    return;
  QList<DovTransformerNode*> all;
  // Each document's list is ordered on its own and then appended, so the nodes of two documents
  // are not mixed.
  for (const auto& list : std::as_const(m_lists))
    all << transformerupgrade::orderForUpgrade(list);
  transformerupgrade::upgradeTransformers(all, superDoc, tr("All"));
}
