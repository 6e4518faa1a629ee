#include "dovgraphicstextitem.h"

#include "dovcomponentgraphicsitem.h"
#include "dovgraphicsitemdelegate.h"
#include "dovguitheme.h"

#include <QAction>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <QtDebug>

namespace {

DovGUITheme* themeFor(DovComponentGraphicsItem* owner)
{
  DovGraphicsItemDelegate* d = owner ? owner->delegate() : nullptr;
  DovGUITheme* theme = d ? d->theme() : nullptr;
  return theme ? theme : DovGUITheme::instance();
}

bool sameSize(const QSizeF& a, const QSizeF& b)
{
  auto same = [](qreal x, qreal y) { return qAbs(x - y) <= 1e-12 || qFuzzyCompare(x, y); };
  return same(a.width(), b.width()) && same(a.height(), b.height());
}

} // namespace

DovGraphicsTextItem::DovGraphicsTextItem(DovComponentGraphicsItem* owner, bool richText, bool secondMode)
    : QGraphicsTextItem(owner), m_owner(owner), m_richText(richText), m_secondMode(secondMode)
{
  DovGUITheme* theme = themeFor(owner);
  const DovObjProps* info = owner ? owner->objectInfo() : nullptr;
  setFont(theme->objectFont(info ? info->objectType() : 0));
  if (!m_richText) {
    QTextOption option = document()->defaultTextOption();
    option.setWrapMode(QTextOption::NoWrap);
    document()->setDefaultTextOption(option);
  }
  setTextInteractionFlags(Qt::NoTextInteraction);
  // Until editing starts, presses and double clicks belong to the owner.
  setAcceptedMouseButtons(Qt::NoButton);
  connect(theme, &DovGUITheme::elideModeChanged, this, &DovGraphicsTextItem::onElideModeChanged);
  if (owner) {
    connect(owner, &DovGraphicsItem::infoChanged, this, &DovGraphicsTextItem::updateFromInfo);
    updateFromInfo(owner->objectInfo());
  }
}

DovGraphicsTextItem::~DovGraphicsTextItem() = default;

void DovGraphicsTextItem::startEditing(bool selectAll, DovSuperDocOperation* operation)
{
  if (m_editing)
    return;
  m_editing = true;
  m_operation = operation;
  m_textBeforeEditing = m_fullText;
  if (m_owner) {
    m_ownerZ = m_owner->zValue();
    m_owner->setZValue(20);
  }
  // The whole text, not the elided one.
  if (m_richText)
    setHtml(m_fullText);
  else
    setPlainText(m_fullText);
  setTextInteractionFlags(Qt::TextEditorInteraction);
  setAcceptedMouseButtons(Qt::AllButtons);
  setFocus(Qt::OtherFocusReason);
  QTextCursor cursor(document());
  if (!m_richText || selectAll)
    cursor.select(QTextCursor::Document);
  else
    cursor.movePosition(QTextCursor::End);
  setTextCursor(cursor);
  if (m_richText)
    qInfo("stand-in stub: DovGraphicsTextItem::startEditing (text-format actions)");
  emit boundsChanged();
}

void DovGraphicsTextItem::finishEditing()
{
  endEditing(true);
}

void DovGraphicsTextItem::cancelEditing()
{
  endEditing(false);
}

void DovGraphicsTextItem::endEditing(bool keep)
{
  if (!m_editing)
    return;
  m_editing = false;
  if (keep) {
    if (m_richText) {
      m_fullText = toHtml();
    } else {
      // A title is one line.
      QString text = toPlainText();
      text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QChar::LineSeparator, QLatin1Char(' '))
          .replace(QChar::ParagraphSeparator, QLatin1Char(' '));
      m_fullText = text;
    }
  } else {
    m_fullText = m_textBeforeEditing;
  }
  QTextCursor cursor = textCursor();
  cursor.clearSelection();
  setTextCursor(cursor);
  setTextInteractionFlags(Qt::NoTextInteraction);
  setAcceptedMouseButtons(Qt::NoButton);
  if (hasFocus())
    clearFocus();
  if (m_owner)
    m_owner->setZValue(m_ownerZ);
  applyText();
  if (!keep)
    emit editingCancelled();
  emit doneEditing();
  m_operation = nullptr;
  emit boundsChanged();
}

