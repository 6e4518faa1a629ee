#include "dovgraphictextplainpasteaction.h"

#include "dovgraphicstextitem.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMimeData>
#include <QTextCursor>

DovGraphicTextPlainPasteAction::DovGraphicTextPlainPasteAction(DovGraphicsTextItem* item, QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Paste &Without Formatting"), QStringLiteral("edit-paste-plain"),
                                  parent),
      m_item(item)
{
  setShortcut(QKeySequence(tr("Ctrl+Shift+V"), QKeySequence::NativeText));
}

void DovGraphicTextPlainPasteAction::updateState()
{
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  const bool enabled = data && data->hasText();
  if (enabled != isEnabled())
    setEnabled(enabled);
}

void DovGraphicTextPlainPasteAction::onTriggered()
{
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!m_item || !m_item->document() || !data || !data->hasText())
    return;
  QTextCursor cursor = m_item->textCursor();
  cursor.insertText(data->text());
}
