#include "dovtranslationcomponentranks.h"

#include "dovtranslationcomponentitem.h"

#include "vexuicore/files.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>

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

QString problemText(const QString& path, const QString& why)
{
  return QStringLiteral("Quick add sorts by name only: the popularity ranks in %1 %2.")
      .arg(QDir::toNativeSeparators(path), why);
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

// SQLite asks this every few steps of a statement (a row of a computed
// column may take long); past the deadline the statement ends as interrupted.
int pastDeadline(void* deadline)
{
  return static_cast<const QDeadlineTimer*>(deadline)->hasExpired() ? 1 : 0;
}

void interruptAt(QSqlDatabase& database, const QDeadlineTimer& deadline)
{
  const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
  if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
    return;
  if (sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData()))
    sqlite3_progress_handler(connection, 16, &pastDeadline,
                             const_cast<void*>(static_cast<const void*>(&deadline)));
}

void stopInterrupting(QSqlDatabase& database)
{
  const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
  if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
    if (sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData()))
      sqlite3_progress_handler(connection, 0, nullptr, nullptr);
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

bool loadTranslationComponentRanks(QSqlDatabase& database, const QString& path, const QString& installedPath,
                                   int boundMilliseconds, TranslationComponentRanks& ranks)
{
  const QDeadlineTimer deadline(boundMilliseconds);
  auto logProblem = [&ranks](const QString& file, const QString& why) {
    ranks.problem = problemText(file, why);
  };
  QHash<QString, int>& transformers = ranks.transformers;
  QHash<QString, int>& readers = ranks.readers;
  QHash<QString, int>& writers = ranks.writers;
  if (!database.isValid() || !database.isOpen()) {
    database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                         QLatin1String(kTranslationComponentRanksConnection));
    database.setDatabaseName(path);
    // A file locked by another process is given up on at once rather
    // than waited for.
    database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    // The user's own copy starts as the installation's ranks; choices are
    // written there, never into the installation.
    if (!QFileInfo::exists(path)) {
      QDir().mkpath(QFileInfo(path).absolutePath());
      if (QFileInfo(installedPath).isFile() && QFile::copy(installedPath, path))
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
  interruptAt(database, deadline);
  const auto interrupting = qScopeGuard([&database] { stopInterrupting(database); });
  // A statement the deadline ended fails as any other; it is named for what it is.
  auto outOfTime = [&] {
    if (!deadline.hasExpired())
      return false;
    transformers.clear();
    readers.clear();
    writers.clear();
    logProblem(path, QStringLiteral("were not read within %1 s").arg(std::max(1, boundMilliseconds / 1000)));
    return true;
  };

  QString reason;
  const int objects = schemaObjectCount(database, &reason);
  if (objects < 0) {
    if (!outOfTime())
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
  if (outOfTime())
    return false;
  if (failed.size() == 3) {
    logProblem(path, QStringLiteral("lack readable tables: %1").arg(failed.join(QStringLiteral(", "))));
    return false;
  }
  // Some tables there: the kinds of the others go by name only.
  if (!failed.isEmpty())
    ranks.problem = QStringLiteral("Quick add sorts some components by name only: the popularity ranks in %1 "
                                   "lack readable tables: %2.")
                        .arg(QDir::toNativeSeparators(path), failed.join(QStringLiteral(", ")));
  return true;
}

TranslationComponentRanks readTranslationComponentRanks(const QString& path, const QString& installedPath,
                                                        int boundMilliseconds)
{
  TranslationComponentRanks ranks;
  {
    QSqlDatabase database;
    ranks.usable = loadTranslationComponentRanks(database, path, installedPath, boundMilliseconds, ranks);
    database.close();
  }
  QSqlDatabase::removeDatabase(QLatin1String(kTranslationComponentRanksConnection));
  return ranks;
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

bool storeTranslationComponentRank(const QString& path, int kindBit, const QString& name, int rank)
{
  bool stored = false;
  {
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                      QLatin1String(kTranslationComponentRanksConnection));
    database.setDatabaseName(path);
    // Written on the ranks thread, never the window's: it may wait a moment
    // for another program reading the file, rather than lose the choice.
    database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
    if (database.open())
      stored = storeTranslationComponentRank(database, kindBit, name, rank);
    else
      qWarning("Quick add could not remember the choice of %s in %s: %s", qPrintable(name),
               qPrintable(QDir::toNativeSeparators(database.databaseName())),
               qPrintable(database.lastError().text()));
    database.close();
  }
  QSqlDatabase::removeDatabase(QLatin1String(kTranslationComponentRanksConnection));
  return stored;
}
