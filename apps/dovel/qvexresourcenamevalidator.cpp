#include "qvexresourcenamevalidator.h"

#include "vexsafepath.h"

#include <QCoreApplication>
#include <QLineEdit>

QVEXResourceNameValidator::QVEXResourceNameValidator(const QSet<QString>& namesInUse, QLineEdit* nameField,
                                                     QObject* parent, Qt::CaseSensitivity comparison)
    : ui::param::model::StringValidator(parent), m_namesInUse(namesInUse), m_nameField(nameField),
      m_comparison(comparison)
{
  // Revalidates on every edit of the field.
  setSource(nameField, "text");
}

QString QVEXResourceNameValidator::refusal(const QString& name, const QSet<QString>& namesInUse,
                                           Qt::CaseSensitivity comparison)
{
  // The name becomes a file name in the resource folder: it has to be one
  // plain name that stays inside that folder.
  const VEXSafePath check = VEXSafePath::checkName(name);
  switch (check.refusal()) {
  case VEXSafePath::None:
    break;
  case VEXSafePath::Empty:
    return QCoreApplication::translate("QVEXResourceNameValidator", "Name is required");
  case VEXSafePath::Separator:
  case VEXSafePath::DotName:
    return QCoreApplication::translate("QVEXResourceNameValidator", "Name may not contain '/', '\\' or '..'");
  default:
    return QCoreApplication::translate("QVEXResourceNameValidator", "Name cannot be a file name: %1")
        .arg(check.reason());
  }
  const auto taken = [&] {
    if (comparison == Qt::CaseSensitive)
      return namesInUse.contains(name);
    for (const QString& used : namesInUse)
      if (used.compare(name, Qt::CaseInsensitive) == 0)
        return true;
    return false;
  };
  if (taken())
    return QCoreApplication::translate("QVEXResourceNameValidator", "Name already exists");
  return QString();
}

void QVEXResourceNameValidator::validate()
{
  const QString name = m_nameField ? m_nameField->text() : QString();
  const QString message = refusal(name, m_namesInUse, m_comparison);
  setMessage(message);
  setValid(message.isEmpty());
}
