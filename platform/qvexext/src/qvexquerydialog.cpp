#include "qvexext/qvexquerydialog.h"

#include "qvexext/qvexenablewhenvalid.h"
#include "qvexext/qvexparameter.h"
#include "qvexext/qvexparameterpassword.h"
#include "qvexext/qvexqueryview.h"
#include "scripting.h"
#include "ui/param/def/guitype.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "ui/param/model/validatefields.h"
#include "ui/param/model/validator.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace model = ui::param::model;
using ui::param::def::guitype::Type;

namespace {

bool isPassword(const model::Parameter* p)
{
  const int code = p ? p->guiType().typeCode() : 0;
  return code == Type::kPassword || code == Type::kPasswordConfirm;
}

// A working copy of the caller's form: same definition, values, lasting
// hidden reasons and annotations; the copy's rules are evaluated afresh.
model::Form* workingCopy(const model::Form& form)
{
  auto* copy = new model::Form(form.definition(), form.context());
  copy->setTitle(form.title());
  copy->setHelpContexts(form.helpContexts());
  copy->setLocalizationContext(form.localizationContext());
  copy->setLocalize(form.localize());
  copy->setDefaultsContext(form.defaultsContext());
  for (const QString& name : form.parameterNames()) {
    const model::Parameter* from = form.parameterByName(name, true);
    model::Parameter* to = copy->parameterByName(name, true);
    if (!from || !to)
      continue;
    to->setStoredValue(from->storedValue());
    for (auto reason : {model::Parameter::kUser, model::Parameter::kContext, model::Parameter::kOwner,
                        model::Parameter::kCaller})
      if (from->hiddenForAnyReason(reason))
        to->setHidden(true, reason);
  }
  const auto notes = form.annotations();
  for (auto it = notes.cbegin(); it != notes.cend(); ++it)
    copy->setAnnotation(it.key(), it.value());
  copy->updateDefinition(copy->definition()); // rules see the copied values
  return copy;
}

} // namespace

QVEXQueryDialog::QVEXQueryDialog(ui::param::model::Form* form, QWidget* parent,
                                 QVEXFormatPrompt* formatPrompt)
    : QVEXDialog(parent), m_form(form)
{
  setObjectName(QStringLiteral("QVEXQueryDialog"));
  if (form && !form->title().isEmpty())
    setWindowTitle(form->title());
  model::Form* copy = form ? workingCopy(*form) : new model::Form(QStringList());
  m_view = new QVEXQueryView(copy, this, formatPrompt, this, true);
  build();
}

QVEXQueryDialog::QVEXQueryDialog(QVEXQueryView* view, QWidget* parent) : QVEXDialog(parent), m_view(view)
{
  setObjectName(QStringLiteral("QVEXQueryDialog"));
  if (view && view->form() && !view->form()->title().isEmpty())
    setWindowTitle(view->form()->title());
  if (view)
    view->setParent(this);
  build();
}

QVEXQueryDialog::~QVEXQueryDialog()
{
  // The view's fields report validity changes while they are destroyed,
  // after this dialog's own members are gone.
  if (m_view) {
    disconnect(m_view->validator(), nullptr, this, nullptr);
    disconnect(m_view, nullptr, this, nullptr);
  }
}

