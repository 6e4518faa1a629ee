#pragma once
// A check box named "qcb" + id whose tool tip explains, while it is
// disabled, why it is.

#include <QCheckBox>

class QVEXCheckBox : public QCheckBox
{
  Q_OBJECT
public:
  static const QString kObjectNamePrefix; // "qcb"

  QVEXCheckBox(const QString& id, const QString& text, QWidget* parent = nullptr);

  void setDisabledExplanation(const QString& explanation);
  QString disabledExplanation() const { return explanation_; }

protected:
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;

private:
  void updateToolTip();
  QString explanation_;
  QString enabledToolTip_;
  bool settingToolTip_ = false;
};
