#include "dovoperation.h"

#include "dovmodeltesthooks.h"
#include "dovsuperdoc.h"
#include "dovsuperdocdelegate.h"
#include "stub.h"

// ---------------------------------------------------------------------------
// DovSuperDocOperation

DovSuperDocOperation::DovSuperDocOperation(DovSuperDoc* superDoc) : m_superDoc(superDoc) {}

DovSuperDocOperation::~DovSuperDocOperation()
{
  qDeleteAll(m_extraOperations);
}

void DovSuperDocOperation::execute(const QString& undoText, bool canvasGesture)
{
  if (m_superDoc && m_superDoc->operationStack) {
    m_superDoc->operationStack->execute(this, undoText, canvasGesture);
    return;
  }
  // Without a stack nothing could own the operation; apply it and let it go.
  if (isExecutable())
    redo();
  delete this;
}

bool DovSuperDocOperation::isExecutable() const { return true; }
bool DovSuperDocOperation::isNoOp() const { return m_noChange; }
bool DovSuperDocOperation::resetsSubDocString() const { return true; }

void DovSuperDocOperation::addExtraOperation(DovSuperDocOperation* op)
{
  if (op)
    m_extraOperations.append(op);
}

int DovSuperDocOperation::extraOperationCount() const { return int(m_extraOperations.size()); }
DovSuperDoc* DovSuperDocOperation::superDoc() const { return m_superDoc; }

void DovSuperDocOperation::doExtraOperations()
{
  for (DovSuperDocOperation* op : m_extraOperations) {
    op->m_force = m_force;
    op->redo();
  }
}

void DovSuperDocOperation::undoExtraOperations()
{
  for (auto it = m_extraOperations.rbegin(); it != m_extraOperations.rend(); ++it) {
    (*it)->m_force = m_force;
    (*it)->undo();
  }
}

// ---------------------------------------------------------------------------
// DovSuperDocOperationItem

DovSuperDocOperationItem::DovSuperDocOperationItem(quint64 value, const QString& description, int number)
    : value(value), description(description), created(DovModelTestHooks::now()), number(number)
{
  if (value != 0)
    optionalValue = value;
}

DovSuperDocOperationItem::~DovSuperDocOperationItem() = default;

// ---------------------------------------------------------------------------
// Operations applied during a frozen period, handed out as one operation.

namespace {
class StashedOperations : public DovSuperDocOperation
{
public:
  StashedOperations(DovSuperDoc* superDoc, QList<DovSuperDocOperation*> ops)
      : DovSuperDocOperation(superDoc), m_ops(std::move(ops))
  {
  }
  ~StashedOperations() override { qDeleteAll(m_ops); }
  void redo() override
  {
    for (DovSuperDocOperation* op : m_ops)
      op->redo();
  }
  void undo() override
  {
    for (auto it = m_ops.rbegin(); it != m_ops.rend(); ++it)
      (*it)->undo();
  }
  bool isExecutable() const override { return false; }
  bool isNoOp() const override
  {
    for (DovSuperDocOperation* op : m_ops)
      if (!op->isNoOp())
        return false;
    return true;
  }

private:
  QList<DovSuperDocOperation*> m_ops;
};
} // namespace

// ---------------------------------------------------------------------------
// DovSuperDocOperationStack

struct DovSuperDocOperationStack::Entry {
  QList<DovSuperDocOperation*> ops;  // applied first to last
  QString text;
  bool canvasGesture = false;
  std::unique_ptr<DovSuperDocOperationItem> item;
  ~Entry() { qDeleteAll(ops); }
};

DovSuperDocOperationStack::DovSuperDocOperationStack(DovSuperDoc* superDoc)
    : QObject(superDoc), m_superDoc(superDoc)
{
}

DovSuperDocOperationStack::~DovSuperDocOperationStack()
{
  delete m_pendingNoOp;
  qDeleteAll(m_stash);
}

bool DovSuperDocOperationStack::canUndo() const { return m_current > 0; }
bool DovSuperDocOperationStack::canRedo() const { return m_current < int(m_entries.size()); }

