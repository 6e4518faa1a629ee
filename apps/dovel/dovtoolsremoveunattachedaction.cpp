/*
 * Finds nodes with no port in use, offers them in a list and deletes the chosen ones in a single
 * operation. It takes two passes: the first gathers the nodes and counts equal descriptions, the
 * second builds the lines, since only the full count shows which lines need an id. The hash then
 * turns the chosen lines back into ids.
 */
#include "dovtoolsremoveunattachedaction.h"

#include "dovapp.h"
#include "dovconstactions.h"
#include "dovfileactions.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"
#include "dovtoolsactionstate.h"
#include "objectdeleteoperation.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovports.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexext/qvexselectiondialog.h"

#include <QHash>

DovToolsRemoveUnattachedAction::DovToolsRemoveUnattachedAction(QObject* parent)
    : QVEXAbstractTriggeredAction(tr("&Unattached..."), dovconst::kActToolsRemoveUnattached, parent)
{
  setToolTip(tr("Remove Unattached"));
  setStatusTip(tr("Remove all objects that are not connected"));
  updateState();
}

void DovToolsRemoveUnattachedAction::updateState()
{
  dovfileactions::setEnabledIfChanged(this, dovtoolsstate::usualRuleAllows());
}

void DovToolsRemoveUnattachedAction::onTriggered()
{
  DovSuperDocView* view = dovtoolsstate::viewInUse();
  DovDoc* doc = view ? view->currentDocument() : nullptr;
  if (!doc)
    return;
  QStringList entries;
  QStringList icons;
  QHash<QString, DovObjectID> idsByEntry;
  // How many unattached nodes share a description; attached nodes are not counted.
  QHash<QString, int> textCount;
  QList<DovNetworkNode*> unattached;
  for (DovNode* node : doc->getNodes(0x71)) {
    auto* network = dynamic_cast<DovNetworkNode*>(node);
    // Nodes that are not network nodes, and those of object type 1, are never offered for removal.
    if (!network || network->objectType() == 1)
      continue;
    bool attached = false;
    // One port in use on either side is enough to keep the node. A node without ports passes
    // through with attached still false and is listed.
    for (const QList<DovFeatPort*>& ports : {network->outputs(), network->inputs()})
      for (DovFeatPort* port : ports)
        attached = attached || port->inUse();
    if (attached)
      continue;
    unattached << network;
    textCount[network->description()] += 1;
  }
  for (DovNetworkNode* node : std::as_const(unattached)) {
    // Each line stands for its own node: equal descriptions are told apart
    // by the node's id, so every one of them can be removed.
    QString entry = node->description();
    // Two nodes described as "Reader" with ids 4 and 9 become "Reader (4)" and "Reader (9)"; a
    // single "Reader" stays as it is.
    if (textCount.value(entry) > 1)
      entry += QStringLiteral(" (%1)").arg(node->id());
    idsByEntry.insert(entry, node->id());
    entries << entry;
    icons << node->iconKey(false);
  }
  if (idsByEntry.isEmpty()) {
    QVEXMessageBox::showInformation(DovApp::dialogParent(), tr("No unattached nodes in document."), QString(),
                                    DovApp::applicationDisplayName());
    return;
  }
  QStringList chosen;
  if (!QVEXSelectionDialog(entries, entries, icons, tr("Remove Unattached Nodes"), false, true, true, false,
                           chosen, DovApp::dialogParent(), QStringLiteral("dov_remove_unattached"),
                           QString()))
    return;
  QList<DovObjectID> ids;
  for (const QString& entry : std::as_const(chosen)) {
    // INVALID_ID stands for a line that is not in the hash, so an unknown entry is skipped and
    // does not become a default id.
    const DovObjectID id = idsByEntry.value(entry, DovObject::INVALID_ID);
    if (id != DovObject::INVALID_ID && !ids.contains(id))
      ids << id;
  }
  // Nothing chosen means no operation and so no history entry.
  if (ids.isEmpty())
    return;
  (new ObjectDeleteOperation(doc, ids, true, false))->execute(tr("Remove Unattached Nodes"), false);
  if (DovMainWindow* window = DovApp::mainWindow())
    window->refreshDocumentPanels();
}
