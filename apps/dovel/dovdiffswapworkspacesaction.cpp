#include "dovdiffswapworkspacesaction.h"

#include "dovapp.h"
#include "dovdiffdocumentdelegate.h"
#include "dovdiffmanager.h"
#include "dovdifftoolbar.h"
#include "dovmainwindow.h"
#include "qvexres/qvexresourcemanager.h"

DovDiffSwapWorkspacesAction::DovDiffSwapWorkspacesAction(QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Swap"), QStringLiteral("DiffSwap"), parent)
{
  setIcon(QVEXResourceManager::getResourceIcon(QStringLiteral(":/images/swap_in_mainmenu.svg")));
  setToolTip(tr("Swap Workspaces"));
}

void DovDiffSwapWorkspacesAction::setHeaders(DovDiffHeader* left, DovDiffHeader* right, DovSuperDoc* editable)
{
  m_editable = editable;
  m_left = left;
  m_right = right;
}

bool DovDiffSwapWorkspacesAction::askToSave(DovSuperDoc* editable)
{
  DovMainWindow* window = DovApp::mainWindow();
  DovDiffManager* manager = window ? window->diffManager() : nullptr;
  if (!manager || !editable || manager->loader().leftSuperDoc() != editable)
    return true;
  DovDiffDocumentDelegate* controller = manager->loader().leftDelegate();
  return !controller || controller->maybeSave();
}

void DovDiffSwapWorkspacesAction::onTriggered()
{
  if (!m_left || !m_right)
    return;
  // Unsaved edits of the editable side are offered for saving first; a
  // cancelled question swaps nothing.
  if (!askToSave(m_editable))
    return;
  emit saveAnswered();
  // Only the right header's change is announced (queued, once this
  // action's emission has ended): it asks for the swapped comparison.
  const QString left = m_left->path();
  const bool wasBlocked = m_left->blockSignals(true);
  const QString right = m_right->path();
  m_left->setPath(right);
  m_right->setPath(left);
  m_left->blockSignals(wasBlocked);
}
