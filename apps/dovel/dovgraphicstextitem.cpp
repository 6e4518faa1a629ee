#include "dovgraphicstextitem.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcommentgraphicsitem.h"
#include "dovcomponentgraphicsitem.h"
#include "dovgraphicpopmoreaction.h"
#include "dovgraphicsitemdelegate.h"
#include "dovgraphicstoolbarproxy.h"
#include "dovgraphictextboldaction.h"
#include "dovgraphictextchoosecoloraction.h"
#include "dovgraphictextchoosefontaction.h"
#include "dovgraphictextclearformataction.h"
#include "dovgraphictextfontsizechangeaction.h"
#include "dovgraphictextinsertlinkaction.h"
#include "dovgraphictextinsertlistaction.h"
#include "dovgraphictextinserttableaction.h"
#include "dovgraphictextitalicaction.h"
#include "dovgraphictextpasteaction.h"
#include "dovgraphictextplainpasteaction.h"
#include "dovgraphictextselectallaction.h"
#include "dovgraphictexttableeditinsertaction.h"
#include "dovgraphictexttableeditremoveaction.h"
#include "dovgraphictextunderlineaction.h"
#include "dovguitheme.h"
#include "dovrenamecommitter.h"
#include "dovscenetile.h"
#include "dovtextmetrics.h"
#include "dovtoplevelgraphicsitem.h"
#include "editpropertiesaction.h"
#include "pickcontrastingtextcolor.h"
#include "wordwrapcommentaction.h"

#include "dovdoc.h"
#include "dovobject.h"
#include "dovoperation.h"
#include "qvexext/ivexupdatableaction.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexext/qvexrichedit.h"
#include "qvexext/qvexthemesettings.h"
#include "qvexext/qvexutils.h"
#include "vexuicore/safetextdocument.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QDesktopServices>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QRegularExpression>
#include <QStyleOptionGraphicsItem>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextList>
#include <QTextListFormat>
#include <QTextOption>
#include <QTextTable>
#include <QtDebug>

namespace {

// The margin a text document keeps around its text; the shown line keeps
// the same, so a title looks the same whether or not it is being edited.
constexpr qreal kDocumentMargin = 4;

// A theme's alignment number as flags; one without a horizontal part is left.
Qt::Alignment alignmentOf(int value)
{
  Qt::Alignment alignment(value);
  if (!(alignment & Qt::AlignHorizontal_Mask))
    alignment |= Qt::AlignLeft;
  return alignment;
}

DovGUITheme* themeFor(DovComponentGraphicsItem* owner)
{
  DovGraphicsItemDelegate* d = owner ? owner->delegate() : nullptr;
  DovGUITheme* theme = d ? d->theme() : nullptr;
  return theme ? theme : DovGUITheme::instance();
}

// The text of a note loads no resource from outside itself: no remote or
// local file image (a note from someone else's workspace must not reach out
// when it is shown, nor wait on a path that never answers). Images written
// into the text as data addresses show; every other address is answered with
// an empty picture, so Qt never reads it from the file system itself.
class DovSelfContainedDocument : public ui::core::SafeTextDocument
{
public:
  explicit DovSelfContainedDocument(QObject* parent) : ui::core::SafeTextDocument(parent) {}
};

// A web address: a scheme, "://", and no blank or parenthesis.
const QRegularExpression& linkPattern()
{
  static const QRegularExpression pattern(QStringLiteral("[a-z]+://[^/\\s()]*(/[^\\s()]*)?"),
                                          QRegularExpression::CaseInsensitiveOption);
  return pattern;
}

bool sameSize(const QSizeF& a, const QSizeF& b)
{
  auto same = [](qreal x, qreal y) { return qAbs(x - y) <= 1e-12 || qFuzzyCompare(x, y); };
  return same(a.width(), b.width()) && same(a.height(), b.height());
}

} // namespace

QString DovGraphicsTextItem::textBeginning(const QString& html, qsizetype longest)
{
  if (html.size() <= longest)
    return html;
  const qsizetype cut = html.lastIndexOf(QLatin1Char('<'), longest);
  return html.left(cut > 0 ? cut : longest) + QStringLiteral("<p>\u2026</p>");
}

