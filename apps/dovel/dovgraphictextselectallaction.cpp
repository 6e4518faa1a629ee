#include "dovgraphictextselectallaction.h"

#include "dovgraphicstextitem.h"

#include <QKeySequence>
#include <QTextCursor>

DovGraphicTextSelectAllAction::DovGraphicTextSelectAllAction(DovGraphicsTextItem* item, QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Select All"), QStringLiteral("select all"), parent), m_item(item)
{
  setShortcut(QKeySequence::SelectAll);
}

void DovGraphicTextSelectAllAction::onTriggered()
{
  if (!m_item || !m_item->document())
    return;
  QTextCursor cursor = m_item->textCursor();
  cursor.select(QTextCursor::Document);
  m_item->setTextCursor(cursor);
}
