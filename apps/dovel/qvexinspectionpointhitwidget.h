#pragma once
// The row of the breakpoint editor that makes a breakpoint stop only when
// its hit count meets a condition, and shows the current hit count. The
// condition travels as the breakpoint setting "HITCOUNT" ("HITCOUNT <op>
// <n>", op one of ==, <, >, MOF); the count arrives as "HITS".

#include <QHash>
#include <QString>
#include <QWidget>

class QLabel;
class QVEXComboBox;
class QVEXLineEdit;
class QVEXRadioButton;

class QVEXInspectionPointHitWidget : public QWidget
{
  Q_OBJECT
public:
  explicit QVEXInspectionPointHitWidget(QWidget* parent = nullptr);

  // Shows the "HITCOUNT" condition and the "HITS" count of the values;
  // absent keys change nothing.
  void setCondition(const QHash<QString, QString>& values);
  // Writes "HITCOUNT" when "When hit count is" is chosen; "Always" adds
  // nothing. A condition without a whole number of 0 or more is refused:
  // the values stay untouched, `problem` says why and the answer is false.
  bool condition(QHash<QString, QString>& values, QString* problem = nullptr) const;

  QVEXRadioButton* alwaysButton() const { return m_always; }
  QVEXRadioButton* conditionalButton() const { return m_conditional; }
  QVEXComboBox* operatorBox() const { return m_operator; }
  QVEXLineEdit* valueField() const { return m_value; }
  QLabel* countLabel() const { return m_count; }

public slots:
  void onConditionalToggled();

private:
  QVEXRadioButton* m_always = nullptr;
  QVEXRadioButton* m_conditional = nullptr;
  QVEXComboBox* m_operator = nullptr;
  QVEXLineEdit* m_value = nullptr;
  QLabel* m_countCaption = nullptr;
  QLabel* m_count = nullptr;
};
