#pragma once
// The text of a banner title or an annotation on the canvas. A plain title
// is elided to its box and edited in place: editing shows the whole text
// selected, Return or Enter ends the edit and keeps the text, Escape ends it
// and puts the old text back, losing the focus keeps the text. Rich text
// (annotations) is set as HTML and never elided; web addresses in it are
// shown as links, which open only through the rule of openLink, and it
// loads no image that is not inside the text itself. Editing rich text shows
// a formatting tool bar; Escape, a modified Return or the canvas ending the
// edit commit the text through the rename committer as one history entry.
//
// A canvas holds one title per node, tens of thousands of them, and a text
// document with its layout is costly to make: a plain title draws its
// shown (elided) line itself, from a cached QStaticText, and makes a text
// editor item (a QGraphicsTextItem child) only while an edit runs. A rich
// text keeps its editor item all the time, as it shows the formatted text.

#include <QColor>
#include <QFont>
#include <QGraphicsObject>
#include <QList>
#include <QPointer>
#include <QSizeF>
#include <QStaticText>
#include <QString>
#include <QTextCursor>
#include <QUrl>

class DovComponentGraphicsItem;
class DovGraphicsToolbarProxy;
class DovObjProps;
class DovRenameCommitter;
class DovSuperDocOperation;
class QAction;
class QGraphicsTextItem;
class QKeyEvent;
class QMenu;
class QTextDocument;

class DovGraphicsTextItem : public QGraphicsObject
{
  Q_OBJECT
public:
  // The item is a child of `owner`; `secondMode` is kept for the annotation
  // texts that show a second text (plain titles pass false for both flags).
  DovGraphicsTextItem(DovComponentGraphicsItem* owner, bool richText, bool secondMode);
  ~DovGraphicsTextItem() override;

  // Laying out rich text costs in proportion to its length, on the window's
  // thread: a longer note shows the beginning of its text (cut before a
  // tag, an ellipsis after it), the document keeping the whole text; one
  // longer than the editing limit is not edited as rich text (the canvas
  // and the parameters refuse it with a word).
  static constexpr qsizetype kLongestShownHtml = 20'000;
  static constexpr qsizetype kLongestEditedHtml = 1'000'000;
  // The first `longest` characters of `html` or fewer, cut before a tag,
  // with an ellipsis after them; `html` itself when it is no longer.
  static QString textBeginning(const QString& html, qsizetype longest);

  DovComponentGraphicsItem* owner() const { return m_owner; }
  bool isRichText() const { return m_richText; }
  bool isSecondMode() const { return m_secondMode; }

  // Marks the item as editing, raises the owner to z 20, shows the whole
  // text and selects it (rich text: only with selectAll, else the cursor
  // goes to the end). Nothing when already editing.
  void startEditing(bool selectAll, DovSuperDocOperation* operation);
  // Ends editing and keeps the text; emits doneEditing. Rich text hands
  // the edited HTML to the rename committer.
  void finishEditing();
  // Ends editing and puts back the text from before the edit; emits
  // editingCancelled, then doneEditing.
  void cancelEditing();
  bool isEditing() const { return m_editing; }
  // The operation handed to startEditing (null when none, or once it is
  // gone); an edit of a plain title commits into it.
  DovSuperDocOperation* editOperation() const;

  // The size of the first 150 characters in the item's font plus a 10 by 5
  // margin; (-1, -1) while editing.
  QSizeF textSize() const;
  // What textSize answers for a plain item of that font and text, and the
  // height of its bounds (boundingRect), without an item.
  static QSizeF plainTextSize(const QFont& font, const QString& text);
  static qreal plainBoundsHeight(const QFont& font);
  void setTextBoxSize(const QSizeF& box);
  QSizeF textBoxSize() const { return m_box; }

  // The whole text (the item shows it elided for plain titles).
  QString fullText() const { return m_fullText; }
  void setFullText(const QString& text);
  // The text before the current edit began.
  QString textBeforeEditing() const { return m_textBeforeEditing; }

  // The text item's own members that callers use, answered without a text
  // document while no edit runs.
  QFont font() const { return m_font; }
  void setFont(const QFont& font);
  QColor defaultTextColor() const { return m_color; }
  void setDefaultTextColor(const QColor& color);
  // The shown text (the editor's text while editing).
  QString toPlainText() const;
  // While editing (or for rich text) the editor's text; otherwise the shown text.
  void setPlainText(const QString& text);
  QString toHtml() const;
  // The editor's cursor; a null cursor while no editor exists.
  QTextCursor textCursor() const;
  void setTextCursor(const QTextCursor& cursor);
  // The editor's document; null while no editor exists.
  QTextDocument* document() const;
  // The editor item while editing (always for rich text); null otherwise.
  QGraphicsTextItem* editor() const { return m_editor; }