bool DovSuperDocOperationStack::isModified() const
{
  return m_forcedModified || m_current != m_clean;
}

DovSuperDocOperationStack::State DovSuperDocOperationStack::state() const
{
  return {canUndo(), canRedo(), isModified()};
}

void DovSuperDocOperationStack::emitChanges(const State& before)
{
  const State after = state();
  if (after.canUndo != before.canUndo)
    emit canUndoChanged(after.canUndo);
  if (after.canRedo != before.canRedo)
    emit canRedoChanged(after.canRedo);
  if (after.modified != before.modified)
    emit modifiedChanged(after.modified);
}

void DovSuperDocOperationStack::setModified(bool modified)
{
  const State before = state();
  if (modified) {
    m_forcedModified = true;
  } else {
    m_forcedModified = false;
    m_clean = m_current;
  }
  emitChanges(before);
}

void DovSuperDocOperationStack::dropPendingNoOp()
{
  delete m_pendingNoOp;
  m_pendingNoOp = nullptr;
}

void DovSuperDocOperationStack::deleteEntriesFrom(int index)
{
  while (int(m_entries.size()) > index)
    m_entries.pop_back();
  if (m_clean > index)
    m_clean = -1;  // the clean state is gone with the redo branch
}

void DovSuperDocOperationStack::execute(DovSuperDocOperation* op, const QString& text, bool canvasGesture)
{
  if (!op)
    return;
  dropPendingNoOp();
  DovSuperDocDelegate* delegate = m_superDoc ? m_superDoc->delegate() : nullptr;

  if (delegate)
    delegate->beginOperation(op, false);
  op->m_force = false;
  if (op->isExecutable())
    op->redo();
  op->m_force = true;
  if (delegate)
    delegate->endOperation(op, false);

  if (m_freezeDepth > 0) {
    DovModelTestHooks::recordCall(QStringLiteral("execute %1 stashed").arg(text));
    m_stash.append(op);
    m_stashTexts.append(text);
    return;
  }
  if (m_bracketDepth > 0) {
    // The bracket's snapshot holds the effect; the operation is not an entry.
    DovModelTestHooks::recordCall(QStringLiteral("execute %1 not recorded").arg(text));
    delete op;
    return;
  }
  if (op->isNoOp()) {
    DovModelTestHooks::recordCall(QStringLiteral("execute %1 not recorded").arg(text));
    m_pendingNoOp = op;  // readable by the caller until the next call
    return;
  }

  DovModelTestHooks::recordCall(QStringLiteral("execute %1 recorded").arg(text));
  const State before = state();
  deleteEntriesFrom(m_current);
  auto entry = std::make_unique<Entry>();
  entry->ops.append(op);
  entry->text = text;
  entry->canvasGesture = canvasGesture;
  const int number = int(m_entries.size()) + 1;
  if (delegate)
    entry->item = delegate->createHistoryItem(op, text, number, nullptr);
  if (!entry->item)
    entry->item = std::make_unique<DovSuperDocOperationItem>(0, text, number);
  m_entries.push_back(std::move(entry));
  m_current = int(m_entries.size());
  emitChanges(before);
  emit currentItemChanged();
}

void DovSuperDocOperationStack::undoLast()
{
  dropPendingNoOp();
  if (!canUndo())
    return;
  const State before = state();
  Entry& entry = *m_entries[size_t(m_current - 1)];
  DovSuperDocDelegate* delegate = m_superDoc ? m_superDoc->delegate() : nullptr;
  if (delegate)
    delegate->beginOperation(entry.ops.last(), false);
  for (auto it = entry.ops.rbegin(); it != entry.ops.rend(); ++it)
    (*it)->undo();
  if (delegate)
    delegate->endOperation(entry.ops.last(), false);
  --m_current;
  emitChanges(before);
  emit currentItemChanged();
}

