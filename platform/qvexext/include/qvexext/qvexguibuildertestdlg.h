#pragma once
// Shows a parameter form as its users will see it (a QVEXQueryView in a
// dialog) so that values can be tried and taken as defaults. The form is
// edited through a copy: OK writes the entered values into it, Cancel leaves
// it untouched. When dialogs are scripted (kind "guibuildertest") the
// answer's values hash is entered as the user would and passes OK's
// validation; an invalid answer is recorded ("guibuildertestrefused", with the
// message) and rejected; an empty queue answers 0.

#include "qvexext/qvexdialog.h"

#include <QString>

class QDialogButtonBox;
class QLabel;
class QVEXQueryView;
namespace ui::param::model {
class Form;
}

class QVEXGuiBuilderTestDlg : public QVEXDialog
{
  Q_OBJECT
public:
  // How the dialog opens: rememberGeometry restores the size it had last
  // time (and keeps the new one); position is the caller's, kept with the
  // state (-1: the default place, centred on the parent).
  struct DialogState
  {
    bool rememberGeometry = false;
    int position = -1;
  };

  // runMode labels OK "Run" (a translation's parameters); path names the
  // workspace whose parameters are shown ("" for none). The dialog does not
  // own the form.
  QVEXGuiBuilderTestDlg(ui::param::model::Form* form, bool runMode, const QString& path, QWidget* parent);
  ~QVEXGuiBuilderTestDlg() override;

  // The parameter the user opened the dialog for: its field gets the focus.
  void setOpenedFor(const QString& name);
  QString openedFor() const { return openedFor_; }
  void setDialogState(const DialogState& state);
  DialogState dialogState() const { return state_; }

  ui::param::model::Form* form() const { return form_; }
  // The copy the view edits.
  ui::param::model::Form* workingForm() const { return working_; }
  QVEXQueryView* view() const { return view_; }

  void done(int result) override;

protected:
  void describeScriptedCall(platform::seams::DialogRecord& record) const override;
  int scriptedResultCode(const QVariant& answer) override;
  void loadSettings() override;
  void saveSettings() override;
  void showEvent(QShowEvent* event) override;

private:
  ui::param::model::Form* form_ = nullptr;
  ui::param::model::Form* working_ = nullptr;
  QVEXQueryView* view_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
  QString path_;
  QString openedFor_;
  DialogState state_;
  bool runMode_ = false;
};
