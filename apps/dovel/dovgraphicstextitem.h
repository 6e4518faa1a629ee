#pragma once
// The text of a banner title or an annotation on the canvas. A plain title
// is elided to its box and edited in place: editing shows the whole text
// selected, Return or Enter ends the edit and keeps the text, Escape ends it
// and puts the old text back, losing the focus keeps the text. Rich text
// (annotations) is set as HTML and never elided.

#include <QFont>
#include <QGraphicsTextItem>
#include <QList>
#include <QSizeF>
#include <QString>

class DovComponentGraphicsItem;
class DovObjProps;
class DovSuperDocOperation;
class QAction;

class DovGraphicsTextItem : public QGraphicsTextItem {
  Q_OBJECT
public:
  // The item is a child of `owner`; `secondMode` is kept for the annotation
  // texts that show a second text (plain titles pass false for both flags).
  DovGraphicsTextItem(DovComponentGraphicsItem* owner, bool richText, bool secondMode);
  ~DovGraphicsTextItem() override;

  DovComponentGraphicsItem* owner() const { return m_owner; }
  bool isRichText() const { return m_richText; }
  bool isSecondMode() const { return m_secondMode; }

  // Marks the item as editing, raises the owner to z 20, shows the whole
  // text and selects it (rich text: only with selectAll, else the cursor
  // goes to the end). Nothing when already editing.
  void startEditing(bool selectAll, DovSuperDocOperation* operation);
  // Ends editing and keeps the text; emits doneEditing.
  void finishEditing();
  // Ends editing and puts back the text from before the edit; emits
  // editingCancelled, then doneEditing.
  void cancelEditing();
  bool isEditing() const { return m_editing; }
  // The operation handed to startEditing (null when none).
  DovSuperDocOperation* editOperation() const { return m_operation; }

  // The size of the first 150 characters in the item's font plus a 10 by 5
  // margin; (-1, -1) while editing.
  QSizeF textSize() const;
  void setTextBoxSize(const QSizeF& box);
  QSizeF textBoxSize() const { return m_box; }

  // The whole text (the item shows it elided for plain titles).
  QString fullText() const { return m_fullText; }
  void setFullText(const QString& text);
  // The text before the current edit began.
  QString textBeforeEditing() const { return m_textBeforeEditing; }

  // Merges the font into the character format at the item's cursor, gives
  // the item the focus and reports its bounds as changed.
  static void mergeCursorFont(DovGraphicsTextItem* item, const QFont& font);

  QList<QAction*> textActions() const { return m_actions; }

  // Far zoomed out (DovGUITheme::isLowDetail) a plain title is drawn as one
  // line of text, without laying out its document.
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

public slots:
  void updateActionStates();
  // Takes the owner's title (plain) or text (rich) from its new record.
  void updateFromInfo(DovObjProps* info);

signals:
  void doneEditing();
  void editingCancelled();
  void boundsChanged();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  void applyText();
  void endEditing(bool keep);
  void onElideModeChanged();

  DovComponentGraphicsItem* m_owner = nullptr;
  bool m_richText = false;
  bool m_secondMode = false;
  bool m_editing = false;
  qreal m_ownerZ = 0;
  DovSuperDocOperation* m_operation = nullptr;
  QSizeF m_box{-1, -1};
  QString m_fullText;
  QString m_textBeforeEditing;
  QList<QAction*> m_actions;
};
