/*
 * Asks the user for values through parameter forms and reports whether they were accepted.
 * runParameterDialog and runSingleParameterDialog each build a form and a query dialog and leave
 * the rest to runForm; promptForChoice goes through runParameterDialog, while runSelectionDialog
 * uses a list dialog of its own. The form functions write to the caller's values only on
 * acceptance, so false means they are as they were.
 */
#include "runparameterdialog.h"

#include "basicdoveluicontext.h"
#include "choicepromptlines.h"
#include "dovapp.h"

#include "qvexext/qvexparameter.h"
#include "qvexext/qvexquerydialog.h"
#include "qvexext/qvexqueryview.h"
#include "qvexext/qvexselectiondialog.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "ui/param/model/validatefields.h"
#include "vexuicore/text.h"

#include <memory>
#include <optional>

namespace {

// Null when the caller gave a context or no title. The form gets only a raw pointer to the result,
// so the caller has to hold the result for as long as the form exists.
std::unique_ptr<BasicDovelUIContext> contextFromTitle(const QString& contextTitle,
                                                      const ui::param::def::IUIContext* given)
{
  if (given || contextTitle.isEmpty())
    return nullptr;
  return std::make_unique<BasicDovelUIContext>(contextTitle, nullptr);
}

// A form of one shown parameter whose editor brings its own dialog runs
// that dialog alone. Empty when the query dialog must be shown.
std::optional<bool> runOwnDialogOfSingleParameter(ui::param::model::Form& form, QVEXQueryDialog& dialog)
{
  if (form.count() != 1)
    return std::nullopt;
  const ui::param::model::Parameter* parameter = form.parameterByName(form.parameterNames().value(0), true);
  if (!parameter || parameter->state() != 0)
    return std::nullopt;
  // The query dialog has been constructed but not shown, and its widget for the parameter is asked
  // directly. Without such a widget, or one with its own dialog, the empty result sends runForm on
  // to the query dialog.
  QVEXParameter* widget = dialog.parameterNamed(parameter->name());
  if (!widget || !widget->offersOwnDialog())
    return std::nullopt;
  return widget->runOwnDialog(DovApp::dialogParent());
}

bool runForm(ui::param::model::Form& form, QVEXQueryDialog& dialog, QHash<QString, QString>& values)
{
  if (const std::optional<bool> own = runOwnDialogOfSingleParameter(form, dialog)) {
    QVEXQueryView* view = dialog.view();
    // Accepted as OK would be: only a valid field answers.
    if (!*own)
      return false;
    // Brings the widget's content into the form before validity is checked and values are read;
    // without it both could work on the state from before the user's choice.
    view->commitViewChanges();
    // An invalid field counts like a cancel: the caller gets false and values is not touched.
    if (!view->validator()->isValid())
      return false;
    values = view->form()->toDict(false);
    return true;
  }
  if (dialog.exec() != QDialog::Accepted)
    return false;
  values = form.toDict(false);
  return true;
}

} // namespace

bool runParameterDialog(const QString& windowTitle, const QStringList& lines, const QStringList& moreLines,
                        QHash<QString, QString>& values, const QString& contextTitle,
                        const ui::param::def::IUIContext* context)
{
  // Declared before the form so that it is destroyed after it. A context passed in takes
  // precedence over one made from the title.
  const std::unique_ptr<BasicDovelUIContext> basic = contextFromTitle(contextTitle, context);
  ui::param::model::Form form(lines + moreLines, context ? context : basic.get());
  QVEXQueryDialog dialog(&form, DovApp::dialogParent());
  dialog.setWindowTitle(windowTitle);
  return runForm(form, dialog, values);
}

bool runSingleParameterDialog(const ui::param::def::Form& definition,
                              const QHash<QString, QString>& startValues, QHash<QString, QString>& values,
                              const QString& contextTitle, const ui::param::def::IUIContext* context,
                              bool readOnly)
{
  const std::unique_ptr<BasicDovelUIContext> basic = contextFromTitle(contextTitle, context);
  ui::param::model::Form form(definition, context ? context : basic.get());
  // Goes by the form's own names: a start value for an unknown name is ignored, and a parameter
  // without one keeps what the definition gave it. This happens before the dialog is built on the
  // form.
  for (const QString& name : form.parameterNames())
    if (startValues.contains(name))
      if (ui::param::model::Parameter* parameter = form.parameterByName(name, true))
        parameter->setValue(startValues.value(name));
  QVEXQueryDialog dialog(&form, DovApp::dialogParent());
  dialog.setReadOnly(readOnly);
  return runForm(form, dialog, values);
}

bool promptForChoice(const QString& windowTitle, const QString& prompt, const QStringList& choices,
                     QString& value, const QString& contextTitle, const QStringList& extraLines,
                     QHash<QString, QString>* otherValues)
{
  // value serves both ways: it goes in here as the current choice and is overwritten with the
  // answer below.
  const auto [lines, moreLines] = choicePromptLines(prompt, choices, value, extraLines);
  QHash<QString, QString> dict;
  if (!runParameterDialog(windowTitle, lines, moreLines, dict, contextTitle, nullptr))
    return false;
  // The answer is stored in encoded form under the prompt's macro name, so it is decoded before
  // the caller sees it. The entries handed over in otherValues are not decoded here.
  value = ui::core::vexParsableTextDecode(dict.value(choicePromptMacro()));
  if (otherValues) {
    *otherValues = dict;
    // Leaves just the answers to the extra lines: a choice plus two extra parameters gives two
    // entries.
    otherValues->remove(choicePromptMacro());
  }
  return true;
}

bool runSelectionDialog(const QString& windowTitle, const QStringList& items, QStringList& selected,
                        const QString& helpKey)
{
  // The picks go into a separate list and are copied over after acceptance, so cancelling does not
  // replace the caller's selection.
  QStringList result;
  if (!QVEXSelectionDialog(items, selected, QStringList(), windowTitle, false, true, true, false, result,
                           DovApp::dialogParent(), helpKey, QString()))
    return false;
  selected = result;
  return true;
}
