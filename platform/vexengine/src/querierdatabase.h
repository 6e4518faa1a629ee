#pragma once
// The InlineQuerier's SQL database: SQLite in memory, holding the tables of
// the features that reached the querier and nothing else. A query reads
// those tables only: it opens no file, database or connection, attaches
// nothing, runs no pragma and writes nothing (an authorizer refuses each,
// with the reason; a file system that opens no named file backs it).

#include "runbounds.h"

#include "vexengine/enginefeature.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_stmt;
struct sqlite3_value;

// One feature type's features, kept until every one has arrived, and the
// columns they carry, each with the kinds of value seen in it.
struct QuerierTable
{
  enum Kind
  {
    Integer = 1,
    Real = 2,
    Text = 4,
    Blob = 8
  };

  QString name;
  QStringList columns; // in the order they first appear
  QHash<QString, qsizetype> positions;
  std::vector<int> kinds; // by column: the Kinds of its values
  std::vector<EngineFeature> features;
  bool geometry = false;

  void add(EngineFeature&& f);
  // A column the table has even when no feature carries it.
  void declare(const QString& column);
};

class QuerierDatabase
{
public:
  // The column a table's geometry is kept in (well-known binary); a result
  // column of this name that holds a blob is the result feature's geometry.
  static const QString kGeometryColumn;

  // What one query may do before it is stopped: virtual machine steps (an
  // endless recursive WITH, a join without end), result rows, the bytes of
  // its rows together and the size of one value.
  struct Bounds
  {
    qint64 steps = RunBounds().querierSteps;
    qint64 rows = RunBounds().querierRows;
    qint64 memory = RunBounds().querierMemoryBytes; // bytes over what the tables hold
    qint64 output = RunBounds().querierOutputBytes;
    qint64 value = RunBounds().valueBytes;
  };
  static Bounds boundsOf(const RunBounds& run);

  QuerierDatabase() = default;
  QuerierDatabase(const QuerierDatabase&) = delete;
  QuerierDatabase& operator=(const QuerierDatabase&) = delete;
  ~QuerierDatabase();

  bool open(QString* error);
  // Makes the table of the features and moves them in; the features are released.
  bool load(QuerierTable* table, QString* error);
  // Runs one statement that reads the tables; each row goes to the callback,
  // which returns false to stop.
  bool query(const QString& sql, const std::function<bool(EngineFeature&&)>& row, QString* error);
  void setBounds(const Bounds& bounds);

private:
  static int authorizer(void* self, int action, const char* a, const char* b, const char* database,
                        const char* trigger);
  // SQLITE_OK when the query may do what it asks; SQLITE_DENY with the reason kept.
  int authorize(int action, const char* a, const char* b, const char* database);
  bool exec(const char* sql, QString* error);
  QString lastError() const;

  static int progress(void* self);
  // SQLite's printf() and format() give NULL, silently, for a text past the
  // length bound: these run them on a connection of their own and say
  // "too big" instead.
  static void printf(sqlite3_context* context, int argc, sqlite3_value** argv);
  bool openPrinter();

  sqlite3* printer_ = nullptr;
  QHash<int, sqlite3_stmt*> printing_; // by argument count

  sqlite3* db_ = nullptr;
  Bounds bounds_;
  qint64 ticks_ = 0; // progress calls of the running query
  bool tooLong_ = false;
  QStringList tables_;
  bool guarded_ = false; // the authorizer judges what runs
  QString refusal_;
};
