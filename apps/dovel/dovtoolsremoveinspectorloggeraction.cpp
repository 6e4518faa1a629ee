/*
 * Collects the current document's transformers of one kind, lets the user choose among them in a
 * list, and deletes the choice as a compound operation. One class serves two menu entries:
 * m_removeLoggers, fixed at construction, selects the texts, the name searched for and the way of
 * deleting. The dialog deals only in strings, so a hash leads from each line back to its node's
 * id.
 */
#include "dovtoolsremoveinspectorloggeraction.h"

#include "dovapp.h"
#include "dovconstactions.h"
#include "dovfileactions.h"
#include "dovmainwindow.h"
#include "dovsuperdoccompoundoperation.h"
#include "dovsuperdocview.h"
#include "dovtoolsactionstate.h"
#include "objectdeleteoperation.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexext/qvexselectiondialog.h"
#include "transformercfg.h"

#include <QHash>

DovToolsRemoveInspectorLoggerAction::DovToolsRemoveInspectorLoggerAction(bool removeLoggers, QObject* parent)
    : QVEXAbstractTriggeredAction(
          removeLoggers ? tr("&Loggers...") : tr("&Inspectors..."),
          removeLoggers ? dovconst::kActToolsRemoveLoggers : dovconst::kActToolsRemoveInspectors, parent),
      m_removeLoggers(removeLoggers)
{
  setToolTip(removeLoggers ? tr("Remove Loggers...") : tr("Remove Inspectors..."));
  setStatusTip(removeLoggers ? tr("Remove all Logger transformers")
                             : tr("Remove all Inspector transformers"));
  updateState();
}

void DovToolsRemoveInspectorLoggerAction::updateState()
{
  dovfileactions::setEnabledIfChanged(this, dovtoolsstate::usualRuleAllows());
}

void DovToolsRemoveInspectorLoggerAction::onTriggered()
{
  DovSuperDocView* view = dovtoolsstate::viewInUse();
  DovDoc* doc = view ? view->currentDocument() : nullptr;
  if (!doc)
    return;
  // Compared below with the name in the transformer's definition, not the node's own name, so
  // renamed nodes are found too. It is not translated, because it is a lookup key.
  const QString wanted = m_removeLoggers ? QStringLiteral("Logger") : QStringLiteral("Inspector");
  QStringList entries;
  QStringList icons;
  QHash<QString, DovObjectID> idsByEntry;
  for (DovTransformerNode* node : doc->transformerNodes()) {
    const TransformerCfg* cfg = node->transformerCfg();
    // A node without a definition has nothing to compare and is left out of the list.
    if (!cfg || cfg->name() != wanted)
      continue;
    // A node named "Inspector_2" with definition version 3 gives "Inspector_2 [Version 3]". The
    // dialog returns this same text, so it is also the hash key.
    const QString entry = node->name() + QStringLiteral(" [") + tr("Version ") +
                          QString::number(cfg->version()) + QStringLiteral("]");
    idsByEntry.insert(entry, node->id());
    // Entries and icons grow together, so equal positions in the two lists belong to the same
    // node.
    entries << entry;
    icons << node->iconKey(true);
  }
  if (entries.isEmpty()) {
    QVEXMessageBox::showInformation(DovApp::dialogParent(),
                                    m_removeLoggers ? tr("No Logger transformers found.")
                                                    : tr("No Inspector transformers found."),
                                    QString(), DovApp::applicationDisplayName());
    return;
  }
  const QString title =
      m_removeLoggers ? tr("Remove Logger Transformers") : tr("Remove Inspector Transformers");
  QStringList chosen;
  if (!QVEXSelectionDialog(entries, entries, icons, title, false, true, true, false, chosen,
                           DovApp::dialogParent(), QStringLiteral("dov_menu_commands_tools"), QString()))
    return;
  QList<DovObjectID> ids;
  // The contains test keeps a line without a node from yielding a default id, and the second test
  // keeps an id from being deleted twice.
  for (const QString& entry : std::as_const(chosen))
    if (idsByEntry.contains(entry) && !ids.contains(idsByEntry.value(entry)))
      ids << idsByEntry.value(entry);
  // An accepted dialog with nothing chosen ends here, before an empty history entry can be made.
  if (ids.isEmpty())
    return;
  auto* compound = new DovSuperDocCompoundOperation(DovApp::activeDocument());
  // Each node gets its own delete operation; with three chosen, the compound holds three and is
  // executed once.
  for (DovObjectID id : std::as_const(ids))
    compound->addOperation(new ObjectDeleteOperation(doc, QList<DovObjectID>{id}, true, m_removeLoggers));
  compound->execute(title, false);
  if (DovMainWindow* window = DovApp::mainWindow())
    window->refreshDocumentPanels();
}
