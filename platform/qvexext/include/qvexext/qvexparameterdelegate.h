#pragma once
// Edits the cells of one table column as the column's GUI type says: a
// combo box for choice and check-box columns, a line edit otherwise. A
// comparison marks the cells whose column definitions differ with a frame.

#include "qvexext/qvexhighlightdelegate.h"
#include "ui/param/def/parameter.h"

#include <QColor>
#include <QHash>

class QVEXParameterDelegate : public QVEXHighlightDelegate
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
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // A frame of the colour around a cell (by its flat index, row times the
  // column count plus column); an invalid colour takes the frame away.
  void styleCell(int cell, const QColor& colour);
  QColor cellStyle(int cell) const { return m_cellStyles.value(cell); }

private:
  ui::param::def::Parameter m_column;
  QHash<int, QColor> m_cellStyles;
};
