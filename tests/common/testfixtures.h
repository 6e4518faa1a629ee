#pragma once
// Catalogue entries only tests use (the ROADS custom format and its
// definition file, the "Broken Server" connection, in tests/common/fixtures)
// over the installed fixtures: a fixture folder of the test's own whose
// JSON lists hold the installed entries followed by these, and whose other
// entries link to the installed ones. Made after VEX_SEAMS_INIT().

#include "seams/folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

namespace testfixtures {

inline QJsonArray readList(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).array() : QJsonArray();
}

// The tests' own entries of `own` into `target`: JSON lists joined to the
// installed ones, folders merged, other files copied over.
inline bool mergeInto(const QString& own, const QString& target)
{
  for (const QFileInfo& entry : QDir(own).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
    const QString path = QDir(target).filePath(entry.fileName());
    const QFileInfo there(path);
    if (entry.isDir()) {
      if (there.isSymLink()) {
        // An installed folder: a folder of links to its entries instead.
        const QString installed = there.symLinkTarget();
        QFile::remove(path);
        QDir().mkpath(path);
        for (const QFileInfo& e : QDir(installed).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
          QFile::link(e.absoluteFilePath(), QDir(path).filePath(e.fileName()));
      }
      QDir().mkpath(path);
      if (!mergeInto(entry.absoluteFilePath(), path))
        return false;
      continue;
    }
    QJsonArray joined;
    const bool list = entry.suffix() == QLatin1String("json") && there.exists();
    if (list)
      joined = readList(path);
    QFile::remove(path);
    if (!list) {
      if (!QFile::copy(entry.absoluteFilePath(), path))
        return false;
      continue;
    }
    for (const QJsonValue& v : readList(entry.absoluteFilePath()))
      joined.append(v);
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
      return false;
    out.write(QJsonDocument(joined).toJson());
    if (!out.commit())
      return false;
  }
  return true;
}

} // namespace testfixtures

// For the time of a test function: the session's fixture root is the
// overlay; the root before comes back when it ends.
class TestFixtures
{
public:
  TestFixtures()
  {
    using platform::seams::Folders;
    previous_ = Folders::fixtureRoot();
    const QString own = qEnvironmentVariable("VEX_SOURCE_DIR") + QStringLiteral("/tests/common/fixtures");
    const QString root = Folders::tempFolder() + QStringLiteral("/test-fixtures");
    QDir(root).removeRecursively();
    QDir().mkpath(root);
    for (const QFileInfo& e : QDir(previous_).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
      QFile::link(e.absoluteFilePath(), QDir(root).filePath(e.fileName()));
    if (!QDir(own).exists() || !testfixtures::mergeInto(own, root))
      return;
    Folders::setFixtureRoot(root + QLatin1Char('/'));
    root_ = Folders::fixtureRoot();
  }
  ~TestFixtures() { platform::seams::Folders::setFixtureRoot(previous_); }
  TestFixtures(const TestFixtures&) = delete;
  TestFixtures& operator=(const TestFixtures&) = delete;

  // The overlay's folder, for the programs a test starts
  // (VEX_STANDIN_FIXTURES); empty when it could not be made.
  QString root() const { return root_; }

private:
  QString previous_;
  QString root_;
};