  // Merges the font into the character format at the item's cursor, gives
  // the item the focus and reports its bounds as changed.
  static void mergeCursorFont(DovGraphicsTextItem* item, const QFont& font);
  // Gives the editor the keyboard focus.
  void focusText();

  QList<QAction*> textActions() const;
  // The formatting tool bar while rich text is edited; null otherwise.
  DovGraphicsToolbarProxy* toolBar() const { return m_toolBar; }
  DovRenameCommitter* renameCommitter() const { return m_committer; }

  // The theme's alignment of every paragraph for the owner's kind (its
  // description alignment in description mode).
  Qt::Alignment alignment() const { return m_alignment; }
  // Sets the alignment on every paragraph of the editor's text; nothing for
  // a left alignment, which leaves the paragraphs as written.
  void applyAlignment();

  // Marks every web address of the rich text as a link; true when one was.
  bool detectLinks();
  // The text colour: the theme's for the object, for annotations kept
  // readable over the note's fill.
  void updateTextColour();
  // Opens a link of an annotation: http, https and mailto addresses through
  // the desktop's handler, any other only when the user agrees. True when
  // it was handed on.
  static bool openLink(const QUrl& url);
  // The edit menu of the rich text while it is edited (the caller owns it).
  QMenu* createContextMenu(const QPoint& screenPos);

  QRectF boundingRect() const override;
  // Far zoomed out (DovGUITheme::isLowDetail) a title under two pixels high
  // is left out.
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

public slots:
  void updateActionStates();
  // Keeps the formatting tool bar above the note; nothing without one.
  void resize();
  // Takes the owner's title (plain) or text (rich) from its new record;
  // in description mode the object's description.
  void updateFromInfo(DovObjProps* info);
  // Takes the theme's font for the owner's kind (Tools > Options, a theme
  // change), keeping what the owner set on top of it (weight, style) and a
  // plain title's pixel size.
  void updateDefaultFont();

signals:
  void doneEditing();
  void editingCancelled();
  void boundsChanged();

private:
  friend class DovTitleEditorItem;
  void applyText();
  void buildToolBar();
  void dropToolBar();
  // Runs the text action whose shortcut the key is; true when one ran.
  bool triggerShortcut(QKeyEvent* event);
  void adjustContextMenu(QMenu* menu);
  void endEditing(bool keep);
  void onElideModeChanged();
  void makeEditor();
  void setShownText(const QString& text);
  // What the item shows of its owner's object: the name, or in description
  // mode the object's description.
  QString objectText(const DovObjProps* info) const;
  // Where the shown line of a plain item starts, after the alignment.
  qreal lineOffset() const;
  void updateBounds();
  QRectF measuredBounds() const;

  DovComponentGraphicsItem* m_owner = nullptr;
  QGraphicsTextItem* m_editor = nullptr;
  bool m_richText = false;
  bool m_secondMode = false;
  bool m_editing = false;
  qreal m_ownerZ = 0;
  QPointer<DovSuperDocOperation> m_operation;
  QSizeF m_box{-1, -1};
  QFont m_font;
  // The theme's font the item last took, to tell what its owner set on top.
  QFont m_themeFont;
  Qt::Alignment m_alignment = Qt::AlignLeft;
  QColor m_color;
  QString m_fullText;
  QString m_shown;
  QStaticText m_staticText;
  bool m_staticTextReady = false;
  // The last elision and the last measured width, with what they were made of.
  struct Elision
  {
    QString text;
    QFont font;
    qreal room = -1;
    int mode = -1;
    QString result;
  } m_elided;
  mutable struct Measure
  {
    QString text;
    QFont font;
    qreal width = 0;
  } m_measured;
  // The last answer of textSize: a node's layout asks for it several times
  // while the node is made, each time for the same text in the same font.
  mutable struct TextSize
  {
    QString text;
    QFont font;
    QSizeF size;
  } m_textSize;
  mutable QRectF m_bounds;
  mutable bool m_boundsStale = false;
  QString m_textBeforeEditing;
  mutable QList<QPointer<QAction>> m_actions;
  DovGraphicsToolbarProxy* m_toolBar = nullptr;
  DovRenameCommitter* m_committer = nullptr;
  // An action with a key joins the application's list of shortcuts, which
  // Qt walks whenever any action with a key is enabled or disabled: with
  // one set for every note, every edit paid for all the notes.
  void ensureEditActions();
  QAction* m_pasteAction = nullptr;
  QAction* m_plainPasteAction = nullptr;
  QAction* m_clearFormatAction = nullptr;
  // The document of the rich text before the edit, to tell an edit that
  // changed nothing from one that did.
  QString m_htmlBeforeEditing;
};
