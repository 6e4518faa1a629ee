#include "dovgraphictextclearformataction.h"

#include "dovgraphicstextitem.h"

#include <QKeySequence>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

DovGraphicTextClearFormatAction::DovGraphicTextClearFormatAction(DovGraphicsTextItem* item, QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Clear Formatting"), QStringLiteral("clearformat"), parent), m_item(item)
{
  setShortcut(QKeySequence(tr("Ctrl+\\"), QKeySequence::NativeText));
}

void DovGraphicTextClearFormatAction::updateState()
{
  const bool enabled = m_item && m_item->textCursor().hasSelection();
  if (enabled != isEnabled())
    setEnabled(enabled);
}

void DovGraphicTextClearFormatAction::onTriggered()
{
  if (!m_item || !m_item->document())
    return;
  QTextCursor cursor = m_item->textCursor();
  if (!cursor.hasSelection())
    return;
  QTextBlockFormat block = cursor.blockFormat();
  block.clearBackground();
  block.clearForeground();
  cursor.setBlockFormat(block);
  const QFont base = m_item->document()->defaultFont();
  QTextCharFormat format = cursor.charFormat();
  format.setFont(base, QTextCharFormat::FontPropertiesAll);
  format.clearBackground();
  format.clearForeground();
  format.setFontPointSize(base.pointSize());
  cursor.setCharFormat(format);
}
