/*
 * Keeps features in SQLite tables in memory and runs single read-only statements over them.
 * Features are first gathered in a QuerierTable, which records the kinds of value each column
 * sees; load() turns those into column types and moves the rows in. The order is open(), every
 * load(), then query(). While a query runs, SQLite calls back into the authorizer, the progress
 * handler and the printf replacement, which leave their verdicts in members that query() turns
 * into its error text. A second connection exists just to format text for printf.
 */
#include "querierdatabase.h"

#include "runwatchdog.h"
#include "vexengine/decimaltext.h"

#include <QRegularExpression>
#include <QScopeGuard>

#include <geos_c.h>
#include <sqlite3.h>

#include <algorithm>
#include <limits>

const QString QuerierDatabase::kGeometryColumn = QStringLiteral("vex_geometry");

namespace {

// Both connections name this file system when they open, so it must be registered before either of
// them.
const char* const kFileSystem = "vex-querier";

// How many virtual machine steps pass between two looks at the bound.
constexpr int kProgressSteps = 10000;

// SQLite's own ceiling on a value's length.
constexpr qint64 kLengthCeiling = 1'000'000'000;

// The file system under the querier's database: it opens no file by name
// (no other database, no ATTACH or VACUUM INTO target), loads no library and
// finds no file; only the unnamed scratch files SQLite may make go to the
// system's own.
sqlite3_vfs* base() { return sqlite3_vfs_find(nullptr); }
int openUnnamedOnly(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
  // SQLite passes no name for its own scratch files, and those alone go on to the system's file
  // system.
  if (name)
    return SQLITE_CANTOPEN;
  return base()->xOpen(base(), name, file, flags, outFlags);
}
int deleteNothing(sqlite3_vfs*, const char*, int) { return SQLITE_IOERR_DELETE; }
int findNothing(sqlite3_vfs*, const char*, int, int* exists)
{
  *exists = 0;
  return SQLITE_OK;
}
void* loadNothing(sqlite3_vfs*, const char*) { return nullptr; }

bool registerFileSystem()
{
  // SQLite keeps the pointer it is given, so the structure is static. Copying the system's one
  // keeps its remaining methods and its file object size, which the xOpen of base() relies on when
  // it fills the buffer SQLite allocated.
  static sqlite3_vfs vfs = [] {
    sqlite3_vfs v = *base();
    v.zName = kFileSystem;
    v.pNext = nullptr;
    v.xOpen = openUnnamedOnly;
    v.xDelete = deleteNothing;
    v.xAccess = findNothing;
    v.xDlOpen = loadNothing;
    return v;
  }();
  // The 0 leaves the system's file system as the default. Were this one the default, base() would
  // return it and openUnnamedOnly() would call itself without end.
  static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
  return registered;
}

// Functions that would reach a file or a library; none is in a plain
// connection, but the names stay refused if one ever were.
bool refusedFunction(const QString& name)
{
  static const QStringList names = {"load_extension", "readfile", "writefile",      "edit",
                                    "fts3_tokenizer", "zipfile",  "sqlar_compress", "sqlar_uncompress"};
  return names.contains(name, Qt::CaseInsensitive);
}

QString actionName(int action)
{
  switch (action) {
  case SQLITE_INSERT:
    return QStringLiteral("INSERT");
  case SQLITE_UPDATE:
    return QStringLiteral("UPDATE");
  case SQLITE_DELETE:
    return QStringLiteral("DELETE");
  case SQLITE_TRANSACTION:
  case SQLITE_SAVEPOINT:
    return QStringLiteral("a transaction");
  case SQLITE_ALTER_TABLE:
    return QStringLiteral("ALTER TABLE");
  case SQLITE_ANALYZE:
    return QStringLiteral("ANALYZE");
  case SQLITE_REINDEX:
    return QStringLiteral("REINDEX");
  default:
    // The codes from CREATE_INDEX to DROP_VIEW form one run, and SQLITE_DELETE lies inside it.
    // That is why DELETE needs its own case above: without it, a DELETE would be reported as
    // CREATE or DROP.
    return action >= SQLITE_CREATE_INDEX && action <= SQLITE_DROP_VIEW ? QStringLiteral("CREATE or DROP")
                                                                       : QStringLiteral("the statement");
  }
}

QString quoted(const QString& name)
{
  // A quote inside the name is doubled, so a"b becomes "a""b" and cannot end the identifier early.
  QString q = name;
  q.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + q + QLatin1Char('"');
}

int kindOf(const QVariant& v)
{
  // Asked before the type id, so a value that DecimalText recognises counts as Real whatever type
  // it is stored as.
  if (DecimalText::holds(v))
    return QuerierTable::Real;
  switch (v.typeId()) {
  case QMetaType::Bool:
  case QMetaType::Int:
  case QMetaType::UInt:
  case QMetaType::LongLong:
  case QMetaType::Short:
  case QMetaType::UShort:
  case QMetaType::Char:
  case QMetaType::SChar:
  case QMetaType::UChar:
    return QuerierTable::Integer;
  case QMetaType::ULongLong:
    // SQLite integers are signed 64-bit. A value up to 9223372036854775807 fits; one above would
    // turn negative when bound, so it is kept as text with all its digits.
    return v.toULongLong() <= quint64(std::numeric_limits<qint64>::max()) ? QuerierTable::Integer
                                                                          : QuerierTable::Text;
  case QMetaType::Double:
  case QMetaType::Float:
    return QuerierTable::Real;
  case QMetaType::QByteArray:
    return QuerierTable::Blob;
  default:
    return QuerierTable::Text;
  }
}

} // namespace

