#include "dovgraphictexttableeditremoveaction.h"

#include <QTextCursor>
#include <QTextTable>

DovGraphicTextTableEditRemoveAction::DovGraphicTextTableEditRemoveAction(DovGraphicsTextItem* item, bool rows,
                                                                         QObject* parent)
    : DovGraphicTextTableEditAction(
          item, rows, rows ? qvexres::Icon::kRemoveRow : qvexres::Icon::kRemoveColumn,
          rows ? tr("Remove Row") : tr("Remove Column"), QStringLiteral("editremove"), parent)
{}

void DovGraphicTextTableEditRemoveAction::editTable(QTextTable* table, const QTextTableCell& cell,
                                                    const QTextCursor& cursor)
{
  if (cursor.hasSelection()) {
    int firstRow = -1, rowCount = -1, firstColumn = -1, columnCount = -1;
    cursor.selectedTableCells(&firstRow, &rowCount, &firstColumn, &columnCount);
    if (rows() && firstRow != -1 && rowCount != -1)
      table->removeRows(firstRow, rowCount);
    else if (!rows() && firstColumn != -1 && columnCount != -1)
      table->removeColumns(firstColumn, columnCount);
  } else if (rows()) {
    table->removeRows(cell.row(), 1);
  } else {
    table->removeColumns(cell.column(), 1);
  }
}
