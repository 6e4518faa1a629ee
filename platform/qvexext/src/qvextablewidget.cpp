/*
 * Table with a column of buttons for adding, removing and moving rows. The view shows the proxy
 * when there is one, but every change is made on the source model, so view rows pass through
 * sourceRow() first and new positions are mapped back with mapFromSource(). The read-only flag and
 * the presence of a model decide both whether the buttons are enabled and whether their slots act.
 */
#include "qvexext/qvextablewidget.h"

#include "qvexext/qvexhighlightdelegate.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QToolButton* barButton(const QString& objectName, const QString& text, const QString& tip, QWidget* parent)
{
  auto* button = new QToolButton(parent);
  button->setObjectName(objectName);
  button->setText(text);
  button->setToolTip(tip);
  return button;
}

} // namespace

QVEXTableWidget::QVEXTableWidget(const QString& name, QWidget* parent) : QWidget(parent)
{
  setObjectName(name);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  m_view = new QTableView(this);
  m_view->setObjectName(name + QStringLiteral("_view"));
  m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_view->horizontalHeader()->setStretchLastSection(true);
  m_view->verticalHeader()->setVisible(false);
  m_view->setItemDelegate(new QVEXHighlightDelegate(m_view));
  row->addWidget(m_view, 1);
  auto* bar = new QVBoxLayout;
  m_add = barButton(QStringLiteral("addRow_") + name, QStringLiteral("+"), tr("Add Row"), this);
  m_remove =
      barButton(QStringLiteral("removeRow_") + name, QStringLiteral("-"), tr("Remove Selected Rows"), this);
  m_up = barButton(QStringLiteral("moveUp_") + name, QStringLiteral("\u2191"), tr("Move Up"), this);
  m_down = barButton(QStringLiteral("moveDown_") + name, QStringLiteral("\u2193"), tr("Move Down"), this);
  for (QToolButton* button : {m_add, m_remove, m_up, m_down})
    bar->addWidget(button);
  bar->addStretch(1);
  row->addLayout(bar);
  // Moving is opt-in: these stay hidden until setMoveButtonsVisible() shows them.
  m_up->hide();
  m_down->hide();
  connect(m_add, &QToolButton::clicked, this, &QVEXTableWidget::addRow);
  connect(m_remove, &QToolButton::clicked, this, &QVEXTableWidget::removeSelectedRows);
  connect(m_up, &QToolButton::clicked, this, [this] { moveCurrentRow(-1); });
  connect(m_down, &QToolButton::clicked, this, [this] { moveCurrentRow(1); });
  updateButtons();
}

void QVEXTableWidget::setAddRemoveButtonsVisible(bool visible)
{
  m_add->setVisible(visible);
  m_remove->setVisible(visible);
}

void QVEXTableWidget::setMoveButtonsVisible(bool up, bool down)
{
  m_up->setVisible(up);
  m_down->setVisible(down);
}

// The proxy is optional and gets its source here, before the view sees it. Neither object is given
// a parent, so their lifetime stays with the caller.
void QVEXTableWidget::setModel(QAbstractItemModel* model, QSortFilterProxyModel* proxy)
{
  m_model = model;
  m_proxy = proxy;
  if (proxy)
    proxy->setSourceModel(model);
  m_view->setModel(proxy ? static_cast<QAbstractItemModel*>(proxy) : model);
  updateButtons();
}

// Reads the source model, so the result is in source order and includes rows that the proxy
// filters out.
QList<QStringList> QVEXTableWidget::rows() const
{
  QList<QStringList> result;
  if (!m_model)
    return result;
  for (int row = 0; row < m_model->rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < m_model->columnCount(); ++column)
      cells << m_model->index(row, column).data(Qt::EditRole).toString();
    result << cells;
  }
  return result;
}

// Replaces the whole content, also when read-only, since that flag only limits the user. If the
// model refuses the insertion, the old rows are already removed.
void QVEXTableWidget::setRows(const QList<QStringList>& rows)
{
  if (!m_model)
    return;
  if (m_model->rowCount() > 0)
    m_model->removeRows(0, m_model->rowCount());
  if (rows.isEmpty() || !m_model->insertRows(0, int(rows.size())))
    return;
  // value() yields an empty string past the end: the row {"a"} in a three-column model becomes
  // "a", "", "". Surplus cells are dropped.
  for (int row = 0; row < rows.size(); ++row)
    for (int column = 0; column < m_model->columnCount(); ++column)
      m_model->setData(m_model->index(row, column), rows[row].value(column), Qt::EditRole);
}

void QVEXTableWidget::setReadOnly(bool readOnly)
{
  m_readOnly = readOnly;
  m_view->setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                                   : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                         QAbstractItemView::AnyKeyPressed);
  updateButtons();
}

// A negative row, meaning no current row, is passed through for the caller to test.
int QVEXTableWidget::sourceRow(int viewRow) const
{
  if (!m_proxy || viewRow < 0)
    return viewRow;
  return m_proxy->mapToSource(m_proxy->index(viewRow, 0)).row();
}

void QVEXTableWidget::addRow()
{
  if (m_readOnly || !m_model)
    return;
  const int row = m_model->rowCount();
  if (!m_model->insertRow(row))
    return;
  // The row is appended to the source, but a sorting proxy may show it elsewhere, and a filtering
  // one may give an invalid index.
  QModelIndex shown = m_model->index(row, 0);
  if (m_proxy)
    shown = m_proxy->mapFromSource(shown);
  m_view->setCurrentIndex(shown);
}

void QVEXTableWidget::removeSelectedRows()
{
  if (m_readOnly || !m_model || !m_view->selectionModel())
    return;
  QList<int> rows;
  for (const QModelIndex& index : m_view->selectionModel()->selectedRows())
    rows << sourceRow(index.row());
  // Highest row first, so that a removal does not shift the rows still to go: for 2 and 5,
  // removing 2 first would turn 5 into 4. Sorting also puts duplicates side by side for unique().
  std::sort(rows.begin(), rows.end(), std::greater<int>());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  for (int row : std::as_const(rows))
    m_model->removeRow(row);
}

void QVEXTableWidget::moveCurrentRow(int by)
{
  if (m_readOnly || !m_model)
    return;
  // The neighbour is the one in the source model, whatever order the proxy shows. Without a
  // current row this is -1 and nothing moves.
  const int from = sourceRow(m_view->currentIndex().row());
  const int to = from + by;
  if (from < 0 || to < 0 || to >= m_model->rowCount())
    return;
  // The texts cell by cell (an empty cell too), so that any model moves
  // the same way.
  for (int column = 0; column < m_model->columnCount(); ++column) {
    const QModelIndex a = m_model->index(from, column);
    const QModelIndex b = m_model->index(to, column);
    const QString textA = a.data(Qt::EditRole).toString();
    m_model->setData(a, b.data(Qt::EditRole).toString(), Qt::EditRole);
    m_model->setData(b, textA, Qt::EditRole);
  }
  QModelIndex shown = m_model->index(to, m_view->currentIndex().column());
  if (m_proxy)
    shown = m_proxy->mapFromSource(shown);
  m_view->setCurrentIndex(shown);
}

void QVEXTableWidget::updateButtons()
{
  for (QToolButton* button : {m_add, m_remove, m_up, m_down})
    button->setEnabled(!m_readOnly && m_model);
}
