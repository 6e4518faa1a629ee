/*
 * Applies undoable operations to a super document and keeps them as a linear history. An operation
 * passed to execute is applied at once, then ends up in a history entry, in an open bracket, in
 * the stash of a frozen stack or in a short-lived list of no-ops; the stack owns it in each case.
 * Operations executed from inside another one join its entry through a stack of frames. Brackets
 * work differently: they compare snapshots taken at their outer begin and end, and record one
 * entry that restores them. Undo and redo move a position through the entries and tell the model
 * and listeners about it.
 */
#include "dovoperation.h"

#include "dovmodeltesthooks.h"
#include "dovoperationinternal.h"
#include "dovsnapshot.h"
#include "dovsuperdoc.h"
#include "dovsuperdocdelegate.h"

#include <QThread>
#include <algorithm>
#include <functional>

// ---------------------------------------------------------------------------
// DovSuperDocOperation

DovSuperDocOperation::DovSuperDocOperation(DovSuperDoc* superDoc) : m_superDoc(superDoc) {}

DovSuperDocOperation::~DovSuperDocOperation() { qDeleteAll(m_extraOperations); }

// Hands the operation over: it must be on the heap, and the caller must not delete it. Without a
// stack it is gone when this returns; with one, even an operation that changed nothing stays
// readable until the stack's next call.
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
  // Extra operations are owned and deleted with this one, so a duplicate would be deleted twice,
  // and the operation itself would recurse.
  if (op && op != this && !m_extraOperations.contains(op))
    m_extraOperations.append(op);
}

int DovSuperDocOperation::extraOperationCount() const { return int(m_extraOperations.size()); }
DovSuperDoc* DovSuperDocOperation::superDoc() const { return m_superDoc; }

void DovSuperDocOperation::doExtraOperations()
{
  for (DovSuperDocOperation* op : m_extraOperations) {
    // The extra operations take over the force flag, so they can tell a first application from a
    // later redo just as their owner can.
    op->m_force = m_force;
    op->redo();
  }
}

void DovSuperDocOperation::undoExtraOperations()
{
  // Undone in reverse, because a later operation may build on the state an earlier one left.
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
  // A value of 0 leaves optionalValue unset, so the two cases can be told apart.
  if (value != 0)
    optionalValue = value;
}

DovSuperDocOperationItem::~DovSuperDocOperationItem() = default;

// ---------------------------------------------------------------------------
// DovStashedOperations

DovStashedOperations::DovStashedOperations(DovSuperDoc* superDoc, QList<DovSuperDocOperation*> ops)
    : DovSuperDocOperation(superDoc), m_ops(std::move(ops))
{}

DovStashedOperations::~DovStashedOperations() { qDeleteAll(m_ops); }

void DovStashedOperations::redo()
{
  for (DovSuperDocOperation* op : m_ops)
    op->redo();
}

void DovStashedOperations::undo()
{
  for (auto it = m_ops.rbegin(); it != m_ops.rend(); ++it)
    (*it)->undo();
}

// The operations were applied before they were stashed. Answering false keeps execute from
// applying them a second time when the wrapper is recorded; redo still works after an undo.
bool DovStashedOperations::isExecutable() const { return false; }

// One operation with an effect is enough to make the wrapper worth recording; an empty list counts
// as no change.
bool DovStashedOperations::isNoOp() const
{
  for (DovSuperDocOperation* op : m_ops)
    if (!op->isNoOp())
      return false;
  return true;
}

// ---------------------------------------------------------------------------
// DovBracketOperation

DovBracketOperation::DovBracketOperation(DovSuperDoc* superDoc, QByteArray before, QByteArray after,
                                         QList<DovSuperDocOperation*> owned)
    : DovSuperDocOperation(superDoc), m_before(std::move(before)), m_after(std::move(after)),
      m_owned(std::move(owned))
{}

// The owned operations are not replayed by undo or redo, which restore whole snapshots; they are
// held so that they live as long as the entry.
DovBracketOperation::~DovBracketOperation() { qDeleteAll(m_owned); }

void DovBracketOperation::redo() { restore(m_after, "redo"); }
void DovBracketOperation::undo() { restore(m_before, "undo"); }
bool DovBracketOperation::isExecutable() const { return false; }
// A bracket operation is created after its two snapshots were found to differ, so it stands for a
// real change.
bool DovBracketOperation::isNoOp() const { return false; }

