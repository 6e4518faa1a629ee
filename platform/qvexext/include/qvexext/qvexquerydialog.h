#pragma once
// A modal dialog that shows a parameter form, one row per visible
// parameter, with OK and Cancel. OK writes the entered values into the
// form; Cancel leaves the form as it was. When dialogs are scripted, exec()
// shows nothing: the answer's values hash is written into the form and the
// dialog answers 1; an empty queue answers 0 and leaves the form untouched.

#include "qvexext/qvexdialog.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

class QLabel;
class QLineEdit;
class QVEXFormatPrompt;
class QVEXQueryView;

namespace ui::param::model {
class Form;
class Parameter;
} // namespace ui::param::model

class QVEXQueryDialog : public QVEXDialog
{
  Q_OBJECT
public:
  // The dialog does not own the form.
  QVEXQueryDialog(ui::param::model::Form* form, QWidget* parent, QVEXFormatPrompt* formatPrompt = nullptr);

  int exec() override;
  void done(int result) override;

  ui::param::model::Form* form() const { return m_form; }
  void setReadOnly(bool readOnly);
  // The editor of the named parameter (its first field for a confirmed
  // password); null when the form has no such visible parameter.
  QLineEdit* editorNamed(const QString& name) const;
  // The prompt of the parameter whose editor has the focus.
  QString currentParameterText() const;

private:
  struct Row
  {
    QString name;
    QString prompt;
    QLineEdit* editor = nullptr;
    QLineEdit* confirmation = nullptr; // PASSWORD_CONFIRM only
    bool optional = false;
  };
  void buildRows();
  // Empty when every row may be accepted, else the reason shown to the user.
  QString validationProblem() const;

  ui::param::model::Form* m_form = nullptr;
  QList<Row> m_rows;
  QLabel* m_problem = nullptr;
};
