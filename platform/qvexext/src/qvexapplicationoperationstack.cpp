#include "qvexext/qvexapplicationoperationstack.h"

#include "qvexext/qvexapplicationoperation.h"

QVEXApplicationOperationStack::QVEXApplicationOperationStack(QObject* parent) : QObject(parent) {}

QVEXApplicationOperationStack::~QVEXApplicationOperationStack() = default;

void QVEXApplicationOperationStack::doOperation(std::unique_ptr<QVEXApplicationOperation> operation)
{
  if (!operation)
    return;
  // An operation pushed while another one is applied would interleave the
  // two histories: it is applied, but not recorded.
  if (busy_) {
    operation->prepare();
    operation->redo();
    return;
  }
  busy_ = true;
  operations_.erase(operations_.begin() + index_, operations_.end());
  operation->prepare();
  operation->redo();
  operations_.push_back(std::move(operation));
  index_ = int(operations_.size());
  busy_ = false;
  emit stackChanged();
}

void QVEXApplicationOperationStack::doOperation(QVEXApplicationOperation* operation)
{
  doOperation(std::unique_ptr<QVEXApplicationOperation>(operation));
}

bool QVEXApplicationOperationStack::canUndo() const { return index_ > 0; }

bool QVEXApplicationOperationStack::canRedo() const { return index_ < int(operations_.size()); }

int QVEXApplicationOperationStack::count() const { return int(operations_.size()); }

int QVEXApplicationOperationStack::index() const { return index_; }

void QVEXApplicationOperationStack::undo()
{
  if (busy_ || !canUndo())
    return;
  busy_ = true;
  operations_[std::size_t(index_ - 1)]->undo();
  --index_;
  busy_ = false;
  emit stackChanged();
}

void QVEXApplicationOperationStack::redo()
{
  if (busy_ || !canRedo())
    return;
  busy_ = true;
  operations_[std::size_t(index_)]->redo();
  ++index_;
  busy_ = false;
  emit stackChanged();
}

void QVEXApplicationOperationStack::clear()
{
  if (busy_)
    return;
  operations_.clear();
  index_ = 0;
  emit stackChanged();
}
