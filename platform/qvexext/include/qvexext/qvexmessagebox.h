#pragma once
// Every message box of the programs. An empty title means the application's
// display name. When boxes are scripted, each call is recorded (kind
// "messagebox": title, the texts in argument order, buttons, default button,
// help key, check-box text) and answered from the script; otherwise a
// QMessageBox runs.
//
// Answers: a button value, a bool (true for the positive button: Yes, OK,
// Save), or a button name ("Yes", "Cancel", ...); `checked` answers the
// check box.

#include <QHash>
#include <QMessageBox>
#include <QString>

class QWidget;

using QVEXButtonLabels = QHash<QMessageBox::StandardButton, QString>;

class QVEXMessageBox
{
public:
  static void showError(QWidget* parent, const QString& text, const QString& informative = {},
                        const QString& title = {}, const QString& detail = {}, const QString& extra = {});
  static void showInformation(QWidget* parent, const QString& text, const QString& informative = {},
                              const QString& title = {});
  // true for Yes; acceptText, when given, relabels Yes.
  static bool showQuestion(QWidget* parent, const QString& text, const QString& informative = {},
                           const QString& title = {}, const QString& acceptText = {});
  // true for OK.
  static bool showOkCancel(QWidget* parent, const QString& text, const QString& informative = {},
                           const QString& title = {});
  // true to go ahead. With a question the box asks Yes/No, else OK/Cancel.
  static bool showWarning(QWidget* parent, const QString& text, const QString& informative,
                          const QString& helpKey, const QString& title, const QString& extra, bool flag1,
                          bool flag2, const QString& question);
  // The comparison manager's form: (parent, text, informative, detail, title, flags[, question]).
  static bool showWarning(QWidget* parent, const QString& text, const QString& informative,
                          const QString& detail, const QString& title, bool flag1, bool flag2,
                          const QString& question = {});
  static QMessageBox::StandardButton showYesNoCancelQuestion(QWidget* parent, const QString& text,
                                                             const QString& informative, const QString& title,
                                                             const QVEXButtonLabels& buttonTexts = {});

  static QMessageBox::StandardButton
  showMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                 const QString& informative, const QString& detail, QMessageBox::StandardButtons buttons,
                 QMessageBox::StandardButton defaultButton, int option, bool& checked);
  // A non-empty skipId names a "do not ask again" entry: when one is stored,
  // its button is returned at once without a box; when the check box is
  // ticked on the answer, the answer is stored under the id.
  static QMessageBox::StandardButton
  showMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                 const QString& informative, const QString& detail, const QString& checkBoxText,
                 const QString& helpKey, const QString& skipId, QMessageBox::StandardButtons buttons,
                 QMessageBox::StandardButton defaultButton, int option, bool* checked,
                 const QVEXButtonLabels& labels = {}, bool flag1 = false, bool flag2 = false);
  static QMessageBox::StandardButton
  showMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                 const QString& informative, const QString& detail, const QString& checkBoxText,
                 const QString& helpKey, const QString& skipId, QMessageBox::StandardButtons buttons,
                 QMessageBox::StandardButton defaultButton, int option, bool& checked,
                 const QVEXButtonLabels& labels = {}, bool flag1 = false, bool flag2 = false);

  // The "do not ask again" store (setting "Dialog IDs to Skip", entries
  // "id=button").
  static QHash<QString, QMessageBox::StandardButton> skippedDialogs();
  static void rememberSkippedDialog(const QString& skipId, QMessageBox::StandardButton button);
  static void forgetSkippedDialog(const QString& skipId);
  static void clearSkippedDialogs();

  static const QString kSkipSettingKey; // "Dialog IDs to Skip"
};
