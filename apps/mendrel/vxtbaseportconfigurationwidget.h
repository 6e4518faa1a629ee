#pragma once
// What both port panes edit: the port's name, display name and description,
// with the name's problem shown beside the field.

#include "vxtportid.h"

#include "qvexext/qvexlineedit.h"

#include <QScrollArea>

#include <optional>

class QLabel;
class QLineEdit;
class QVBoxLayout;

class VxtBasePortConfigurationWidget : public QScrollArea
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
  // The name or display name changed (the banner shows them).
  void portChanged();

protected:
  // A trimmed field text; absent when empty.
  static std::optional<QString> optionalText(const QLineEdit* edit);
  void showBase(const ui::xform::def::BasePort& port);
  void readBase(ui::xform::def::BasePort& port) const;
  void refreshProblem();

  bool input_;
  // The scrolled fields, one under another; panes add theirs.
  QVBoxLayout* fieldLayout_;
  QVEXLineEdit* nameEdit_;
  QVEXLineEdit* displayNameEdit_;
  QVEXLineEdit* descriptionEdit_;
  QLabel* problemLabel_;
  VxtPortId loadedPortId_;
};
