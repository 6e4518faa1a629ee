#include "dovtranslationcomponentranks.h"

#include "dovtranslationcomponentitem.h"

#include "vexuicore/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

const char* const kTranslationComponentRanksConnection = "TranslationComponentRanks";

namespace {

// More rows than any catalogue has components: a file holding more is not
// read further.
constexpr int kMostRanks = 100000;

const QString& rankQuery()
{
  static const QString text = QStringLiteral("SELECT name, rank FROM %0 LIMIT %1");
  return text;
}

const QStringList& rankTableNames()
{
  static const QStringList names{QStringLiteral("transformer_ranks"), QStringLiteral("reader_ranks"),
                                 QStringLiteral("writer_ranks")};
  return names;
}

QString tableOfKind(int kindBit)
{
  if (kindBit & DovQuickAddFilters::Transformer)
    return rankTableNames().at(0);
  if (kindBit & DovQuickAddFilters::Reader)
    return rankTableNames().at(1);
  if (kindBit & DovQuickAddFilters::Writer)
    return rankTableNames().at(2);
  return QString();
}

void logProblem(const QString& path, const QString& why)
{
  qWarning("Quick add sorts by name only: the popularity ranks in %s %s.",
           qPrintable(QDir::toNativeSeparators(path)), qPrintable(why));
}

// The number of tables and views in the database; -1 when it cannot be read
// (not a database, locked) with the driver's reason.
int schemaObjectCount(QSqlDatabase& database, QString* reason)
{
  QSqlQuery query(database);
  if (!query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type IN ('table','view')")) ||
      !query.next()) {
    *reason = query.lastError().text();
    return -1;
  }
  return query.value(0).toInt();
}

int userVersion(QSqlDatabase& database)
{
  QSqlQuery query(database);
  if (query.exec(QStringLiteral("PRAGMA user_version")) && query.next())
    return query.value(0).toInt();
  return 0;
}

// Gives a database without any table the three tables, in one transaction
// so that a failure leaves the file as it was.
bool createSchema(QSqlDatabase& database, QString* reason)
{
  if (!database.transaction()) {
    *reason = database.lastError().text();
    return false;
  }
  QSqlQuery query(database);
  for (const QString& table : rankTableNames()) {
    if (!query.exec(QStringLiteral("CREATE TABLE %0 (name TEXT PRIMARY KEY NOT NULL, rank INTEGER NOT NULL)")
                        .arg(table))) {
      *reason = query.lastError().text();
      database.rollback();
      return false;
    }
  }
  if (!query.exec(QStringLiteral("PRAGMA user_version = %1").arg(kTranslationComponentRanksVersion))) {
    *reason = query.lastError().text();
    database.rollback();
    return false;
  }
  if (!database.commit()) {
    *reason = database.lastError().text();
    database.rollback();
    return false;
  }
  return true;
}

} // namespace

QString installedTranslationComponentRanksPath()
{
  QDir folder(ui::core::vexHome());
  folder.cd(QStringLiteral("ranks"));
  return QFile(folder.filePath(QStringLiteral("translation_component_ranks.db"))).fileName();
}

QString translationComponentRanksPath()
{
  return QDir(ui::core::userAppDataDirectory())
      .filePath(QStringLiteral("ranks/translation_component_ranks.db"));
}

bool readRankTable(QSqlDatabase& database, QHash<QString, int>& table, const QString& tableName,
                   QString* reason)
{
  // Only a table is read: a view (a recursive one never ends) or a virtual
  // table could keep the window waiting.
  QSqlQuery kind(database);
  kind.prepare(QStringLiteral("SELECT type, sql FROM sqlite_master WHERE name = ?"));
  kind.addBindValue(tableName);
  if (!kind.exec() || !kind.next() || kind.value(0).toString() != QLatin1String("table") ||
      kind.value(1).toString().contains(QLatin1String("VIRTUAL"), Qt::CaseInsensitive)) {
    if (reason)
      *reason = QStringLiteral("not a table");
    return false;
  }
  QSqlQuery query(database);
  query.setForwardOnly(true);
  query.prepare(rankQuery().arg(tableName).arg(kMostRanks + 1));
  if (!query.exec()) {
    if (reason)
      *reason = query.lastError().text();
    return false;
  }
  int rows = 0;
  while (query.next()) {
    if (++rows > kMostRanks) {
      if (reason)
        *reason = QStringLiteral("more than %1 rows").arg(kMostRanks);
      table.clear();
      return false;
    }
    table.insert(query.value(0).toString(), query.value(1).toInt());
  }
  return true;
}

