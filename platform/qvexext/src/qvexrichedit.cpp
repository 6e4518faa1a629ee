#include "qvexext/qvexrichedit.h"
#include "vexuicore/safetextdocument.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>
#include <memory>

// Rich text edited here comes from files and the clipboard: it reads no
// picture or style sheet from outside.
QVEXRichEdit::QVEXRichEdit(QWidget* parent) : QTextEdit(parent)
{
  setDocument(new ui::core::SafeTextDocument(this));
}

QVEXRichEdit::QVEXRichEdit(const QString& name, QWidget* parent) : QVEXRichEdit(parent)
{
  setObjectName(name);
}

QVEXTextEdit::QVEXTextEdit(QWidget* parent) : QTextEdit(parent)
{
  setDocument(new ui::core::SafeTextDocument(this));
}

QMenu* QVEXTextEdit::contextMenuForQGraphicsTextItem(QTextDocument* document, const QTextCursor& cursor,
                                                     const QPoint& position)
{
  Q_UNUSED(position);
  auto* menu = new QMenu;
  if (!document)
    return menu;
  QPointer<QTextDocument> doc(document);
  auto cursorPtr = std::make_shared<QTextCursor>(cursor);
  auto add = [menu](const QString& id, const QString& text, const QKeySequence& keys, bool enabled,
                    std::function<void()> work) {
    QAction* action = menu->addAction(text);
    action->setObjectName(id);
    action->setShortcut(keys);
    action->setEnabled(enabled);
    QObject::connect(action, &QAction::triggered, menu, [work] { work(); });
    return action;
  };
  const bool hasSelection = cursor.hasSelection();
  const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
  const bool canPaste = clip && clip->hasText();
  add(QStringLiteral("edit-undo"), QObject::tr("&Undo"), QKeySequence::Undo, document->isUndoAvailable(),
      [doc, cursorPtr] {
        if (doc)
          doc->undo(cursorPtr.get());
      });
  add(QStringLiteral("edit-redo"), QObject::tr("&Redo"), QKeySequence::Redo, document->isRedoAvailable(),
      [doc, cursorPtr] {
        if (doc)
          doc->redo(cursorPtr.get());
      });
  menu->addSeparator();
  add(QStringLiteral("edit-cut"), QObject::tr("Cu&t"), QKeySequence::Cut, hasSelection, [doc, cursorPtr] {
    if (!doc)
      return;
    QGuiApplication::clipboard()->setText(cursorPtr->selectedText());
    cursorPtr->removeSelectedText();
  });
  add(QStringLiteral("edit-copy"), QObject::tr("&Copy"), QKeySequence::Copy, hasSelection,
      [cursorPtr] { QGuiApplication::clipboard()->setText(cursorPtr->selectedText()); });
  add(QStringLiteral("edit-paste"), QObject::tr("&Paste"), QKeySequence::Paste, canPaste, [doc, cursorPtr] {
    if (doc)
      cursorPtr->insertText(QGuiApplication::clipboard()->text());
  });
  add(QStringLiteral("edit-delete"), QObject::tr("&Delete"), QKeySequence::Delete, hasSelection,
      [doc, cursorPtr] {
        if (doc)
          cursorPtr->removeSelectedText();
      });
  menu->addSeparator();
  add(QStringLiteral("select-all"), QObject::tr("Select &All"), QKeySequence::SelectAll, !document->isEmpty(),
      [doc, cursorPtr] {
        if (!doc)
          return;
        cursorPtr->select(QTextCursor::Document);
      });
  return menu;
}
