/*
 * Checks a web-connection definition and copies it into the user's web services folder. import()
 * runs its checks in order and leaves through refuse() at the first failure, so nothing is created
 * on disk until the content and the name have passed.
 */
#include "vex_webservices/qvexwebservicemgr.h"

#include "vexuicore/files.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

constexpr qint64 kLargest = 1024 * 1024;

// Returns false so that a failing check can log and leave in one statement.
bool refuse(const QString& file, const char* why)
{
  qWarning("The web connection in %s was not imported: %s.", qPrintable(file), why);
  return false;
}

} // namespace

QString QVEXWebServiceMgr::folder() { return QDir(ui::core::userAppDataDirectory()).filePath("webservices"); }

bool QVEXWebServiceMgr::import(const QString& file, const QString&, bool, QWidget*, void*, const QString&)
{
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly))
    return refuse(file, "the file cannot be read");
  // Checked before reading, so an oversized file is not loaded; exactly 1048576 bytes still pass.
  if (in.size() > kLargest)
    return refuse(file, "the file is larger than 1 MB");
  const QByteArray text = in.readAll();
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(text, &error);
  if (error.error != QJsonParseError::NoError || !document.isObject())
    return refuse(file, "the file is no web-connection definition");
  // The name becomes a file name: letters, digits, blanks, "-", "_" and ".".
  static const QRegularExpression usable(QStringLiteral("\\A[\\w][\\w .-]{0,99}\\z"));
  // A missing or non-text name becomes an empty string, which the pattern refuses.
  const QString name = document.object().value(QStringLiteral("name")).toString().trimmed();
  // The pattern alone would accept "a..b"; the second test refuses it.
  if (!usable.match(name).hasMatch() || name.contains(QLatin1String("..")))
    return refuse(file, "the definition names no usable web service");
  if (!QDir().mkpath(folder()))
    return refuse(file, "the web services folder cannot be made");
  QSaveFile out(QDir(folder()).filePath(name + QStringLiteral(".json")));
  // The bytes written are those read, not re-serialised JSON. A definition already stored under
  // that name is replaced.
  if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit())
    return refuse(file, "the definition cannot be written");
  return true;
}
