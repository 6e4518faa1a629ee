#pragma once
// Edits the cells of one table column as the column's GUI type says: a
// combo box for choice and check-box columns, a line edit otherwise.

#include "ui/param/def/parameter.h"

#include <QStyledItemDelegate>

class QVEXParameterDelegate : public QStyledItemDelegate
{
  Q_OBJECT
public:
  explicit QVEXParameterDelegate(const ui::param::def::Parameter& column, QObject* parent = nullptr);

  void updateDefinition(const ui::param::def::Parameter& column);
  const ui::param::def::Parameter& definition() const { return m_column; }
  // The entries offered for the column (display texts); empty for free text.
  QStringList choices() const;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
  ui::param::def::Parameter m_column;
};