void QVEXQueryDialog::build()
{
  auto* outer = new QVBoxLayout(this);
  if (m_view)
    outer->addWidget(m_view, 1);
  m_problem = new QLabel(this);
  m_problem->setObjectName(QStringLiteral("problem"));
  // The problem quotes the values entered and the definition: shown as written.
  m_problem->setTextFormat(Qt::PlainText);
  m_problem->setWordWrap(true);
  m_problem->setStyleSheet(QStringLiteral("color: #c0392b;"));
  m_problem->setVisible(false);
  outer->addWidget(m_problem);
  m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  m_buttons->setObjectName(QStringLiteral("buttons"));
  connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  outer->addWidget(m_buttons);
  if (m_view) {
    m_enableOk = new QVEXEnableWhenValid(okButton(), m_view->validator());
    connect(m_view->validator(), &model::ValidateFields::validityChanged, this,
            &QVEXQueryDialog::updateProblem);
    connect(m_view, &QVEXQueryView::parameterChanged, this, &QVEXQueryDialog::updateProblem);
  }
  updateProblem();
  // Room for the fields without scrolling, within the screen.
  if (m_view && m_view->widget()) {
    const QSize wanted = m_view->widget()->sizeHint() + QSize(40, 90);
    resize(wanted.boundedTo(QSize(900, 700)).expandedTo(QSize(360, 120)));
  }
}

ui::param::model::Form* QVEXQueryDialog::form() const
{
  if (m_form)
    return m_form;
  return m_view ? m_view->form().data() : nullptr;
}

QPushButton* QVEXQueryDialog::okButton() const { return m_buttons->button(QDialogButtonBox::Ok); }

void QVEXQueryDialog::updateProblem()
{
  const QString problem = m_view ? m_view->firstProblem() : QString();
  m_problem->setText(problem);
  m_problem->setVisible(!problem.isEmpty());
  if (m_enableOk)
    m_enableOk->update();
}

void QVEXQueryDialog::setReadOnly(bool readOnly)
{
  if (m_view)
    m_view->setReadOnly(readOnly);
}

QVEXParameter* QVEXQueryDialog::parameterNamed(const QString& name) const
{
  return m_view ? m_view->parameterNamed(name) : nullptr;
}

QLineEdit* QVEXQueryDialog::editorNamed(const QString& name) const
{
  QVEXParameter* field = parameterNamed(name);
  if (!field || !field->parameter() || field->parameter()->hidden())
    return nullptr;
  if (auto* password = qobject_cast<QVEXParameterPassword*>(field))
    return password->passwordEdit();
  if (auto* combo = qobject_cast<QComboBox*>(field->editorWidget()))
    return combo->lineEdit();
  return qobject_cast<QLineEdit*>(field->editorWidget());
}

QString QVEXQueryDialog::currentParameterText() const
{
  QVEXParameter* field = m_view ? m_view->currentParameter() : nullptr;
  return field && field->parameter() ? field->parameter()->definition().prompt : QString();
}

QWidget* QVEXQueryDialog::firstEditor() const
{
  if (!m_view)
    return nullptr;
  // The focus field's editor when it takes typing, else the first one's.
  const auto editorOf = [this](const QString& only) -> QWidget* {
    for (QVEXParameter* field : m_view->parameters()) {
      const model::Parameter* p = field->parameter();
      if (!p || p->hidden() || p->isGroup() ||
          p->definition().settings.index() == ui::param::def::kMessageKind)
        continue;
      if (!only.isEmpty() && field->name() != only)
        continue;
      if (QLineEdit* line = editorNamed(field->name()))
        if (line->isEnabled() && !line->isReadOnly())
          return line;
      QWidget* editor = field->editorWidget();
      if (editor && editor->isEnabled() && editor->focusPolicy() != Qt::NoFocus)
        return editor;
    }
    return nullptr;
  };
  QWidget* focus = m_focusField.isEmpty() ? nullptr : editorOf(m_focusField);
  return focus ? focus : editorOf(QString());
}

void QVEXQueryDialog::showEvent(QShowEvent* event)
{
  QVEXDialog::showEvent(event);
  if (QWidget* editor = firstEditor()) {
    editor->setFocus(Qt::OtherFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(editor))
      line->selectAll();
  }
}

