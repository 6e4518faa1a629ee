/*
 * Lets the base class fill the option, then puts in the age computed from the entry's time stamp,
 * so the words are current whenever the cell is measured or painted.
 */
#include "dovsuperdocoperationtimedelegate.h"

#include "formatrelativetime.h"

#include "dovoperationmodel.h"

#include <QDateTime>
#include <QSortFilterProxyModel>

DovSuperDocOperationTimeDelegate::DovSuperDocOperationTimeDelegate(QSortFilterProxyModel* proxy,
                                                                   QObject* parent)
    : QStyledItemDelegate(parent), m_proxy(proxy)
{}

void DovSuperDocOperationTimeDelegate::initStyleOption(QStyleOptionViewItem* option,
                                                       const QModelIndex& index) const
{
  QStyledItemDelegate::initStyleOption(option, index);
  const QModelIndex source = m_proxy ? m_proxy->mapToSource(index) : index;
  option->text = formatRelativeTime(QDateTime::currentDateTime(), source.data(Qt::UserRole).toDateTime());
  // Needed because the text is set here and not taken from the display role.
  option->features |= QStyleOptionViewItem::HasDisplay;
  const auto* model = qobject_cast<const DovSuperDocOperationModel*>(source.model());
  // Normal weight also applies when the source model is not a history model.
  option->font.setWeight(model && model->isCurrentItem(source) ? QFont::Bold : QFont::Normal);
}
