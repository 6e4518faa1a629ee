/*
 * Paints a cell in two passes: first the style draws the item without text, then the images named
 * by the source model are drawn over it from left to right. The painter's state is saved and
 * restored around the second pass.
 */
#include "dovsuperdocoperationgraphdelegate.h"

#include "qvexres/qvexresourcemanager.h"

#include <QApplication>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QSvgRenderer>

DovSuperDocOperationGraphDelegate::DovSuperDocOperationGraphDelegate(QSortFilterProxyModel* proxy,
                                                                     QObject* parent)
    : QStyledItemDelegate(parent), m_proxy(proxy)
{}

void DovSuperDocOperationGraphDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const
{
  // The cell's background, selection and focus as the base delegate paints
  // them, without the entry's text: the text is the description column's.
  QStyleOptionViewItem cell = option;
  // Works on a copy because the option passed in is const.
  initStyleOption(&cell, index);
  cell.text.clear();
  cell.features &= ~QStyleOptionViewItem::HasDisplay;
  const QWidget* widget = option.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
  const QModelIndex source = m_proxy ? m_proxy->mapToSource(index) : index;
  const QStringList names = source.data(Qt::UserRole).toStringList();
  painter->save();
  // Cuts off an image that reaches past the cell's right edge.
  painter->setClipRect(option.rect, Qt::ReplaceClip);
  QRectF target(option.rect);
  const qreal right = QRectF(option.rect).right();
  for (const QString& name : names) {
    // Images that would start beyond the cell are not even loaded.
    if (target.left() >= right)
      break;
    QSvgRenderer renderer(
        QVEXResourceManager::getResource(QStringLiteral(":/images/") + name + QStringLiteral(".svg")));
    const int side = static_cast<int>(target.height());
    // The image is fitted into a square of the cell's height: in a 16 high cell, a 20 by 40 image
    // becomes 8 by 16, and a 40 by 20 one becomes 16 by 8.
    const QSizeF size = QSizeF(renderer.defaultSize()).scaled(QSizeF(side, side), Qt::KeepAspectRatio);
    target.setSize(size);
    renderer.render(painter, target);
    target.moveLeft(target.left() + size.width());
  }
  painter->restore();
}