void DovBracketOperation::restore(const QByteArray& snapshot, const char* what)
{
  if (!superDoc() || !dovRestoreSuperDoc(superDoc(), snapshot))
    DovModelTestHooks::addError(
        QStringLiteral("history %1: the documents' contents could not be restored").arg(QLatin1String(what)));
}

// ---------------------------------------------------------------------------
// DovSuperDocOperationStack

struct DovSuperDocOperationStack::Entry
{
  QList<DovSuperDocOperation*> ops; // redone first to last, undone last to first
  QString text;
  bool canvasGesture = false;
  std::unique_ptr<DovSuperDocOperationItem> item;
  ~Entry() { qDeleteAll(ops); }
};

struct DovSuperDocOperationStack::Bracket
{
  QByteArray before;
  bool inert = false; // opened while an operation was applied: records nothing
  QList<DovSuperDocOperation*> owned;
  // Frees the operations of a bracket that ends without an entry. onEndOperation empties the list
  // when it hands them on.
  ~Bracket() { qDeleteAll(owned); }
};

namespace {
// Pops the frame pushed for a running operation, also when it throws.
struct FramePopper
{
  std::function<void()> pop;
  ~FramePopper() { pop(); }
};
} // namespace

DovSuperDocOperationStack::DovSuperDocOperationStack(DovSuperDoc* superDoc)
    : QObject(superDoc), m_superDoc(superDoc)
{
  m_model = new DovSuperDocOperationModel(this);
}

DovSuperDocOperationStack::~DovSuperDocOperationStack()
{
  // Views hold the model through QPointers; let them see it go first.
  delete m_model;
  m_model = nullptr;
  m_entries.clear();
  m_bracket.reset();
  qDeleteAll(m_pendingNoOps);
  qDeleteAll(m_stash);
}

DovSuperDocOperationModel* DovSuperDocOperationStack::model() const { return m_model; }

DovSuperDocDelegate* DovSuperDocOperationStack::delegate() const
{
  return m_superDoc ? m_superDoc->delegate() : nullptr;
}

// Checks in debug builds, and there just while the test hook asks for it; otherwise the call does
// nothing.
void DovSuperDocOperationStack::checkThread(const char* member) const
{
#ifdef QT_DEBUG
  if (DovModelTestHooks::threadChecks())
    Q_ASSERT_X(QThread::currentThread() == thread(), member,
               "the operation stack is used on a thread it does not live on");
#else
  Q_UNUSED(member);
#endif
}

// m_current counts the applied entries, so it lies between entries: with 5 entries and m_current
// 3, undo takes index 2 and redo takes index 3.
bool DovSuperDocOperationStack::canUndo() const { return m_current > 0; }
bool DovSuperDocOperationStack::canRedo() const { return m_current < int(m_entries.size()); }

// The history is clean at one position, m_clean. A value of -1 matches no position, so the
// documents then count as modified wherever the history stands.
bool DovSuperDocOperationStack::isModified() const { return m_forcedModified || m_current != m_clean; }

DovSuperDocOperationStack::State DovSuperDocOperationStack::state() const
{
  return {canUndo(), canRedo(), isModified()};
}

// Compares with a state taken before the change, so a signal goes out just for a value that really
// differs, and once however many steps lie between.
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
    // A forced mark stays through undo and redo until setModified(false) or a reset lifts it.
    m_forcedModified = true;
  } else {
    m_forcedModified = false;
    m_clean = m_current;
  }
  emitChanges(before);
}

void DovSuperDocOperationStack::dropPendingNoOp()
{
  qDeleteAll(m_pendingNoOps);
  m_pendingNoOps.clear();
}

void DovSuperDocOperationStack::deleteEntriesFrom(int index)
{
  const int size = int(m_entries.size());
  if (index >= size)
    return;
  m_model->beginRemoveFrom(index, size - 1);
  while (int(m_entries.size()) > index)
    m_entries.pop_back();
  m_model->endRemove();
  // With index 3, a clean position of 4 is lost, but 3 survives, since it lies before the first
  // removed entry.
  if (m_clean > index)
    m_clean = -1; // the clean state is gone with the redo branch
}

void DovSuperDocOperationStack::moveCurrent(int newCurrent)
{
  const int old = m_current;
  m_current = newCurrent;
  m_model->currentMoved(old, newCurrent);
}

