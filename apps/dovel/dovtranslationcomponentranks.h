#pragma once
// The popularity ranks of quick add: a small SQLite file with one table each
// for transformers, readers and writers, mapping a component's name to its
// rank (a smaller rank sorts first). The installation ships the ranks in
// "ranks/translation_component_ranks.db" of the install folder; the user's
// copy of that file, in the same place under the user resource folder, is
// what quick add reads and where choosing a component moves it up.
//
// Whatever is wrong with the file (missing folder, not a database, locked
// by another process, another layout or version) the tables stay empty,
// one log line says why, and quick add falls back to the name order.

#include <QHash>
#include <QSqlDatabase>
#include <QString>

// The connection name of the ranks database.
extern const char* const kTranslationComponentRanksConnection;

// The version this build writes into a database it creates; a database of
// another (non-zero) version is read by no one and left alone.
constexpr int kTranslationComponentRanksVersion = 1;

// The file the installation ships (the install folder's "ranks" folder, or
// the install folder itself when that is missing).
QString installedTranslationComponentRanksPath();
// The user's copy, read and written by quick add.
QString translationComponentRanksPath();

// What one read of the ranks file gave: the three tables, whether the file
// may be written, and the problem that left tables out (empty when none).
struct TranslationComponentRanks
{
  QHash<QString, int> transformers, readers, writers;
  bool usable = false;
  QString problem;
};

// Opens the database when needed (copying the installed file first when the
// user has none) and refills the three tables. A file that does not exist
// or holds nothing at all gets the three tables, so that choices can be
// remembered; a table missing leaves its kind without ranks; any other
// problem (none of the tables readable) leaves the tables empty and the
// file untouched. Returns false on such a problem, with the line to log in
// `ranks.problem`.
// The statements are interrupted after `boundMilliseconds`: a file whose
// tables take longer to read (a costly computed column) is such a problem.
bool loadTranslationComponentRanks(QSqlDatabase& database, const QString& path, const QString& installedPath,
                                   int boundMilliseconds, TranslationComponentRanks& ranks);

// One whole read of the ranks file at `path` (the user's copy, made from
// `installedPath` when missing) on a connection of its own, opened and
// closed here, so that it may run on any thread; it gives up after
// `boundMilliseconds`.
TranslationComponentRanks readTranslationComponentRanks(const QString& path, const QString& installedPath,
                                                        int boundMilliseconds);

// Fills one table from the database table of that name; false when the
// query failed (the table then stays empty), with the driver's reason.
bool readRankTable(QSqlDatabase& database, QHash<QString, int>& table, const QString& tableName,
                   QString* reason = nullptr);

// The rank a component gets when it is chosen: half its present one, so a
// component chosen again and again climbs to the top in a few steps.
int raisedTranslationComponentRank(int rank);

// Stores the rank of one component in the table of that kind bit (0x100,
// 0x200, 0x400). False (with one log line) when the database cannot be
// written; the held tables are the caller's to update.
bool storeTranslationComponentRank(QSqlDatabase& database, int kindBit, const QString& name, int rank);
// The same on a connection of its own to the ranks file at `path`.
bool storeTranslationComponentRank(const QString& path, int kindBit, const QString& name, int rank);
