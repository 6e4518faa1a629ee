#pragma once
// Reads every feature type schema of a dataset, or of feature caches, on
// the command thread. The stand-in answers from the fixture "schemas.json"
// (matched by format and dataset text, with an optional delay and failure)
// and, for the format "VXS" with the directive "READ_CACHED_SCHEMA", from
// the header line of each ".vxs" file named in the dataset (";"-joined).
// A dataset the fixture does not list is read by the engine's reader
// (DatasetEngine), with the reader settings among the "RUNTIME_MACROS"
// directive's pairs. abort() ends a running read at once, without results.

#include "ui/cmd/command.h"
#include "ui/cmd/reader.h"
#include "ui/cmd/schemaresult.h"

#include <QList>
#include <QMutex>

namespace ui::cmd {

class ReadAllSchema : public Command, public Reader
{
  Q_OBJECT
public:
  explicit ReadAllSchema(int retrieveFlags, QObject* parent = nullptr);
  ~ReadAllSchema() override;

  int retrieveFlags() const { return retrieveFlags_; }
  // "@Transform(VEX_GENERIC,<format>,SCHEMA)": results in that format's terms.
  void setVexFunction(const QString& function) { function_ = function; }
  QString vexFunction() const { return function_; }
  QList<SchemaResult> results() const;
  // Why a failed read failed, when the reader said ("" otherwise).
  QString errorText() const;

  void run() override;

  // Test seams: the fixture file read instead of "<fixtures>/schemas.json"
  // (until the next reset), and the number of reads started.
  static void setFixtureFile(const QString& path);
  static int readCount();

signals:
  // Emitted on the command thread before finished.
  void resultReady(const QList<ui::cmd::SchemaResult>& results);

private:
  QList<SchemaResult> readCachedSchemas() const;
  // False when aborted while waiting.
  bool waitUnlessAborted(int milliseconds) const;

  int retrieveFlags_;
  QString function_;
  mutable QMutex resultsMutex_;
  QList<SchemaResult> results_;
  QString errorText_;
};

} // namespace ui::cmd