// Runs an operation for the first time, with m_force false; from then on the flag is true, which
// marks later redos. The frame tells a nested execute which list to join and which operation is
// running. It is popped before endOperation, so an operation executed from there is not treated as
// nested.
void DovSuperDocOperationStack::applyFirst(DovSuperDocOperation* op, QList<DovSuperDocOperation*>* ops)
{
  DovSuperDocDelegate* d = delegate();
  if (d)
    d->beginOperation(op, false);
  op->m_force = false;
  {
    m_frames.append({ops, op});
    FramePopper popper{[this] { m_frames.removeLast(); }};
    if (op->isExecutable())
      op->redo();
  }
  op->m_force = true;
  if (d)
    d->endOperation(op, false);
}

void DovSuperDocOperationStack::execute(DovSuperDocOperation* op, const QString& text, bool canvasGesture)
{
  if (!op)
    return;
  checkThread("DovSuperDocOperationStack::execute");

  if (!m_frames.isEmpty()) {
    // Executed while another operation is applied: the nested operation
    // joins the entry being applied, before the operation that is running.
    const Frame frame = m_frames.last();
    QList<DovSuperDocOperation*>* ops = frame.ops;
    // If A runs and executes B and then C, the list grows from A to B, A and then to B, C, A. Redo
    // therefore applies the nested ones first, and undo takes them back last.
    const qsizetype at = std::max<qsizetype>(0, ops->indexOf(frame.running));
    ops->insert(at, op);
    try {
      applyFirst(op, ops);
    } catch (...) {
      // The stack owns the operation by now, so it takes it out of the entry and deletes it before
      // passing the exception on.
      ops->removeOne(op);
      delete op;
      throw;
    }
    if (op->isNoOp()) {
      ops->removeOne(op);
      // Not deleted at once, because the caller that executed it may still want to read it. It is
      // freed when the stack next drops its pending no-ops.
      m_pendingNoOps.append(op);
      DovModelTestHooks::recordCall(QStringLiteral("execute %1 not recorded").arg(text));
    } else {
      DovModelTestHooks::recordCall(QStringLiteral("execute %1 recorded").arg(text));
    }
    return;
  }

  dropPendingNoOp();
  QList<DovSuperDocOperation*> ops{op};
  try {
    applyFirst(op, &ops);
  } catch (...) {
    // The list also holds nested operations that joined before the exception, and they are deleted
    // too.
    qDeleteAll(ops);
    throw;
  }

  // A frozen stack still applies operations but records no entry for them; they wait in the stash
  // until taken or dropped by the last thaw.
  if (m_freezeDepth > 0) {
    DovModelTestHooks::recordCall(QStringLiteral("execute %1 not recorded").arg(text));
    m_stash.append(ops);
    m_stashTexts.append(text);
    return;
  }
  // More than one operation means that a nested one had an effect, which has to be recorded even
  // if the outer one reports no change.
  const bool changed = ops.size() > 1 || !op->isNoOp();
  if (!changed) {
    // Not recorded; readable by the caller until the stack's next call.
    DovModelTestHooks::recordCall(QStringLiteral("execute %1 not recorded").arg(text));
    m_pendingNoOps.append(ops);
    return;
  }
  DovModelTestHooks::recordCall(QStringLiteral("execute %1 recorded").arg(text));
  if (m_bracket) {
    // The bracket's snapshot holds the effect; the bracket entry owns them.
    m_bracket->owned.append(ops);
    return;
  }
  recordEntry(std::move(ops), text, canvasGesture, op);
}

// Drops the redo branch, then appends. With 5 entries and the position at 3, indexes 3 and 4 go,
// the new entry gets row 3 and number 4, and the position becomes 4. The signals come last, when
// entries, model and position agree.
void DovSuperDocOperationStack::recordEntry(QList<DovSuperDocOperation*> ops, const QString& text,
                                            bool canvasGesture, const DovSuperDocOperation* itemOp)
{
  const State before = state();
  deleteEntriesFrom(m_current);
  auto entry = std::make_unique<Entry>();
  entry->ops = std::move(ops);
  entry->text = text;
  entry->canvasGesture = canvasGesture;
  const int row = int(m_entries.size());
  if (DovSuperDocDelegate* d = delegate())
    entry->item = d->createHistoryItem(itemOp, text, row + 1, nullptr);
  // An entry always has an item: a plain one stands in when there is no delegate or it returns
  // none.
  if (!entry->item)
    entry->item = std::make_unique<DovSuperDocOperationItem>(0, text, row + 1);
  m_model->beginAppend(row);
  m_entries.push_back(std::move(entry));
  m_model->endAppend(row);
  moveCurrent(row + 1);
  emitChanges(before);
  emit currentItemChanged();
  emit m_model->itemAdded(m_model->index(row, 0));
}

