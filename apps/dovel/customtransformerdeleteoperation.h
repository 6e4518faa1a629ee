#pragma once
// Deletes a custom transformer definition together with every instance of
// it in every document (their neighbours reconnected) as one history entry.
// A definition without instances is kept as a clip, which undo loads back;
// otherwise undo restores the instances and, with them, their definition.
// Either way the definition returns to its place among the definitions.

#include "dovoperation.h"

#include <QByteArray>
#include <QString>
#include <memory>

class DovSubDoc;
class DovSuperDocCompoundOperation;

class CustomTransformerDeleteOperation : public DovSuperDocOperation
{
public:
  explicit CustomTransformerDeleteOperation(DovSubDoc* definition);
  ~CustomTransformerDeleteOperation() override;

  void redo() override;
  void undo() override;

  QString definitionTitle() const { return m_title; }
  // Number of documents whose instances go.
  int instanceDeletionCount() const;

private:
  QString m_title;
  // The definition's place among the super document's definitions.
  int m_index = -1;
  QByteArray m_clip;
  std::unique_ptr<DovSuperDocCompoundOperation> m_instanceDeletions;
};