void QuerierTable::add(EngineFeature&& f)
{
  for (const auto& a : std::as_const(f.attributes)) {
    // The position stored here indexes both columns and kinds, so the three must grow together.
    auto it = positions.constFind(a.first);
    if (it == positions.constEnd()) {
      it = positions.insert(a.first, columns.size());
      columns << a.first;
      kinds.push_back(0);
    }
    const qsizetype i = it.value();
    // The kinds are bits gathered over all features: 1 and then 2.5 give 1 | 2 = 3, which equals
    // no single kind, and load() then declares no type. A null adds no bit, so a column of nulls
    // alone stays at 0, also without a type.
    if (!a.second.isNull())
      kinds[size_t(i)] |= kindOf(a.second);
  }
  // Read before the next line moves the feature away.
  geometry = geometry || f.geometry;
  features.push_back(std::move(f));
}

void QuerierTable::declare(const QString& column)
{
  // A column already seen keeps its position and the kinds gathered for it.
  if (positions.contains(column))
    return;
  positions.insert(column, columns.size());
  columns << column;
  kinds.push_back(0);
}

QuerierDatabase::Bounds QuerierDatabase::boundsOf(const RunBounds& run)
{
  // Filled by position in the order Bounds declares its fields. They are all qint64, so a changed
  // order there would swap limits without any compiler error.
  return {run.querierSteps, run.querierRows, run.querierMemoryBytes, run.querierOutputBytes, run.valueBytes};
}

void QuerierDatabase::setBounds(const Bounds& bounds)
{
  bounds_ = bounds;
  // Works before open() too: the bounds are kept and open() applies them. The ceiling also keeps
  // the value within the int that sqlite3_limit() takes.
  for (sqlite3* db : {db_, printer_})
    if (db)
      sqlite3_limit(db, SQLITE_LIMIT_LENGTH, int(std::min(bounds_.value, kLengthCeiling)));
}

QuerierDatabase::~QuerierDatabase()
{
  // The main connection goes first, as its printf calls use the printer. The cached statements are
  // finalized before the printer closes, since sqlite3_close_v2() would otherwise leave it alive
  // until the last of them was gone.
  if (db_)
    sqlite3_close_v2(db_);
  for (sqlite3_stmt* stmt : std::as_const(printing_))
    sqlite3_finalize(stmt);
  if (printer_)
    sqlite3_close_v2(printer_);
}

bool QuerierDatabase::openPrinter()
{
  // The printer keeps SQLite's built-in printf, because the replacement is registered on db_
  // alone. The statements run here therefore never call back into QuerierDatabase::printf.
  if (sqlite3_open_v2(":memory:", &printer_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, kFileSystem) !=
      SQLITE_OK)
    return false;
  // A limit of -1 only reads the current value, so open() must set the length limit of db_ before
  // it calls this.
  sqlite3_limit(printer_, SQLITE_LIMIT_LENGTH, sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, -1));
  for (const char* name : {"printf", "format"})
    if (sqlite3_create_function_v2(db_, name, -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, this,
                                   &QuerierDatabase::printf, nullptr, nullptr, nullptr) != SQLITE_OK)
      return false;
  return true;
}