// Undoes one entry without emitting the stack's signals, so that callers can take several steps
// and announce them once.
bool DovSuperDocOperationStack::undoStep()
{
  if (!canUndo())
    return false;
  QList<DovSuperDocOperation*>& ops = m_entries[size_t(m_current - 1)]->ops;
  DovSuperDocOperation* last = ops.last();
  // The delegate gets null for a bracket entry, in place of the internal snapshot operation.
  const DovSuperDocOperation* reported = dynamic_cast<DovBracketOperation*>(last) ? nullptr : last;
  DovSuperDocDelegate* d = delegate();
  if (d)
    d->beginOperation(reported, false);
  // Walk by neighbours: operations executed meanwhile join before the
  // running one and were applied just now, so they are not undone again.
  qsizetype i = ops.size() - 1;
  while (i >= 0) {
    DovSuperDocOperation* op = ops[i];
    // Noted before the undo, since indexes can shift during it. If undoing B in A, B executes C,
    // the list becomes A, C, B; the walk goes on at A and passes over C.
    DovSuperDocOperation* previous = i > 0 ? ops[i - 1] : nullptr;
    {
      m_frames.append({&ops, op});
      FramePopper popper{[this] { m_frames.removeLast(); }};
      op->undo();
    }
    i = previous ? ops.indexOf(previous) : -1;
  }
  if (d)
    d->endOperation(reported, false);
  moveCurrent(m_current - 1);
  return true;
}

bool DovSuperDocOperationStack::redoStep()
{
  if (!canRedo())
    return false;
  QList<DovSuperDocOperation*>& ops = m_entries[size_t(m_current)]->ops;
  DovSuperDocOperation* last = ops.last();
  const DovSuperDocOperation* reported = dynamic_cast<DovBracketOperation*>(last) ? nullptr : last;
  DovSuperDocDelegate* d = delegate();
  if (d)
    d->beginOperation(reported, false);
  qsizetype i = 0;
  while (i < ops.size()) {
    DovSuperDocOperation* op = ops[i];
    // If redoing A in A, B executes C, the list becomes C, A, B. Looking B up again continues at
    // index 2, where plain counting would meet A a second time.
    DovSuperDocOperation* next = i + 1 < ops.size() ? ops[i + 1] : nullptr;
    op->m_force = true;
    {
      m_frames.append({&ops, op});
      FramePopper popper{[this] { m_frames.removeLast(); }};
      op->redo();
    }
    i = next ? ops.indexOf(next) : ops.size();
  }
  if (d)
    d->endOperation(reported, false);
  moveCurrent(m_current + 1);
  return true;
}

void DovSuperDocOperationStack::undoLast()
{
  checkThread("DovSuperDocOperationStack::undoLast");
  // A running operation's entry holds the list being walked and its place in the history, so the
  // position must not move under it.
  if (!m_frames.isEmpty()) {
    DovModelTestHooks::addError(QStringLiteral("undoLast refused while an operation is applied"));
    return;
  }
  dropPendingNoOp();
  const State before = state();
  if (!undoStep())
    return;
  emitChanges(before);
  emit currentItemChanged();
}

void DovSuperDocOperationStack::redoLast()
{
  checkThread("DovSuperDocOperationStack::redoLast");
  if (!m_frames.isEmpty()) {
    DovModelTestHooks::addError(QStringLiteral("redoLast refused while an operation is applied"));
    return;
  }
  dropPendingNoOp();
  const State before = state();
  if (!redoStep())
    return;
  emitChanges(before);
  emit currentItemChanged();
}

// The target is a position, not an entry index: 0 undoes everything and the entry count redoes
// everything. Going from 5 to 2 takes three undo steps, but the signals go out once at the end.
void DovSuperDocOperationStack::traverseTo(int current)
{
  checkThread("DovSuperDocOperationModel::traverseToItem");
  if (!m_frames.isEmpty()) {
    DovModelTestHooks::addError(QStringLiteral("traverseToItem refused while an operation is applied"));
    return;
  }
  dropPendingNoOp();
  if (current < 0 || current > int(m_entries.size()))
    return;
  const State before = state();
  const int start = m_current;
  while (m_current > current && undoStep()) {
  }
  while (m_current < current && redoStep()) {
  }
  if (m_current == start)
    return;
  emitChanges(before);
  emit currentItemChanged();
}

