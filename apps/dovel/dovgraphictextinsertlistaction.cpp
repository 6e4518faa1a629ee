#include "dovgraphictextinsertlistaction.h"

#include "dovgraphicstextitem.h"

#include "qvexres/qvexresourcemanager.h"
#include <QTextCursor>
#include <QTextList>
#include <QTextListFormat>

DovGraphicTextInsertListAction::DovGraphicTextInsertListAction(DovGraphicsTextItem* item, int style,
                                                               QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("insertlist"), parent), m_item(item), m_style(style)
{
  switch (style) {
  case QTextListFormat::ListDisc:
    setText(tr("Bullets"));
    setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kBullet));
    break;
  case QTextListFormat::ListDecimal:
    setText(tr("Numbered"));
    setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kInsertNumberList));
    break;
  case QTextListFormat::ListLowerAlpha:
    setText(tr("Lettered"));
    setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kInsertLetterList));
    break;
  default:
    setVisible(false);
    break;
  }
}

void DovGraphicTextInsertListAction::onTriggered()
{
  if (!m_item || !m_item->document())
    return;
  QTextCursor cursor = m_item->textCursor();
  if (QTextList* list = cursor.currentList()) {
    QTextListFormat format = list->format();
    format.setStyle(QTextListFormat::Style(m_style));
    list->setFormat(format);
  } else {
    QTextListFormat format;
    format.setStyle(QTextListFormat::Style(m_style));
    cursor.createList(format);
  }
  m_item->focusText();
}
