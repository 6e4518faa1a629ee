#pragma once
// A modal dialog around a parameter form view, with OK and Cancel. OK is
// enabled only while every shown field is valid; OK writes the values into
// the form, Cancel leaves the form as it was (the view edits a working copy
// of the form given to the first constructor).
// When dialogs are scripted, exec() shows nothing: it records the call
// (kind "query"; extra "editors" = the fields the user would fill, "values"
// = the offered values, never a password's), runs the answer's callback
// with the dialog, then types the answer's values hash into the fields. The
// values must pass OK's validation: an invalid answer is recorded
// ("rejectedAnswer" with the fields' messages) and the dialog answers 0.
// A number or bool answer accepts (1) or rejects (0) what the fields hold.

#include "qvexext/qvexdialog.h"

#include <QHash>
#include <QPointer>
#include <QString>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVEXEnableWhenValid;
class QVEXFormatPrompt;
class QVEXParameter;
class QVEXQueryView;

namespace ui::param::model {
class Form;
}

class QVEXQueryDialog : public QVEXDialog
{
  Q_OBJECT
public:
  // The dialog does not own the form.
  QVEXQueryDialog(ui::param::model::Form* form, QWidget* parent, QVEXFormatPrompt* formatPrompt = nullptr);
  // Shows the view (the dialog takes it over); OK commits the view's edits.
  QVEXQueryDialog(QVEXQueryView* view, QWidget* parent);
  ~QVEXQueryDialog() override;

  int exec() override;
  void done(int result) override;

  // The form the caller gave (the view's form for the second constructor).
  ui::param::model::Form* form() const;
  QVEXQueryView* view() const { return m_view; }
  QPushButton* okButton() const;
  void setReadOnly(bool readOnly);
  QVEXParameter* parameterNamed(const QString& name) const;
  // The line edit of a text-like field (the first entry of a password);
  // null when the field has none or is not shown.
  QLineEdit* editorNamed(const QString& name) const;
  // The prompt of the field that has the focus.
  QString currentParameterText() const;
  // The editor the dialog opens with the focus in: the focus field's when
  // set and it takes typing, else the first shown field that takes typing;
  // null when none does.
  QWidget* firstEditor() const;
  void setFocusField(const QString& name) { m_focusField = name; }

protected:
  // Opens with the focus in the first field, its text selected, so that
  // typing replaces it at once.
  void showEvent(QShowEvent* event) override;

private:
  void build();
  void updateProblem();
  // The copy's values into the caller's form.
  void writeBack();

  QPointer<ui::param::model::Form> m_form; // the caller's form (first constructor)
  QVEXQueryView* m_view = nullptr;
  QDialogButtonBox* m_buttons = nullptr;
  QLabel* m_problem = nullptr;
  QVEXEnableWhenValid* m_enableOk = nullptr;
  QString m_focusField;
};
