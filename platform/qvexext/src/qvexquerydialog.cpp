#include "qvexext/qvexquerydialog.h"

#include "scripting.h"
#include "ui/param/def/guitype.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using ui::param::def::guitype::Type;

QVEXQueryDialog::QVEXQueryDialog(ui::param::model::Form* form, QWidget* parent,
                                 QVEXFormatPrompt* formatPrompt)
    : QVEXDialog(parent), m_form(form)
{
  Q_UNUSED(formatPrompt);
  setObjectName(QStringLiteral("QVEXQueryDialog"));
  if (form && !form->title().isEmpty())
    setWindowTitle(form->title());
  buildRows();
}

void QVEXQueryDialog::buildRows()
{
  auto* outer = new QVBoxLayout(this);
  auto* rows = new QFormLayout;
  outer->addLayout(rows);
  if (m_form) {
    for (const QString& name : m_form->parameterNames()) {
      ui::param::model::Parameter* parameter = m_form->parameterByName(name);
      if (!parameter || parameter->hidden() || parameter->isGroup())
        continue;
      const int code = parameter->guiType().typeCode();
      const QString prompt = parameter->definition().prompt;
      if (code == Type::kMessage || code == Type::kNamedMessage) {
        auto* message = new QLabel(prompt, this);
        message->setObjectName(QStringLiteral("message_") + name);
        message->setWordWrap(true);
        message->setTextFormat(Qt::RichText);
        rows->addRow(message);
        continue;
      }
      Row row;
      row.name = name;
      row.prompt = prompt;
      row.optional = parameter->optional();
      row.editor = new QLineEdit(parameter->value(), this);
      row.editor->setObjectName(name);
      if (code == Type::kPassword || code == Type::kPasswordConfirm)
        row.editor->setEchoMode(QLineEdit::Password);
      rows->addRow(prompt, row.editor);
      if (code == Type::kPasswordConfirm) {
        row.confirmation = new QLineEdit(parameter->value(), this);
        row.confirmation->setObjectName(name + QStringLiteral("_confirm"));
        row.confirmation->setEchoMode(QLineEdit::Password);
        rows->addRow(tr("Confirm:"), row.confirmation);
      }
      m_rows.append(row);
    }
  }
  m_problem = new QLabel(this);
  m_problem->setObjectName(QStringLiteral("problem"));
  m_problem->setVisible(false);
  outer->addWidget(m_problem);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName(QStringLiteral("buttons"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  outer->addWidget(buttons);
}

QLineEdit* QVEXQueryDialog::editorNamed(const QString& name) const
{
  for (const Row& row : m_rows)
    if (row.name == name)
      return row.editor;
  return nullptr;
}

QString QVEXQueryDialog::currentParameterText() const
{
  for (const Row& row : m_rows)
    if (row.editor->hasFocus() || (row.confirmation && row.confirmation->hasFocus()))
      return row.prompt;
  return QString();
}

void QVEXQueryDialog::setReadOnly(bool readOnly)
{
  for (const Row& row : m_rows) {
    row.editor->setReadOnly(readOnly);
    if (row.confirmation)
      row.confirmation->setReadOnly(readOnly);
  }
}

QString QVEXQueryDialog::validationProblem() const
{
  for (const Row& row : m_rows) {
    if (row.confirmation && row.editor->text() != row.confirmation->text())
      return tr("The two entries of '%1' differ.").arg(row.prompt);
    if (!row.optional && row.editor->text().isEmpty())
      return tr("'%1' needs a value.").arg(row.prompt);
  }
  return QString();
}

void QVEXQueryDialog::done(int result)
{
  if (result == QDialog::Accepted && !m_rows.isEmpty()) {
    const QString problem = validationProblem();
    if (!problem.isEmpty()) {
      // The dialog stays open and tells why.
      m_problem->setText(problem);
      m_problem->setVisible(true);
      return;
    }
    if (m_form) {
      QHash<QString, QString> values;
      for (const Row& row : m_rows)
        values.insert(row.name, row.editor->text());
      m_form->setValues(values);
    }
  }
  QVEXDialog::done(result);
}

int QVEXQueryDialog::exec()
{
  using platform::seams::DialogScript;
  if (!DialogScript::isScripted())
    return QVEXDialog::exec();
  QStringList names;
  for (const Row& row : m_rows)
    names << row.name;
  platform::seams::DialogRecord record =
      qvexext::detail::makeRecord(QStringLiteral("query"), parentWidget(), windowTitle(),
                                  m_form ? m_form->parameterNames() : QStringList());
  record.extra.insert(QStringLiteral("editors"), names);
  if (m_form) {
    // Defaults the form offered; never the values of password fields.
    QVariantMap offered;
    for (const QString& name : m_form->parameterNames()) {
      ui::param::model::Parameter* parameter = m_form->parameterByName(name);
      const int code = parameter ? parameter->guiType().typeCode() : 0;
      if (parameter && code != Type::kPassword && code != Type::kPasswordConfirm)
        offered.insert(name, parameter->value());
    }
    record.extra.insert(QStringLiteral("values"), offered);
  }
  const platform::seams::DialogAnswer answer = DialogScript::take(record, 0);
  QVariant value = answer.value;
  if (answer.callback) {
    const QVariant fromCallback = answer.callback(this);
    if (fromCallback.isValid())
      value = fromCallback;
  }
  if (value.typeId() == QMetaType::QVariantHash || value.typeId() == QMetaType::QVariantMap) {
    QHash<QString, QString> values;
    const QVariantMap map = value.toMap();
    for (auto it = map.begin(); it != map.end(); ++it)
      values.insert(it.key(), it.value().toString());
    if (m_form)
      m_form->setValues(values);
    setResult(QDialog::Accepted);
    return QDialog::Accepted;
  }
  const int wanted = value.typeId() == QMetaType::Bool ? (value.toBool() ? 1 : 0) : value.toInt();
  if (wanted == QDialog::Accepted && m_form) {
    // Accepted without values: whatever the callback typed into the rows.
    QHash<QString, QString> values;
    for (const Row& row : m_rows)
      values.insert(row.name, row.editor->text());
    m_form->setValues(values);
  }
  setResult(wanted);
  return wanted;
}
