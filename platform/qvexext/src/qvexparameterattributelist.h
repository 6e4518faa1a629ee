#pragma once
// ATTRLIST: the chosen attribute names, encoded, joined by blanks; the
// picker button lists the attributes the form's context offers (scripted
// kind "selection").

#include "qvexext/qvexparameter.h"

#include <QStringList>

class QLineEdit;
class QToolButton;

class QVEXParameterAttributeList : public QVEXParameter
{
  Q_OBJECT
public:
  explicit QVEXParameterAttributeList(ui::param::model::Parameter* parameter, QWidget* parent = nullptr);

  QLineEdit* lineEdit() const { return m_edit; }
  QToolButton* pickerButton() const { return m_picker; }

  // The attribute names an attribute field offers: the context's answer for
  // the parameter, else the attributes of the input named by the config,
  // else the context's attributes, else the source attribute names; the
  // definition's own entries are added.
  static QStringList attributeNames(const ui::param::model::Parameter* parameter);

  bool offersOwnDialog() const override { return true; }
  bool runOwnDialog(QWidget* parent) override;

protected:
  QString editorValue() const override;
  void showValue(const QString& value) override;
  void applyReadOnly(bool readOnly) override;

private:
  QLineEdit* m_edit = nullptr;
  QToolButton* m_picker = nullptr;
};
