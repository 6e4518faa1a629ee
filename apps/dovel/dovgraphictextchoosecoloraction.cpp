/*
 * Asks for a colour, merges it into the format at the item's text cursor and hands focus back to
 * the text, even after a cancel.
 */
#include "dovgraphictextchoosecoloraction.h"

#include "dovgraphicstextitem.h"

#include "qvexext/qvexcolordialog.h"
#include "qvexres/qvexresourcemanager.h"
#include <QTextCharFormat>
#include <QTextCursor>

DovGraphicTextChooseColorAction::DovGraphicTextChooseColorAction(DovGraphicsTextItem* item, QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Set Text Color..."), QStringLiteral("choosecolor"), parent),
      m_item(item)
{
  setIcon(QVEXResourceManager::getIcon(12));
}

void DovGraphicTextChooseColorAction::onTriggered()
{
  if (!m_item || !m_item->document())
    return;
  const QColor initial = m_item->textCursor().charFormat().foreground().color();
  const QColor chosen = QVEXColorDialog::getColor(initial, nullptr, tr("Set Text Color"));
  // The item may be deleted while the dialog is open; the QPointer then reads null.
  if (!m_item)
    return;
  if (chosen.isValid()) {
    QTextCursor cursor = m_item->textCursor();
    QTextCharFormat format;
    format.setForeground(QBrush(chosen));
    cursor.mergeCharFormat(format);
    // textCursor() returns a copy, so without a selection the new colour would be lost unless set
    // back.
    if (!cursor.hasSelection())
      m_item->setTextCursor(cursor);
  }
  m_item->focusText();
}
