#include "dovgraphictextinsertlinkaction.h"

#include "dovgraphicstextitem.h"

#include "dovapp.h"
#include "qvexext/qvexhrefdialog.h"
#include <QGuiApplication>
#include <QKeySequence>
#include <QPalette>
#include <QTextCharFormat>
#include <QTextCursor>

DovGraphicTextInsertLinkAction::DovGraphicTextInsertLinkAction(DovGraphicsTextItem* item, QObject* parent)
    : QVEXAbstractTriggeredAction(qvexres::Icon::kInsertHyperlink, tr("Insert Link"),
                                  QStringLiteral("insertlist"), parent),
      m_item(item)
{
  setShortcut(QKeySequence(tr("Ctrl+k"), QKeySequence::NativeText));
  DovGraphicTextInsertLinkAction::updateState();
}

void DovGraphicTextInsertLinkAction::updateState()
{
  const bool enabled = m_item && m_item->document() && m_item->textCursor().anchor() != -1;
  if (enabled != isEnabled())
    setEnabled(enabled);
}

void DovGraphicTextInsertLinkAction::onTriggered()
{
  if (!m_item || !m_item->document())
    return;
  QVEXHRefDialog dialog(DovApp::dialogParent());
  QTextCursor cursor = m_item->textCursor();
  const QString selected = cursor.selectedText();
  const QString target = cursor.charFormat().anchorHref();
  if (!target.isEmpty()) {
    dialog.sethref(target);
  } else if (selected.startsWith(QLatin1String("http:")) || selected.startsWith(QLatin1String("https:"))) {
    dialog.sethref(selected);
  }
  dialog.setDisplayString(selected);
  if (dialog.exec() == QDialog::Accepted && m_item && !dialog.displayString().isEmpty() &&
      !dialog.href().isEmpty()) {
    cursor = m_item->textCursor();
    const QTextCharFormat plain = cursor.charFormat();
    QTextCharFormat link = plain;
    link.setForeground(QBrush(QGuiApplication::palette().color(QPalette::Link)));
    link.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    link.setAnchor(true);
    link.setAnchorHref(dialog.href());
    cursor.beginEditBlock();
    cursor.insertText(dialog.displayString(), link);
    cursor.insertText(QStringLiteral(" "), plain);
    cursor.endEditBlock();
    m_item->setTextCursor(cursor);
  }
  if (m_item)
    m_item->focusText();
}