// The text editor shown while a title is edited (and by rich text always):
// its keys and its focus loss end the edit of the title item it belongs to.
// Rich text outside an edit takes presses only over a link, so that the
// note below gets every other press and double click.
class DovTitleEditorItem : public QGraphicsTextItem
{
public:
  explicit DovTitleEditorItem(DovGraphicsTextItem* title) : QGraphicsTextItem(title), m_title(title)
  {
    // A plain title takes rich text pasted in as well: it too reads no
    // picture from outside.
    setDocument(new DovSelfContainedDocument(this));
    if (title->m_richText) {
      setAcceptHoverEvents(true);
      setOpenExternalLinks(false);
      QObject::connect(this, &QGraphicsTextItem::linkActivated, title,
                       [](const QString& link) { DovGraphicsTextItem::openLink(QUrl(link)); });
    }
  }

  QString anchorAt(const QPointF& pos) const { return document()->documentLayout()->anchorAt(pos); }

protected:
  void keyPressEvent(QKeyEvent* event) override
  {
    if (m_title->m_editing) {
      if (m_title->m_owner && !m_title->m_owner->isEditable()) {
        event->accept();
        return;
      }
      if (event->key() == Qt::Key_Escape) {
        event->accept();
        // Escape ends the edit keeping what was typed, as a click elsewhere
        // does: there is no cancel key (the rename is one undo step).
        m_title->finishEditing();
        return;
      }
      const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
      const bool modified = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
      if (enter && (!m_title->m_richText || modified)) {
        event->accept();
        m_title->finishEditing();
        return;
      }
      if (m_title->m_richText && m_title->triggerShortcut(event))
        return;
    }
    const QTextCursor before = textCursor();
    QGraphicsTextItem::keyPressEvent(event);
    if (m_title->m_richText && textCursor() != before)
      m_title->updateActionStates();
  }

  void focusOutEvent(QFocusEvent* event) override
  {
    QGraphicsTextItem::focusOutEvent(event);
    // Clicking elsewhere keeps what was typed; a pop-up menu of the text
    // itself does not end the edit. Rich text goes on editing while its tool
    // bar or a dialog has the focus; the canvas ends it.
    if (m_title->m_editing && !m_title->m_richText && event->reason() != Qt::PopupFocusReason)
      m_title->finishEditing();
  }

  void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override
  {
    QGraphicsTextItem::hoverMoveEvent(event);
    if (m_title->m_editing)
      return;
    const bool overLink = !anchorAt(event->pos()).isEmpty();
    setAcceptedMouseButtons(overLink ? Qt::LeftButton : Qt::NoButton);
    overLink ? setCursor(Qt::PointingHandCursor) : unsetCursor();
  }

  void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override
  {
    QGraphicsTextItem::hoverLeaveEvent(event);
    if (!m_title->m_editing) {
      setAcceptedMouseButtons(Qt::NoButton);
      unsetCursor();
    }
  }

  void mousePressEvent(QGraphicsSceneMouseEvent* event) override
  {
    if (m_title->m_richText && !m_title->m_editing && anchorAt(event->pos()).isEmpty()) {
      event->ignore();
      return;
    }
    QGraphicsTextItem::mousePressEvent(event);
    m_title->updateActionStates();
  }

  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override
  {
    QGraphicsTextItem::mouseReleaseEvent(event);
    m_title->updateActionStates();
  }

