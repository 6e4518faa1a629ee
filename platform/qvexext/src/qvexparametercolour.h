#pragma once
// COLOR and COLOR_ENCODED: a colour button; the value is "r,g,b[,a]" with
// components from 0 to 1 (with alpha when the config says RGBA). Clicking
// opens the colour chooser (scripted kind "colour": the answer is the value
// text, "" cancels).

#include "qvexext/qvexparameter.h"

class QPushButton;

class QVEXParameterColour : public QVEXParameter
{
  Q_OBJECT
public:
  explicit QVEXParameterColour(ui::param::model::Parameter* parameter, QWidget* parent = nullptr);

  QPushButton* button() const { return m_button; }
  QColor colour() const { return m_colour; }

  static QColor colourFromValue(const QString& value);
  static QString valueFromColour(const QColor& colour, bool withAlpha);

  bool offersOwnDialog() const override { return true; }
  bool runOwnDialog(QWidget* parent) override;

protected:
  QString editorValue() const override;
  void showValue(const QString& value) override;
  bool check(const QString& value, QString& message) const override;
  void applyReadOnly(bool readOnly) override;

private:
  void paintSwatch();

  QPushButton* m_button = nullptr;
  QColor m_colour;
  QString m_text; // a value that is not a colour (a reference) is kept as is
  bool m_alpha = false;
  bool m_encoded = false;
};
