#pragma once
// Keeps a widget (typically a dialog's OK button) enabled exactly while a
// validator or a set of validators is valid.

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace ui::param::model {
class ValidateFields;
class Validator;
} // namespace ui::param::model

class QVEXEnableWhenValid : public QObject
{
  Q_OBJECT
public:
  QVEXEnableWhenValid(QWidget* widget, ui::param::model::ValidateFields* fields);
  QVEXEnableWhenValid(QWidget* widget, ui::param::model::Validator* validator);

  void update();

private:
  QPointer<QWidget> m_widget;
  QPointer<ui::param::model::ValidateFields> m_fields;
  QPointer<ui::param::model::Validator> m_validator;
};