  void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override
  {
    const bool editable = m_title->m_owner ? m_title->m_owner->isEditable() : true;
    if (!m_title->m_editing || !m_title->m_richText || !editable) {
      event->ignore();
      return;
    }
    std::unique_ptr<QMenu> menu(m_title->createContextMenu(event->screenPos()));
    if (menu && menu->exec(event->screenPos())) {
      if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
      emit m_title->boundsChanged();
    }
    event->accept();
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
  if (m_richText) {
    makeEditor();
    DovGraphicsItemDelegate* d = owner ? owner->delegate() : nullptr;
    m_committer = new DovRenameCommitter(d ? d->canvas() : nullptr, info, m_secondMode, this);
    // Plain titles are many and commit through their owner; only rich text
    // carries the edit actions of its own, made when first used (see
    // ensureEditActions).
    connect(this, &DovGraphicsTextItem::boundsChanged, this, &DovGraphicsTextItem::resize);
  }
  const int kind = info ? info->objectType() : 0;
  m_themeFont = theme->objectFont(kind);
  setFont(m_themeFont);
  m_alignment = alignmentOf(theme->textAlignment(kind, m_secondMode));
  connect(theme, &DovGUITheme::elideModeChanged, this, &DovGraphicsTextItem::onElideModeChanged);
  // Fonts chosen in Tools > Options and a new theme reach the text shown.
  // Each source once, without Qt::UniqueConnection: that looks through
  // every connection the theme already has, and every title of every
  // canvas connects to it.
  DovGUITheme* global = DovGUITheme::instance();
  connect(theme, &DovGUITheme::themeFontChanged, this, &DovGraphicsTextItem::updateDefaultFont);
  connect(theme, &DovGUITheme::themeChanged, this, &DovGraphicsTextItem::updateDefaultFont);
  if (global && global != theme) {
    connect(global, &DovGUITheme::themeFontChanged, this, &DovGraphicsTextItem::updateDefaultFont);
    connect(global, &DovGUITheme::themeChanged, this, &DovGraphicsTextItem::updateDefaultFont);
  }
  if (owner) {
    if (!DovGraphicsItem::makesForwardedPart(owner))
      connect(owner, &DovGraphicsItem::infoChanged, this, &DovGraphicsTextItem::updateFromInfo);
    updateFromInfo(owner->objectInfo());
  }
  updateTextColour();
  updateBounds();
}

DovGraphicsTextItem::~DovGraphicsTextItem() = default;

DovSuperDocOperation* DovGraphicsTextItem::editOperation() const { return m_operation; }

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
  if (m_richText) {
    // Colours written into the text show; tabs are three blanks wide.
    QTextOption option = m_editor->document()->defaultTextOption();
    option.setFlags(option.flags() & ~QTextOption::SuppressColors);
    option.setTabStopDistance(QFontMetricsF(m_font).horizontalAdvance(QStringLiteral("   ")));
    m_editor->document()->setDefaultTextOption(option);
  }
  m_editor->setTextInteractionFlags(m_richText ? Qt::TextBrowserInteraction : Qt::NoTextInteraction);
  m_editor->setAcceptedMouseButtons(Qt::NoButton);
  connect(m_editor->document(), &QTextDocument::contentsChanged, this, &DovGraphicsTextItem::updateBounds);
  // A note grows with what is typed into it.
  if (m_richText)
    connect(m_editor->document(), &QTextDocument::contentsChanged, this, &DovGraphicsTextItem::boundsChanged);
}

void DovGraphicsTextItem::startEditing(bool selectAll, DovSuperDocOperation* operation)
{
  if (m_editing)
    return;
  if (m_richText && m_fullText.size() > kLongestEditedHtml) {
    QVEXMessageBox::showInformation(
        DovApp::dialogParent(),
        tr("This annotation's text is too long to edit on the canvas (%1 characters).")
            .arg(m_fullText.size()),
        tr("Its beginning is shown on the canvas; the whole text is kept in the workspace."),
        DovApp::applicationDisplayName());
    return;
  }
  m_editing = true;
  m_operation = operation;
  m_textBeforeEditing = m_fullText;
  if (m_owner) {
    m_ownerZ = m_owner->zValue();
    m_owner->setZValue(20);
  }
  if (m_committer) {
    m_committer->setObjectRecord(m_owner ? m_owner->objectInfo() : nullptr);
    m_committer->setPendingOperation(operation);
  }
  DovGraphicsItemDelegate* d = m_owner ? m_owner->delegate() : nullptr;
  DovCanvas* canvas = d ? d->canvas() : nullptr;
  // Too far out to read what is typed: the canvas comes to the note at 100 %.
  if (canvas && m_owner && canvas->zoomLevel() <= 49)
    canvas->zoomToObject(m_owner->objectId(), 100);
  makeEditor();
  m_editor->show();
  if (m_richText)
    buildToolBar();
  // The whole text, not the elided one.
  if (m_richText) {
    m_editor->setHtml(m_fullText);
    detectLinks();
    applyAlignment();
    m_htmlBeforeEditing = m_editor->toHtml();
  } else {
    m_editor->setPlainText(m_fullText);
    applyAlignment();
  }
  setZValue(20);
  m_editor->setTextInteractionFlags(Qt::TextEditorInteraction);
  m_editor->setAcceptedMouseButtons(Qt::AllButtons);
  m_editor->setCursor(Qt::IBeamCursor);
  m_editor->setFocus(Qt::OtherFocusReason);
  QTextCursor cursor(m_editor->document());
  if (!m_richText || selectAll)
    cursor.select(QTextCursor::Document);
  else
    cursor.movePosition(QTextCursor::End);
  m_editor->setTextCursor(cursor);
  updateActionStates();
  updateBounds();
  update();
  emit boundsChanged();
}

