#include "dovgraphictexttableeditinsertaction.h"

#include <QTextTable>

DovGraphicTextTableEditInsertAction::DovGraphicTextTableEditInsertAction(DovGraphicsTextItem* item, bool rows,
                                                                         QObject* parent)
    : DovGraphicTextTableEditAction(
          item, rows, rows ? qvexres::Icon::kInsertRow : qvexres::Icon::kInsertColumn,
          rows ? tr("Insert Row") : tr("Insert Column"), QStringLiteral("insertlist"), parent)
{}

void DovGraphicTextTableEditInsertAction::editTable(QTextTable* table, const QTextTableCell& cell,
                                                    const QTextCursor&)
{
  if (rows())
    table->insertRows(cell.row() + 1, 1);
  else if (cell.column() + 1 >= table->columns())
    table->appendColumns(1);
  else
    table->insertColumns(cell.column() + 1, 1);
}