void QVEXQueryDialog::writeBack()
{
  if (!m_view)
    return;
  m_view->commitViewChanges();
  model::Form* copy = m_view->form();
  if (!m_form || !copy || m_form == copy)
    return;
  m_form->beginBatchUpdate();
  for (const QString& name : copy->parameterNames()) {
    const model::Parameter* from = copy->parameterByName(name, true);
    model::Parameter* to = m_form->parameterByName(name, true);
    if (from && to && to->storedValue() != from->storedValue())
      to->setValue(from->storedValue());
  }
  const auto notes = copy->annotations();
  for (auto it = notes.cbegin(); it != notes.cend(); ++it)
    m_form->setAnnotation(it.key(), it.value());
  m_form->endBatchUpdate();
}

void QVEXQueryDialog::done(int result)
{
  if (result == QDialog::Accepted && m_view) {
    m_view->commitViewChanges();
    if (!m_view->validator()->isValid()) {
      updateProblem(); // the dialog stays open and tells why
      return;
    }
    writeBack();
  }
  QVEXDialog::done(result);
}

int QVEXQueryDialog::exec()
{
  using platform::seams::DialogScript;
  if (!DialogScript::isScripted())
    return QVEXDialog::exec();
  const model::Form* shown = m_view ? m_view->form().data() : nullptr;
  const model::Form* offered = form();
  QStringList editors;
  if (m_view) {
    for (QVEXParameter* field : m_view->parameters()) {
      const model::Parameter* p = field->parameter();
      if (!p || p->hidden() || p->isGroup() ||
          p->definition().settings.index() == ui::param::def::kMessageKind)
        continue;
      editors << field->name();
    }
  }
  platform::seams::DialogRecord record =
      qvexext::detail::makeRecord(QStringLiteral("query"), parentWidget(), windowTitle(),
                                  offered ? offered->parameterNames() : QStringList());
  record.extra.insert(QStringLiteral("editors"), editors);
  if (offered) {
    // The values the form offered; never a password's.
    QVariantMap values;
    for (const QString& name : offered->parameterNames()) {
      const model::Parameter* p = offered->parameterByName(name);
      if (p && !isPassword(p))
        values.insert(name, p->value());
    }
    record.extra.insert(QStringLiteral("values"), values);
  }
  const platform::seams::DialogAnswer answer = DialogScript::take(record, 0);
  QVariant value = answer.value;
  if (answer.callback) {
    const QVariant fromCallback = answer.callback(this);
    if (fromCallback.isValid())
      value = fromCallback;
  }
  const bool hash = value.typeId() == QMetaType::QVariantHash || value.typeId() == QMetaType::QVariantMap;
  int wanted = hash ? 1 : (value.typeId() == QMetaType::Bool ? (value.toBool() ? 1 : 0) : value.toInt());
  if (wanted == QDialog::Accepted && m_view) {
    if (hash) {
      // The answer is typed into the fields as a user would.
      const QVariantMap map = value.toMap();
      for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const QString text = it.value().toString();
        QVEXParameter* field = m_view->parameterNamed(it.key());
        if (auto* password = qobject_cast<QVEXParameterPassword*>(field)) {
          password->passwordEdit()->setText(text);
          if (password->confirmationEdit())
            password->confirmationEdit()->setText(text);
        } else if (field) {
          field->setToValue(text);
        } else if (shown) {
          if (model::Parameter* p = shown->parameterByName(it.key(), true))
            p->setValue(text);
        }
      }
    }
    m_view->commitViewChanges();
    if (!m_view->validator()->isValid()) {
      // Refused as OK would be: recorded with the fields' messages.
      QStringList messages;
      for (QVEXParameter* field : m_view->parameters())
        if (!field->isValid())
          messages << field->name() + QStringLiteral(": ") + field->getValidator()->message();
      platform::seams::DialogRecord refused = qvexext::detail::makeRecord(
          QStringLiteral("queryrefused"), parentWidget(), windowTitle(), messages);
      DialogScript::note(refused);
      updateProblem();
      wanted = QDialog::Rejected;
    } else {
      writeBack();
    }
  }
  setResult(wanted);
  return wanted;
}