void DovGraphicsTextItem::buildToolBar()
{
  if (m_toolBar || !m_owner)
    return;
  auto* bar = new DovGraphicsToolbarProxy();
  bar->setObjectName(QStringLiteral("textFormattingToolBar"));
  m_toolBar = bar;
  const qreal zoom = QVEXThemeSettings::instance()->defaultZoomScale();
  bar->setScale(zoom > 0 ? 1 / zoom : 1);
  bar->setZValue(2e32);
  auto add = [this, bar](QAction* action) {
    bar->addAction(action);
    m_actions << action;
  };
  add(new DovGraphicTextBoldAction(this, bar));
  add(new DovGraphicTextFontSizeChangeAction(this, true, bar));
  add(new DovGraphicTextFontSizeChangeAction(this, false, bar));
  bar->addSeparator();
  auto* more =
      new DovGraphicPopMoreAction(qvexres::Icon::kFontSelect, tr("More Text Formatting Options"), bar);
  auto addToRow = [this, more](QAction* action) {
    more->addAction(action);
    m_actions << action;
  };
  addToRow(new DovGraphicTextItalicAction(this, bar));
  addToRow(new DovGraphicTextUnderlineAction(this, bar));
  more->addSeparator();
  addToRow(new DovGraphicTextChooseFontAction(this, bar));
  addToRow(new DovGraphicTextChooseColorAction(this, bar));
  more->addSeparator();
  addToRow(new DovGraphicTextInsertListAction(this, QTextListFormat::ListDisc, bar));
  addToRow(new DovGraphicTextInsertListAction(this, QTextListFormat::ListDecimal, bar));
  addToRow(new DovGraphicTextInsertListAction(this, QTextListFormat::ListLowerAlpha, bar));
  bar->addAction(more);
  auto* tables =
      new DovGraphicPopMoreAction(qvexres::Icon::kInsertTable, tr("Table Formatting Options"), bar);
  auto addToTables = [this, tables](QAction* action) {
    tables->addAction(action);
    m_actions << action;
  };
  addToTables(new DovGraphicTextInsertTableAction(this, bar));
  tables->addSeparator();
  addToTables(new DovGraphicTextTableEditInsertAction(this, true, bar));
  addToTables(new DovGraphicTextTableEditInsertAction(this, false, bar));
  tables->addSeparator();
  addToTables(new DovGraphicTextTableEditRemoveAction(this, true, bar));
  addToTables(new DovGraphicTextTableEditRemoveAction(this, false, bar));
  bar->addAction(tables);
  bar->addSeparator();
  add(new DovGraphicTextInsertLinkAction(this, bar));
  DovGraphicsItemDelegate* d = m_owner->delegate();
  if (DovCanvas* canvas = d ? d->canvas() : nullptr) {
    bar->addSeparator();
    add(new WordWrapCommentAction(canvas, m_owner->objectInfo(), bar));
    add(new EditPropertiesAction(canvas, m_owner->objectInfo(), bar));
  }
  bar->resize(bar->widget()->sizeHint());
  if (QGraphicsScene* s = m_owner->scene())
    s->addItem(bar);
  resize();
  bar->show();
}

