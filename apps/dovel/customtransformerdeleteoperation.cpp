/*
 * Removes a definition and its instances from the super document and can bring them back. The
 * constructor gathers what undo needs: one deletion operation per document that holds instances
 * or, where there are none, a serialised copy of the definition. The number of those operations
 * later tells undo which way to restore. Both directions find the definition by title, since a
 * restored one is a new object.
 */
#include "customtransformerdeleteoperation.h"

#include "dovsuperdoccompoundoperation.h"
#include "objectdeleteoperation.h"

#include "dovdoc.h"
#include "dovio.h"
#include "dovnodes.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"

#include <QBuffer>

CustomTransformerDeleteOperation::CustomTransformerDeleteOperation(DovSubDoc* definition)
    : DovSuperDocOperation(definition ? definition->parent() : nullptr),
      m_title(definition ? definition->title() : QString()),
      m_instanceDeletions(std::make_unique<DovSuperDocCompoundOperation>(superDoc()))
{
  DovSuperDoc* super = superDoc();
  if (!definition || !super)
    return;
  m_index = int(super->subDocuments().indexOf(definition));
  for (DovDoc* doc : super->documents()) {
    QList<DovObjectID> instances;
    for (DovTransformerNode* transformer : doc->transformerNodes())
      if (transformer->subDocument() == definition)
        instances << transformer->id();
    if (!instances.isEmpty())
      m_instanceDeletions->addOperation(new ObjectDeleteOperation(doc, instances, false, true));
  }
  if (m_instanceDeletions->operationCount() > 0)
    return;
  QBuffer buffer(&m_clip);
  XMLComponentWriter writer(&buffer, super->documentType());
  DovSuperDocSaver saver(super, &writer, false);
  saver.addSubDocToSave(definition);
  // The empty selection leaves the added definition as the content to save.
  saver.saveClip(QSet<DovObject*>(), super->primaryDocument());
  buffer.close();
}

CustomTransformerDeleteOperation::~CustomTransformerDeleteOperation() = default;

int CustomTransformerDeleteOperation::instanceDeletionCount() const
{
  return m_instanceDeletions->operationCount();
}

void CustomTransformerDeleteOperation::redo()
{
  DovSuperDoc* super = superDoc();
  DovSubDoc* sub = super ? super->subDocument(m_title) : nullptr;
  if (!sub)
    return;
  // The instances go first, so that they no longer refer to the definition when it is removed.
  m_instanceDeletions->redo();
  super->removeSubDocNoRefs(sub);
  doExtraOperations();
}

void CustomTransformerDeleteOperation::undo()
{
  // Undone first because redo did them last.
  undoExtraOperations();
  DovSuperDoc* super = superDoc();
  if (!super)
    return;
  if (m_instanceDeletions->operationCount() == 0) {
    VXWLoader loader(super, 2);
    loader.loadClipboardBuffer(m_clip, super->primaryDocument(), false, false, QPointF(0, 0), false, true,
                               false, nullptr, true);
  } else {
    m_instanceDeletions->undo();
  }
  // The index stays -1 if the constructor had no definition to look up, and the order is then left
  // alone.
  if (DovSubDoc* sub = super->subDocument(m_title)) {
    // Restored definitions come back last; this one goes back to its place.
    if (m_index >= 0)
      super->moveSubDocument(sub, m_index);
    sub->notifyDocumentChanged(true);
  }
}
