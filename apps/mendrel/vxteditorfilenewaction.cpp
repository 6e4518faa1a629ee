/*
 * Creates a new transformer from a small form. The command first lets the window settle unresolved
 * errors and unsaved changes, then runs a modal dialog whose OK button follows the form's
 * validity. The window's current transformer is replaced only by the last call, so cancelling the
 * dialog leaves it in place.
 */
#include "vxteditorfilenewaction.h"

#include "jsonconversiondialog.h"
#include "packagenamevalidatefunc.h"
#include "qvexportaddoperation.h"
#include "qvexportmoveoperation.h"
#include "vxtconstants.h"
#include "vxtcontexts.h"
#include "vxteditoractionsupport.h"
#include "vxteditorwindow.h"
#include "vxtportmgrwidget.h"
#include "vxttransformerproperties.h"

#include "qvexext/dovsettingspaths.h"
#include "qvexext/optionsdialog.h"
#include "qvexext/qvexabout.h"
#include "qvexext/qvexapplicationoperationstack.h"
#include "qvexext/qvexdialog.h"
#include "qvexext/qvexfilechoosers.h"
#include "qvexext/qvexguibuildercontroller.h"
#include "qvexext/qvexnamedconnectionpage.h"
#include "qvexext/qvexparameter.h"
#include "ui/param/model/stringvalidator.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

VxtEditorFileNewAction::VxtEditorFileNewAction(QObject* parent)
    : VxtEditorAction(QStringLiteral("document-new"), qvexres::Icon::kGenericNew, tr("&New..."),
                      QStringLiteral("FileNew"), parent)
{
  // The shortcut has to be set before setTips(), which reads it to fill in the %0 of the tip.
  setShortcut(QKeySequence::New);
  VxtEditorActionSupport::setTips(this, tr("Create new transformer (%0)"), true);
}

void VxtEditorFileNewAction::onTriggered()
{
  VxtEditorWindow* w = window();
  if (!w || !w->checkUnresolvedErrors())
    return;
  // A result of 0 means the user did not agree to go on, so nothing may be replaced.
  if (w->maybeSaveChanges(tr("Your changes will be lost when creating a new transformer.")) == 0)
    return;
  // Lives on the stack for the length of this call; the layout, form and buttons are its children
  // and go with it, so the form must be read before the method returns.
  QVEXDialog dialog(w);
  dialog.setObjectName(QStringLiteral("NewTransformerDialog"));
  dialog.setWindowTitle(tr("New Transformer"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* form = new VxtTransformerProperties(true, &dialog);
  layout->addWidget(form);
  // The package name's problems show under it as it is typed; an empty
  // package makes a transformer of the name alone.
  auto* packageCheck = new ui::param::model::SingleStringValidator(form);
  packageCheck->setFunction(new PackageNameValidateFunc);
  packageCheck->setOptions(ui::param::model::SingleStringValidator::kEmptyIsValid);
  packageCheck->setSource(form->packageEdit());
  form->parameterNamed(vxtconst::kTransformerPackName)->addValidator(packageCheck);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  layout->addWidget(buttons);
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  // OK needs both a form without problems and a name that is not blank: a name of two spaces trims
  // to an empty string and keeps the button disabled.
  const auto refresh = [form, ok] {
    ok->setEnabled(form->problems().isEmpty() && !form->nameEdit()->text().trimmed().isEmpty());
  };
  // Two signals are needed because the condition has two parts: the name's text and the validity
  // of the form's fields.
  QObject::connect(form->nameEdit(), &QLineEdit::textChanged, ok, refresh);
  QObject::connect(form, &VxtTransformerProperties::validityChanged, ok, refresh);
  // No signal has fired yet, so this first call gives the button its starting state.
  refresh();
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  if (dialog.exec() != QDialog::Accepted)
    return;
  // A scripted acceptance cannot press a disabled button: refuse the same.
  if (!ok->isEnabled())
    return;
  // Starts as a default transformer and receives the form's values before the window gets it.
  ui::xform::def::Transformer fields;
  form->writeToTransformer(fields);
  w->createNewTransformer(fields);
}