void DovGraphicsTextItem::resize()
{
  if (!m_toolBar || !m_owner)
    return;
  // 20 above the note, drawn at its scaled size.
  const QRectF owner = m_owner->sceneBoundingRect();
  m_toolBar->setPos(owner.left(), owner.top() - 20 - m_toolBar->size().height() * m_toolBar->scale());
}

void DovGraphicsTextItem::dropToolBar()
{
  if (!m_toolBar)
    return;
  DovGraphicsToolbarProxy* bar = m_toolBar;
  m_toolBar = nullptr;
  bar->hide();
  if (bar->scene())
    bar->scene()->removeItem(bar);
  bar->deleteLater();
}

QList<QAction*> DovGraphicsTextItem::textActions() const
{
  QList<QAction*> actions;
  for (const QPointer<QAction>& action : std::as_const(m_actions))
    if (action)
      actions << action;
  return actions;
}

void DovGraphicsTextItem::focusText()
{
  if (m_editor)
    m_editor->setFocus(Qt::OtherFocusReason);
}

void DovGraphicsTextItem::ensureEditActions()
{
  if (!m_richText || m_pasteAction)
    return;
  m_pasteAction = new DovGraphicTextPasteAction(this, this);
  m_plainPasteAction = new DovGraphicTextPlainPasteAction(this, this);
  m_clearFormatAction = new DovGraphicTextClearFormatAction(this, this);
  m_actions << m_pasteAction << m_plainPasteAction << m_clearFormatAction;
}

bool DovGraphicsTextItem::triggerShortcut(QKeyEvent* event)
{
  ensureEditActions();
  if (m_actions.isEmpty())
    return false;
  updateActionStates();
  const QList<QAction*> actions = textActions();
  for (QAction* action : actions) {
    for (const QKeySequence& shortcut : action->shortcuts()) {
      if (!isKeyEventEquiv(event, shortcut))
        continue;
      action->trigger();
      event->accept();
      updateActionStates();
      return true;
    }
  }
  return false;
}

bool DovGraphicsTextItem::detectLinks()
{
  QTextDocument* doc = m_richText ? document() : nullptr;
  if (!doc)
    return false;
  QTextCharFormat link;
  link.setForeground(QBrush(QGuiApplication::palette().color(QPalette::Link)));
  link.setUnderlineStyle(QTextCharFormat::SingleUnderline);
  link.setAnchor(true);
  bool marked = false;
  QTextCursor cursor(doc);
  while (!cursor.isNull() && !cursor.atEnd()) {
    cursor = doc->find(linkPattern(), cursor);
    if (cursor.isNull())
      break;
    link.setAnchorHref(cursor.selectedText());
    cursor.mergeCharFormat(link);
    marked = true;
  }
  return marked;
}

void DovGraphicsTextItem::updateTextColour()
{
  const DovObjProps* info = m_owner ? m_owner->objectInfo() : nullptr;
  DovGUITheme* theme = themeFor(m_owner);
  QColor colour = theme->penColor(info);
  const int kind = info ? info->objectType() : 0;
  if (kind & (DovObjProps::SummaryAnnotation | DovObjProps::Annotation)) {
    auto* note = dynamic_cast<DovCommentGraphicsItem*>(m_owner);
    QColor fill = note ? DovGUITheme::toColor(note->colour()) : QColor();
    pickContrastingTextColor(colour, fill);
  }
  setDefaultTextColor(colour);
}

bool DovGraphicsTextItem::openLink(const QUrl& url)
{
  const QString scheme = url.scheme().toLower();
  const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                   scheme == QLatin1String("mailto");
  if (!web &&
      !QVEXMessageBox::showQuestion(
          DovApp::dialogParent(),
          tr("The link \"%1\" does not lead to a web page or an e-mail address.").arg(url.toDisplayString()),
          tr("Open it anyway?"), tr("Open Link")))
    return false;
  return QDesktopServices::openUrl(url);
}

