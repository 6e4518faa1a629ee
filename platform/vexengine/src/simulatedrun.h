#pragma once
// A translation simulated from the translation file: every reader feature
// type emits its features, which travel along the enabled feature
// connections in topological order. Gives, per node in run order, its log
// line and its feature counts, and the feature caches to write.

#include "featurecachewriter.h"
#include "translationfile.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class SimulatedRun
{
public:
  // Features a reader feature type emits unless its dataset's parameter
  // "VEX_STANDIN_FEATURES" says otherwise.
  static constexpr qint64 kDefaultFeatures = 10;

  struct Step
  {
    QString nodeId;
    QString line; // "INFORM|Running {{link:xf;<id>:<title>}}" for transformers, else ""
    // "PORT 0 <port id>" per output port and "LINK 1 <connection id>" per
    // connection it feeds, with their feature numbers.
    QHash<QByteArray, qint64> counts;
  };

  // cacheFolder: where the caches of a caching run go.
  SimulatedRun(const TranslationFile& file, const QString& cacheFolder);

  const QList<Step>& steps() const { return steps_; }
  const QList<FeatureCacheWriter::Cache>& caches() const { return caches_; }
  bool countsWanted() const { return counts_; }

private:
  QList<const TranslationFile::Node*> runOrder(const TranslationFile& file) const;
  bool runs(const TranslationFile& file, const TranslationFile::Node& node) const;
  QList<qint64> outputs(const TranslationFile& file, const TranslationFile::Node& node, qint64 input) const;

  QStringList objects_; // empty: every node
  bool counts_ = false;
  bool caching_ = false;
  QList<Step> steps_;
  QList<FeatureCacheWriter::Cache> caches_;
};
