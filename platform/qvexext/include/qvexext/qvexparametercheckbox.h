#pragma once
// CHECKBOX: a check box whose two states store the config's on and off
// texts ("YES%NO" when the config is empty).

#include "qvexext/qvexparameter.h"

class QCheckBox;

class QVEXParameterCheckBox : public QVEXParameter
{
  Q_OBJECT
public:
  explicit QVEXParameterCheckBox(ui::param::model::Parameter* parameter, QWidget* parent = nullptr);

  QCheckBox* checkBox() const { return m_check; }
  QString onValue() const { return m_on; }
  QString offValue() const { return m_off; }

protected:
  QString editorValue() const override;
  void showValue(const QString& value) override;
  bool check(const QString& value, QString& message) const override;
  void applyReadOnly(bool readOnly) override;

private:
  QCheckBox* m_check = nullptr;
  QString m_on;
  QString m_off;
};
