#pragma once
// Text kinds (TEXT, STRING, TEXT_EDIT_OR_NUM, literal text, TREE and any
// unknown type): one line edit; encoded types are shown decoded.

#include "qvexext/qvexparameter.h"

class QLineEdit;

class QVEXParameterText : public QVEXParameter
{
  Q_OBJECT
public:
  explicit QVEXParameterText(ui::param::model::Parameter* parameter, QWidget* parent = nullptr);

  QLineEdit* lineEdit() const { return m_edit; }

protected:
  QString editorValue() const override;
  void showValue(const QString& value) override;
  void applyReadOnly(bool readOnly) override;

private:
  bool encoded() const;

  QLineEdit* m_edit = nullptr;
};
