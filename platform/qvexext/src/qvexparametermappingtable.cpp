/*
 * Edits a table value through a conditional map or a range table, chosen by the column names.
 * rowsOf and valueOf translate between the stored text and the rows of cells. Changes in the
 * table's model are reported as edits, except while showValue fills the table and m_filling is
 * set.
 */
#include "qvexparametermappingtable.h"

#include "qvexext/qvexconditionalmap.h"
#include "qvexext/qvexrangetable.h"
#include "ui/param/def/settings.h"
#include "ui/param/model/parameter.h"
#include "vexuicore/text.h"

#include <QAbstractItemModel>

namespace def = ui::param::def;

namespace {

// The list is empty for a null parameter or for settings that are not TableSettings, and kindFor
// then answers kNotAMapping.
QStringList columnNames(const ui::param::model::Parameter* parameter, QStringList* prompts = nullptr)
{
  QStringList names;
  if (!parameter)
    return names;
  if (const auto* settings = std::get_if<def::TableSettings>(&parameter->definition().settings))
    for (const def::Parameter& column : settings->columns) {
      names << column.name;
      if (prompts)
        *prompts << column.prompt;
    }
  return names;
}

// Empty lines are skipped but empty cells are not, so that later cells stay in their columns: "a",
// two blanks and "b" make three cells.
QList<QStringList> rowsOf(const QString& value)
{
  QList<QStringList> rows;
  for (const QString& line : value.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    QStringList cells;
    for (const QString& cell : line.split(QLatin1Char(' ')))
      cells << ui::core::vexParsableTextDecode(cell);
    rows << cells;
  }
  return rows;
}

// The reverse of rowsOf. Cells are encoded before they are joined, because blank and newline serve
// as separators.
QString valueOf(const QList<QStringList>& rows)
{
  QStringList lines;
  for (const QStringList& row : rows) {
    QStringList cells;
    for (const QString& cell : row)
      cells << ui::core::vexParsableTextEncode(cell);
    lines << cells.join(QLatin1Char(' '));
  }
  return lines.join(QLatin1Char('\n'));
}

} // namespace

QVEXParameterMappingTable::Kind
QVEXParameterMappingTable::kindFor(const ui::param::model::Parameter* parameter)
{
  // The match is exact in names, case and order; one further column already gives kNotAMapping.
  const QStringList names = columnNames(parameter);
  if (names == QStringList{QStringLiteral("CONDITION"), QStringLiteral("VALUE")})
    return kConditionalMap;
  if (names == QStringList{QStringLiteral("FROM"), QStringLiteral("TO"), QStringLiteral("VALUE")})
    return kRangeTable;
  return kNotAMapping;
}

QVEXParameterMappingTable::QVEXParameterMappingTable(ui::param::model::Parameter* parameter, Kind kind,
                                                     QWidget* parent)
    : QVEXParameter(parameter, parent)
{
  createLabel();
  QStringList prompts;
  columnNames(parameter, &prompts);
  // Every kind other than kRangeTable gets the conditional map, so a caller should ask kindFor
  // first.
  if (kind == kRangeTable)
    m_table = new QVEXRangeTable(name(), this, prompts);
  else
    m_table = new QVEXConditionalMap(name(), this, prompts);
  m_table->setMinimumHeight(110);
  m_table->setMaximumHeight(220);
  setEditorWidget(m_table);
  refreshFromModel();
  QAbstractItemModel* model = m_table->model();
  const auto changed = [this] {
    if (!m_filling)
      editorChanged();
  };
  // An empty role list means in Qt that any role may have changed, so it counts as an edit.
  connect(model, &QAbstractItemModel::dataChanged, this,
          [changed](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
            // A comparison's highlight is no edit.
            if (roles.isEmpty() || roles.contains(Qt::EditRole) || roles.contains(Qt::DisplayRole))
              changed();
          });
  connect(model, &QAbstractItemModel::rowsInserted, this, changed);
  connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
}

QList<QPair<QWidget*, std::function<void(const QString&, const QColor&)>>>
QVEXParameterMappingTable::customEditors() const
{
  // The function in the pair is empty, and calling an empty std::function throws.
  return {{m_table, {}}};
}

QString QVEXParameterMappingTable::editorValue() const { return valueOf(m_table->rows()); }

void QVEXParameterMappingTable::showValue(const QString& value)
{
  // When the table already yields this text its rows are left alone, as when an edit comes back
  // from the model.
  if (value == editorValue())
    return;
  // setRows changes the model and so raises the signals connected in the constructor; the flag
  // keeps a half-filled table from being reported as the new value.
  m_filling = true;
  m_table->setRows(rowsOf(value));
  m_filling = false;
}

bool QVEXParameterMappingTable::check(const QString& value, QString& message) const
{
  if (!QVEXParameter::check(value, message))
    return false;
  // Just the range table has a rule across its rows. firstBadRow is given the rows of the value
  // under check, and a result of 0 or more means a bad row, with the reason in message.
  if (qobject_cast<QVEXRangeTable*>(m_table) && QVEXRangeTable::firstBadRow(rowsOf(value), &message) >= 0)
    return false;
  return true;
}

void QVEXParameterMappingTable::applyReadOnly(bool readOnly) { m_table->setReadOnly(readOnly); }
