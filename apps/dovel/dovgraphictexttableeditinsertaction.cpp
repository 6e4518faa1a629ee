#include "dovgraphictexttableeditinsertaction.h"

#include "dovgraphicstextitem.h"

#include <QTextCursor>
#include <QTextTable>

DovGraphicTextTableEditInsertAction::DovGraphicTextTableEditInsertAction(DovGraphicsTextItem* item, bool rows,
                                                                         QObject* parent)
    : QVEXAbstractTriggeredAction(rows ? qvexres::Icon::kInsertRow : qvexres::Icon::kInsertColumn,
                                  rows ? tr("Insert Row") : tr("Insert Column"), QStringLiteral("insertlist"),
                                  parent),
      m_item(item), m_rows(rows)
{
  DovGraphicTextTableEditInsertAction::updateState();
}

void DovGraphicTextTableEditInsertAction::updateState()
{
  const QTextCursor cursor = m_item ? m_item->textCursor() : QTextCursor();
  QTextTable* table = cursor.currentTable();
  const bool enabled = table && table->cellAt(cursor).isValid();
  if (enabled != isEnabled())
    setEnabled(enabled);
}

void DovGraphicTextTableEditInsertAction::onTriggered()
{
  if (!m_item)
    return;
  const QTextCursor cursor = m_item->textCursor();
  QTextTable* table = cursor.currentTable();
  const QTextTableCell cell = table ? table->cellAt(cursor) : QTextTableCell();
  if (!cell.isValid())
    return;
  if (m_rows)
    table->insertRows(cell.row() + 1, 1);
  else if (cell.column() + 1 >= table->columns())
    table->appendColumns(1);
  else
    table->insertColumns(cell.column() + 1, 1);
  m_item->focusText();
}
