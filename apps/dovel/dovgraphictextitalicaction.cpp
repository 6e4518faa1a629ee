#include "dovgraphictextitalicaction.h"

#include "dovgraphicstextitem.h"

#include <QKeySequence>
#include <QTextCharFormat>
#include <QTextCursor>

DovGraphicTextItalicAction::DovGraphicTextItalicAction(DovGraphicsTextItem* item, QObject* parent)
    : QVEXAbstractToggledAction(qvexres::Icon::kItalic, tr("Italic"), QStringLiteral("bold"), parent),
      m_item(item)
{
  setShortcut(QKeySequence(QKeySequence::Italic));
  DovGraphicTextItalicAction::updateState();
}

void DovGraphicTextItalicAction::updateState()
{
  if (!m_item)
    return;
  const QTextCharFormat format = m_item->textCursor().charFormat();
  setCheckedSilently([&format] { return format.font().style() != QFont::StyleNormal; }());
}

void DovGraphicTextItalicAction::onToggled(bool checked)
{
  if (!m_item || !m_item->document())
    return;
  QFont font = m_item->textCursor().charFormat().font();
  font.setStyle(checked ? QFont::StyleItalic : QFont::StyleNormal);
  DovGraphicsTextItem::mergeCursorFont(m_item, font);
  updateState();
}