// Empties the history without undoing anything; the documents keep their contents. The freeze and
// bracket depths stay as they are, so pending thaw and end calls still pair up.
void DovSuperDocOperationStack::reset()
{
  if (!m_frames.isEmpty()) {
    // The entries are in use by the running operation.
    DovModelTestHooks::addError(QStringLiteral("reset refused while an operation is applied"));
    return;
  }
  const bool wasModified = isModified();
  dropPendingNoOp();
  m_model->beginResetHistory();
  m_entries.clear();
  m_current = 0;
  m_clean = 0;
  m_model->endResetHistory();
  qDeleteAll(m_stash);
  m_stash.clear();
  m_stashTexts.clear();
  if (m_bracket) {
    // A bracket open across a reset compares with a history that is gone.
    qDeleteAll(m_bracket->owned);
    m_bracket->owned.clear();
    m_bracket->inert = true;
  }
  m_forcedModified = false;
  // Sent without a comparison, so listeners hear both values even if they were false before;
  // modifiedChanged goes out just on a real change.
  emit canUndoChanged(false);
  emit canRedoChanged(false);
  if (wasModified)
    emit modifiedChanged(false);
  emit currentItemChanged();
}

// Brackets nest by depth, and the outermost begin alone takes the snapshot: three begins and three
// ends give at most one entry.
void DovSuperDocOperationStack::onBeginOperation()
{
  if (m_bracketDepth++ > 0)
    return;
  m_bracket = std::make_unique<Bracket>();
  if (!m_frames.isEmpty() || !m_superDoc)
    m_bracket->inert = true; // the running operation's entry holds the effect
  else
    m_bracket->before = dovSnapshotSuperDoc(m_superDoc);
}

void DovSuperDocOperationStack::onEndOperation(const QString& description)
{
  // An end without a begin is ignored, and an inner end just lowers the depth.
  if (m_bracketDepth == 0 || --m_bracketDepth > 0)
    return;
  // Moved out first, so the stack has no open bracket from here on, and an early return frees the
  // bracket with the operations it owns.
  std::unique_ptr<Bracket> bracket = std::move(m_bracket);
  if (!bracket || bracket->inert || !m_superDoc || !m_frames.isEmpty())
    return;
  QByteArray after = dovSnapshotSuperDoc(m_superDoc);
  if (after == bracket->before)
    return; // nothing changed: no entry
  auto* op = new DovBracketOperation(m_superDoc, std::move(bracket->before), std::move(after),
                                     std::move(bracket->owned));
  // The new operation owns these now; clearing the list keeps the bracket's destructor from
  // deleting them as well.
  bracket->owned.clear();
  // The changes are already in the documents, so there is no first application, and a call to redo
  // will be a repeat.
  op->m_force = true;
  recordEntry({op}, description, false, op);
}

void DovSuperDocOperationStack::freezeStack() { ++m_freezeDepth; }

// Freezes are counted, and the last thaw deletes what is still stashed, although its effects stay
// in the documents. To keep those undoable, takeStashedOps has to be called before it.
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

// Packs the stash into one operation that the caller then owns. The texts are joined, so Move and
// Rename give Move; Rename. With an empty stash it returns null and leaves text untouched.
DovSuperDocOperation* DovSuperDocOperationStack::takeStashedOps(QString& text)
{
  if (m_stash.isEmpty())
    return nullptr;
  auto* wrapper = new DovStashedOperations(m_superDoc, m_stash);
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

// The item belongs to its entry: the pointer ends with it, when a new entry replaces the redo
// branch or the history is reset.
const DovSuperDocOperationItem* DovSuperDocOperationStack::item(int index) const
{
  if (index < 0 || index >= int(m_entries.size()))
    return nullptr;
  return m_entries[size_t(index)]->item.get();
}

// Remembers an operation under the document title and bookmark id, replacing an earlier one. The
// map holds a bare pointer and does not own it, so whoever deletes the operation must remove it
// here first.
void DovSuperDocOperationStack::addBookmarkExpandOperation(const QString& docTitle, qulonglong bookmark,
                                                           DovSuperDocOperation* op)
{
  m_expandOps.insert({docTitle, bookmark}, op);
}
DovSuperDocOperation* DovSuperDocOperationStack::getBookmarkExpandOperation(const QString& docTitle,
                                                                            qulonglong bookmark) const
{
  // Gives null when nothing is stored under this pair.
  return m_expandOps.value({docTitle, bookmark});
}
void DovSuperDocOperationStack::removeBookmarkExpandOperation(const QString& docTitle, qulonglong bookmark)
{
  m_expandOps.remove({docTitle, bookmark});
}
// Collapse operations have a map of their own, so one bookmark can have an operation of each sort
// at the same time. Ownership is as for the expand operations.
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
