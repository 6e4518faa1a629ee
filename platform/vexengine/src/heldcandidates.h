#pragma once
// The candidates a Clipper receives before its clippers have ended, kept in
// arrival order: in memory up to a budget, then on disk in a spill file of a
// private temporary folder, so that memory stays bounded by the clippers
// whatever the order in which the features arrive.

#include "featurespill.h"
#include "writerstaging.h"

#include "vexengine/enginefeature.h"

#include <QHash>
#include <QStringList>

#include <deque>
#include <memory>

class HeldCandidates
{
public:
  explicit HeldCandidates(qint64 memoryBudget = kMemoryBudget) : budget_(memoryBudget) {}

  // False with the reason when the spill cannot take it.
  bool hold(EngineFeature&& feature, QString* error);
  // Hands every held candidate over in arrival order, then holds none;
  // false with the reason when the spill cannot be read back.
  template <typename Take>
  bool takeAll(Take take, QString* error);
  qint64 spilled() const { return spilled_; }

  static constexpr qint64 kMemoryBudget = qint64(64) << 20;

private:
  bool spill(const EngineFeature& feature, QString* error);
  bool rewind(QString* error);
  bool nextSpilled(EngineFeature* feature, QString* error);
  qint32 nameIndex(const QString& name);
  void clear();

  qint64 budget_;
  qint64 heldBytes_ = 0;
  std::deque<EngineFeature> memory_;
  // The held share their attribute names and feature types.
  QHash<QString, qint32> nameIndex_;
  QStringList names_;
  std::unique_ptr<WriterStaging> folder_;
  std::unique_ptr<FeatureSpill> spill_;
  qint64 spilled_ = 0;
};

template <typename Take>
bool HeldCandidates::takeAll(Take take, QString* error)
{
  while (!memory_.empty()) {
    EngineFeature f = std::move(memory_.front());
    memory_.pop_front();
    if (!take(std::move(f))) {
      clear();
      return true;
    }
  }
  if (spill_) {
    if (!rewind(error)) {
      clear();
      return false;
    }
    EngineFeature f;
    for (qint64 i = 0; i < spilled_; ++i) {
      if (!nextSpilled(&f, error)) {
        clear();
        return false;
      }
      if (!take(std::move(f)))
        break;
    }
  }
  clear();
  return true;
}
