#pragma once
// Draws a cell's text as rich text wrapped to the cell's width: the schema
// preview's message for a port without attributes or geometry.

#include <QStyledItemDelegate>

class WordWrapDelegate : public QStyledItemDelegate
{
  Q_OBJECT
public:
  explicit WordWrapDelegate(QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
  mutable int m_lastWidth = 0;
};
