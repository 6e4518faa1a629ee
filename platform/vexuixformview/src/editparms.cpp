/*
 * Runs one edit of a transformer's parameters: a form is built from the current definition, shown
 * in a dialog or taken as it is, and its values are written back to that same definition. The
 * result is 0 when the values were taken, 1 when the dialog was not accepted and 4 when there is
 * no definition or no form. While dialogs are scripted, the script's answer decides the result and
 * no form is built.
 */
#include "ui/xform/view/editparms.h"

#include "qvexext/qvexquerydialog.h"
#include "qvexext/qvexqueryview.h"
#include "qvexparametereditor.h"
#include "recordingcontext.h"
#include "seams/dialogscript.h"
#include "transformercfg.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "ui/xform/view/transformer.h"

#include <QApplication>

#include <memory>

// Both switches are shared by all edits: the first makes an edit offer the extra field, the second
// records that the user chose YES.
bool QVEXParameterEditor::promptForFloatDivision = false;
bool QVEXParameterEditor::updateAllTransformersToFloat = false;

namespace ui::xform::view {

namespace {

// The field offering floating-point division, added while the switch is offered.
const QString kFloatDivisionField = QStringLiteral("VEXEDITOR_FLOAT_DIVISION_FOR_ALL");

QString dialogTitle(const EditParamsInput& input)
{
  // Without a context, or with one that gives no title, the definition's display name is used;
  // with neither the title stays empty.
  QString title = input.context ? input.context->windowTitle() : QString();
  if (title.isEmpty() && input.current)
    title = input.current->displayName();
  return title;
}

int scriptedEdit(const EditParamsInput& input, EditParamsOutput& output, bool single, QWidget* parent)
{
  platform::seams::DialogRecord record;
  record.kind = QStringLiteral("editparms");
  record.parentObjectName = parent ? parent->objectName() : QString();
  record.title = dialogTitle(input);
  record.texts = input.parameterNames;
  record.extra.insert(QStringLiteral("text"), input.text);
  record.extra.insert(QStringLiteral("single"), single);
  record.extra.insert(QStringLiteral("transformer"), input.current ? input.current->name() : QString());
  record.extra.insert(QStringLiteral("upgrade"), input.saved != nullptr);
  // The request points at the caller's input and output, so a callback can fill the output itself;
  // it is valid only during this call.
  EditParamsRequest request(&input, &output, single);
  const platform::seams::DialogAnswer answer = platform::seams::DialogScript::take(record, 1);
  QVariant value = answer.value;
  if (answer.callback) {
    const QVariant fromCallback = answer.callback(&request);
    if (fromCallback.isValid())
      value = fromCallback;
  }
  // An answer that does not convert to an integer counts as 1, the same result as a dialog that
  // was not accepted.
  bool ok = false;
  const int result = value.toInt(&ok);
  return ok ? result : 1;
}

} // namespace

int editParms(const EditParamsInput& input, EditParamsOutput& output, bool single)
{
  // QWidget::find gives null for a window that is no widget of this process; the active window,
  // which may be null too, then becomes the parent.
  QWidget* parent = input.parentWindow ? QWidget::find(input.parentWindow) : nullptr;
  if (!parent)
    parent = QApplication::activeWindow();
  if (platform::seams::DialogScript::isScripted())
    return scriptedEdit(input, output, single, parent);
  if (!input.current)
    return 4;

  // Declared ahead of the form's owners below, so it is destroyed after them; the form was built
  // with a pointer to it.
  RecordingContext context(input.context, input.current);
  ui::param::model::Form* form = TransformerCfg::getQuery(&context, input.current);
  if (!form)
    return 4;
  // Read once, so the test after the dialog agrees with whether this form got the field, even if
  // the static changes meanwhile.
  const bool offerFloatDivision = QVEXParameterEditor::promptForFloatDivision;
  if (offerFloatDivision) {
    form->parseGuiLine(
        QStringLiteral("GUI CHECKBOX %1 YES%NO Use floating-point division in every transformer")
            .arg(kFloatDivisionField));
    form->setDefaultValue(kFloatDivisionField, QStringLiteral("NO"));
  }
  // A silent edit (many transformers upgraded at once) shows no dialog: the
  // definition takes the values the form holds, as if accepted unchanged.
  // Without a dialog the form is ours; with one its view owns it, and the
  // dialog lives until the values are read.
  std::unique_ptr<ui::param::model::Form> silentForm;
  std::unique_ptr<QVEXQueryDialog> dialog;
  if (single) {
    QVEXQueryView* view = Transformer::createFormView(form, input.current);
    dialog = std::make_unique<QVEXQueryDialog>(view, parent);
    dialog->setObjectName(QStringLiteral("EditTransformerParametersDialog"));
    dialog->setWindowTitle(dialogTitle(input));
    // Leaving here skips the whole write-back and leaves the output's created parameters unset.
    if (dialog->exec() != QDialog::Accepted)
      return 1;
    view->commitViewChanges();
  } else {
    silentForm.reset(form);
  }

  // The definition takes the values only now; parameters the form could not
  // show (a definition line it rejected) keep their stored values.
  const QHash<QString, QString> values = form->toDict(true);
  // Only names known to both sides are written, which also keeps the added division field out of a
  // definition that has no such parameter.
  for (const QString& name : input.current->getParameterNames())
    if (values.contains(name))
      input.current->setParameterValue(name, values.value(name), false);
  const QHash<QString, ui::param::model::Annotation> annotations = form->annotations();
  for (auto it = annotations.begin(); it != annotations.end(); ++it)
    if (input.current->hasParameter(it.key()))
      input.current->setParameterAnnotation(it.key(), it.value());
  // YES also withdraws the offer; after NO the switch stays on and the next edit offers the field
  // again.
  if (offerFloatDivision && values.value(kFloatDivisionField) == QLatin1String("YES")) {
    QVEXParameterEditor::updateAllTransformersToFloat = true;
    QVEXParameterEditor::promptForFloatDivision = false;
  }
  output.createdParameters = context.createdParameters();
  return 0;
}

} // namespace ui::xform::view
