#pragma once
// Runs a translation file: every enabled reader feature type reads its
// dataset, features travel along the enabled connections through each
// transformer, writers write. Features stream: a reader's feature has
// passed as far as it can go before the next is read. Gives, per node in
// run order, its log line and its feature counts, and writes the feature
// caches of a caching run and the inspector's store. Used by the engine
// program; the quick translation uses its readers and writers.

#include "vexengine/enginefeature.h"
#include "vexengine/translationfile.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TranslationExecutor
{
public:
  struct Step
  {
    QString nodeId;
    QString line; // "INFORM|Running {{link:xf;<id>:<title>}}" for transformers, else ""
    // "PORT 0 <port id>" per output port and "LINK 1 <connection id>" per
    // connection it feeds, with their feature numbers.
    QHash<QByteArray, qint64> counts;
  };
  struct Hooks
  {
    std::function<void(const QString& line)> log;
    // A feature crosses a connection; false stops the run.
    std::function<bool(const TranslationFile::Link& link, const EngineFeature& feature)> crossing;
    // Every node has run, before the writers finish: its steps, in order.
    std::function<void(const QList<Step>& steps)> ran;
  };

  // cacheFolder: where the caches of a caching run go; baseFolder: what
  // relative dataset paths are relative to.
  TranslationExecutor(const TranslationFile& file, const QString& cacheFolder, const QString& baseFolder);
  ~TranslationExecutor();

  // Where the features the run's Inspectors receive go (the starting
  // program's folder; none when empty).
  void setInspectorFolder(const QString& folder);

  // False with the reason when the run failed or was stopped; whatever it
  // wrote is then discarded.
  bool run(const Hooks& hooks, QString* error);
  bool stopped() const;

  const QList<Step>& steps() const;
  // Features of the readers' datasets that no reader feature type names, by
  // feature type.
  QMap<QString, qint64> unexpectedInput() const;
  QStringList cachesWritten() const;
  bool countsWanted() const;

  class Run;

private:
  std::unique_ptr<Run> run_;
};
