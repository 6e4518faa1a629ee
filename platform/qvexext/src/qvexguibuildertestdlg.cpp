#include "qvexext/qvexguibuildertestdlg.h"

#include "qvexext/qvexenablewhenvalid.h"
#include "qvexext/qvexparameter.h"
#include "qvexext/qvexqueryview.h"
#include "scripting.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "ui/param/model/validatefields.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace model = ui::param::model;

namespace {

// Values and lasting hidden reasons of one form copied into another of the
// same definition.
void copyValues(const model::Form& from, model::Form& to)
{
  constexpr int kLasting[] = {model::Parameter::kUser, model::Parameter::kContext, model::Parameter::kOwner,
                              model::Parameter::kCaller};
  for (const QString& name : from.parameterNames()) {
    const model::Parameter* source = from.parameterByName(name, true);
    model::Parameter* target = to.parameterByName(name, true);
    if (!source || !target)
      continue;
    target->setStoredValue(source->storedValue());
    for (int reason : kLasting)
      if (source->hiddenForAnyReason(reason))
        target->setHidden(true, model::Parameter::VisibilityReason(reason));
  }
  // Rebuilding keeps values and lasting reasons and works out the conditions.
  to.updateDefinition(to.definition());
}

} // namespace

QVEXGuiBuilderTestDlg::QVEXGuiBuilderTestDlg(model::Form* form, bool runMode, const QString& path,
                                             QWidget* parent)
    : QVEXDialog(parent), form_(form), path_(path), runMode_(runMode)
{
  setObjectName(QStringLiteral("guiBuilderTestDlg"));
  setWindowTitle(runMode ? tr("Translation Parameter Values") : tr("Parameter Preview"));
  setResizable(true);
  auto* layout = new QVBoxLayout(this);
  if (!path.isEmpty()) {
    auto* pathLabel = new QLabel(path, this);
    pathLabel->setObjectName(QStringLiteral("pathLabel"));
    pathLabel->setTextFormat(Qt::PlainText);
    pathLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(pathLabel);
  }
  // The view edits a copy: Cancel leaves the caller's form as it was.
  working_ = form ? new model::Form(form->definition(), form->context(), this)
                  : new model::Form(QStringList(), nullptr, this);
  if (form) {
    copyValues(*form, *working_);
    working_->setHelpContexts(form->helpContexts());
    working_->setDefaultsContext(form->defaultsContext());
  }
  view_ = new QVEXQueryView(working_, this);
  view_->setObjectName(QStringLiteral("testQueryView"));
  layout->addWidget(view_, 1);
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  if (runMode)
    buttons_->button(QDialogButtonBox::Ok)->setText(tr("Run"));
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons_);
  new QVEXEnableWhenValid(buttons_->button(QDialogButtonBox::Ok), view_->validator());
  resize(520, 480);
}

QVEXGuiBuilderTestDlg::~QVEXGuiBuilderTestDlg() = default;

void QVEXGuiBuilderTestDlg::setOpenedFor(const QString& name) { openedFor_ = name; }

void QVEXGuiBuilderTestDlg::setDialogState(const DialogState& state) { state_ = state; }

void QVEXGuiBuilderTestDlg::showEvent(QShowEvent* event)
{
  QVEXDialog::showEvent(event);
  if (QVEXParameter* field = openedFor_.isEmpty() ? nullptr : view_->parameterNamed(openedFor_)) {
    view_->ensureWidgetVisible(field);
    if (QWidget* editor = field->editorWidget())
      editor->setFocus(Qt::OtherFocusReason);
  }
}

void QVEXGuiBuilderTestDlg::done(int result)
{
  if (result == QDialog::Accepted) {
    view_->commitViewChanges();
    if (!view_->validator()->isValid())
      return; // OK stays until every field is valid
    if (form_) {
      // Values of the parameters the view shows, with their disclosure markers.
      form_->beginBatchUpdate();
      for (const QString& name : working_->parameterNames()) {
        const model::Parameter* source = working_->parameterByName(name, true);
        model::Parameter* target = form_->parameterByName(name, true);
        if (source && target && target->storedValue() != source->storedValue())
          target->setValue(source->storedValue());
      }
      form_->endBatchUpdate();
    }
  }
  QVEXDialog::done(result);
}

void QVEXGuiBuilderTestDlg::describeScriptedCall(platform::seams::DialogRecord& record) const
{
  record.kind = QStringLiteral("guibuildertest");
  record.texts << path_ << openedFor_;
  record.extra.insert(QStringLiteral("parameters"), working_->parameterNames());
  record.extra.insert(QStringLiteral("runMode"), runMode_);
}

int QVEXGuiBuilderTestDlg::scriptedResultCode(const QVariant& answer)
{
  QHash<QString, QString> values;
  if (answer.typeId() == QMetaType::QVariantHash) {
    const QVariantHash hash = answer.toHash();
    for (auto it = hash.cbegin(); it != hash.cend(); ++it)
      values.insert(it.key(), it.value().toString());
  } else if (answer.typeId() == QMetaType::QVariantMap) {
    const QVariantMap map = answer.toMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
      values.insert(it.key(), it.value().toString());
  } else {
    return QVEXDialog::scriptedResultCode(answer);
  }
  view_->setQueryValues(values);
  view_->commitViewChanges();
  if (!view_->validator()->isValid()) {
    // An answer OK would refuse is recorded with the reason and rejected.
    platform::seams::DialogRecord refused = qvexext::detail::makeRecord(
        QStringLiteral("guibuildertestrefused"), parentWidget(), windowTitle(), {view_->firstProblem()});
    platform::seams::DialogScript::note(refused);
    return QDialog::Rejected;
  }
  return QDialog::Accepted;
}

void QVEXGuiBuilderTestDlg::loadSettings()
{
  if (state_.rememberGeometry)
    loadSizeSettings(QStringLiteral("GuiBuilderTestDlg"));
}

void QVEXGuiBuilderTestDlg::saveSettings()
{
  if (state_.rememberGeometry)
    saveSizeSettings(QStringLiteral("GuiBuilderTestDlg"));
}