QMenu* DovGraphicsTextItem::createContextMenu(const QPoint& screenPos)
{
  if (!m_editor || !m_richText)
    return nullptr;
  ensureEditActions();
  updateActionStates();
  QMenu* menu =
      QVEXTextEdit::contextMenuForQGraphicsTextItem(m_editor->document(), m_editor->textCursor(), screenPos);
  if (!menu)
    return nullptr;
  adjustContextMenu(menu);
  // Actions made for the menu alone go with it.
  auto own = [this, menu](QAction* action) {
    menu->addAction(action);
    m_actions << action;
    return action;
  };
  own(new DovGraphicTextSelectAllAction(this, menu));
  menu->addSeparator();
  menu->addAction(m_clearFormatAction);
  menu->addSeparator();
  DovGraphicsItemDelegate* d = m_owner ? m_owner->delegate() : nullptr;
  if (DovCanvas* canvas = d ? d->canvas() : nullptr) {
    own(new WordWrapCommentAction(canvas, m_owner->objectInfo(), menu));
    own(new EditPropertiesAction(canvas, m_owner->objectInfo(), menu));
    menu->addSeparator();
  }
  own(new DovGraphicTextBoldAction(this, menu));
  own(new DovGraphicTextItalicAction(this, menu));
  own(new DovGraphicTextUnderlineAction(this, menu));
  menu->addSeparator();
  own(new DovGraphicTextChooseColorAction(this, menu));
  own(new DovGraphicTextChooseFontAction(this, menu));
  menu->addSeparator();
  own(new DovGraphicTextInsertLinkAction(this, menu));
  QMenu* lists = menu->addMenu(tr("Insert List"));
  for (int style : {int(QTextListFormat::ListDisc), int(QTextListFormat::ListDecimal),
                    int(QTextListFormat::ListLowerAlpha)}) {
    auto* action = new DovGraphicTextInsertListAction(this, style, menu);
    lists->addAction(action);
    m_actions << action;
  }
  // In a table the table's own edits, elsewhere a new table.
  auto* insertTable = new DovGraphicTextInsertTableAction(this, menu);
  m_actions << insertTable;
  if (insertTable->isEnabled()) {
    menu->addAction(insertTable);
  } else {
    menu->addSeparator();
    QMenu* table = menu->addMenu(tr("Edit Table"));
    auto addToTable = [this, table, menu](QAction* action) {
      action->setParent(menu);
      table->addAction(action);
      m_actions << action;
    };
    addToTable(new DovGraphicTextTableEditInsertAction(this, true, menu));
    addToTable(new DovGraphicTextTableEditInsertAction(this, false, menu));
    table->addSeparator();
    addToTable(new DovGraphicTextTableEditRemoveAction(this, true, menu));
    addToTable(new DovGraphicTextTableEditRemoveAction(this, false, menu));
  }
  updateActionStates();
  return menu;
}

void DovGraphicsTextItem::adjustContextMenu(QMenu* menu)
{
  QAction* paste = nullptr;
  for (QAction* action : menu->actions()) {
    const QString name = action->objectName();
    if (name == QLatin1String("select-all"))
      menu->removeAction(action);
    else if (name == QLatin1String("edit-cut"))
      action->setShortcuts(QKeySequence::Cut);
    else if (name == QLatin1String("edit-copy"))
      action->setShortcuts(QKeySequence::Copy);
    else if (name == QLatin1String("edit-paste"))
      paste = action;
  }
  const QList<QAction*> actions = menu->actions();
  const int at = paste ? int(actions.indexOf(paste)) : -1;
  QAction* next = at >= 0 && at + 1 < actions.size() ? actions.at(at + 1) : nullptr;
  if (paste)
    menu->removeAction(paste);
  if (next) {
    menu->insertAction(next, m_pasteAction);
    menu->insertAction(next, m_plainPasteAction);
  } else {
    menu->addAction(m_pasteAction);
    menu->addAction(m_plainPasteAction);
  }
}

void DovGraphicsTextItem::finishEditing() { endEditing(true); }

void DovGraphicsTextItem::cancelEditing() { endEditing(false); }

