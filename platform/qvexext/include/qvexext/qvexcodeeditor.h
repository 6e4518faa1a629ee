#pragma once
// A plain-text editor for code and templates: the execution instructions of
// the transformer design program, its change logs and the JSON of the
// definition conversion. Lines are the editor's text split at "\n".

#include <QPlainTextEdit>
#include <QStringList>

class QMenu;

class QVEXCodeEditor : public QPlainTextEdit
{
  Q_OBJECT
public:
  // 0 plain text, 12 JSON (shown in a fixed-width font).
  explicit QVEXCodeEditor(int contentsType, QWidget* parent = nullptr);

  int contentsType() const { return contentsType_; }
  // With trimming on, the text read back has no white space at line ends.
  QString text() const;
  void setText(const QString& text);
  QStringList textLines() const;
  void setTextLines(const QStringList& lines);
  // Replaces the whole text; with keepUndo the replacement is one step of
  // the editor's own undo, so the user's undo inside the editor keeps
  // working.
  void replaceText(const QString& text, bool keepUndo);

  void setPaperColour(const QColor& colour);
  void setLineNumbersVisible(bool visible) { lineNumbers_ = visible; }
  bool lineNumbersVisible() const { return lineNumbers_; }
  void setTrimWhitespace(bool trim) { trim_ = trim; }
  bool trimWhitespace() const { return trim_; }
  // Inserts text at the cursor (the macro lists of the panes use it).
  void insertAtCursor(const QString& text);
  // The editor's own options: undo, redo, cut, copy, paste, select all.
  void populateMenu(QMenu* menu, bool withSeparator);

  // Indented JSON; the text unchanged when it is not JSON.
  static QString formatJSON(const QString& text);

private:
  int contentsType_ = 0;
  bool lineNumbers_ = true;
  bool trim_ = false;
};
