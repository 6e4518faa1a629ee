#include "dovsuperdocoperationview.h"

#include "dovsuperdocoperationdescriptiondelegate.h"
#include "dovsuperdocoperationgraphdelegate.h"
#include "dovsuperdocoperationtimedelegate.h"

#include "dovoperation.h"
#include "dovoperationmodel.h"
#include "dovoperationproxymodel.h"

DovSuperDocOperationView::DovSuperDocOperationView(DovSuperDocOperationStack* stack, QWidget* parent)
    : QTreeView(parent), m_model(stack ? stack->model() : nullptr),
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
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  if (!selected.isEmpty())
    switchToItem(selected.first());
}

void DovSuperDocOperationView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
  QTreeView::currentChanged(current, previous);
  if (!m_model || !current.isValid())
    return;
  // An entry without a screenshot leaves the picture of the previous one.
  const auto* item = dynamic_cast<const DovSuperDocOperationScreenshotItem*>(
      m_model->getItem(m_proxy->mapToSource(current)));
  if (item)
    emit updateScreenshot(item->screenshot);
}