void DovSuperDocOperationStack::redoLast()
{
  dropPendingNoOp();
  if (!canRedo())
    return;
  const State before = state();
  Entry& entry = *m_entries[size_t(m_current)];
  DovSuperDocDelegate* delegate = m_superDoc ? m_superDoc->delegate() : nullptr;
  if (delegate)
    delegate->beginOperation(entry.ops.last(), false);
  for (DovSuperDocOperation* op : entry.ops) {
    op->m_force = true;
    op->redo();
  }
  if (delegate)
    delegate->endOperation(entry.ops.last(), false);
  ++m_current;
  emitChanges(before);
  emit currentItemChanged();
}

void DovSuperDocOperationStack::reset()
{
  const bool wasModified = isModified();
  dropPendingNoOp();
  m_entries.clear();
  qDeleteAll(m_stash);
  m_stash.clear();
  m_stashTexts.clear();
  m_current = 0;
  m_clean = 0;
  m_forcedModified = false;
  emit canUndoChanged(false);
  emit canRedoChanged(false);
  if (wasModified)
    emit modifiedChanged(false);
  emit currentItemChanged();
}

void DovSuperDocOperationStack::onBeginOperation()
{
  if (m_bracketDepth++ == 0)
    dovStub("DovSuperDocOperationStack::onBeginOperation");
}

void DovSuperDocOperationStack::onEndOperation(const QString& description)
{
  Q_UNUSED(description);
  if (m_bracketDepth > 0)
    --m_bracketDepth;
}

void DovSuperDocOperationStack::freezeStack() { ++m_freezeDepth; }

void DovSuperDocOperationStack::thawStack()
{
  if (m_freezeDepth == 0)
    return;
  if (--m_freezeDepth == 0) {
    qDeleteAll(m_stash);
    m_stash.clear();
    m_stashTexts.clear();
  }
}

bool DovSuperDocOperationStack::isFrozen() const { return m_freezeDepth > 0; }

DovSuperDocOperation* DovSuperDocOperationStack::takeStashedOps(QString& text)
{
  if (m_stash.isEmpty())
    return nullptr;
  auto* wrapper = new StashedOperations(m_superDoc, m_stash);
  m_stash.clear();
  text = m_stashTexts.join(QStringLiteral("; "));
  m_stashTexts.clear();
  return wrapper;
}

int DovSuperDocOperationStack::count() const { return int(m_entries.size()); }
int DovSuperDocOperationStack::currentIndex() const { return m_current; }

QString DovSuperDocOperationStack::text(int index) const
{
  if (index < 0 || index >= int(m_entries.size()))
    return QString();
  return m_entries[size_t(index)]->text;
}

const DovSuperDocOperationItem* DovSuperDocOperationStack::item(int index) const
{
  if (index < 0 || index >= int(m_entries.size()))
    return nullptr;
  return m_entries[size_t(index)]->item.get();
}

void DovSuperDocOperationStack::addBookmarkExpandOperation(const QString& docTitle, qulonglong bookmark,
                                                           DovSuperDocOperation* op)
{
  m_expandOps.insert({docTitle, bookmark}, op);
}
DovSuperDocOperation* DovSuperDocOperationStack::getBookmarkExpandOperation(const QString& docTitle,
                                                                            qulonglong bookmark) const
{
  return m_expandOps.value({docTitle, bookmark});
}
void DovSuperDocOperationStack::removeBookmarkExpandOperation(const QString& docTitle, qulonglong bookmark)
{
  m_expandOps.remove({docTitle, bookmark});
}
void DovSuperDocOperationStack::addBookmarkCollapseOperation(const QString& docTitle, qulonglong bookmark,
                                                             DovSuperDocOperation* op)
{
  m_collapseOps.insert({docTitle, bookmark}, op);
}
DovSuperDocOperation* DovSuperDocOperationStack::getBookmarkCollapseOperation(const QString& docTitle,
                                                                              qulonglong bookmark) const
{
  return m_collapseOps.value({docTitle, bookmark});
}
void DovSuperDocOperationStack::removeBookmarkCollapseOperation(const QString& docTitle, qulonglong bookmark)
{
  m_collapseOps.remove({docTitle, bookmark});
}
