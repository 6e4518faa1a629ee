#pragma once
// A text parameter whose text settings ask for several lines: one plain
// text editor, a few rows high. Encoded types are shown decoded.

#include "qvexext/qvexparameter.h"

class QPlainTextEdit;

class QVEXParameterTextEdit : public QVEXParameter
{
  Q_OBJECT
public:
  explicit QVEXParameterTextEdit(ui::param::model::Parameter* parameter, QWidget* parent = nullptr);

  QPlainTextEdit* textEdit() const { return m_edit; }
  // Whether a definition asks for this editor.
  static bool wantsSeveralLines(const ui::param::model::Parameter* parameter);

protected:
  QString editorValue() const override;
  void showValue(const QString& value) override;
  void applyReadOnly(bool readOnly) override;

private:
  bool encoded() const;

  QPlainTextEdit* m_edit = nullptr;
};
