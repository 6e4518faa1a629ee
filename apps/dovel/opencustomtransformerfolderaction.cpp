/*
 * Prepares a menu entry for one canvas node. The constructor stores the canvas and the node id and
 * then calls updateState, which hides the entry first and shows it again only once the checks on
 * the node have passed. The node is looked up by id on each update, so no pointer to it is kept
 * between updates.
 */
#include "opencustomtransformerfolderaction.h"

#include "dovapp.h"
#include "dovcanvas.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovobjprops.h"
#include "transformercfg.h"

OpenCustomTransformerFolderAction::OpenCustomTransformerFolderAction(DovCanvas* canvas, DovObjectID nodeId,
                                                                     QObject* parent)
    : QVEXOpenFolderAction(QStringLiteral("OpenContainingFolder"), tr("Open Containing Folder"), parent),
      m_canvas(canvas), m_nodeId(nodeId)
{
  setDialogParent(DovApp::dialogParent());
  updateState();
}

void OpenCustomTransformerFolderAction::updateState()
{
  setVisible(false);
  setEnabled(false);
  DovDoc* document = m_canvas ? m_canvas->document() : nullptr;
  if (!document || m_nodeId == DovObject::INVALID_ID)
    return;
  auto* node = dynamic_cast<DovTransformerNode*>(document->nodeWithID(m_nodeId));
  // Only a custom transformer linked from a file of its own has a folder.
  if (!node || node->objectType() != DovObjProps::Transformer || node->transformerType() != 1 ||
      !node->transformerCfg())
    return;
  const QString path = node->transformerCfg()->filePath();
  setTargets({path});
  // A transformer that qualifies but has no file path keeps a visible, disabled entry.
  setEnabled(!path.isEmpty());
  setVisible(true);
}
