#include "qvexext/qvexcodeeditor.h"

#include <QFontDatabase>
#include <QJsonDocument>
#include <QMenu>
#include <QRegularExpression>
#include <QTextCursor>

QVEXCodeEditor::QVEXCodeEditor(int contentsType, QWidget* parent)
    : QPlainTextEdit(parent), contentsType_(contentsType)
{
  setObjectName(QStringLiteral("QVEXCodeEditor"));
  setLineWrapMode(QPlainTextEdit::NoWrap);
  if (contentsType_ == 12)
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

QString QVEXCodeEditor::text() const
{
  QString t = toPlainText();
  if (trim_) {
    static const QRegularExpression lineEnds(QStringLiteral("[ \\t]+(?=\\n|$)"));
    t.remove(lineEnds);
  }
  return t;
}

void QVEXCodeEditor::setText(const QString& text) { setPlainText(text); }

QStringList QVEXCodeEditor::textLines() const { return text().split(QLatin1Char('\n')); }

void QVEXCodeEditor::setTextLines(const QStringList& lines) { setPlainText(lines.join(QLatin1Char('\n'))); }

void QVEXCodeEditor::replaceText(const QString& text, bool keepUndo)
{
  if (!keepUndo) {
    setPlainText(text);
    return;
  }
  QTextCursor cursor(document());
  cursor.beginEditBlock();
  cursor.select(QTextCursor::Document);
  cursor.insertText(text);
  cursor.endEditBlock();
}

void QVEXCodeEditor::setPaperColour(const QColor& colour)
{
  QPalette p = palette();
  p.setColor(QPalette::Base, colour);
  setPalette(p);
}

void QVEXCodeEditor::insertAtCursor(const QString& text)
{
  textCursor().insertText(text);
  setFocus();
}

void QVEXCodeEditor::populateMenu(QMenu* menu, bool withSeparator)
{
  if (!menu)
    return;
  if (withSeparator && !menu->isEmpty())
    menu->addSeparator();
  QAction* undoAction = menu->addAction(tr("Undo"), this, &QPlainTextEdit::undo);
  undoAction->setEnabled(document()->isUndoAvailable() && !isReadOnly());
  QAction* redoAction = menu->addAction(tr("Redo"), this, &QPlainTextEdit::redo);
  redoAction->setEnabled(document()->isRedoAvailable() && !isReadOnly());
  menu->addSeparator();
  menu->addAction(tr("Cut"), this, &QPlainTextEdit::cut)->setEnabled(!isReadOnly());
  menu->addAction(tr("Copy"), this, &QPlainTextEdit::copy);
  menu->addAction(tr("Paste"), this, &QPlainTextEdit::paste)->setEnabled(!isReadOnly());
  menu->addSeparator();
  menu->addAction(tr("Select All"), this, &QPlainTextEdit::selectAll);
}

QString QVEXCodeEditor::formatJSON(const QString& text)
{
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
  if (error.error != QJsonParseError::NoError)
    return text;
  return QString::fromUtf8(doc.toJson(QJsonDocument::Indented));
}
