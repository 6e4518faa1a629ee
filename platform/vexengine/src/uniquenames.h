#pragma once
// Names made unique as they are taken, in linear time: a name already
// taken becomes its stem with "_2", "_3", ... (the first free one) and the
// suffix. Used for a CSV header's columns and a CSV writer's files.

#include <QHash>
#include <QSet>
#include <QString>

class UniqueNames
{
public:
  // Marks a name taken without making it.
  void insert(const QString& name) { taken_.insert(name); }
  // The candidate when it is free, else stem + "_<n>" + suffix for the
  // least n from 2 that is free; the answer is taken.
  QString take(const QString& candidate, const QString& stem, const QString& suffix = {});

private:
  QSet<QString> taken_;
  // By stem and suffix: every n below this one is taken already, so the
  // search goes on from it rather than from 2 again.
  QHash<QString, int> next_;
};
