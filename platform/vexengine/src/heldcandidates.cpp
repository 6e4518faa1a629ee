/*
 * Keeps features in a deque until their estimated size would pass the budget, then writes that
 * feature and all later ones to a spill file. Names go through one table, and spilled entries
 * store indices into it, so the table has to live as long as the spill. Reading back takes a
 * rewind, then one call per spilled entry.
 */
#include "heldcandidates.h"

#include <seams/failures.h>
#include <seams/folders.h>

#include <QDir>

#include <geos_c.h>

namespace {

// What a held feature costs in memory, roughly: its lists, texts and
// coordinates with GEOS's own overhead.
qint64 footprint(const EngineFeature& f)
{
  // An estimate, with 2 bytes per UTF-16 unit: type "Road" gives 168, one text attribute of 10
  // characters adds 64 + 32 + 20, a point adds 120 + 32, in all 436.
  qint64 bytes = 160 + 2 * f.featureType.size();
  for (const auto& a : f.attributes) {
    bytes += 64;
    if (a.second.typeId() == QMetaType::QString)
      bytes += 32 + 2 * qint64(static_cast<const QString*>(a.second.constData())->size());
  }
  if (const GEOSGeometry* g = f.geometry.get()) {
    const int coordinates = GEOSGetNumCoordinates_r(EngineGeometry::context(), g);
    // GEOS returns -1 when it cannot count; that is taken as 0 so the estimate does not shrink.
    bytes += 120 + 32 * qint64(std::max(coordinates, 0));
  }
  return bytes;
}

} // namespace

bool HeldCandidates::hold(EngineFeature&& feature, QString* error)
{
  // Once a spill exists, even a small feature that would fit the budget goes to disk. takeAll()
  // empties memory first, so returning to memory would break arrival order.
  if (!spill_) {
    const qint64 bytes = footprint(feature);
    // With the switch on the budget is 0, and since a footprint is at least 160 the first feature
    // already spills.
    const qint64 budget = platform::seams::Failures::isOn(QStringLiteral("clipper.holdOnDisk")) ? 0 : budget_;
    if (heldBytes_ + bytes <= budget) {
      heldBytes_ += bytes;
      // Equal names become copies of one implicitly shared QString, so a repeated name's text is
      // stored once.
      for (auto& a : feature.attributes)
        a.first = names_.at(nameIndex(a.first));
      memory_.push_back(std::move(feature));
      return true;
    }
  }
  return spill(feature, error);
}

// Returns the name's position in names_, adding it when new: "a", "b", "a" gives 0, 1, 0. The list
// and the hash must grow together.
qint32 HeldCandidates::nameIndex(const QString& name)
{
  const auto found = nameIndex_.constFind(name);
  if (found != nameIndex_.constEnd())
    return found.value();
  names_.append(name);
  nameIndex_.insert(name, qint32(names_.size() - 1));
  return qint32(names_.size() - 1);
}

bool HeldCandidates::spill(const EngineFeature& feature, QString* error)
{
  if (!spill_) {
    // A private folder of the run's temporary folder, made and held as a
    // writer's staging is: the spill is reached through its descriptor and
    // the folder goes with the Clipper, never through a name again.
    const QString temporary = platform::seams::Folders::tempFolder();
    QDir().mkpath(temporary);
    folder_ = std::make_unique<WriterStaging>();
    spill_ = std::make_unique<FeatureSpill>();
    QString reason;
    if (!folder_->create(temporary, QStringLiteral("clipper"), &reason)) {
      *error = QStringLiteral("no temporary folder for its candidates: %1").arg(reason);
      return false;
    }
    if (!spill_->open(folder_->descriptor(), QStringLiteral("candidates"), temporary, error))
      return false;
  }
  // The scratch entry is reused, so every field is set again; an empty wkb stands for no geometry.
  FeatureSpill::Entry& entry = spill_->scratch();
  entry.type = nameIndex(feature.featureType);
  entry.values.resize(0);
  for (const auto& a : feature.attributes)
    entry.values.append({nameIndex(a.first), a.second});
  entry.wkb = feature.geometry ? EngineGeometry::toWkb(feature.geometry) : QByteArray();
  if (!spill_->append(entry, error))
    return false;
  // Counted only after a successful append, as takeAll() reads back exactly this many entries.
  ++spilled_;
  return true;
}

// Needs an open spill; takeAll() checks for one first.
bool HeldCandidates::rewind(QString* error) { return spill_->rewind(error); }

bool HeldCandidates::nextSpilled(EngineFeature* feature, QString* error)
{
  FeatureSpill::Entry& entry = spill_->scratch();
  // Indices come back from disk, so they are range-checked before names_.at(), which requires a
  // valid one.
  const auto known = [this](qint32 i) { return i >= 0 && i < names_.size(); };
  if (!spill_->next(&entry) || !known(entry.type)) {
    *error = QStringLiteral("its candidates kept on disk cannot be read back");
    return false;
  }
  feature->featureType = names_.at(entry.type);
  // takeAll() passes the same feature again after moving from it, so nothing of the previous one
  // may remain.
  feature->attributes.clear();
  feature->attributes.reserve(entry.values.size());
  for (const auto& v : std::as_const(entry.values)) {
    if (!known(v.first)) {
      *error = QStringLiteral("its candidates kept on disk cannot be read back");
      return false;
    }
    feature->attributes.append({names_.at(v.first), v.second});
  }
  feature->geometry.reset();
  if (!entry.wkb.isEmpty()) {
    QString reason;
    feature->geometry = EngineGeometry::fromWkb(reinterpret_cast<const unsigned char*>(entry.wkb.constData()),
                                                size_t(entry.wkb.size()), &reason);
    if (!feature->geometry) {
      *error =
          QStringLiteral("a geometry of its candidates kept on disk cannot be read back: %1").arg(reason);
      return false;
    }
  }
  return true;
}

void HeldCandidates::clear()
{
  memory_.clear();
  heldBytes_ = 0;
  if (spill_)
    spill_->close();
  // The spill is closed and released before the folder that holds its file.
  spill_.reset();
  folder_.reset();
  spilled_ = 0;
  nameIndex_.clear();
  names_.clear();
}
