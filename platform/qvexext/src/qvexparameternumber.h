#pragma once
// INTEGER and FLOAT: a line edit (so that a "$(NAME)" reference fits)
// checked as a number, a whole number for INTEGER, within the config's
// range "min%max" (either end may be empty).

#include "qvexext/qvexparameter.h"

#include <optional>

class QLineEdit;

class QVEXParameterNumber : public QVEXParameter
{
  Q_OBJECT
public:
  explicit QVEXParameterNumber(ui::param::model::Parameter* parameter, QWidget* parent = nullptr);

  QLineEdit* lineEdit() const { return m_edit; }

protected:
  QString editorValue() const override;
  void showValue(const QString& value) override;
  bool check(const QString& value, QString& message) const override;
  void applyReadOnly(bool readOnly) override;

private:
  QLineEdit* m_edit = nullptr;
  bool m_integer = false;
  std::optional<double> m_minimum;
  std::optional<double> m_maximum;
};
