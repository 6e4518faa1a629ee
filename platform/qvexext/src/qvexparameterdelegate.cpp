/*
 * Edits and paints table cells according to one column's parameter definition. When a cell is
 * opened, the view calls createEditor, fills the editor through setEditorData and stores its text
 * through setModelData. choices decides between the two editors: a combo box if the definition
 * offers entries, a line edit if not. The coloured frames are kept apart from the values, in a map
 * that styleCell fills and paint reads.
 */
#include "qvexext/qvexparameterdelegate.h"

#include "ui/param/def/guitype.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>

using ui::param::def::guitype::Type;

QVEXParameterDelegate::QVEXParameterDelegate(const ui::param::def::Parameter& column, QObject* parent)
    : QVEXHighlightDelegate(parent), m_column(column)
{}

// An editor that is already open keeps the entries it was built with; the new definition counts
// from the next createEditor call.
void QVEXParameterDelegate::updateDefinition(const ui::param::def::Parameter& column) { m_column = column; }

QStringList QVEXParameterDelegate::choices() const
{
  QStringList entries;
  if (!m_column.guiType)
    return entries;
  const int code = m_column.guiType->typeCode();
  if (code == Type::kCheckbox) {
    // The token holds the two state texts, parted by '%', and an absent or empty one falls back to
    // YES or NO. "on%off" gives on and off; "on" alone gives on and NO, because value(1) past the
    // end is an empty string.
    const QStringList states = m_column.guiType->getConfigToken().split(QLatin1Char('%'));
    return {states.value(0).isEmpty() ? QStringLiteral("YES") : states.value(0),
            states.value(1).isEmpty() ? QStringLiteral("NO") : states.value(1)};
  }
  for (const auto& e : m_column.guiType->choices())
    entries << e.display.value_or(e.value.toString());
  return entries;
}

QWidget* QVEXParameterDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                             const QModelIndex&) const
{
  const QStringList entries = choices();
  if (!entries.isEmpty()) {
    auto* combo = new QComboBox(parent);
    combo->addItems(entries);
    // Typing a text outside the list is possible for this type alone; other combo boxes hold the
    // user to their entries.
    combo->setEditable(m_column.guiType && m_column.guiType->typeCode() == Type::kStringOrLookupChoice);
    return combo;
  }
  return new QLineEdit(parent);
}

void QVEXParameterDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
  const QString text = index.data(Qt::EditRole).toString();
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    const int at = combo->findText(text);
    if (at >= 0)
      combo->setCurrentIndex(at);
    else if (combo->isEditable())
      combo->setEditText(text);
    return;
  }
  if (auto* edit = qobject_cast<QLineEdit*>(editor))
    edit->setText(text);
}

void QVEXParameterDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                         const QModelIndex& index) const
{
  if (auto* combo = qobject_cast<QComboBox*>(editor))
    model->setData(index, combo->currentText(), Qt::EditRole);
  else if (auto* edit = qobject_cast<QLineEdit*>(editor))
    model->setData(index, edit->text(), Qt::EditRole);
}

void QVEXParameterDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
  // The base class paints first, so that the frame lies on top of the cell.
  QVEXHighlightDelegate::paint(painter, option, index);
  if (m_cellStyles.isEmpty() || !index.model())
    return;
  // Cells are keyed by row * columns + column: with three columns, row 2, column 1 has key 7.
  // Callers of styleCell must count the same way, and a changed column count makes old keys point
  // at other cells.
  const QColor frame = m_cellStyles.value(index.row() * index.model()->columnCount() + index.column());
  if (!frame.isValid())
    return;
  painter->save();
  painter->setPen(QPen(frame, 2));
  painter->setBrush(Qt::NoBrush);
  // The inset of one pixel keeps the two-pixel pen within the cell.
  painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
  painter->restore();
}

// An invalid colour removes the cell's frame instead of storing a colour that paint would skip.
void QVEXParameterDelegate::styleCell(int cell, const QColor& colour)
{
  if (colour.isValid())
    m_cellStyles.insert(cell, colour);
  else
    m_cellStyles.remove(cell);
}
