#include "dovgraphicstextitem.h"

#include "dovcomponentgraphicsitem.h"
#include "dovgraphicsitemdelegate.h"
#include "dovguitheme.h"

#include <QAction>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QGraphicsTextItem>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QStyleOptionGraphicsItem>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextOption>
#include <QtDebug>

namespace {

// The margin a text document keeps around its text; the shown line keeps
// the same, so a title looks the same whether or not it is being edited.
constexpr qreal kDocumentMargin = 4;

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

// The text editor shown while a title is edited (and by rich text always):
// its keys and its focus loss end the edit of the title item it belongs to.
class DovTitleEditorItem : public QGraphicsTextItem
{
public:
  explicit DovTitleEditorItem(DovGraphicsTextItem* title) : QGraphicsTextItem(title), m_title(title) {}

protected:
  void keyPressEvent(QKeyEvent* event) override
  {
    if (m_title->m_editing) {
      if (event->key() == Qt::Key_Escape) {
        event->accept();
        m_title->cancelEditing();
        return;
      }
      if (!m_title->m_richText && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        m_title->finishEditing();
        return;
      }
    }
    QGraphicsTextItem::keyPressEvent(event);
  }

  void focusOutEvent(QFocusEvent* event) override
  {
    QGraphicsTextItem::focusOutEvent(event);
    // Clicking elsewhere keeps what was typed; a pop-up menu of the text
    // itself does not end the edit.
    if (m_title->m_editing && event->reason() != Qt::PopupFocusReason)
      m_title->finishEditing();
  }

private:
  DovGraphicsTextItem* const m_title;
};

DovGraphicsTextItem::DovGraphicsTextItem(DovComponentGraphicsItem* owner, bool richText, bool secondMode)
    : QGraphicsObject(owner), m_owner(owner), m_richText(richText), m_secondMode(secondMode),
      m_color(QGuiApplication::palette().color(QPalette::Text))
{
  // Presses and double clicks belong to the owner; the editor takes them
  // while an edit runs.
  setAcceptedMouseButtons(Qt::NoButton);
  m_staticText.setTextFormat(Qt::PlainText);
  m_staticText.setPerformanceHint(QStaticText::ModerateCaching);
  DovGUITheme* theme = themeFor(owner);
  const DovObjProps* info = owner ? owner->objectInfo() : nullptr;
  if (m_richText)
    makeEditor();
  setFont(theme->objectFont(info ? info->objectType() : 0));
  connect(theme, &DovGUITheme::elideModeChanged, this, &DovGraphicsTextItem::onElideModeChanged);
  if (owner) {
    connect(owner, &DovGraphicsItem::infoChanged, this, &DovGraphicsTextItem::updateFromInfo);
    updateFromInfo(owner->objectInfo());
  }
  updateBounds();
}

DovGraphicsTextItem::~DovGraphicsTextItem() = default;

void DovGraphicsTextItem::makeEditor()
{
  if (m_editor)
    return;
  m_editor = new DovTitleEditorItem(this);
  m_editor->setFont(m_font);
  m_editor->setDefaultTextColor(m_color);
  if (!m_richText) {
    QTextOption option = m_editor->document()->defaultTextOption();
    option.setWrapMode(QTextOption::NoWrap);
    m_editor->document()->setDefaultTextOption(option);
  }
  if (m_box.width() > 0)
    m_editor->setTextWidth(m_box.width());
  m_editor->setTextInteractionFlags(Qt::NoTextInteraction);
  m_editor->setAcceptedMouseButtons(Qt::NoButton);
  connect(m_editor->document(), &QTextDocument::contentsChanged, this, &DovGraphicsTextItem::updateBounds);
}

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
  makeEditor();
  m_editor->show();
  // The whole text, not the elided one.
  if (m_richText)
    m_editor->setHtml(m_fullText);
  else
    m_editor->setPlainText(m_fullText);
  m_editor->setTextInteractionFlags(Qt::TextEditorInteraction);
  m_editor->setAcceptedMouseButtons(Qt::AllButtons);
  m_editor->setFocus(Qt::OtherFocusReason);
  QTextCursor cursor(m_editor->document());
  if (!m_richText || selectAll)
    cursor.select(QTextCursor::Document);
  else
    cursor.movePosition(QTextCursor::End);
  m_editor->setTextCursor(cursor);
  if (m_richText)
    qInfo("stand-in stub: DovGraphicsTextItem::startEditing (text-format actions)");
  updateBounds();
  update();
  emit boundsChanged();
}