void QuerierDatabase::printf(sqlite3_context* context, int argc, sqlite3_value** argv)
{
  auto* self = static_cast<QuerierDatabase*>(sqlite3_user_data(context));
  // One statement is kept for each argument count. The reference points into the hash, so
  // preparing through its address stores the statement there for the next call.
  sqlite3_stmt*& stmt = self->printing_[argc];
  if (!stmt) {
    // Three arguments give SELECT printf(?,?,?), and values are bound rather than written into the
    // text.
    QByteArray sql = "SELECT printf(";
    for (int i = 0; i < argc; ++i)
      sql += i == 0 ? "?" : ",?";
    sql += ")";
    if (sqlite3_prepare_v2(self->printer_, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
      sqlite3_result_error(context, sqlite3_errmsg(self->printer_), -1);
      return;
    }
  }
  // A call that failed in the step below returns without resetting, and SQLite refuses to bind to
  // a statement that has been stepped and not reset.
  sqlite3_reset(stmt);
  for (int i = 0; i < argc; ++i)
    sqlite3_bind_value(stmt, i + 1, argv[i]);
  if (sqlite3_step(stmt) != SQLITE_ROW) {
    // The code is handed on as it is, so a "too big" from the printer ends the query as
    // SQLITE_TOOBIG, which query() reports with the setting's name.
    sqlite3_result_error_code(context, sqlite3_extended_errcode(self->printer_));
    return;
  }
  // printf() is NULL only for a NULL format, or a text it could not make.
  if (sqlite3_column_type(stmt, 0) == SQLITE_NULL && argc > 0 && sqlite3_value_type(argv[0]) != SQLITE_NULL)
    sqlite3_result_error_toobig(context);
  else
    sqlite3_result_value(context, sqlite3_column_value(stmt, 0));
  // Only after the result has been copied into the context: the column's value belongs to the
  // statement and ends with the reset.
  sqlite3_reset(stmt);
}

bool QuerierDatabase::open(QString* error)
{
  if (!registerFileSystem()) {
    *error = QStringLiteral("its SQL database cannot be made");
    return false;
  }
  // A failed open usually still leaves a handle. lastError() reads the reason from it and the
  // destructor closes it.
  if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY,
                      kFileSystem) != SQLITE_OK) {
    *error = QStringLiteral("its SQL database cannot be made: %1").arg(lastError());
    return false;
  }
  sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  // With no room for any attached database, ATTACH fails even where the authorizer is not judging.
  sqlite3_limit(db_, SQLITE_LIMIT_ATTACHED, 0);
  // A value past the bound is SQLite's own "too big", before it is made.
  sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, int(std::min(bounds_.value, kLengthCeiling)));
  // query() reads this limit back to refuse a longer text with its own message, so the number
  // stands here alone.
  sqlite3_limit(db_, SQLITE_LIMIT_SQL_LENGTH, 1024 * 1024);
  if (!openPrinter()) {
    *error = QStringLiteral("its SQL database cannot be made: %1").arg(lastError());
    return false;
  }
  sqlite3_set_authorizer(db_, authorizer, this);
  // Temporary tables and indices stay in memory, where the heap bound of query() counts them.
  return exec("PRAGMA temp_store = MEMORY", error);
}