void DovGraphicsTextItem::endEditing(bool keep)
{
  if (!m_editing)
    return;
  m_editing = false;
  // Whether the edit changed the rich text at all: the editor writes its own
  // form of HTML, so an untouched text is told by its document.
  const bool richChanged = m_richText && keep && m_editor->toHtml() != m_htmlBeforeEditing;
  if (keep) {
    if (m_richText) {
      if (richChanged)
        m_fullText = QVEXStripLinkColorFromHtml(m_editor->toHtml(), false);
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
  m_editor->setTextInteractionFlags(m_richText ? Qt::TextBrowserInteraction : Qt::NoTextInteraction);
  m_editor->setAcceptedMouseButtons(Qt::NoButton);
  m_editor->unsetCursor();
  setZValue(0);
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
  dropToolBar();
  if (!keep)
    emit editingCancelled();
  emit doneEditing();
  if (richChanged && m_committer)
    m_committer->commit(m_fullText);
  else if (m_committer)
    m_committer->setPendingOperation(nullptr);
  m_operation = nullptr;
  emit boundsChanged();
}

QSizeF DovGraphicsTextItem::textSize() const
{
  if (m_editing)
    return QSizeF(-1, -1);
  const QString text = (m_richText && m_editor ? m_editor->document()->toPlainText() : m_fullText).left(150);
  if (m_textSize.size.isValid() && m_textSize.text == text && m_textSize.font == m_font &&
      m_textSize.font.resolveMask() == m_font.resolveMask())
    return m_textSize.size;
  m_textSize = {text, m_font, plainTextSize(m_font, text)};
  return m_textSize.size;
}

QSizeF DovGraphicsTextItem::plainTextSize(const QFont& font, const QString& text)
{
  const QSizeF size = dovtext::singleLineSize(font, text.left(150));
  return QSizeF(size.width() + 10, size.height() + 5);
}

qreal DovGraphicsTextItem::plainBoundsHeight(const QFont& font)
{
  return QFontMetricsF(font).height() + 2 * kDocumentMargin;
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
  }
  // A new width with the same font cuts the text anew too (setFont does
  // nothing then).
  if (!m_editing)
    applyText();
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
    if (m_editor) {
      m_editor->setHtml(textBeginning(m_fullText, kLongestShownHtml));
      detectLinks();
      applyAlignment();
    }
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
      m_elided = {m_fullText, m_font, room, mode,
                  dovtext::elided(m_font, m_fullText, Qt::TextElideMode(mode), room)};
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
  // Outside any scene (a node being made) a plain text is measured when its
  // bounds are first asked for: a node's title changes its font and box
  // several times while it is made, and a node of a large document drops
  // it again before it is shown. The parents learn now that the bounds
  // may change.
  if (!scene() && !(m_richText && m_editor)) {
    if (!m_boundsStale) {
      m_boundsStale = true;
      prepareGeometryChange();
      DovSceneTile::noteChildChange(this);
    }
    return;
  }
  m_boundsStale = false;
  const QRectF bounds = measuredBounds();
  if (bounds == m_bounds)
    return;
  prepareGeometryChange();
  DovSceneTile::noteChildChange(this);
  m_bounds = bounds;
}

QRectF DovGraphicsTextItem::measuredBounds() const
{
  QRectF bounds;
  if (m_richText && m_editor) {
    bounds = m_editor->boundingRect();
  } else {
    // What a one-line text document of the shown text measures: the line
    // with the document margin around it, as wide as the box when one is set.
    if (m_measured.text != m_shown || m_measured.font != m_font) {
      m_measured.text = m_shown;
      m_measured.font = m_font;
      m_measured.width = dovtext::advance(m_font, m_shown);
    }
    const qreal natural = m_measured.width + 2 * kDocumentMargin;
    const qreal width = m_box.width() > 0 ? qMax<qreal>(m_box.width(), natural) : natural;
    bounds = QRectF(0, 0, width, plainBoundsHeight(m_font));
    if (m_editor)
      bounds |= m_editor->boundingRect();
  }
  return bounds;
}

QRectF DovGraphicsTextItem::boundingRect() const
{
  // Bounds left to be measured (see updateBounds) were announced when they
  // went stale, while the item was in no scene.
  if (m_boundsStale) {
    m_boundsStale = false;
    m_bounds = measuredBounds();
  }
  return m_bounds;
}

void DovGraphicsTextItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
  // The editor draws the text while it is shown.
  if (m_editor || m_shown.isEmpty())
    return;
  if (themeFor(m_owner)->isLowDetail(painter)) {
    const qreal scale = QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
    // A line under two pixels high reads as nothing.
    if (boundingRect().height() - 2 * kDocumentMargin < 2 / qMax<qreal>(scale, 1e-9))
      return;
  }
  if (!m_staticTextReady) {
    m_staticText.setText(m_shown);
    m_staticTextReady = true;
  }
  painter->setFont(m_font);
  painter->setPen(m_color);
  painter->drawStaticText(QPointF(kDocumentMargin + lineOffset(), kDocumentMargin), m_staticText);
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
  m_actions.removeAll(QPointer<QAction>());
  const QList<QAction*> actions = textActions();
  for (QAction* action : actions)
    if (auto* updatable = dynamic_cast<IVEXUpdatableAction*>(action))
      updatable->updateState();
}

