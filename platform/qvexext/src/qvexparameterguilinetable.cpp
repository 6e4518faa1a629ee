/*
 * Edits a value made of rows and cells in a table, with one delegate for each defined column. In
 * the text, line breaks part the rows and single spaces part the encoded cells; showValue reads
 * this form and rowsText writes it. Changes made by code run with the table's signals blocked
 * where they would cause a report for every cell, and editorChanged is then called once. The text
 * last shown is remembered, so a value that was merely displayed comes back exactly as it was.
 */
#include "qvexext/qvexparameterguilinetable.h"

#include "qvexext/qvexdialog.h"
#include "qvexext/qvexhighlightdelegate.h"
#include "qvexext/qvexparameterdelegate.h"
#include "ui/param/def/guitype.h"
#include "ui/param/model/parameter.h"
#include "vexuicore/text.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace def = ui::param::def;

QVEXParameterGuiLineTable::QVEXParameterGuiLineTable(ui::param::model::Parameter* parameter, QWidget* parent)
    : QVEXParameter(parameter, parent)
{
  createLabel();
  m_table = new QTableWidget(this);
  m_table->setObjectName(name());
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->horizontalHeader()->setStretchLastSection(true);
  m_table->verticalHeader()->setVisible(false);
  m_table->setMinimumHeight(90);
  m_table->setMaximumHeight(180);
  // Columns without a definition of their own still show a comparison's
  // cell marks.
  m_table->setItemDelegate(new QVEXHighlightDelegate(m_table));
  setEditorWidget(m_table);
  m_buttons = new QWidget(this);
  auto* column = new QVBoxLayout(m_buttons);
  column->setContentsMargins(0, 0, 0, 0);
  auto* add = new QToolButton(m_buttons);
  add->setObjectName(QStringLiteral("addRow_") + name());
  add->setText(QStringLiteral("+"));
  add->setToolTip(tr("Add Row"));
  auto* remove = new QToolButton(m_buttons);
  remove->setObjectName(QStringLiteral("removeRow_") + name());
  remove->setText(QStringLiteral("-"));
  remove->setToolTip(tr("Remove Selected Rows"));
  column->addWidget(add);
  column->addWidget(remove);
  column->addStretch(1);
  setAuxiliaryControl(m_buttons);
  rebuildChoicesFromConfig();
  // Signals are connected after the first filling, so that building the table reports no edit.
  connect(add, &QToolButton::clicked, this, &QVEXParameterGuiLineTable::addRow);
  connect(remove, &QToolButton::clicked, this, &QVEXParameterGuiLineTable::removeSelectedRows);
  connect(m_table, &QTableWidget::itemChanged, this, [this] { editorChanged(); });
}

void QVEXParameterGuiLineTable::rebuildChoicesFromConfig()
{
  if (!parameter())
    return;
  // Taken from the parameter rather than the cells, so the rows can be shown anew once the columns
  // have changed.
  const QString current = parameter()->storedValue();
  qDeleteAll(m_delegates);
  m_delegates.clear();
  QStringList headers;
  if (const auto* settings = std::get_if<def::TableSettings>(&parameter()->definition().settings)) {
    for (const def::Parameter& column : settings->columns) {
      headers << (column.prompt.isEmpty() ? column.name : column.prompt);
      auto* delegate = new QVEXParameterDelegate(column, m_table);
      // The list's size before the append is the column's number, which keeps delegate i at column
      // i; getParameterDelegate and addRow rely on that.
      m_table->setItemDelegateForColumn(int(m_delegates.size()), delegate);
      m_delegates << delegate;
    }
  }
  // With no column defined, one column without a delegate of its own remains, so the value can
  // still be edited.
  if (headers.isEmpty())
    headers << tr("Value");
  // Blocking the table stops its itemChanged signal. The model is a separate object and still
  // keeps the view up to date.
  const QSignalBlocker block(m_table);
  m_table->setColumnCount(int(headers.size()));
  m_table->setHorizontalHeaderLabels(headers);
  // Every column and its header in sight when the dialog opens: a column
  // out of view is a column the user never fills. The table asks for that
  // width; a narrow panel may still give it less.
  QHeaderView* header = m_table->horizontalHeader();
  for (int column = 0; column < m_table->columnCount(); ++column)
    header->resizeSection(column, qMax(header->sectionSizeHint(column), 90));
  m_table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContentsOnFirstShow);
  showValue(current);
}

QAbstractItemModel* QVEXParameterGuiLineTable::model() const { return m_table->model(); }