bool QuerierDatabase::load(QuerierTable* table, QString* error)
{
  // A column holds each value as it came when its values are of several
  // kinds (no declared type: an integer stays an integer beside a fraction).
  QStringList definitions;
  // A copy, because the geometry column may be added to it while the table's own list stays as
  // gathered.
  QStringList columns = table->columns;
  for (qsizetype i = 0; i < columns.size(); ++i) {
    const int kind = table->kinds.at(size_t(i));
    const char* type = kind == QuerierTable::Integer ? " INTEGER"
                       : kind == QuerierTable::Real  ? " REAL"
                       : kind == QuerierTable::Text  ? " TEXT"
                       : kind == QuerierTable::Blob  ? " BLOB"
                                                     : "";
    definitions << quoted(columns.at(i)) + QLatin1String(type);
  }
  // A table without columns gets the geometry column even if no feature has a geometry, as SQLite
  // cannot create a table with none. An attribute that already has the name, in any case, keeps
  // it, and no geometry is stored then.
  const bool geometry =
      (table->geometry || columns.isEmpty()) && !columns.contains(kGeometryColumn, Qt::CaseInsensitive);
  if (geometry) {
    // Added last, so the geometry's parameter number is always columns.size().
    definitions << quoted(kGeometryColumn) + QStringLiteral(" BLOB");
    columns << kGeometryColumn;
  }
  const QString create =
      QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table->name), definitions.join(','));
  if (!exec(create.toUtf8().constData(), error) || !exec("BEGIN", error))
    return false;
  QStringList marks;
  for (qsizetype i = 0; i < columns.size(); ++i)
    marks << QStringLiteral("?");
  const QByteArray insert =
      QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(quoted(table->name), marks.join(',')).toUtf8();
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, insert.constData(), int(insert.size()), &stmt, nullptr) != SQLITE_OK) {
    *error = lastError();
    return false;
  }
  bool ok = true;
  // A value SQLite refuses to hold would be left NULL: the load stops, naming it.
  QString refused;
  // Keeps the first refusal only. The error text has to be fetched here, before another call on
  // the connection replaces it.
  const auto bound = [&](int rc, const QString& name) {
    if (rc != SQLITE_OK && refused.isEmpty())
      refused = rc == SQLITE_TOOBIG
                    ? QStringLiteral("the value of %1 %2")
                          .arg(name, RunBounds::exceeds(bounds_.value, QStringLiteral("a value"),
                                                        RunBounds::kValueSetting))
                    : QStringLiteral("the value of %1 cannot be kept: %2").arg(name, lastError());
  };
  for (EngineFeature& f : table->features) {
    sqlite3_reset(stmt);
    // A reset keeps the old bindings. Without clearing them, a feature that lacks an attribute
    // would take over the value of the feature before it.
    sqlite3_clear_bindings(stmt);
    for (const auto& a : std::as_const(f.attributes)) {
      // SQLite numbers parameters from 1: the column at position 0 is parameter 1, and an unknown
      // name gives -1 + 1 = 0, which is skipped.
      const int p = int(table->positions.value(a.first, -1)) + 1;
      const QVariant& v = a.second;
      if (p == 0 || v.isNull())
        continue;
      // Chosen by the value and not by the column, so in a mixed column each value is bound as its
      // own kind. Text also takes the unsigned numbers too large for an integer.
      switch (kindOf(v)) {
      case QuerierTable::Integer:
        bound(sqlite3_bind_int64(stmt, p, v.toLongLong()), a.first);
        break;
      case QuerierTable::Real:
        bound(sqlite3_bind_double(stmt, p, v.toDouble()), a.first);
        break;
      case QuerierTable::Blob: {
        const QByteArray bytes = v.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy at once. The local bytes are gone at the end of this
        // block, before the step that inserts the row.
        bound(sqlite3_bind_blob64(stmt, p, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT),
              a.first);
        break;
      }
      default: {
        const QByteArray text = v.toString().toUtf8();
        bound(sqlite3_bind_text64(stmt, p, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT,
                                  SQLITE_UTF8),
              a.first);
        break;
      }
      }
    }
    if (geometry && f.geometry) {
      // In its own dimensions: M values come back with the geometry.
      const QByteArray bytes = EngineGeometry::toWkb(f.geometry);
      bound(sqlite3_bind_blob64(stmt, int(columns.size()), bytes.constData(), sqlite3_uint64(bytes.size()),
                                SQLITE_TRANSIENT),
            QStringLiteral("the geometry"));
    }
    // Everything bound has been copied by now, so the feature is released here, row by row, rather
    // than the whole table being held twice.
    f = EngineFeature();
    // Checked before the step, so a row with a refused value is never inserted with a NULL in its
    // place.
    if (!refused.isEmpty()) {
      *error = refused;
      ok = false;
      break;
    }
    if (sqlite3_step(stmt) != SQLITE_DONE) {
      *error = lastError();
      ok = false;
      break;
    }
  }
  sqlite3_finalize(stmt);
  // Clearing alone keeps the vector's storage; shrinking asks for that memory back as well.
  table->features.clear();
  table->features.shrink_to_fit();
  if (!ok || !exec("COMMIT", error))
    return false;
  // Listed only after the commit: this is the list by which authorize() grants reads of a table's
  // columns.
  tables_ << table->name;
  return true;
}

