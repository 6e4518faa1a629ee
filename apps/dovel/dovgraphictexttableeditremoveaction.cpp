#include "dovgraphictexttableeditremoveaction.h"

#include "dovgraphicstextitem.h"

#include <QTextCursor>
#include <QTextTable>

DovGraphicTextTableEditRemoveAction::DovGraphicTextTableEditRemoveAction(DovGraphicsTextItem* item, bool rows,
                                                                         QObject* parent)
    : QVEXAbstractTriggeredAction(rows ? qvexres::Icon::kRemoveRow : qvexres::Icon::kRemoveColumn,
                                  rows ? tr("Remove Row") : tr("Remove Column"), QStringLiteral("editremove"),
                                  parent),
      m_item(item), m_rows(rows)
{
  DovGraphicTextTableEditRemoveAction::updateState();
}

void DovGraphicTextTableEditRemoveAction::updateState()
{
  const QTextCursor cursor = m_item ? m_item->textCursor() : QTextCursor();
  QTextTable* table = cursor.currentTable();
  const bool enabled = table && table->cellAt(cursor).isValid();
  if (enabled != isEnabled())
    setEnabled(enabled);
}

void DovGraphicTextTableEditRemoveAction::onTriggered()
{
  if (!m_item)
    return;
  const QTextCursor cursor = m_item->textCursor();
  QTextTable* table = cursor.currentTable();
  const QTextTableCell cell = table ? table->cellAt(cursor) : QTextTableCell();
  if (!cell.isValid())
    return;
  if (cursor.hasSelection()) {
    int firstRow = -1, rowCount = -1, firstColumn = -1, columnCount = -1;
    cursor.selectedTableCells(&firstRow, &rowCount, &firstColumn, &columnCount);
    if (m_rows && firstRow != -1 && rowCount != -1)
      table->removeRows(firstRow, rowCount);
    else if (!m_rows && firstColumn != -1 && columnCount != -1)
      table->removeColumns(firstColumn, columnCount);
  } else if (m_rows) {
    table->removeRows(cell.row(), 1);
  } else {
    table->removeColumns(cell.column(), 1);
  }
  m_item->focusText();
}
