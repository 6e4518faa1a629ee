#pragma once
// Rich text editing: a text edit for HTML, and the edit menu of a text item
// on a graphics scene.

#include <QTextEdit>

class QMenu;
class QTextCursor;
class QTextDocument;

class QVEXRichEdit : public QTextEdit
{
  Q_OBJECT
public:
  explicit QVEXRichEdit(QWidget* parent = nullptr);
  QVEXRichEdit(const QString& name, QWidget* parent);
};

class QVEXTextEdit : public QTextEdit
{
  Q_OBJECT
public:
  explicit QVEXTextEdit(QWidget* parent = nullptr);

  // A new menu (the caller owns it) with the actions "edit-undo",
  // "edit-redo", "edit-cut", "edit-copy", "edit-paste", "edit-delete" and
  // "select-all", enabled as the document and cursor allow, acting on them.
  static QMenu* contextMenuForQGraphicsTextItem(QTextDocument* document, const QTextCursor& cursor,
                                                const QPoint& position);
};