bool QuerierDatabase::query(const QString& sql, const std::function<bool(EngineFeature&&)>& row,
                            QString* error)
{
  const QByteArray text = sql.toUtf8();
  if (text.size() > sqlite3_limit(db_, SQLITE_LIMIT_SQL_LENGTH, -1)) {
    *error = QStringLiteral("the query is refused: it is longer than %1 bytes")
                 .arg(sqlite3_limit(db_, SQLITE_LIMIT_SQL_LENGTH, -1));
    return false;
  }
  // From here on the authorizer judges every statement, and nothing switches it off again. All
  // tables must therefore be loaded before the first query, as a later CREATE TABLE would be
  // denied.
  guarded_ = true;
  // What an earlier query left would otherwise give this one a wrong reason or fewer steps.
  refusal_.clear();
  ticks_ = 0;
  tooLong_ = false;
  runBounded_ = false;
  sqlite3_progress_handler(db_, kProgressSteps, progress, this);
  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  const auto refused = [&](const QString& reason) {
    *error = QStringLiteral("the query is refused: %1").arg(reason);
    sqlite3_finalize(stmt);
    return false;
  };
  if (sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &stmt, &tail) != SQLITE_OK) {
    // The authorizer runs during the prepare. Its own reason is preferred to SQLite's message,
    // which would not say why the statement was denied.
    if (!refusal_.isEmpty())
      return refused(refusal_);
    *error = QStringLiteral("the query cannot be read: %1").arg(lastError());
    return false;
  }
  // A text of blanks or comments alone prepares without error but yields no statement.
  if (!stmt) {
    *error = QStringLiteral("the query holds no statement");
    return false;
  }
  // Whatever follows the first statement may be blanks and comments only.
  sqlite3_stmt* next = nullptr;
  // Preparing the tail lets SQLite decide what is blank: "SELECT 1; -- end" leaves next null and
  // passes, "SELECT 1; SELECT 2" sets it and is refused. A tail that cannot be read counts as a
  // second statement too.
  const int rest = tail ? sqlite3_prepare_v2(db_, tail, -1, &next, nullptr) : SQLITE_OK;
  const bool more = rest != SQLITE_OK || next;
  sqlite3_finalize(next);
  if (more)
    return refused(QStringLiteral("it holds more than one statement"));
  // VACUUM and its like pass no authorizer: what runs here gives rows and writes nothing.
  if (sqlite3_column_count(stmt) == 0 || !sqlite3_stmt_readonly(stmt)) {
    // The first word merely chooses the message; the statement is refused either way. Empty
    // sections are skipped, so leading blanks do not hide the word.
    const QString word =
        sql.section(QRegularExpression(QStringLiteral("\\W+")), 0, 0, QString::SectionSkipEmpty);
    return refused(word.compare(QLatin1String("VACUUM"), Qt::CaseInsensitive) == 0
                       ? QStringLiteral("VACUUM is refused; the query reads this querier's tables only")
                       : QStringLiteral("only a query that reads this querier's tables runs here (SELECT)"));
  }
  // SQLite's heap is the process's: its bound is raised over what it holds
  // now for the query alone, and given back after.
  const sqlite3_int64 heap = sqlite3_hard_heap_limit64(-1);
  const sqlite3_int64 bound = sqlite3_memory_used() + bounds_.memory;
  // 0 means no limit is set. With 20 MB in use and 100 MB allowed the bound is 120 MB: a limit of
  // 500 MB is lowered to it, while one of 80 MB is stricter and stays.
  if (heap == 0 || heap > bound)
    sqlite3_hard_heap_limit64(bound);
  // The limit holds for the whole process, and the many returns below must all give it back.
  const auto restoreHeap = qScopeGuard([heap] { sqlite3_hard_heap_limit64(heap); });
  const int count = sqlite3_column_count(stmt);
  QStringList names;
  for (int i = 0; i < count; ++i)
    names << QString::fromUtf8(sqlite3_column_name(stmt, i));
  int rc = SQLITE_ROW;
  qint64 rows = 0;
  qint64 bytes = 0;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    // With a bound of 3, the fourth row stops the query. The three before it have already gone to
    // the callback, so an error does not mean that nothing was delivered.
    if (++rows > bounds_.rows) {
      *error =
          QStringLiteral("the query is stopped: it gives more than %1 rows, the querier's bound on rows (%2)")
              .arg(bounds_.rows)
              .arg(RunBounds::kQuerierRowsSetting);
      sqlite3_finalize(stmt);
      return false;
    }
    // Measured before a row is copied: an endless query of large rows stops
    // at its bytes long before its rows.
    for (int i = 0; i < count; ++i) {
      const int type = sqlite3_column_type(stmt, i);
      // Numbers and NULLs count 8 bytes each: a row of one integer and a 10-byte text adds 18. The
      // sum runs over all rows, not one.
      bytes += type == SQLITE_TEXT || type == SQLITE_BLOB ? sqlite3_column_bytes(stmt, i) : 8;
    }
    if (bytes > bounds_.output) {
      *error = QStringLiteral("the query is stopped: its result %1")
                   .arg(RunBounds::exceeds(bounds_.output, QStringLiteral("the querier's output"),
                                           RunBounds::kQuerierOutputSetting));
      sqlite3_finalize(stmt);
      return false;
    }
    EngineFeature f;
    f.featureType = QStringLiteral("Result");
    for (int i = 0; i < count; ++i) {
      const QString& name = names.at(i);
      switch (sqlite3_column_type(stmt, i)) {
      case SQLITE_INTEGER:
        f.attributes.append({name, qlonglong(sqlite3_column_int64(stmt, i))});
        break;
      case SQLITE_FLOAT:
        f.attributes.append({name, sqlite3_column_double(stmt, i)});
        break;
      case SQLITE_TEXT: {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        // The length comes from SQLite, so text with a zero character inside is not cut there. It
        // is asked for after the text, when the value is in UTF-8.
        f.attributes.append({name, QString::fromUtf8(t, sqlite3_column_bytes(stmt, i))});
        break;
      }
      case SQLITE_BLOB: {
        const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, i));
        const int size = sqlite3_column_bytes(stmt, i);
        // Only the first blob of this name becomes the geometry; a second one is kept as an
        // ordinary attribute.
        if (name.compare(kGeometryColumn, Qt::CaseInsensitive) == 0 && !f.geometry) {
          QString why;
          f.geometry = EngineGeometry::fromWkb(bytes, size_t(size), &why);
          if (!f.geometry) {
            *error = QStringLiteral("the query's %1 is no geometry: %2").arg(name, why);
            sqlite3_finalize(stmt);
            return false;
          }
        } else {
          // A deep copy: SQLite's pointer ends with the next step, while the feature lives on with
          // the callback.
          f.attributes.append({name, QByteArray(reinterpret_cast<const char*>(bytes), size)});
        }
        break;
      }
      default:
        // A NULL stays as an attribute without a value, so the feature still shows the column. A
        // NULL geometry simply leaves the feature without one.
        if (name.compare(kGeometryColumn, Qt::CaseInsensitive) != 0)
          f.attributes.append({name, QVariant()});
        break;
      }
    }
    // The callback stopping is no failure: the result is true and no error is set.
    if (!row(std::move(f))) {
      sqlite3_finalize(stmt);
      return true;
    }
  }
  const bool done = rc == SQLITE_DONE;
  // The flags come before the result code, because both kinds of stop reach SQLite as the same
  // interruption and lastError() could not tell them apart.
  if (runBounded_)
    *error = QStringLiteral("the query is stopped: ") + RunWatchdog::message();
  else if (tooLong_)
    *error = QStringLiteral("the query is stopped: it ran more than %1 steps, the querier's bound on steps "
                            "(%2; a recursive WITH without end, or a join too large?)")
                 .arg(bounds_.steps)
                 .arg(RunBounds::kQuerierStepsSetting);
  else if (rc == SQLITE_NOMEM)
    *error =
        QStringLiteral("the query is stopped: it needs more than %1 MB, the querier's bound on memory (%2)")
            .arg(bounds_.memory / RunBounds::kMegabyte)
            .arg(RunBounds::kQuerierMemorySetting);
  else if (rc == SQLITE_TOOBIG)
    *error = QStringLiteral("the query is stopped: a value it makes %1")
                 .arg(RunBounds::exceeds(bounds_.value, QStringLiteral("a value"), RunBounds::kValueSetting));
  else if (!done)
    *error = QStringLiteral("the query failed: %1").arg(lastError());
  // After lastError() above, so the message still belongs to the failed step.
  sqlite3_finalize(stmt);
  return done;
}

