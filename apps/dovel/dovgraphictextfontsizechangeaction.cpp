#include "dovgraphictextfontsizechangeaction.h"

#include "dovgraphicstextitem.h"

#include <QTextCharFormat>
#include <QTextCursor>

DovGraphicTextFontSizeChangeAction::DovGraphicTextFontSizeChangeAction(DovGraphicsTextItem* item,
                                                                       bool increase, QObject* parent)
    : QVEXAbstractTriggeredAction(increase ? qvexres::Icon::kFontUp : qvexres::Icon::kFontDown,
                                  increase ? tr("Increase Font Size") : tr("Decrease Font Size"),
                                  QStringLiteral("choosefont"), parent),
      m_item(item), m_increase(increase)
{}

void DovGraphicTextFontSizeChangeAction::onTriggered()
{
  if (!m_item || !m_item->document())
    return;
  QFont font = m_item->textCursor().charFormat().font();
  const qreal size = font.pointSizeF();
  if (!(size > 0 && size < 500))
    return;
  const int stepped = int(m_increase ? size + 1 : size - 1);
  if (stepped == size || stepped <= 0 || stepped >= 500)
    return;
  font.setPointSize(stepped);
  DovGraphicsTextItem::mergeCursorFont(m_item, font);
}
