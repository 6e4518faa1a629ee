#include "dovgraphictextpasteaction.h"

#include "dovgraphicstextitem.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMimeData>
#include <QTextCursor>

DovGraphicTextPasteAction::DovGraphicTextPasteAction(DovGraphicsTextItem* item, QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("edit-paste"), qvexres::Icon::kGenericPaste, tr("&Paste"),
                                  QStringLiteral("edit-paste"), parent),
      m_item(item)
{
  setShortcut(QKeySequence::Paste);
}

void DovGraphicTextPasteAction::updateState()
{
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  const bool enabled = data && (data->hasText() || data->hasHtml());
  if (enabled != isEnabled())
    setEnabled(enabled);
}

void DovGraphicTextPasteAction::onTriggered()
{
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!m_item || !m_item->document() || !data)
    return;
  QTextCursor cursor = m_item->textCursor();
  if (data->hasHtml())
    cursor.insertHtml(data->html());
  else if (data->hasText())
    cursor.insertText(data->text());
}
