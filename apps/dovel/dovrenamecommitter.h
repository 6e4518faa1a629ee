#pragma once
// Turns the text of an in-place edit into one undoable rename (or
// description change) of the edited object. With a pending operation (the
// one under which the edit started) the rename joins it, so both are one
// history entry.

#include <dovobjprops.h>

#include <QObject>
#include <QPointer>

class DovCanvas;
class DovSuperDocOperation;

class DovRenameCommitter : public QObject
{
public:
  DovRenameCommitter(DovCanvas* canvas, const DovObjProps* record, bool isDescription, QObject* parent);
  ~DovRenameCommitter() override;

  void setPendingOperation(DovSuperDocOperation* operation);
  // The record whose object the next commit renames.
  void setObjectRecord(const DovObjProps* record);
  void commit(const QString& text);

private:
  QPointer<DovCanvas> m_canvas;
  DovObjectID m_id = 0;
  int m_kind = 0;
  bool m_isDescription = false;
  QPointer<DovSuperDocOperation> m_pending;
};
