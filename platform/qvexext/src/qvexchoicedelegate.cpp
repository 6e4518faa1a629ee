#include "qvexext/qvexchoicedelegate.h"

#include <QBrush>
#include <QComboBox>
#include <QLineEdit>

QVEXChoiceDelegate::QVEXChoiceDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void QVEXChoiceDelegate::setEditable(bool editable, ui::param::model::SingleStringValidator* validator)
{
  editable_ = editable;
  validator_ = validator;
}

QWidget* QVEXChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                          const QModelIndex&) const
{
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QStringLiteral("choiceDelegateEditor"));
  combo->setEditable(editable_);
  combo->addItems(choices_);
  return combo;
}

void QVEXChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
  auto* combo = qobject_cast<QComboBox*>(editor);
  if (!combo)
    return;
  const QString text = index.data(Qt::EditRole).toString();
  const int at = combo->findText(text);
  if (at >= 0)
    combo->setCurrentIndex(at);
  else if (combo->isEditable())
    combo->setEditText(text);
}

void QVEXChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const
{
  if (auto* combo = qobject_cast<QComboBox*>(editor))
    writeText(model, index, combo->currentText());
}

void QVEXChoiceDelegate::writeText(QAbstractItemModel* model, const QModelIndex& index,
                                   const QString& text) const
{
  if (!model || !index.isValid())
    return;
  model->setData(index, text, Qt::EditRole);
  if (updateValidity_)
    recheck(index);
}

void QVEXChoiceDelegate::recheck(const QModelIndex& index) const
{
  auto* model = const_cast<QAbstractItemModel*>(index.model());
  if (!model)
    return;
  const bool known = choices_.contains(index.data(Qt::EditRole).toString());
  model->setData(index, known ? QVariant() : QVariant(QBrush(Qt::red)), Qt::ForegroundRole);
}
