/*
 * Groups the edits made during the object's lifetime into one history entry. The constructor opens
 * the operation on the delegate and then on the stack; the destructor closes the stack first and
 * the delegate last. With no super document both do nothing.
 */
#include "dovsuperdocscopedoperation.h"

#include "dovdoc.h"
#include "dovoperation.h"
#include "dovsuperdoc.h"
#include "dovsuperdocdelegate.h"

DovSuperDocScopedOperation::DovSuperDocScopedOperation(DovSuperDoc* superDoc, DovDoc* doc,
                                                       const QString& description)
    : m_description(description), m_documentTitle(doc ? doc->title() : QString()),
      m_hasDocument(doc != nullptr), m_superDoc(superDoc)
{
  if (!m_superDoc)
    return;
  if (DovSuperDocDelegate* delegate = m_superDoc->delegate())
    delegate->beginOperation(nullptr, true);
  if (m_superDoc->operationStack)
    m_superDoc->operationStack->onBeginOperation();
}

DovSuperDocScopedOperation::~DovSuperDocScopedOperation()
{
  if (!m_superDoc)
    return;
  if (m_superDoc->operationStack)
    m_superDoc->operationStack->onEndOperation(m_description);
  if (m_hasDocument) {
    // Found again by the title saved at the start, so a document removed in the meantime is
    // skipped.
    if (DovDoc* doc = m_superDoc->document(m_documentTitle)) {
      doc->notifyDocumentChanged(true);
      doc->setGuid(QString());
    }
  }
  if (DovSuperDocDelegate* delegate = m_superDoc->delegate())
    delegate->endOperation(nullptr, true);
}