void DovGraphicsTextItem::updateFromInfo(DovObjProps* info)
{
  // A vanished object keeps its last text.
  if (!info || m_editing)
    return;
  if (m_richText)
    updateTextColour();
  // Both show the object's name (an annotation's name is its HTML text),
  // or in description mode its description.
  const QString text = objectText(info);
  if (text == m_fullText)
    return;
  m_fullText = text;
  applyText();
}

QString DovGraphicsTextItem::objectText(const DovObjProps* info) const
{
  if (!m_secondMode)
    return info ? info->title() : QString();
  DovGraphicsItemDelegate* d = m_owner ? m_owner->delegate() : nullptr;
  DovCanvas* canvas = d ? d->canvas() : nullptr;
  DovDoc* doc = canvas ? canvas->document() : nullptr;
  const DovObject* object = doc && info ? doc->objectWithID(info->objectId()) : nullptr;
  return object ? object->description() : QString();
}

qreal DovGraphicsTextItem::lineOffset() const
{
  if (!(m_alignment & (Qt::AlignHCenter | Qt::AlignRight)))
    return 0;
  const qreal room = boundingRect().width() - 2 * kDocumentMargin - m_measured.width;
  if (room <= 0)
    return 0;
  return m_alignment & Qt::AlignRight ? room : room / 2;
}

void DovGraphicsTextItem::applyAlignment()
{
  if (!m_editor || (m_alignment & Qt::AlignLeft))
    return;
  QTextCursor cursor = m_editor->textCursor();
  QTextBlockFormat format = cursor.blockFormat();
  format.setAlignment(m_alignment);
  QTextCursor all(m_editor->document());
  all.select(QTextCursor::Document);
  all.mergeBlockFormat(format);
  cursor.clearSelection();
  m_editor->setTextCursor(cursor);
}

void DovGraphicsTextItem::updateDefaultFont()
{
  DovGUITheme* theme = themeFor(m_owner);
  const DovObjProps* info = m_owner ? m_owner->objectInfo() : nullptr;
  const int kind = info ? info->objectType() : 0;
  const Qt::Alignment alignment = alignmentOf(theme->textAlignment(kind, m_secondMode));
  const QFont themed = theme->objectFont(kind);
  QFont font = themed;
  // What the owner set on top of the theme's font (a title's weight, an
  // italic name) stays; a plain title keeps the pixel size of its box.
  if (m_font.weight() != m_themeFont.weight())
    font.setWeight(m_font.weight());
  if (m_font.style() != m_themeFont.style())
    font.setStyle(m_font.style());
  if (!m_richText && int(m_box.height()) > 0)
    font.setPixelSize(int(m_box.height()));
  m_themeFont = themed;
  const bool realign = alignment != m_alignment;
  m_alignment = alignment;
  const bool changed = font != m_font;
  setFont(font); // sets the text again when the font changed
  updateTextColour();
  if (m_richText && !m_editing && realign && !changed)
    applyText();
  if (changed || realign) {
    update();
    emit boundsChanged();
  }
}
