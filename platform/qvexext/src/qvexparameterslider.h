#pragma once
// RANGE_SLIDER: a slider beside a spin box over "min%max%decimals%ON|OFF%INCR,step";
// the value is the number with the config's decimals.

#include "qvexext/qvexparameter.h"

class QDoubleSpinBox;
class QSlider;

class QVEXParameterSlider : public QVEXParameter
{
  Q_OBJECT
public:
  explicit QVEXParameterSlider(ui::param::model::Parameter* parameter, QWidget* parent = nullptr);

  QSlider* slider() const { return m_slider; }
  QDoubleSpinBox* spinBox() const { return m_spin; }

protected:
  QString editorValue() const override;
  void showValue(const QString& value) override;
  bool check(const QString& value, QString& message) const override;
  void applyReadOnly(bool readOnly) override;

private:
  int sliderPosition(double value) const;

  QSlider* m_slider = nullptr;
  QDoubleSpinBox* m_spin = nullptr;
  double m_minimum = 0;
  double m_maximum = 1;
  double m_step = 0.01;
  int m_decimals = 2;
  QString m_text; // a value that is not a number (a reference)
};
