#include "dovgraphictextchoosefontaction.h"

#include "dovgraphicstextitem.h"

#include <QFontDialog>
#include <QTextCharFormat>
#include <QTextCursor>

DovGraphicTextChooseFontAction::DovGraphicTextChooseFontAction(DovGraphicsTextItem* item, QObject* parent)
    : QVEXAbstractTriggeredAction(qvexres::Icon::kFontSelect, tr("Choose Font..."),
                                  QStringLiteral("choosefont"), parent),
      m_item(item)
{}

void DovGraphicTextChooseFontAction::onTriggered()
{
  if (!m_item || !m_item->document())
    return;
  bool accepted = false;
  const QFont font =
      QFontDialog::getFont(&accepted, m_item->textCursor().charFormat().font(), nullptr, tr("Choose a font"));
  if (!accepted || !m_item)
    return;
  DovGraphicsTextItem::mergeCursorFont(m_item, font);
  m_item->updateActionStates();
}
