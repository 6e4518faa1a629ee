/*
 * Edits a password in one entry, or in two that must agree, and passes it through sealing on its
 * way to the form. showValue loads the stored text and clears m_edited, and typing sets it. check
 * and commitValue use that flag, together with m_shown, to tell a new password from the stored
 * one.
 */
#include "qvexext/qvexparameterpassword.h"

#include "ui/param/def/guitype.h"
#include "ui/param/model/parameter.h"
#include "vexobj/obsoletestrings.h"
#include "vexobj/vexobj.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using ui::param::def::guitype::Type;

namespace {
const QString kSealedPrefix = QStringLiteral("vexsealed:");
}

QVEXParameterPassword::QVEXParameterPassword(ui::param::model::Parameter* parameter, QWidget* parent)
    : QVEXParameter(parameter, parent)
{
  createLabel();
  auto* editor = new QWidget(this);
  editor->setObjectName(QStringLiteral("passwords_") + name());
  auto* column = new QVBoxLayout(editor);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  m_password = new QLineEdit(editor);
  m_password->setObjectName(name());
  m_password->setEchoMode(QLineEdit::Password);
  column->addWidget(m_password);
  if (parameter->guiType().typeCode() == Type::kPasswordConfirm) {
    // Stays null for a type without confirmation, so later uses test the pointer first.
    m_confirmation = new QLineEdit(editor);
    m_confirmation->setObjectName(name() + QStringLiteral("_confirm"));
    m_confirmation->setEchoMode(QLineEdit::Password);
    m_confirmation->setPlaceholderText(tr("Confirm"));
    column->addWidget(m_confirmation);
  }
  setEditorWidget(editor);
  refreshFromModel();
  // Connected after the first fill, so that loading the stored value does not pass for typing.
  connect(m_password, &QLineEdit::textChanged, this, [this] { typed(); });
  if (m_confirmation)
    connect(m_confirmation, &QLineEdit::textChanged, this, [this] { typed(); });
}

// Returns the text unchanged if encrypt is false, if it is empty or if it starts with
// kSealedPrefix, which keeps a value with that prefix from being sealed twice. On failure the
// result is empty and the reason goes to refusal, when the caller gave one. An empty result for a
// non-empty password therefore means failure.
QString QVEXParameterPassword::passwordEncrypt(const QString& password, bool encrypt, QString* refusal)
{
  if (!encrypt || password.isEmpty() || password.startsWith(kSealedPrefix))
    return password;
  const QByteArray plain = password.toUtf8();
  VEXObsoleteStringImp in(plain);
  VEXObsoleteStringImp unused;
  VEXObsoleteStringImp out;
  VEXObsoleteStringImp reason;
  // Any result other than 0 is a failure. The library's own reason is preferred, and the general
  // message stands in when it gives none.
  if (VEXRSAEncrypt(in, unused, out, reason) != 0) {
    if (refusal)
      *refusal = reason.length() ? QString::fromUtf8(reason.data(), int(reason.length()))
                                 : tr("The password cannot be sealed.");
    return QString(); // never the clear text
  }
  return QString::fromUtf8(out.data(), int(out.length()));
}

void QVEXParameterPassword::typed()
{
  // setText raises textChanged as typing does; changes made while loading must not mark the field
  // as edited.
  if (isLoading())
    return;
  m_edited = true;
  editorChanged();
}

QString QVEXParameterPassword::editorValue() const { return m_password->text(); }

void QVEXParameterPassword::showValue(const QString& value)
{
  // A stored (sealed) value fills both entries, so that an untouched field
  // agrees with itself and keeps the stored value.
  m_shown = value;
  m_edited = false;
  m_password->setText(value);
  if (m_confirmation)
    m_confirmation->setText(value);
}

bool QVEXParameterPassword::check(const QString& value, QString& message) const
{
  if (m_confirmation && m_confirmation->text() != m_password->text()) {
    message = tr("The two passwords differ.");
    return false;
  }
  // A typed password that cannot be sealed is refused here, with the
  // reason, rather than stored empty.
  if (m_edited && value != m_shown) {
    QString refusal;
    // A trial run whose sealed result is thrown away; commitValue seals again. An empty password
    // is not tried and goes straight on to the base class's check.
    if (!value.isEmpty() && passwordEncrypt(value, true, &refusal).isEmpty()) {
      message = refusal;
      return false;
    }
  }
  return QVEXParameter::check(value, message);
}

void QVEXParameterPassword::commitValue(const QString& value)
{
  if (!m_edited || value == m_shown)
    return;
  if (m_confirmation && m_confirmation->text() != m_password->text())
    return; // nothing reaches the form until both entries agree
  // The base class receives the result of passwordEncrypt in place of the text in the entry.
  QVEXParameter::commitValue(passwordEncrypt(value));
}

void QVEXParameterPassword::applyReadOnly(bool readOnly)
{
  m_password->setReadOnly(readOnly);
  if (m_confirmation)
    m_confirmation->setReadOnly(readOnly);
}
