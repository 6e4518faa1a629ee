#pragma once
// A bracket around direct edits of the model: everything changed between
// construction and destruction becomes one history entry under the
// description. Lives on the stack of the editing function; the destructor
// closes the bracket also when the edits end through an exception.

#include <QPointer>
#include <QString>

class DovDoc;
class DovSuperDoc;

class DovSuperDocScopedOperation
{
public:
  DovSuperDocScopedOperation(DovSuperDoc* superDoc, DovDoc* doc, const QString& description);
  virtual ~DovSuperDocScopedOperation();
  DovSuperDocScopedOperation(const DovSuperDocScopedOperation&) = delete;
  DovSuperDocScopedOperation& operator=(const DovSuperDocScopedOperation&) = delete;

private:
  QString m_description;
  // Kept by title: the edits may remove and re-create the document object.
  QString m_documentTitle;
  bool m_hasDocument;
  QPointer<DovSuperDoc> m_superDoc;
};