void DovGraphicsTextItem::finishEditing() { endEditing(true); }

void DovGraphicsTextItem::cancelEditing() { endEditing(false); }

void DovGraphicsTextItem::endEditing(bool keep)
{
  if (!m_editing)
    return;
  m_editing = false;
  if (keep) {
    if (m_richText) {
      m_fullText = m_editor->toHtml();
    } else {
      // A title is one line.
      QString text = m_editor->toPlainText();
      text.replace(QLatin1Char('\n'), QLatin1Char(' '))
          .replace(QChar::LineSeparator, QLatin1Char(' '))
          .replace(QChar::ParagraphSeparator, QLatin1Char(' '));
      m_fullText = text;
    }
  } else {
    m_fullText = m_textBeforeEditing;
  }
  QTextCursor cursor = m_editor->textCursor();
  cursor.clearSelection();
  m_editor->setTextCursor(cursor);
  m_editor->setTextInteractionFlags(Qt::NoTextInteraction);
  m_editor->setAcceptedMouseButtons(Qt::NoButton);
  if (m_editor->hasFocus())
    m_editor->clearFocus();
  if (!m_richText) {
    // The editor may be the one delivering the key that ended the edit: it
    // goes when control is back in the event loop.
    QGraphicsTextItem* editor = m_editor;
    m_editor = nullptr;
    editor->hide();
    editor->deleteLater();
  }
  if (m_owner)
    m_owner->setZValue(m_ownerZ);
  applyText();
  updateBounds();
  update();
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
  const QString text = (m_richText && m_editor ? m_editor->document()->toPlainText() : m_fullText).left(150);
  const QFontMetricsF metrics(m_font);
  const QSizeF size = metrics.size(Qt::TextSingleLine, text);
  return QSizeF(size.width() + 10, size.height() + 5);
}

void DovGraphicsTextItem::setTextBoxSize(const QSizeF& box)
{
  if (sameSize(box, m_box))
    return;
  m_box = box;
  if (m_editor)
    m_editor->setTextWidth(box.width());
  if (!m_richText && int(box.height()) > 0) {
    QFont f = m_font;
    f.setPixelSize(int(box.height()));
    setFont(f);
  } else if (!m_editing) {
    applyText();
  }
  updateBounds();
  emit boundsChanged();
}

void DovGraphicsTextItem::setFont(const QFont& font)
{
  if (font == m_font && font.resolveMask() == m_font.resolveMask())
    return;
  m_font = font;
  m_staticTextReady = false;
  if (m_editor)
    m_editor->setFont(font);
  if (!m_editing)
    applyText();
  updateBounds();
  update();
}

void DovGraphicsTextItem::setDefaultTextColor(const QColor& color)
{
  if (color == m_color)
    return;
  m_color = color;
  if (m_editor)
    m_editor->setDefaultTextColor(color);
  update();
}

QString DovGraphicsTextItem::toPlainText() const { return m_editor ? m_editor->toPlainText() : m_shown; }

void DovGraphicsTextItem::setPlainText(const QString& text)
{
  if (m_editor)
    m_editor->setPlainText(text);
  else
    setShownText(text);
}

QString DovGraphicsTextItem::toHtml() const
{
  return m_editor ? m_editor->toHtml() : m_shown.toHtmlEscaped();
}

QTextCursor DovGraphicsTextItem::textCursor() const
{
  return m_editor ? m_editor->textCursor() : QTextCursor();
}

void DovGraphicsTextItem::setTextCursor(const QTextCursor& cursor)
{
  if (m_editor)
    m_editor->setTextCursor(cursor);
}

