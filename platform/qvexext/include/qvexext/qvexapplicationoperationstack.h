#pragma once
// The undo stack of the parameter GUI builder (the user parameter manager's
// dialog) and of the transformer design program: a list of operations and
// the index of the next one to redo. No texts, no merging.

#include <QObject>

#include <memory>
#include <vector>

class QVEXApplicationOperation;

class QVEXApplicationOperationStack : public QObject
{
  Q_OBJECT
public:
  explicit QVEXApplicationOperationStack(QObject* parent = nullptr);
  ~QVEXApplicationOperationStack() override;

  // Takes ownership, drops the operations that could be redone, calls
  // prepare() once and redo(), and records the operation.
  void doOperation(std::unique_ptr<QVEXApplicationOperation> operation);
  void doOperation(QVEXApplicationOperation* operation);

  bool canUndo() const;
  bool canRedo() const;

  // Number of recorded operations, and how many of them are applied.
  int count() const;
  int index() const;

public slots:
  void undo();
  void redo();
  // Deletes every operation.
  void clear();

signals:
  // After every push, undo, redo and clear.
  void stackChanged();

private:
  std::vector<std::unique_ptr<QVEXApplicationOperation>> operations_;
  int index_ = 0;
  bool busy_ = false;
};
