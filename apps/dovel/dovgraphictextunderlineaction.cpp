#include "dovgraphictextunderlineaction.h"

#include "dovgraphicstextitem.h"

#include <QKeySequence>
#include <QTextCharFormat>
#include <QTextCursor>

DovGraphicTextUnderlineAction::DovGraphicTextUnderlineAction(DovGraphicsTextItem* item, QObject* parent)
    : QVEXAbstractToggledAction(qvexres::Icon::kUnderline, tr("Underline"), QStringLiteral("bold"), parent),
      m_item(item)
{
  setShortcut(QKeySequence(QKeySequence::Underline));
  DovGraphicTextUnderlineAction::updateState();
}

void DovGraphicTextUnderlineAction::updateState()
{
  if (!m_item)
    return;
  const QTextCharFormat format = m_item->textCursor().charFormat();
  setCheckedSilently([&format] { return format.font().underline(); }());
}

void DovGraphicTextUnderlineAction::onToggled(bool checked)
{
  if (!m_item || !m_item->document())
    return;
  QFont font = m_item->textCursor().charFormat().font();
  font.setUnderline(checked);
  DovGraphicsTextItem::mergeCursorFont(m_item, font);
  updateState();
}
