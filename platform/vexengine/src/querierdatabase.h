#pragma once
// The InlineQuerier's SQL database: SQLite in memory, holding the tables of
// the features that reached the querier and nothing else. A query reads
// those tables only: it opens no file, database or connection, attaches
// nothing, runs no pragma and writes nothing (an authorizer refuses each,
// with the reason; a file system that opens no named file backs it).

#include "vexengine/enginefeature.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

struct sqlite3;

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
  // endless recursive WITH, a join without end) and result rows.
  struct Bounds
  {
    qint64 steps = 5'000'000'000LL; // a minute or two of a loaded machine
    qint64 rows = 50'000'000;
    qint64 memory = 2'000'000'000LL; // bytes over what the tables hold
  };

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
  void setBounds(const Bounds& bounds) { bounds_ = bounds; }

private:
  static int authorizer(void* self, int action, const char* a, const char* b, const char* database,
                        const char* trigger);
  // SQLITE_OK when the query may do what it asks; SQLITE_DENY with the reason kept.
  int authorize(int action, const char* a, const char* b, const char* database);
  bool exec(const char* sql, QString* error);
  QString lastError() const;

  static int progress(void* self);

  sqlite3* db_ = nullptr;
  Bounds bounds_;
  qint64 ticks_ = 0; // progress calls of the running query
  bool tooLong_ = false;
  QStringList tables_;
  bool guarded_ = false; // the authorizer judges what runs
  QString refusal_;
};