QTextDocument* DovGraphicsTextItem::document() const { return m_editor ? m_editor->document() : nullptr; }

void DovGraphicsTextItem::setFullText(const QString& text)
{
  m_fullText = text;
  if (!m_editing)
    applyText();
}

void DovGraphicsTextItem::applyText()
{
  if (m_richText) {
    if (m_editor)
      m_editor->setHtml(m_fullText);
    return;
  }
  QString shown = m_fullText;
  if (m_box.width() > 0) {
    // Shaping the text is the dear part of laying out a node, and a node is
    // laid out several times while it is made: the last answer is kept.
    const qreal room = qMax<qreal>(m_box.width() - 2 * kDocumentMargin, 0);
    const int mode = int(themeFor(m_owner)->elideMode());
    if (m_elided.text != m_fullText || m_elided.font != m_font || m_elided.room != room ||
        m_elided.mode != mode) {
      const QFontMetricsF metrics(m_font);
      m_elided = {m_fullText, m_font, room, mode,
                  metrics.elidedText(m_fullText, Qt::TextElideMode(mode), room)};
    }
    shown = m_elided.result;
  }
  setShownText(shown);
}

void DovGraphicsTextItem::setShownText(const QString& text)
{
  if (text == m_shown)
    return;
  m_shown = text;
  m_staticTextReady = false;
  updateBounds();
  update();
}

void DovGraphicsTextItem::updateBounds()
{
  QRectF bounds;
  if (m_richText && m_editor) {
    bounds = m_editor->boundingRect();
  } else {
    // What a one-line text document of the shown text measures: the line
    // with the document margin around it, as wide as the box when one is set.
    const QFontMetricsF metrics(m_font);
    if (m_measured.text != m_shown || m_measured.font != m_font) {
      m_measured.text = m_shown;
      m_measured.font = m_font;
      m_measured.width = metrics.horizontalAdvance(m_shown);
    }
    const qreal natural = m_measured.width + 2 * kDocumentMargin;
    const qreal width = m_box.width() > 0 ? qMax<qreal>(m_box.width(), natural) : natural;
    bounds = QRectF(0, 0, width, metrics.height() + 2 * kDocumentMargin);
    if (m_editor)
      bounds |= m_editor->boundingRect();
  }
  if (bounds == m_bounds)
    return;
  prepareGeometryChange();
  m_bounds = bounds;
}

QRectF DovGraphicsTextItem::boundingRect() const { return m_bounds; }

void DovGraphicsTextItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
  // The editor draws the text while it is shown.
  if (m_editor || m_shown.isEmpty())
    return;
  if (themeFor(m_owner)->isLowDetail(painter)) {
    const qreal scale = QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
    // A line under two pixels high reads as nothing.
    if (m_bounds.height() - 2 * kDocumentMargin < 2 / qMax<qreal>(scale, 1e-9))
      return;
  }
  if (!m_staticTextReady) {
    m_staticText.setText(m_shown);
    m_staticTextReady = true;
  }
  painter->setFont(m_font);
  painter->setPen(m_color);
  painter->drawStaticText(QPointF(kDocumentMargin, kDocumentMargin), m_staticText);
}

void DovGraphicsTextItem::onElideModeChanged()
{
  if (!m_editing)
    applyText();
}

void DovGraphicsTextItem::mergeCursorFont(DovGraphicsTextItem* item, const QFont& font)
{
  if (!item || !item->m_editor)
    return;
  QTextCharFormat format;
  format.setFont(font, QTextCharFormat::FontPropertiesAll);
  QTextCursor cursor = item->m_editor->textCursor();
  cursor.mergeCharFormat(format);
  if (!cursor.hasSelection())
    item->m_editor->setTextCursor(cursor);
  item->m_editor->setFocus(Qt::OtherFocusReason);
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
  // Both show the object's name: an annotation's name is its HTML text.
  const QString text = info->title();
  if (text == m_fullText)
    return;
  m_fullText = text;
  applyText();
}
