#pragma once
// Paints a cell's highlight colour (item data role 307) as its background,
// so that the marks a comparison sets on a table's model show in its view.
// The family's tables use it as their default item delegate.

#include <QStyledItemDelegate>

class QVEXHighlightDelegate : public QStyledItemDelegate
{
  Q_OBJECT
public:
  // Item data role that holds a highlight colour of a cell.
  static constexpr int kHighlightRole = 307;

  explicit QVEXHighlightDelegate(QObject* parent = nullptr);

protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
