#pragma once
// A line edit with a placeholder ("default text") and an optional
// validator that is re-run on every edit.

#include <QLineEdit>
#include <QPointer>

#include "ui/param/model/validator.h"

namespace ui::param::model {
class ValidateFields;
} // namespace ui::param::model

class QVEXLineEdit : public QLineEdit
{
  Q_OBJECT
public:
  QVEXLineEdit(const QString& name, QWidget* parent = nullptr);
  explicit QVEXLineEdit(QWidget* parent = nullptr);

  void setDefaultText(const QString& text) { setPlaceholderText(text); }
  // Adds the edit's validator to the set (a plain one unless set before).
  void registerValidator(ui::param::model::ValidateFields& fields);
  // Does not take ownership; runs it now and after every edit.
  void setVEXValidator(ui::param::model::Validator* validator);
  ui::param::model::Validator* vexValidator() const { return validator_; }
  bool isValid() const;
  QString validationMessage() const;

  bool flag = false;

private:
  void revalidate();
  QPointer<ui::param::model::Validator> validator_;
};