int QuerierDatabase::progress(void* self)
{
  auto* db = static_cast<QuerierDatabase*>(self);
  // Asked first, so a run that is over its own bound is reported as such even if the query's steps
  // are used up as well. Any result but 0 interrupts the statement.
  if (RunWatchdog::reached()) {
    db->runBounded_ = true;
    return 1;
  }
  // Steps are seen in blocks of 10000: with a bound of 25000 the calls at 10000 and 20000 pass and
  // the one at 30000 stops the query.
  if (++db->ticks_ * kProgressSteps <= db->bounds_.steps)
    return 0;
  db->tooLong_ = true;
  return 1;
}

int QuerierDatabase::authorizer(void* self, int action, const char* a, const char* b, const char* database,
                                const char*)
{
  return static_cast<QuerierDatabase*>(self)->authorize(action, a, b, database);
}

int QuerierDatabase::authorize(int action, const char* a, const char* b, const char* database)
{
  if (!guarded_)
    return SQLITE_OK;
  // SQLite passes null for arguments an action does not have; they become empty strings here.
  const QString first = QString::fromUtf8(a ? a : "");
  const QString second = QString::fromUtf8(b ? b : "");
  // SQLite touches its own schema table on the way to a virtual table or a
  // table-valued pragma: what the statement itself asks for next is refused,
  // and a statement that writes, the schema table too, runs nowhere here
  // (the defensive mode and the read-only test of query()).
  const bool schema = first.compare(QLatin1String("sqlite_master"), Qt::CaseInsensitive) == 0;
  if (schema && (action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE ||
                 (action == SQLITE_READ && second == QLatin1String("ROWID"))))
    return SQLITE_OK;
  QString reason;
  switch (action) {
  case SQLITE_SELECT:
  case SQLITE_RECURSIVE:
    return SQLITE_OK;
  case SQLITE_READ:
    // Names are compared without case, as SQLite does. The database must be main, so a temporary
    // table of the same name does not pass here.
    if (qstrcmp(database, "main") == 0 && tables_.contains(first, Qt::CaseInsensitive))
      return SQLITE_OK;
    // A table read for no column (COUNT(*), a join's other side) comes
    // without its database: this querier's tables and a WITH's own pass,
    // the pragma tables do not.
    if (!database && second.isEmpty() &&
        (tables_.contains(first, Qt::CaseInsensitive) ||
         !first.startsWith(QLatin1String("pragma_"), Qt::CaseInsensitive)))
      return SQLITE_OK;
    reason = QStringLiteral("the table %1 is none of this querier's tables (%2)")
                 .arg(first,
                      tables_.isEmpty() ? QStringLiteral("it has none") : tables_.join(QStringLiteral(", ")));
    break;
  case SQLITE_FUNCTION:
    // For this action the function's name comes in the second argument.
    if (!refusedFunction(second))
      return SQLITE_OK;
    reason = QStringLiteral("the function %1 is refused: it reaches files or libraries").arg(second);
    break;
  case SQLITE_ATTACH:
  case SQLITE_DETACH:
    reason = QStringLiteral("%1 is refused; the query reads this querier's tables only")
                 .arg(action == SQLITE_ATTACH ? QStringLiteral("ATTACH") : QStringLiteral("DETACH"));
    break;
  case SQLITE_PRAGMA:
    reason = QStringLiteral("PRAGMA %1 is refused").arg(first);
    break;
  case SQLITE_CREATE_VTABLE:
  case SQLITE_DROP_VTABLE:
    reason = QStringLiteral("virtual tables are refused");
    break;
  default:
    reason =
        QStringLiteral("%1 is refused; the query only reads this querier's tables").arg(actionName(action));
    break;
  }
  // The first refusal is kept, since later ones in the same statement may only follow from it.
  if (refusal_.isEmpty())
    refusal_ = reason;
  return SQLITE_DENY;
}

bool QuerierDatabase::exec(const char* sql, QString* error)
{
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK)
    return true;
  *error = QString::fromUtf8(message ? message : sqlite3_errmsg(db_));
  // SQLite allocated the message, and the line above has already copied it. Freeing null does
  // nothing.
  sqlite3_free(message);
  return false;
}

// SQLite's text lasts only until the next call on the connection, so it is copied, and callers
// must ask right after the failure.
QString QuerierDatabase::lastError() const { return QString::fromUtf8(sqlite3_errmsg(db_)); }
