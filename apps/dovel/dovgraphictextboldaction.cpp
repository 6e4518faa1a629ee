/*
 * Keeps a checkable action in step with the font weight at the item's text cursor, and merges a
 * new weight there when toggled.
 */
#include "dovgraphictextboldaction.h"

#include "dovgraphicstextitem.h"

#include <QKeySequence>
#include <QTextCharFormat>
#include <QTextCursor>

DovGraphicTextBoldAction::DovGraphicTextBoldAction(DovGraphicsTextItem* item, QObject* parent)
    : QVEXAbstractToggledAction(qvexres::Icon::kBold, tr("Bold"), QStringLiteral("bold"), parent),
      m_item(item)
{
  setShortcut(QKeySequence(QKeySequence::Bold));
  DovGraphicTextBoldAction::updateState();
}

void DovGraphicTextBoldAction::updateState()
{
  if (!m_item)
    return;
  const QTextCharFormat format = m_item->textCursor().charFormat();
  // The threshold lies between Normal (400) and Bold (700): 600 shows as checked, 500 does not.
  setCheckedSilently([&format] { return format.fontWeight() > 500; }());
}

void DovGraphicTextBoldAction::onToggled(bool checked)
{
  if (!m_item || !m_item->document())
    return;
  QFont font = m_item->textCursor().charFormat().font();
  font.setWeight(checked ? QFont::Bold : QFont::Normal);
  DovGraphicsTextItem::mergeCursorFont(m_item, font);
  // Reads the cursor again, so the check mark follows the merged result.
  updateState();
}
