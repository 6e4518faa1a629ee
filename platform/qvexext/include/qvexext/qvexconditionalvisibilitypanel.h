#pragma once
// The conditional visibility of one parameter definition, as the
// definition editor shows it: "If <parameter> <operator> <value> then
// <state> else <state>". The first clause is edited; further clauses and
// conditions the panel cannot show are kept as they were.

#include "ui/param/def/visibility.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

class QVEXConditionalVisibilityPanel : public QWidget
{
  Q_OBJECT
public:
  explicit QVEXConditionalVisibilityPanel(QWidget* parent = nullptr);

  void setParameterNames(const QStringList& names);
  void setCondition(const std::optional<ui::param::def::ConditionalVisibility>& condition);
  // The condition as edited; exactly the given one when nothing was edited.
  std::optional<ui::param::def::ConditionalVisibility> condition() const;
  void setReadOnly(bool readOnly);

  // Highlights; every call is also recorded (styleRecords()).
  void styleGroupBox(const QColor& colour);
  void styleParamSelection(const QColor& colour);
  void styleOpSelection(const QColor& colour);
  void styleConditionValue(const QColor& colour);
  void styleThenValue(const QColor& colour);
  void styleElseValue(const QColor& colour);
  QList<QPair<QString, QColor>> styleRecords() const { return styleRecords_; }

signals:
  void conditionEdited();

private:
  QString currentText() const; // the edited clause as one comparable text
  void updateEnabled();
  void record(const QString& what, QWidget* widget, const QColor& colour);

  std::optional<ui::param::def::ConditionalVisibility> original_;
  QString populated_;
  bool complex_ = false; // the first clause is not one comparison
  bool populating_ = false;
  bool readOnly_ = false;
  QList<QPair<QString, QColor>> styleRecords_;

  QGroupBox* box_ = nullptr;
  QComboBox* parameterCombo_ = nullptr;
  QComboBox* operatorCombo_ = nullptr;
  QLineEdit* valueEdit_ = nullptr;
  QComboBox* thenCombo_ = nullptr;
  QComboBox* elseCombo_ = nullptr;
  QLabel* complexLabel_ = nullptr;
};
