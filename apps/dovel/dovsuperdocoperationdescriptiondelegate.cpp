/*
 * Lets the base class fill the option, then replaces its text and font weight with values read
 * from the history model behind the proxy.
 */
#include "dovsuperdocoperationdescriptiondelegate.h"

#include "dovoperationmodel.h"

#include <QSortFilterProxyModel>

DovSuperDocOperationDescriptionDelegate::DovSuperDocOperationDescriptionDelegate(QSortFilterProxyModel* proxy,
                                                                                 QObject* parent)
    : QStyledItemDelegate(parent), m_proxy(proxy)
{}

void DovSuperDocOperationDescriptionDelegate::initStyleOption(QStyleOptionViewItem* option,
                                                              const QModelIndex& index) const
{
  QStyledItemDelegate::initStyleOption(option, index);
  const QModelIndex source = m_proxy ? m_proxy->mapToSource(index) : index;
  option->text = source.data(Qt::UserRole).toString();
  // The base class sets this flag only for a display value. The text here comes from the user
  // role, and without the flag it would not be drawn.
  option->features |= QStyleOptionViewItem::HasDisplay;
  const auto* model = qobject_cast<const DovSuperDocOperationModel*>(source.model());
  option->font.setWeight(model && model->isCurrentItem(source) ? QFont::Bold : QFont::Normal);
}
