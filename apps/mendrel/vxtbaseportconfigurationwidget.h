#pragma once
// What both port panes edit: the port's name, display name and description,
// with the name's problem shown beside the field.

#include "vxtportid.h"

#include <QWidget>

#include <optional>

class QFormLayout;
class QLabel;
class QLineEdit;

class VxtBasePortConfigurationWidget : public QWidget
{
  Q_OBJECT
public:
  explicit VxtBasePortConfigurationWidget(bool input, QWidget* parent);

  QLineEdit* nameEdit() const { return nameEdit_; }
  QLineEdit* displayNameEdit() const { return displayNameEdit_; }
  QLineEdit* descriptionEdit() const { return descriptionEdit_; }
  // The problem of the entered values ("" when they are acceptable).
  virtual QString validateEdits() const;
  // Puts the names of the port back, leaving the other fields as typed.
  virtual void revertNames(const ui::xform::def::BasePort& port);

signals:
  void edited();

protected:
  // A trimmed field text; absent when empty.
  static std::optional<QString> optionalText(const QLineEdit* edit);
  void showBase(const ui::xform::def::BasePort& port);
  void readBase(ui::xform::def::BasePort& port) const;
  void refreshProblem();

  bool input_;
  QFormLayout* fields_;
  QLineEdit* nameEdit_;
  QLineEdit* displayNameEdit_;
  QLineEdit* descriptionEdit_;
  QLabel* problemLabel_;
  VxtPortId loadedPortId_;
};
