#pragma once
// Undoable changes of a super document, the stack that applies and records
// them, and the history items the delegate makes for recorded entries.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "dovoperationmodel.h"
#include "dovoperationproxymodel.h"

class DovSuperDoc;
class DovSuperDocDelegate;

// Base of every undoable change. A QObject without a meta-object of its own,
// so that QPointer works; use dynamic_cast on operations.
class DovSuperDocOperation : public QObject
{
public:
  explicit DovSuperDocOperation(DovSuperDoc* superDoc);
  ~DovSuperDocOperation() override;

  // Hands the operation to the super document's stack, which owns it from
  // then on; the creator never deletes it.
  void execute(const QString& undoText, bool canvasGesture = false);

  virtual void redo() = 0;
  virtual void undo() = 0;
  // false: the change is already in the model; the first application skips redo.
  virtual bool isExecutable() const;
  // true: the operation changed nothing (then it is not recorded).
  virtual bool isNoOp() const;
  virtual bool resetsSubDocString() const;

  // Extra operations: owned; templates redo them last in redo (doExtraOperations)
  // and undo them first in undo (undoExtraOperations), in reverse order.
  void addExtraOperation(DovSuperDocOperation* op);
  int extraOperationCount() const;

  DovSuperDoc* superDoc() const;
  bool forced() const { return m_force; }
  void setNoChange(bool noChange) { m_noChange = noChange; }

protected:
  void doExtraOperations();
  void undoExtraOperations();

  bool m_noChange = false;
  bool m_force = false;

private:
  friend class DovSuperDocOperationStack;
  QPointer<DovSuperDoc> m_superDoc;
  QList<DovSuperDocOperation*> m_extraOperations;
};

// One history entry's record, made by the delegate's createHistoryItem.
class DovSuperDocOperationItem
{
public:
  DovSuperDocOperationItem() = default;
  DovSuperDocOperationItem(quint64 value, const QString& description, int number);
  virtual ~DovSuperDocOperationItem();

  quint64 value = 0;
  std::vector<quint64> entries;
  std::optional<quint64> optionalValue;
  QString description;
  QDateTime created;
  QStringList images;
  int number = 0;
};

class DovSuperDocOperationScreenshotItem : public DovSuperDocOperationItem
{
public:
  using DovSuperDocOperationItem::DovSuperDocOperationItem;
  QPixmap screenshot;
};

// The history of one super document. Entries are applied and recorded by
// execute; the modified flag compares the current entry with the clean one.
class DovSuperDocOperationStack : public QObject
{
  Q_OBJECT
public:
  explicit DovSuperDocOperationStack(DovSuperDoc* superDoc);
  ~DovSuperDocOperationStack() override;

  bool canUndo() const;
  bool canRedo() const;
  // The delegate's beginOperation/endOperation around each; nothing happens
  // when there is nothing to undo or redo.
  void undoLast();
  void redoLast();

  bool isModified() const;
  void setModified(bool modified);

  // Brackets: nest; only the outermost pair counts. The outermost pair
  // records one entry when the documents' contents changed in between.
  void onBeginOperation();
  void onEndOperation(const QString& description);

  // Frozen stack: executed operations are applied and stashed, not recorded.
  void freezeStack();
  void thawStack();
  bool isFrozen() const;
  // The stash as one operation (owned by the caller, not applied again when
  // executed); null when empty. `text` gets the texts joined by "; ".
  DovSuperDocOperation* takeStashedOps(QString& text);

  // The history as an item model (owned by the stack).
  DovSuperDocOperationModel* model() const;

  int count() const;
  int currentIndex() const; // number of applied entries; 0 = starting state
  QString text(int index) const;
  const DovSuperDocOperationItem* item(int index) const;

  // Called by DovSuperDocOperation::execute.
  void execute(DovSuperDocOperation* op, const QString& text, bool canvasGesture);

  // Registry of bookmark expand/collapse operations (weak references).
  void addBookmarkExpandOperation(const QString& docTitle, qulonglong bookmark, DovSuperDocOperation* op);
  DovSuperDocOperation* getBookmarkExpandOperation(const QString& docTitle, qulonglong bookmark) const;
  void removeBookmarkExpandOperation(const QString& docTitle, qulonglong bookmark);
  void addBookmarkCollapseOperation(const QString& docTitle, qulonglong bookmark, DovSuperDocOperation* op);
  DovSuperDocOperation* getBookmarkCollapseOperation(const QString& docTitle, qulonglong bookmark) const;
  void removeBookmarkCollapseOperation(const QString& docTitle, qulonglong bookmark);

public slots:
  void reset();

signals:
  void canUndoChanged(bool canUndo);
  void canRedoChanged(bool canRedo);
  void currentItemChanged();
  void modifiedChanged(bool modified);

private:
  friend class DovSuperDocOperationModel;
  struct Entry;
  struct Bracket;
  // What the stack is applying right now: the operation list of the entry
  // being built or replayed and the operation whose redo/undo is running.
  struct Frame
  {
    QList<DovSuperDocOperation*>* ops;
    DovSuperDocOperation* running;
  };
  struct State
  {
    bool canUndo;
    bool canRedo;
    bool modified;
  };
  State state() const;
  void emitChanges(const State& before);
  void dropPendingNoOp();
  void deleteEntriesFrom(int index);
  void checkThread(const char* member) const;
  DovSuperDocDelegate* delegate() const;

  // First application of D4 (delegate brackets, force flag), with `op`
  // running in a frame over `ops`.
  void applyFirst(DovSuperDocOperation* op, QList<DovSuperDocOperation*>* ops);
  void recordEntry(QList<DovSuperDocOperation*> ops, const QString& text, bool canvasGesture,
                   const DovSuperDocOperation* itemOp);
  // One history step without signals; false when nothing was done.
  bool undoStep();
  bool redoStep();
  void moveCurrent(int newCurrent);
  void traverseTo(int current);

  DovSuperDoc* m_superDoc;
  DovSuperDocOperationModel* m_model = nullptr;
  std::vector<std::unique_ptr<Entry>> m_entries;
  int m_current = 0;
  int m_clean = 0; // -1: the clean state was discarded with the redo branch
  bool m_forcedModified = false;
  int m_bracketDepth = 0;
  std::unique_ptr<Bracket> m_bracket;
  int m_freezeDepth = 0;
  QList<DovSuperDocOperation*> m_stash;
  QStringList m_stashTexts;
  QList<DovSuperDocOperation*> m_pendingNoOps;
  QList<Frame> m_frames;
  QHash<QPair<QString, qulonglong>, QPointer<DovSuperDocOperation>> m_expandOps;
  QHash<QPair<QString, qulonglong>, QPointer<DovSuperDocOperation>> m_collapseOps;
};
