#pragma once
// An item delegate whose editor is a combo box of choices (the port mapping
// table of the transformer design program). Editable: any text may be
// typed besides the choices.

#include <QStringList>
#include <QStyledItemDelegate>

namespace ui::param::model {
class SingleStringValidator;
}

class QVEXChoiceDelegate : public QStyledItemDelegate
{
  Q_OBJECT
public:
  explicit QVEXChoiceDelegate(QObject* parent = nullptr);

  void setChoices(const QStringList& choices) { choices_ = choices; }
  QStringList choices() const { return choices_; }
  void setEditable(bool editable, ui::param::model::SingleStringValidator* validator = nullptr);
  bool editable() const { return editable_; }
  void setUpdateValidity(bool update) { updateValidity_ = update; }
  // Writes a text into the model as the editor would.
  void writeText(QAbstractItemModel* model, const QModelIndex& index, const QString& text) const;
  // Marks the cell (foreground) by whether its text is one of the choices.
  void recheck(const QModelIndex& index) const;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

  bool flag = false;

private:
  QStringList choices_;
  bool editable_ = false;
  bool updateValidity_ = false;
  ui::param::model::SingleStringValidator* validator_ = nullptr;
};
