#pragma once
// The header values of a workspace (title, category, description, author,
// extended description and any others) as editable fields, and a
// read-only form of the same for browsers, where a search text can be
// highlighted.

#include <QHash>
#include <QString>
#include <QTabWidget>

class QFormLayout;
class QLineEdit;
class QTextEdit;

class QVEXDocumentPropertiesTabWidget : public QTabWidget
{
  Q_OBJECT
public:
  // editable false: the values are shown read-only.
  explicit QVEXDocumentPropertiesTabWidget(bool editable, QWidget* parent = nullptr);

  // Replaces every field; keys beyond the known ones get fields of their own.
  void setValues(const QHash<QString, QString>& values, bool markChanged);
  // The values of every field; with onlyChanged, those the user edited.
  QHash<QString, QString> values(bool onlyChanged) const;
  void setDescription(const QString& text);
  void clear();
  void setHighlightText(const QString& text) { m_highlight = text; }
  // Marks the fields whose text holds the highlight text.
  void highlight();
  // The field of a key, or null.
  QWidget* field(const QString& key) const;

private:
  QWidget* ensureField(const QString& key);
  static QString fieldText(const QWidget* field);

  bool m_editable;
  QFormLayout* m_form = nullptr;
  QHash<QString, QWidget*> m_fields;
  QHash<QString, QString> m_original;
  QString m_highlight;
};