QSizeF DovGraphicsTextItem::textSize() const
{
  if (m_editing)
    return QSizeF(-1, -1);
  const QString text = (m_richText ? document()->toPlainText() : m_fullText).left(150);
  const QFontMetricsF metrics(font());
  const QSizeF size = metrics.size(Qt::TextSingleLine, text);
  return QSizeF(size.width() + 10, size.height() + 5);
}

void DovGraphicsTextItem::setTextBoxSize(const QSizeF& box)
{
  if (sameSize(box, m_box))
    return;
  m_box = box;
  if (!m_richText && int(box.height()) > 0) {
    QFont f = font();
    f.setPixelSize(int(box.height()));
    setFont(f);
  }
  setTextWidth(box.width());
  if (!m_editing)
    applyText();
  emit boundsChanged();
}

void DovGraphicsTextItem::setFullText(const QString& text)
{
  m_fullText = text;
  if (!m_editing)
    applyText();
}

void DovGraphicsTextItem::applyText()
{
  if (m_richText) {
    setHtml(m_fullText);
    return;
  }
  QString shown = m_fullText;
  if (m_box.width() > 0) {
    const qreal room = m_box.width() - 2 * document()->documentMargin();
    const QFontMetricsF metrics(font());
    shown = metrics.elidedText(m_fullText, themeFor(m_owner)->elideMode(), qMax<qreal>(room, 0));
  }
  if (shown != toPlainText())
    setPlainText(shown);
}

void DovGraphicsTextItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
  if (m_richText || m_editing || !themeFor(m_owner)->isLowDetail(painter)) {
    QGraphicsTextItem::paint(painter, option, widget);
    return;
  }
  const QFont shownFont = font();
  const qreal scale = QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
  // A line under two pixels high reads as nothing.
  if (QFontMetricsF(shownFont).height() * scale < 2)
    return;
  const qreal margin = document()->documentMargin();
  painter->setFont(shownFont);
  painter->setPen(defaultTextColor());
  painter->drawText(boundingRect().adjusted(margin, margin, -margin, -margin),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, toPlainText());
}

void DovGraphicsTextItem::onElideModeChanged()
{
  if (!m_editing)
    applyText();
}

void DovGraphicsTextItem::mergeCursorFont(DovGraphicsTextItem* item, const QFont& font)
{
  if (!item)
    return;
  QTextCharFormat format;
  format.setFont(font, QTextCharFormat::FontPropertiesAll);
  QTextCursor cursor = item->textCursor();
  cursor.mergeCharFormat(format);
  if (!cursor.hasSelection())
    item->setTextCursor(cursor);
  item->setFocus(Qt::OtherFocusReason);
  emit item->boundsChanged();
}

void DovGraphicsTextItem::updateActionStates()
{
  for (QAction* action : std::as_const(m_actions))
    QMetaObject::invokeMethod(action, "updateState");
}

void DovGraphicsTextItem::updateFromInfo(DovObjProps* info)
{
  // A vanished object keeps its last text.
  if (!info || m_editing)
    return;
  const QString text = m_richText ? info->text() : info->title();
  if (text == m_fullText)
    return;
  m_fullText = text;
  applyText();
}

void DovGraphicsTextItem::keyPressEvent(QKeyEvent* event)
{
  if (m_editing) {
    if (event->key() == Qt::Key_Escape) {
      cancelEditing();
      event->accept();
      return;
    }
    if (!m_richText && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
      finishEditing();
      event->accept();
      return;
    }
  }
  QGraphicsTextItem::keyPressEvent(event);
}

void DovGraphicsTextItem::focusOutEvent(QFocusEvent* event)
{
  QGraphicsTextItem::focusOutEvent(event);
  // Clicking elsewhere keeps what was typed; a pop-up menu of the text
  // itself does not end the edit.
  if (m_editing && event->reason() != Qt::PopupFocusReason)
    finishEditing();
}
