/*
 * Renames one object, or changes its description, either as a history entry of its own or as part
 * of an operation that is still pending. Only the id and kind are copied from the record, so the
 * record need not live until commit. A pending operation has to be set before commit to take
 * effect.
 */
#include "dovrenamecommitter.h"

#include "dovcanvas.h"
#include "dovgraphicsitem.h"
#include "dovobjectrenameoperation.h"

#include <QCoreApplication>

DovRenameCommitter::DovRenameCommitter(DovCanvas* canvas, const DovObjProps* record, bool isDescription,
                                       QObject* parent)
    : QObject(parent), m_canvas(canvas), m_isDescription(isDescription)
{
  setObjectRecord(record);
}

DovRenameCommitter::~DovRenameCommitter() = default;

void DovRenameCommitter::setPendingOperation(DovSuperDocOperation* operation) { m_pending = operation; }

void DovRenameCommitter::setObjectRecord(const DovObjProps* record)
{
  // A null record keeps the previous target.
  if (!record)
    return;
  m_id = record->objectId();
  m_kind = record->objectType();
}

void DovRenameCommitter::commit(const QString& text)
{
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  if (!doc || !m_id)
    return;
  auto* rename = new DovObjectRenameOperation(*doc, m_id, text, m_isDescription);
  if (DovSuperDocOperation* owner = m_pending) {
    // Undone with its owner: extra operations are undone before it.
    rename->applyNow();
    owner->addExtraOperation(rename);
    // The owner is used for one commit only; the next one gets its own history entry.
    m_pending = nullptr;
    return;
  }
  const QString kind = DovGraphicsItem::userTypeNameOf(m_kind);
  const QString undoText =
      m_isDescription ? QCoreApplication::translate("DovRenameCommitter", "Edit %1 Description").arg(kind)
                      : QCoreApplication::translate("DovRenameCommitter", "Rename %1").arg(kind);
  rename->execute(undoText);
}
