#include "dovgraphictextinserttableaction.h"

#include "dovapp.h"
#include "dovgraphicstextitem.h"

#include "qvexext/qvextableinsertdlg.h"

#include <QTextCursor>
#include <QTextTable>

DovGraphicTextInsertTableAction::DovGraphicTextInsertTableAction(DovGraphicsTextItem* item, QObject* parent)
    : QVEXAbstractTriggeredAction(qvexres::Icon::kInsertTable, tr("Insert Table"),
                                  QStringLiteral("insertlist"), parent),
      m_item(item)
{
  DovGraphicTextInsertTableAction::updateState();
}

void DovGraphicTextInsertTableAction::updateState()
{
  const bool enabled = m_item && !m_item->textCursor().currentTable();
  if (enabled != isEnabled())
    setEnabled(enabled);
}

void DovGraphicTextInsertTableAction::onTriggered()
{
  if (!m_item || !m_item->document() || m_item->textCursor().currentTable())
    return;
  QVEXTableInsertDlg dialog(DovApp::dialogParent());
  if (dialog.exec() == QDialog::Accepted && m_item) {
    QTextCursor cursor = m_item->textCursor();
    QTextTable* table = cursor.insertTable(dialog.rows(), dialog.cols());
    if (table)
      m_item->setTextCursor(table->cellAt(0, 0).firstCursorPosition());
  }
  if (m_item)
    m_item->focusText();
}
