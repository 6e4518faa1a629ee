/*
 * Shows document properties as a form of labelled text fields, one per key. The constructor
 * creates the known fields, and setValues adds rows for further keys through ensureField, which
 * keeps each field in m_fields. m_original remembers the values last loaded as unchanged, and
 * values() compares the fields with it to find edits.
 */
#include "qvexext/qvexdocumentpropertiestabwidget.h"
#include "vexuicore/safetextdocument.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>
#include <QTextEdit>

namespace {
struct KnownKey
{
  const char* key;
  const char* label;
  bool multiLine;
};
const KnownKey kKnownKeys[] = {{"TITLE", "Title:", false},
                               {"CATEGORY", "Category:", false},
                               {"DESCRIPTION", "Description:", false},
                               {"AUTHOR", "Author:", false},
                               {"EXTENDED_DESCRIPTION", "Extended Description:", true}};
} // namespace

QVEXDocumentPropertiesTabWidget::QVEXDocumentPropertiesTabWidget(bool editable, QWidget* parent)
    : QTabWidget(parent), m_editable(editable)
{
  setObjectName(QStringLiteral("DocumentProperties"));
  auto* page = new QWidget(this);
  m_form = new QFormLayout(page);
  addTab(page, tr("Properties"));
  for (const KnownKey& known : kKnownKeys)
    ensureField(QLatin1String(known.key));
}

// Returns the field of the key, creating it on first use, so a key never gets two rows. A key
// outside kKnownKeys, such as "USAGE", becomes a single-line field labelled "USAGE:".
QWidget* QVEXDocumentPropertiesTabWidget::ensureField(const QString& key)
{
  if (QWidget* existing = m_fields.value(key))
    return existing;
  QString label = key + QLatin1Char(':');
  bool multiLine = false;
  for (const KnownKey& known : kKnownKeys) {
    if (key == QLatin1String(known.key)) {
      label = tr(known.label);
      multiLine = known.multiLine;
    }
  }
  QWidget* field = nullptr;
  if (multiLine) {
    auto* edit = new QTextEdit(this);
    edit->setReadOnly(!m_editable);
    edit->setAcceptRichText(false);
    edit->setMinimumHeight(60);
    field = edit;
  } else {
    auto* edit = new QLineEdit(this);
    edit->setReadOnly(!m_editable);
    field = edit;
  }
  field->setObjectName(key);
  m_form->addRow(label, field);
  m_fields.insert(key, field);
  return field;
}

QString QVEXDocumentPropertiesTabWidget::fieldText(const QWidget* field)
{
  if (auto* line = qobject_cast<const QLineEdit*>(field))
    return line->text();
  if (auto* text = qobject_cast<const QTextEdit*>(field))
    return text->toPlainText();
  return QString();
}

// With markChanged the loaded values are not taken as the baseline. As clear() has emptied
// m_original by then, values(true) reports the non-empty fields as changed.
void QVEXDocumentPropertiesTabWidget::setValues(const QHash<QString, QString>& values, bool markChanged)
{
  // Rows from an earlier call stay in the form; they are only emptied, so a key missing from the
  // new values shows blank.
  clear();
  for (auto it = values.begin(); it != values.end(); ++it) {
    QWidget* field = ensureField(it.key());
    // Values may hold markup; the fields show their text.
    QString text = it.value();
    if (Qt::mightBeRichText(text)) {
      ui::core::SafeTextDocument document;
      document.setHtml(text);
      text = document.toPlainText();
    }
    if (auto* line = qobject_cast<QLineEdit*>(field))
      line->setText(text);
    else if (auto* edit = qobject_cast<QTextEdit*>(field))
      edit->setPlainText(text);
  }
  if (!markChanged)
    m_original = values;
}

QHash<QString, QString> QVEXDocumentPropertiesTabWidget::values(bool onlyChanged) const
{
  QHash<QString, QString> result;
  for (auto it = m_fields.begin(); it != m_fields.end(); ++it) {
    const QString text = fieldText(it.value());
    if (onlyChanged && m_original.value(it.key()) == text)
      continue;
    // An empty field counts only if its key was loaded before. A TITLE loaded as "Roads" and then
    // erased is returned as an empty text, while an AUTHOR that was never set is left out.
    if (text.isEmpty() && !m_original.contains(it.key()))
      continue;
    result.insert(it.key(), text);
  }
  return result;
}

void QVEXDocumentPropertiesTabWidget::setDescription(const QString& text)
{
  if (auto* line = qobject_cast<QLineEdit*>(ensureField(QStringLiteral("DESCRIPTION"))))
    line->setText(text);
}

void QVEXDocumentPropertiesTabWidget::clear()
{
  for (QWidget* field : std::as_const(m_fields)) {
    if (auto* line = qobject_cast<QLineEdit*>(field))
      line->clear();
    else if (auto* edit = qobject_cast<QTextEdit*>(field))
      edit->clear();
    field->setStyleSheet(QString());
  }
  // Dropping the baseline makes later comparisons start from nothing; setValues sets it again when
  // its values count as unchanged.
  m_original.clear();
}

void QVEXDocumentPropertiesTabWidget::highlight()
{
  for (QWidget* field : std::as_const(m_fields)) {
    // An empty search text hits nothing, so calling this with an empty m_highlight removes the
    // colouring.
    const bool hit = !m_highlight.isEmpty() && fieldText(field).contains(m_highlight, Qt::CaseInsensitive);
    field->setStyleSheet(
        hit ? QStringLiteral("background: palette(highlight); color: palette(highlighted-text);")
            : QString());
    field->setProperty("highlighted", hit);
  }
}

QWidget* QVEXDocumentPropertiesTabWidget::field(const QString& key) const { return m_fields.value(key); }