// Call this before reading the value while a cell may still be open; until then the typed text is
// in the editor, not in the item.
void QVEXParameterGuiLineTable::forceEditCommit()
{
  // An open cell editor hands its text to the item, then closes.
  if (QWidget* editor = m_table->indexWidget(m_table->currentIndex())) {
    // commitData and closeEditor are protected slots of the view, so they are called by name.
    QMetaObject::invokeMethod(m_table, "commitData", Q_ARG(QWidget*, editor));
    QMetaObject::invokeMethod(m_table, "closeEditor", Q_ARG(QWidget*, editor),
                              Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
  }
  editorChanged();
}

// Null for a column that has no definition or does not exist.
QVEXParameterDelegate* QVEXParameterGuiLineTable::getParameterDelegate(int column) const
{
  return m_delegates.value(column);
}

// Rows are added as needed, columns are not. Writing row 4 of a two-row table makes five rows, and
// the skipped cells have no item; columnValues and rowsText read those as empty. Signals are not
// blocked, so a changed cell is reported as an edit.
void QVEXParameterGuiLineTable::setCell(int row, int column, const QString& text, int role)
{
  if (row < 0 || column < 0 || column >= m_table->columnCount())
    return;
  if (row >= m_table->rowCount())
    m_table->setRowCount(row + 1);
  QTableWidgetItem* item = m_table->item(row, column);
  if (!item) {
    item = new QTableWidgetItem;
    m_table->setItem(row, column, item);
  }
  item->setData(role, text);
}

QStringList QVEXParameterGuiLineTable::columnValues(int column) const
{
  QStringList values;
  for (int row = 0; row < m_table->rowCount(); ++row)
    values << (m_table->item(row, column) ? m_table->item(row, column)->text() : QString());
  return values;
}

void QVEXParameterGuiLineTable::addRow()
{
  if (isReadOnly())
    return;
  const int row = m_table->rowCount();
  {
    const QSignalBlocker block(m_table);
    m_table->insertRow(row);
    // A new row starts with each column's default value.
    for (int column = 0; column < m_table->columnCount(); ++column) {
      const QVEXParameterDelegate* delegate = m_delegates.value(column);
      // The conditional yields a temporary, which the const reference keeps alive for the line
      // below. A column without delegate or default starts empty.
      const auto& initial = delegate ? delegate->definition().defaultValue : std::optional<QVariant>();
      m_table->setItem(row, column, new QTableWidgetItem(initial ? initial->toString() : QString()));
    }
  }
  m_table->setCurrentCell(row, 0);
  editorChanged();
}

void QVEXParameterGuiLineTable::removeSelectedRows()
{
  if (isReadOnly())
    return;
  QList<int> rows;
  for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
    rows << index.row();
  // Removed from the bottom up, since each removal shifts the rows below it. For rows 1 and 3,
  // removing 1 first would turn 3 into 2.
  std::sort(rows.begin(), rows.end(), std::greater<int>());
  {
    const QSignalBlocker block(m_table);
    for (int row : std::as_const(rows))
      m_table->removeRow(row);
  }
  editorChanged();
}

// The field's own table is lent to the dialog, not a copy of it. Its signals stay connected, so
// edits are reported while the dialog is open, and Cancel has to put the earlier value back.
bool QVEXParameterGuiLineTable::runOwnDialog(QWidget* parent)
{
  // The table on its own, in a dialog; OK keeps the edits.
  QVEXDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("tableDialog"));
  dialog.setWindowTitle(parameter() ? parameter()->captionNoColon() : name());
  const QString before = editorValue();
  auto* layout = new QVBoxLayout(&dialog);
  QWidget* oldParent = m_table->parentWidget();
  layout->addWidget(m_table);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  // The layout made the table a child of the dialog, which would delete it on return. It must go
  // back to its old parent on both ways out.
  m_table->setParent(oldParent);
  rowLayout()->insertWidget(0, m_table, 1);
  if (!accepted) {
    setToValue(before);
    return false;
  }
  // OK may be pressed with a cell still open; its text has to reach the table first.
  forceEditCommit();
  return true;
}

// Returns the original text while the cells still match what was shown. With two columns, "a b c
// d" shows as two rows and comes back as that one line; after an edit, or a new row, the value has
// a line for each row.
QString QVEXParameterGuiLineTable::editorValue() const
{
  const QString rows = rowsText();
  return rows == m_shownRows ? m_shownValue : rows;
}

QString QVEXParameterGuiLineTable::rowsText() const
{
  QStringList lines;
  for (int row = 0; row < m_table->rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < m_table->columnCount(); ++column) {
      const QTableWidgetItem* item = m_table->item(row, column);
      // Cells are encoded before joining, because a plain space or line break inside one would be
      // read back as a separator.
      cells << ui::core::vexParsableTextEncode(item ? item->text() : QString());
    }
    lines << cells.join(QLatin1Char(' '));
  }
  return lines.join(QLatin1Char('\n'));
}

void QVEXParameterGuiLineTable::showValue(const QString& value)
{
  const QSignalBlocker block(m_table);
  const int columns = m_table->columnCount();
  QList<QStringList> rows;
  // Empty lines make no rows, so an empty value gives an empty table.
  for (const QString& line : value.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    // Empty parts are kept here, so that an empty cell holds its place: "a  c" is a, an empty cell
    // and c.
    const QStringList cells = line.split(QLatin1Char(' '));
    // A value written on one line holds its rows one after the other (as
    // older files have it): a whole number of rows is shown row by row
    // rather than cut to the first.
    if (columns > 1 && cells.size() > columns && cells.size() % columns == 0)
      for (int at = 0; at < cells.size(); at += columns)
        rows << cells.mid(at, columns);
    else
      rows << cells;
  }
  m_table->setRowCount(int(rows.size()));
  for (int row = 0; row < rows.size(); ++row)
    for (int column = 0; column < columns; ++column)
      m_table->setItem(row, column,
                       new QTableWidgetItem(ui::core::vexParsableTextDecode(rows[row].value(column))));
  m_shownValue = value;
  // Taken from the filled table and not from the value, since editorValue compares it with a later
  // rowsText. It must therefore come after the loop.
  m_shownRows = rowsText();
}

// Rows can still be selected; addRow and removeSelectedRows test the read-only state themselves as
// well.
void QVEXParameterGuiLineTable::applyReadOnly(bool readOnly)
{
  m_table->setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                                    : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                          QAbstractItemView::AnyKeyPressed);
  m_buttons->setEnabled(!readOnly);
}

void QVEXParameterGuiLineTable::applyValueStyle(const QColor& colour)
{
  QHeaderView* header = m_table->horizontalHeader();
  // An invalid colour clears the style sheet and gives the header its normal look again.
  if (!colour.isValid()) {
    header->setStyleSheet(QString());
    return;
  }
  // The style's header ignores the palette; a style sheet it follows.
  header->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: %1; }").arg(colour.name()));
}
