/*
 * Shows the operation history through a sorting proxy and keeps row and history in step both ways.
 * A change in the stack moves the current row, and any move of the current row, by the stack or
 * the user, hands out that row's screenshot. Only activating a row, or switchToSelectedItem(),
 * moves the document through the history. Indexes from the view belong to the proxy and are mapped
 * to the source before they reach the history model.
 */
#include "dovsuperdocoperationview.h"

#include "dovsuperdocoperationdescriptiondelegate.h"
#include "dovsuperdocoperationgraphdelegate.h"
#include "dovsuperdocoperationtimedelegate.h"

#include "dovoperation.h"
#include "dovoperationmodel.h"
#include "dovoperationproxymodel.h"

DovSuperDocOperationView::DovSuperDocOperationView(DovSuperDocOperationStack* stack, QWidget* parent)
    : QTreeView(parent), m_stack(stack), m_model(stack ? stack->model() : nullptr),
      m_proxy(new DovSuperDocOperationProxyModel(this))
{
  setObjectName(QStringLiteral("HistoryOperationList"));
  m_proxy->setSourceModel(m_model);
  setModel(m_proxy);
  m_proxy->sort(DovSuperDocOperationModel::TimeColumn, Qt::AscendingOrder);
  setItemDelegateForColumn(DovSuperDocOperationModel::ImagesColumn,
                           new DovSuperDocOperationGraphDelegate(m_proxy, this));
  setItemDelegateForColumn(DovSuperDocOperationModel::TimeColumn,
                           new DovSuperDocOperationTimeDelegate(m_proxy, this));
  setItemDelegateForColumn(DovSuperDocOperationModel::DescriptionColumn,
                           new DovSuperDocOperationDescriptionDelegate(m_proxy, this));
  // The columns explain themselves (state pictures, age, description): no
  // header row of column numbers.
  setHeaderHidden(true);
  setIndentation(0);
  setRootIsDecorated(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(this, &QAbstractItemView::activated, this, &DovSuperDocOperationView::switchToItem);
  if (stack)
    connect(stack, &DovSuperDocOperationStack::currentItemChanged, this,
            &DovSuperDocOperationView::followCurrentEntry);
  // Picks up the entry that was current before the connection was made. Its screenshot signal
  // reaches nobody yet, as nothing can be connected to the view during construction.
  followCurrentEntry();
}

void DovSuperDocOperationView::followCurrentEntry()
{
  if (!m_model || !m_stack)
    return;
  // A cleared history leaves no picture behind.
  if (m_stack->count() == 0) {
    // A null pixmap tells the receiver to drop the old picture.
    emit updateScreenshot(QPixmap());
    return;
  }
  // The stack's index is one ahead of the model's row: 3 means row 2, and 0 is the starting state,
  // which has no row.
  if (m_stack->currentIndex() <= 0)
    return;
  const QModelIndex row = m_proxy->mapFromSource(
      m_model->index(m_stack->currentIndex() - 1, DovSuperDocOperationModel::DescriptionColumn));
  // With no current row, currentIndex().row() is -1, so the first valid row is always taken.
  if (row.isValid() && row.row() != currentIndex().row())
    setCurrentIndex(row);
}

void DovSuperDocOperationView::refreshScreenshot() { emitScreenshotOf(currentIndex()); }

void DovSuperDocOperationView::emitScreenshotOf(const QModelIndex& row)
{
  if (!m_model || !row.isValid())
    return;
  // An entry without a screenshot leaves the picture of the previous one.
  const auto* item =
      dynamic_cast<const DovSuperDocOperationScreenshotItem*>(m_model->getItem(m_proxy->mapToSource(row)));
  if (item && !item->screenshot.isNull())
    emit updateScreenshot(item->screenshot);
}

void DovSuperDocOperationView::switchToItem(const QModelIndex& index)
{
  if (!m_model || !index.isValid())
    return;
  m_model->traverseToItem(m_proxy->mapToSource(index));
}

void DovSuperDocOperationView::switchToSelectedItem()
{
  if (!selectionModel())
    return;
  // Selecting a row yields an index for each of its columns; the first is enough to identify the
  // entry.
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  if (!selected.isEmpty())
    switchToItem(selected.first());
}

void DovSuperDocOperationView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
  // The base class still has to handle the move, as it updates the view for the new current row.
  QTreeView::currentChanged(current, previous);
  emitScreenshotOf(current);
}
