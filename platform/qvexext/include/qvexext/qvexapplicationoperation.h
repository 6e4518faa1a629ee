#pragma once
// One undoable edit of the parameter GUI builder and of the transformer
// design program. Operations are pushed on a QVEXApplicationOperationStack,
// which calls prepare() once and then redo(); undo() must restore exactly
// the state before redo().

class QVEXApplicationOperation
{
public:
  // Moves of a selection; single bits, so allowed moves form a mask.
  enum MoveType
  {
    Up = 1,
    Down = 2,
    Top = 4,
    Bottom = 8
  };

  QVEXApplicationOperation() = default;
  QVEXApplicationOperation(const QVEXApplicationOperation&) = delete;
  QVEXApplicationOperation& operator=(const QVEXApplicationOperation&) = delete;
  virtual ~QVEXApplicationOperation();

  // Called once, before the first redo().
  virtual void prepare() {}
  virtual void redo() = 0;
  virtual void undo() = 0;
};
