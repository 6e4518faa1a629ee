#include "packagenamevalidatefunc.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

bool PackageNameValidateFunc::validate(const QString& value, QString& message) const
{
  static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_.-]*$"));
  static const QRegularExpression onlySpecial(QStringLiteral("^[-_]+$"));
  const auto tr = [](const char* text) { return QCoreApplication::translate("general", text); };
  bool valid = true;
  const QStringList parts = value.split(QLatin1Char('.'));
  if (parts.size() != 2) {
    message += tr("Package should contain a publisher-uid and package-uid separated by a .");
    valid = false;
  }
  if (!allowed.match(value).hasMatch()) {
    message += tr("Package name should only contain underscores, hyphens, ascii characters (A-Za-z) or "
                  "numbers to comply with python naming conventions for modules.");
    valid = false;
  }
  for (const QString& part : parts) {
    if (part.isEmpty()) {
      message += tr("Package names must have at least one character before and after a .");
      valid = false;
    } else if (onlySpecial.match(part).hasMatch()) {
      message += tr("Package names must have at least one non special character before and after a .");
      valid = false;
    }
  }
  return valid;
}
