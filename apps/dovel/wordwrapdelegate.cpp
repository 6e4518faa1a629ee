/*
 * Lays the cell's HTML out in a fresh QTextDocument for painting and for measuring; paint leaves
 * its width in m_lastWidth, and sizeHint takes the height at that width.
 */
#include "wordwrapdelegate.h"

#include <QPainter>
#include <QTextDocument>

WordWrapDelegate::WordWrapDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void WordWrapDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
  QTextDocument document;
  document.setHtml(index.data(Qt::DisplayRole).toString());
  document.setTextWidth(option.rect.width());
  m_lastWidth = option.rect.width();
  painter->save();
  // drawContents starts at the painter's origin, hence the shift; save and restore keep it from
  // the next cell.
  painter->translate(option.rect.topLeft());
  document.drawContents(painter);
  painter->restore();
}

QSize WordWrapDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
  QTextDocument document;
  document.setHtml(index.data(Qt::DisplayRole).toString());
  document.setTextWidth(m_lastWidth);
  return QSize(int(document.idealWidth()), int(document.size().height()));
}
