#pragma once
// TEXT_EDIT_PYTHON and TEXT_EDIT_SQL_CFG: a script's source or an SQL
// statement in a code editor (fixed-width, several lines). The view
// registers the editor under the parameter's name, so a comparison gives
// it the paper colour.

#include "qvexext/qvexparameter.h"

class QVEXCodeEditor;

class QVEXParameterCode : public QVEXParameter
{
  Q_OBJECT
public:
  explicit QVEXParameterCode(ui::param::model::Parameter* parameter, QWidget* parent = nullptr);

  QVEXCodeEditor* codeEditor() const { return m_code; }
  QList<QPair<QWidget*, std::function<void(const QString&, const QColor&)>>> customEditors() const override;

protected:
  QString editorValue() const override;
  void showValue(const QString& value) override;
  void applyReadOnly(bool readOnly) override;

private:
  bool encoded() const;

  QVEXCodeEditor* m_code = nullptr;
};
