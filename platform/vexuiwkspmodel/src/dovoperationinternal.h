#pragma once
// The stack's own operations: the stash handed out by takeStashedOps and
// the entry a bracket records.

#include "dovoperation.h"

#include <QByteArray>

// Operations applied during a frozen period, handed out as one operation.
// They were applied when they were executed, so the first application of
// the wrapper skips redo.
class DovStashedOperations : public DovSuperDocOperation
{
public:
  DovStashedOperations(DovSuperDoc* superDoc, QList<DovSuperDocOperation*> ops);
  ~DovStashedOperations() override;
  void redo() override;
  void undo() override;
  bool isExecutable() const override;
  bool isNoOp() const override;

private:
  QList<DovSuperDocOperation*> m_ops;
};

// The entry of a bracket: swaps the documents' contents between the
// snapshots taken at its begin and end. Owns the operations executed inside
// the bracket (their effect is in the snapshot; they are never replayed).
class DovBracketOperation : public DovSuperDocOperation
{
public:
  DovBracketOperation(DovSuperDoc* superDoc, QByteArray before, QByteArray after,
                      QList<DovSuperDocOperation*> owned);
  ~DovBracketOperation() override;
  void redo() override;
  void undo() override;
  bool isExecutable() const override;
  bool isNoOp() const override;

private:
  void restore(const QByteArray& snapshot, const char* what);

  QByteArray m_before;
  QByteArray m_after;
  QList<DovSuperDocOperation*> m_owned;
};
