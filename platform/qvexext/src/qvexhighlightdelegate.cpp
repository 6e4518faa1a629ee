#include "qvexext/qvexhighlightdelegate.h"

#include <QColor>

QVEXHighlightDelegate::QVEXHighlightDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void QVEXHighlightDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
  QStyledItemDelegate::initStyleOption(option, index);
  const QVariant highlight = index.data(kHighlightRole);
  if (highlight.canConvert<QColor>() && highlight.value<QColor>().isValid())
    option->backgroundBrush = highlight.value<QColor>();
}
