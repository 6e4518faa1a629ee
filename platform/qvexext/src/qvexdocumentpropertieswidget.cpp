/*
 * Edits a fixed set of document properties in a query view whose form is built from GUI lines.
 * setData and setDefaults write the fields under m_loading, so that values set by code do not look
 * like user edits, and values() reads them back. The history text is also split into lines for a
 * table model. The names in buildForm and propertyNames() must agree, since they are matched as
 * plain strings.
 */
#include "qvexext/qvexdocumentpropertieswidget.h"

#include "qvexext/qvexparameter.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"

#include <QCompleter>
#include <QLineEdit>
#include <QStandardItemModel>

namespace {

ui::param::model::Form* buildForm(int kind)
{
  // Kind 0 is titled as a workspace; any other kind is titled as a transformer.
  const QString what = kind == 0 ? QVEXDocumentPropertiesWidget::tr("Workspace")
                                 : QVEXDocumentPropertiesWidget::tr("Transformer");
  // The group line comes first and names its members joined by "%", so a property added below must
  // be added there too.
  QStringList lines{
      QStringLiteral("GUI GROUP TITLE%DESCRIPTION%CATEGORY%USAGE%HISTORY ") +
          QVEXDocumentPropertiesWidget::tr("%1 Properties").arg(what),
      QStringLiteral("GUI OPTIONAL TEXT TITLE ") + QVEXDocumentPropertiesWidget::tr("Title:"),
      QStringLiteral("GUI OPTIONAL TEXT DESCRIPTION ") + QVEXDocumentPropertiesWidget::tr("Description:"),
      QStringLiteral("GUI OPTIONAL TEXT CATEGORY ") + QVEXDocumentPropertiesWidget::tr("Category:"),
      QStringLiteral("GUI OPTIONAL TEXT USAGE ") + QVEXDocumentPropertiesWidget::tr("Usage:"),
      QStringLiteral("GUI OPTIONAL TEXT HISTORY ") + QVEXDocumentPropertiesWidget::tr("History:"),
  };
  return new ui::param::model::Form(lines);
}

} // namespace

QVEXDocumentPropertiesWidget::QVEXDocumentPropertiesWidget(const QString& text, int kind,
                                                           const QMap<QString, QString>& categories,
                                                           bool forWorkspace, QWidget* parent)
    : QVEXQueryView(buildForm(kind), parent), m_kind(kind), m_categories(categories)
{
  Q_UNUSED(forWorkspace)
  setObjectName(QStringLiteral("DocumentProperties"));
  if (!text.isEmpty())
    setWindowTitle(text);
  // While m_loading is set, parameter changes come from setData or setDefaults and are kept back.
  connect(this, &QVEXQueryView::parameterChanged, this, [this] {
    if (!m_loading)
      emit dataChanged();
  });
  // The completer is attached once, here, with the categories given to the constructor. It matches
  // anywhere in the text and ignores case, so "road" finds "Main Roads".
  if (!categories.isEmpty())
    if (QVEXParameter* field = parameterNamed(QStringLiteral("CATEGORY")))
      if (auto* edit = field->findChild<QLineEdit*>()) {
        auto* completer = new QCompleter(offeredCategories(), edit);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setFilterMode(Qt::MatchContains);
        edit->setCompleter(completer);
      }
}

QVEXDocumentPropertiesWidget::~QVEXDocumentPropertiesWidget() = default;

QStringList QVEXDocumentPropertiesWidget::propertyNames()
{
  return {QStringLiteral("TITLE"), QStringLiteral("DESCRIPTION"), QStringLiteral("CATEGORY"),
          QStringLiteral("USAGE"), QStringLiteral("HISTORY")};
}

// Loads the fields without emitting dataChanged. A property missing from the values is shown
// empty, and keys outside propertyNames() are ignored.
void QVEXDocumentPropertiesWidget::setData(const QHash<QString, QString>& values)
{
  m_loading = true;
  QHash<QString, QString> shown;
  for (const QString& name : propertyNames())
    shown.insert(name, values.value(name));
  setQueryValues(shown, true);
  m_loading = false;
  if (!m_history)
    m_history = new QStandardItemModel(0, 1, this);
  // The model is emptied and filled again rather than replaced, so a view that holds it stays
  // attached. Blank lines give no row: "a\n\nb" gives two.
  m_history->setRowCount(0);
  const QString history = shown.value(QStringLiteral("HISTORY"));
  for (const QString& line : history.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    m_history->appendRow(new QStandardItem(line));
}

void QVEXDocumentPropertiesWidget::styleProperty(const QString& name, const QColor& colour)
{
  m_styled.insert(name, colour);
  if (QVEXParameter* field = parameterNamed(name))
    field->styleValue(colour);
}

QAbstractItemModel* QVEXDocumentPropertiesWidget::historyTableModel() const { return m_history; }

// Copies just the known properties out of the view's values; a name the view does not report comes
// back as an empty text.
QHash<QString, QString> QVEXDocumentPropertiesWidget::values() const
{
  QHash<QString, QString> result;
  QHash<QString, QString> values;
  QHash<QString, QString> annotations;
  queryValues(true, values, annotations);
  for (const QString& name : propertyNames())
    result.insert(name, values.value(name));
  return result;
}

QHash<QString, QString> QVEXDocumentPropertiesWidget::systemDefaults(bool) const
{
  QHash<QString, QString> defaults;
  for (const QString& name : propertyNames())
    defaults.insert(name, QString());
  return defaults;
}

void QVEXDocumentPropertiesWidget::closeDescription()
{
  if (QVEXParameter* field = parameterNamed(QStringLiteral("DESCRIPTION")))
    if (auto* edit = field->findChild<QLineEdit*>())
      edit->setCursorPosition(0);
}

// Several keys may map to the same category text, which is then offered once.
QStringList QVEXDocumentPropertiesWidget::offeredCategories() const
{
  QStringList texts = m_categories.values();
  texts.removeDuplicates();
  return texts;
}

// Lays the defaults over the current values, so properties without a default keep their text. Keys
// that are not properties of this form are skipped.
void QVEXDocumentPropertiesWidget::setDefaults(const QHash<QString, QString>& defaults)
{
  QHash<QString, QString> shown = values();
  for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
    if (shown.contains(it.key()))
      shown.insert(it.key(), it.value());
  m_loading = true;
  setQueryValues(shown, true);
  m_loading = false;
  // Sent once for the whole set, since the changes of the single fields were held back above.
  emit dataChanged();
}

QString QVEXDocumentPropertiesWidget::defaultsKey() const
{
  // The kind is part of the key, giving "DocumentProperties/0" for a workspace, so kinds do not
  // share defaults.
  return QStringLiteral("DocumentProperties/%1").arg(m_kind);
}
