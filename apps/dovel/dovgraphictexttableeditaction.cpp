#include "dovgraphictexttableeditaction.h"

#include "dovgraphicstextitem.h"

#include <QTextCursor>
#include <QTextTable>

DovGraphicTextTableEditAction::DovGraphicTextTableEditAction(DovGraphicsTextItem* item, bool rows,
                                                             qvexres::Icon icon, const QString& text,
                                                             const QString& id, QObject* parent)
    : QVEXAbstractTriggeredAction(icon, text, id, parent), m_item(item), m_rows(rows)
{
  DovGraphicTextTableEditAction::updateState();
}

void DovGraphicTextTableEditAction::updateState()
{
  const QTextCursor cursor = m_item ? m_item->textCursor() : QTextCursor();
  QTextTable* table = cursor.currentTable();
  const bool enabled = table && table->cellAt(cursor).isValid();
  if (enabled != isEnabled())
    setEnabled(enabled);
}

void DovGraphicTextTableEditAction::onTriggered()
{
  if (!m_item)
    return;
  const QTextCursor cursor = m_item->textCursor();
  QTextTable* table = cursor.currentTable();
  const QTextTableCell cell = table ? table->cellAt(cursor) : QTextTableCell();
  if (!cell.isValid())
    return;
  editTable(table, cell, cursor);
  m_item->focusText();
}
