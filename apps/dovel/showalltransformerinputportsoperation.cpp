/*
 * Reveals hidden transformer input ports throughout the workspace and hides them again on undo.
 * redo fills m_records from what each document reports as shown; undo works from those records and
 * then empties them, so a second undo without a redo between does nothing.
 */
#include "showalltransformerinputportsoperation.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovsuperdoc.h"

ShowAllTransformerInputPortsOperation::ShowAllTransformerInputPortsOperation(DovSuperDoc* superDoc)
    : DovSuperDocOperation(superDoc)
{}

ShowAllTransformerInputPortsOperation::~ShowAllTransformerInputPortsOperation() = default;

void ShowAllTransformerInputPortsOperation::redo()
{
  m_records.clear();
  DovSuperDoc* sd = superDoc();
  if (!sd)
    return;
  bool any = false;
  for (DovDoc* doc : sd->documents()) {
    Record record{doc->title(), {}};
    for (DovTransformerNode* t : doc->showAllHiddenInputPorts())
      record.transformers << t->id();
    any = any || !record.transformers.isEmpty();
    m_records << record;
    if (!record.transformers.isEmpty())
      doc->notifyDocumentChanged(true);
  }
  // Set afresh on each redo that has a workspace, since a later run may find ports to show where
  // an earlier one found none.
  setNoChange(!any);
}

void ShowAllTransformerInputPortsOperation::undo()
{
  DovSuperDoc* sd = superDoc();
  for (const Record& record : std::as_const(m_records)) {
    DovDoc* doc = sd ? sd->document(record.documentTitle) : nullptr;
    // One missing document does not stop the undo; the remaining records are still handled.
    if (!doc)
      continue;
    QList<DovTransformerNode*> nodes;
    for (DovObjectID id : record.transformers)
      if (auto* t = dynamic_cast<DovTransformerNode*>(doc->nodeWithID(id)))
        nodes << t;
    if (nodes.isEmpty())
      continue;
    doc->hideTransformerInputPorts(nodes);
    doc->notifyDocumentChanged(true);
  }
  m_records.clear();
}
