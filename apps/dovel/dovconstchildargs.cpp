#include "dovconstchildargs.h"

#include <QCoreApplication>

namespace dovconst {

namespace {

const QLatin1Char kDash('-');

QString tr(const char* text) { return QCoreApplication::translate("ChildCommandLine", text); }

} // namespace

QStringList childCommandLine(const QString& file, const QList<QPair<QString, QString>>& keyValues,
                             QString* error)
{
  auto refuse = [error](const QString& message) {
    if (error)
      *error = message;
    return QStringList();
  };

  QStringList arguments;
  if (!file.isEmpty()) {
    if (file.startsWith(kDash))
      return refuse(tr("The file name \"%1\" begins with \"-\" and would be read as an option.").arg(file));
    arguments << file;
  }
  for (const auto& keyValue : keyValues) {
    const QString& key = keyValue.first;
    const QString& value = keyValue.second;
    if (key.isEmpty() || key.startsWith(kDash))
      return refuse(tr("\"%1\" is not an option key.").arg(key));
    arguments << kDash + key;
    if (value.isNull())
      continue;
    if (value.startsWith(kDash))
      return refuse(
          tr("The value of %1 begins with \"-\" and would be read as an option: %2").arg(key, value));
    arguments << value;
  }
  if (error)
    error->clear();
  return arguments;
}

} // namespace dovconst
