#pragma once
// A combo box that reports text edits and index changes through one signal
// and can be made read-only.

#include <QComboBox>
#include <QPointer>

#include "ui/param/model/validator.h"

namespace ui::param::model {
class ValidateFields;
} // namespace ui::param::model

class QVEXComboBox : public QComboBox
{
  Q_OBJECT
public:
  QVEXComboBox(const QString& name, QWidget* parent = nullptr);

  // Adds the box's validator (valid while the box has a text or is not
  // editable) to the set.
  void registerValidator(ui::param::model::ValidateFields& fields);
  ui::param::model::Validator* validator() const { return validator_; }
  void setReadOnly(bool readOnly);
  bool isReadOnly() const { return readOnly_; }
  // The popup is at least as wide as the widest entry.
  void recomputeMinimumPopupWidth();
  void setLineEdit(QLineEdit* edit);

signals:
  void textOrIndexChanged(const QString& text);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void showPopup() override;

private:
  void revalidate();
  void reportText(const QString& text);
  QPointer<ui::param::model::Validator> validator_;
  QString reportedText_;
  bool readOnly_ = false;
};
