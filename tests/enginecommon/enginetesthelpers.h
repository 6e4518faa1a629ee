#pragma once
// What the tests that start the stand-in engine share: reading the engine's
// record, and pointing the program at another install folder for a while.

#include "seams/folders.h"

#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace enginetest {

// The engine's record file: one JSON object per start, in order; empty
// when there is no record.
inline QList<QJsonObject> readEngineRecord(const QString& path)
{
  QList<QJsonObject> runs;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return runs;
  for (const QByteArray& line : file.readAll().split('\n'))
    if (!line.trimmed().isEmpty())
      runs << QJsonDocument::fromJson(line).object();
  return runs;
}

// Makes the folder the install folder (where the engine programs are
// looked for) until it goes out of scope.
class ScopedInstallFolder
{
public:
  explicit ScopedInstallFolder(const QString& folder) : m_home(platform::seams::Folders::installFolder())
  {
    platform::seams::Folders::setInstallFolder(folder + QLatin1Char('/'));
  }
  ~ScopedInstallFolder() { platform::seams::Folders::setInstallFolder(m_home); }
  ScopedInstallFolder(const ScopedInstallFolder&) = delete;
  ScopedInstallFolder& operator=(const ScopedInstallFolder&) = delete;

private:
  QString m_home;
};

} // namespace enginetest
