#include "qvexsetstringlistorderdlg.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

namespace {

// Moves the selected rows of a list one place; the selection follows.
void moveSelectedRows(QListView* view, QStringListModel* model, bool up)
{
  QList<int> rows;
  for (const QModelIndex& index : view->selectionModel()->selectedRows())
    rows.append(index.row());
  std::sort(rows.begin(), rows.end());
  if (rows.isEmpty() || (up && rows.first() == 0) || (!up && rows.last() == model->rowCount() - 1))
    return;
  QStringList strings = model->stringList();
  if (up) {
    for (int row : rows)
      strings.swapItemsAt(row, row - 1);
  } else {
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
      strings.swapItemsAt(*it, *it + 1);
  }
  model->setStringList(strings);
  QItemSelection selection;
  for (int row : rows) {
    const QModelIndex moved = model->index(up ? row - 1 : row + 1);
    selection.select(moved, moved);
  }
  view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

} // namespace

QVEXSetStringListOrderDlg::QVEXSetStringListOrderDlg(const QString& groupTitle, const QStringList& strings,
                                                     const QString& helpContext, QWidget* parent)
    : QVEXDialog(helpContext, parent)
{
  build({groupTitle}, {strings});
}

QVEXSetStringListOrderDlg::QVEXSetStringListOrderDlg(const QStringList& groupTitles,
                                                     const QList<QStringList>& groups,
                                                     const QString& helpContext, QWidget* parent)
    : QVEXDialog(helpContext, parent)
{
  build(groupTitles, groups);
}

void QVEXSetStringListOrderDlg::build(const QStringList& groupTitles, const QList<QStringList>& groups)
{
  auto* layout = new QVBoxLayout(this);
  for (qsizetype i = 0; i < groupTitles.size() && i < groups.size(); ++i) {
    auto* box = new QGroupBox(groupTitles.at(i), this);
    auto* boxLayout = new QHBoxLayout(box);
    auto* view = new QListView(box);
    auto* model = new QStringListModel(groups.at(i), this);
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setObjectName(QStringLiteral("orderList%1").arg(i));
    boxLayout->addWidget(view);
    auto* buttons = new QVBoxLayout;
    auto* up = new QPushButton(tr("Move &Up"), box);
    auto* down = new QPushButton(tr("Move &Down"), box);
    up->setObjectName(QStringLiteral("moveUp%1").arg(i));
    down->setObjectName(QStringLiteral("moveDown%1").arg(i));
    connect(up, &QPushButton::clicked, this, [view, model] { moveSelectedRows(view, model, true); });
    connect(down, &QPushButton::clicked, this, [view, model] { moveSelectedRows(view, model, false); });
    buttons->addWidget(up);
    buttons->addWidget(down);
    buttons->addStretch();
    boxLayout->addLayout(buttons);
    layout->addWidget(box);
    m_models.append(model);
    if (groups.at(i).isEmpty())
      box->hide();
  }
  auto* row = new QHBoxLayout;
  row->addWidget(addHelpButton());
  row->addSpacing(15);
  row->addStretch();
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  row->addWidget(box);
  layout->addLayout(row);
}

QStringList QVEXSetStringListOrderDlg::stringList(int group) const
{
  return group >= 0 && group < m_models.size() ? m_models.at(group)->stringList() : QStringList();
}

void QVEXSetStringListOrderDlg::loadSettings() { loadSizeSettings(windowTitle()); }

void QVEXSetStringListOrderDlg::saveSettings() { saveSizeSettings(windowTitle()); }