bool loadTranslationComponentRanks(QSqlDatabase& database, QHash<QString, int>& transformers,
                                   QHash<QString, int>& readers, QHash<QString, int>& writers)
{
  const QString path = translationComponentRanksPath();
  if (!database.isValid() || !database.isOpen()) {
    database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                         QLatin1String(kTranslationComponentRanksConnection));
    database.setDatabaseName(path);
    // A file locked by another process is given up on at once rather
    // than waited for: the popup must not stall on it.
    database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    // The user's own copy starts as the installation's ranks; choices are
    // written there, never into the installation.
    if (!QFileInfo::exists(path)) {
      QDir().mkpath(QFileInfo(path).absolutePath());
      const QString installed = installedTranslationComponentRanksPath();
      if (QFileInfo(installed).isFile() && QFile::copy(installed, path))
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
    if (!database.open() && database.lastError().type() != QSqlError::NoError) {
      logProblem(path, QStringLiteral("cannot be opened (%1)").arg(database.lastError().text()));
      return false;
    }
  }
  transformers.clear();
  readers.clear();
  writers.clear();

  QString reason;
  const int objects = schemaObjectCount(database, &reason);
  if (objects < 0) {
    logProblem(path, QStringLiteral("cannot be read (%1)").arg(reason));
    return false;
  }
  if (objects == 0) {
    // A new or empty file: this build lays it out, then there is nothing to read yet.
    if (!createSchema(database, &reason)) {
      logProblem(path, QStringLiteral("cannot be laid out (%1)").arg(reason));
      return false;
    }
    return true;
  }
  const int version = userVersion(database);
  if (version != 0 && version != kTranslationComponentRanksVersion) {
    logProblem(path, QStringLiteral("are of version %1, which this build does not read").arg(version));
    return false;
  }
  QHash<QString, int>* tables[] = {&transformers, &readers, &writers};
  QStringList failed;
  for (int i = 0; i < 3; ++i) {
    if (!readRankTable(database, *tables[i], rankTableNames().at(i), &reason))
      failed << QStringLiteral("%1 (%2)").arg(rankTableNames().at(i), reason);
  }
  if (failed.size() == 3) {
    logProblem(path, QStringLiteral("lack readable tables: %1").arg(failed.join(QStringLiteral(", "))));
    return false;
  }
  // Some tables there: the kinds of the others go by name only.
  if (!failed.isEmpty())
    qWarning(
        "Quick add sorts some components by name only: the popularity ranks in %s lack readable tables: %s.",
        qPrintable(QDir::toNativeSeparators(path)), qPrintable(failed.join(QStringLiteral(", "))));
  return true;
}

int raisedTranslationComponentRank(int rank) { return rank > 0 ? rank / 2 : 0; }

bool storeTranslationComponentRank(QSqlDatabase& database, int kindBit, const QString& name, int rank)
{
  const QString table = tableOfKind(kindBit);
  if (table.isEmpty() || name.isEmpty() || !database.isOpen())
    return false;
  // The name is bound, never spliced into the statement. An existing row is
  // updated rather than replaced: a table of the installation need not
  // declare its names unique.
  QSqlQuery query(database);
  query.prepare(QStringLiteral("UPDATE %0 SET rank = ? WHERE name = ?").arg(table));
  query.addBindValue(rank);
  query.addBindValue(name);
  bool ok = query.exec();
  if (ok && query.numRowsAffected() == 0) {
    query.prepare(QStringLiteral("INSERT INTO %0 (name, rank) VALUES (?, ?)").arg(table));
    query.addBindValue(name);
    query.addBindValue(rank);
    ok = query.exec();
  }
  if (!ok) {
    qWarning("Quick add could not remember the choice of %s in %s: %s", qPrintable(name),
             qPrintable(QDir::toNativeSeparators(database.databaseName())),
             qPrintable(query.lastError().text()));
    return false;
  }
  return true;
}
