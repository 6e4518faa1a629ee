#pragma once
// The features of a reader's dataset whose feature type no reader feature
// type of the workspace names: a table added to the database or a file to
// the folder after authoring, a reader feature type removed or renamed.
// The run reads only the feature types it names; these are counted so that
// the starting program can report them.

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>

#include "vexengine/featuretypeschema.h"

class UnexpectedInputCounter
{
public:
  // Counts, once per dataset file or folder, the features of each feature
  // type in `schemas` that `expected` does not hold. A dataset of one
  // feature type is read whole whatever its reader feature type is called,
  // so it has none.
  void count(const QString& format, const QString& path, const QHash<QString, QString>& settings,
             const QList<FeatureTypeSchema>& schemas, const QSet<QString>& expected);
  // Feature type name to feature count, feature types with features only.
  QMap<QString, qint64> counts() const { return counts_; }

private:
  QSet<QString> counted_;
  QMap<QString, qint64> counts_;
};
