// Clipper: cuts candidate features by the areas of the clipper features.

#include "heldcandidates.h"
#include "startertransformers.h"

#include "vexengine/enginegeometry.h"

#include <algorithm>
#include <vector>

#include <geos_c.h>

namespace {

// How many rejected candidates the log names one by one; the rest are counted.
constexpr int kNamedCandidates = 20;

// A feature as the log names it: its feature type and its first values.
QString describe(const EngineFeature& f)
{
  QStringList values;
  for (const auto& a : f.attributes) {
    if (values.size() == 3)
      break;
    QString text = a.second.toString();
    if (text.size() > 40)
      text = text.left(40) + QStringLiteral("...");
    values << QStringLiteral("%1 = %2").arg(a.first, text);
  }
  return QStringLiteral("%1 (%2)").arg(f.featureType, values.isEmpty() ? QStringLiteral("no attributes")
                                                                       : values.join(QStringLiteral("; ")));
}

// The clippers as one index: each clipper's envelope in an STR tree and its
// geometry prepared once, so that a candidate meets only the clippers whose
// envelopes it touches and each test reuses the clipper's own point index.
class ClipperIndex
{
public:
  struct Entry
  {
    size_t clipper = 0;
    const GEOSPreparedGeometry* prepared = nullptr;
  };

  ClipperIndex() = default;
  ClipperIndex(const ClipperIndex&) = delete;
  ClipperIndex& operator=(const ClipperIndex&) = delete;
  ~ClipperIndex() { clear(); }

  void build(const std::vector<EngineFeature>& clippers)
  {
    clear();
    GEOSContextHandle_t c = EngineGeometry::context();
    for (size_t i = 0; i < clippers.size(); ++i) {
      const GEOSGeometry* g = clippers.at(i).geometry.get();
      if (g && GEOSisEmpty_r(c, g) == 0)
        entries_.push_back({i, GEOSPrepare_r(c, g)});
    }
    tree_ = GEOSSTRtree_create_r(c, 10);
    for (Entry& e : entries_)
      GEOSSTRtree_insert_r(c, tree_, clippers.at(e.clipper).geometry.get(), &e);
  }
  bool isEmpty() const { return entries_.empty(); }
  // The clippers whose envelopes meet the geometry, in the order they arrived.
  const std::vector<const Entry*>& near(const GEOSGeometry* g)
  {
    hits_.clear();
    GEOSSTRtree_query_r(EngineGeometry::context(), tree_, g, collect, &hits_);
    std::sort(hits_.begin(), hits_.end(),
              [](const Entry* a, const Entry* b) { return a->clipper < b->clipper; });
    return hits_;
  }

private:
  static void collect(void* item, void* hits)
  {
    static_cast<std::vector<const Entry*>*>(hits)->push_back(static_cast<const Entry*>(item));
  }
  void clear()
  {
    GEOSContextHandle_t c = EngineGeometry::context();
    if (tree_)
      GEOSSTRtree_destroy_r(c, tree_);
    tree_ = nullptr;
    for (const Entry& e : entries_)
      GEOSPreparedGeom_destroy_r(c, e.prepared);
    entries_.clear();
  }

  GEOSSTRtree* tree_ = nullptr;
  std::vector<Entry> entries_;
  std::vector<const Entry*> hits_;
};

// Clippers are kept as they arrive; a candidate waits only until the clipper
// input has ended, then it and every later one is clipped as it comes, so
// that the candidates held are those that came before the last clipper
// (beyond a memory budget, on disk).
// An invalid geometry, clipper or candidate, leaves by the rejected port and
// the log names it: a rejected clipper clips nothing.
class Clipper : public EngineTransformer
{
public:
  bool prepare(QString*) override
  {
    merge_ = parameter(QStringLiteral("MERGE_ATTRIBUTES")) == QLatin1String("YES");
    inside_ = std::max(0, output(QStringLiteral("Inside")));
    outside_ = output(QStringLiteral("Outside"));
    for (int i = 0, in = 0; i < node_->ports.size(); ++i) {
      if (node_->ports.at(i).output)
        continue;
      if (node_->ports.at(i).name == QLatin1String("Clipper"))
        clipperInput_ = in;
      ++in;
    }
    return true;
  }
  void input(int port, EngineFeature&& f) override
  {
    const bool clipper = port == clipperInput_;
    ++(clipper ? clippersIn_ : candidatesIn_);
    if (!valid(f, clipper))
      return;
    if (clipper) {
      clippers_.push_back(std::move(f));
      return;
    }
    if (streaming_) {
      clip(std::move(f));
      return;
    }
    QString error;
    if (!waiting_.hold(std::move(f), &error))
      run_->fail(QStringLiteral("%1 (Clipper): cannot keep its candidates until the clippers end: %2")
                     .arg(node_->name, error));
  }
  void inputFinished(int port) override
  {
    if (port == clipperInput_)
      clipWaiting();
  }
  void finish() override
  {
    clipWaiting();
    logRejections();
  }

private:
  void clipWaiting()
  {
    if (!streaming_) {
      streaming_ = true;
      index_.build(clippers_);
    }
    const qint64 spilled = waiting_.spilled();
    QString error;
    const bool read = waiting_.takeAll(
        [this](EngineFeature&& candidate) {
          if (run_->failed())
            return false;
          clip(std::move(candidate));
          return true;
        },
        &error);
    if (!read)
      run_->fail(QStringLiteral("%1 (Clipper): cannot keep its candidates until the clippers end: %2")
                     .arg(node_->name, error));
    else if (spilled > 0)
      run_->log(QStringLiteral("INFORM|%1 (Clipper): %2 candidate(s) that came before the last clipper "
                               "were kept on disk")
                    .arg(node_->name)
                    .arg(spilled));
  }
  void clip(EngineFeature&& candidate)
  {
    GEOSContextHandle_t c = EngineGeometry::context();
    const GEOSGeometry* g = candidate.geometry.get();
    if (!g || index_.isEmpty() || GEOSisEmpty_r(c, g) != 0) {
      emitTo(outside_, std::move(candidate));
      return;
    }
    // A point that meets a clipper is that point: no overlay is computed.
    const bool point = GEOSGeomTypeId_r(c, g) == GEOS_POINT;
    bool covered = false;
    parts_.clear();
    for (const ClipperIndex::Entry* e : index_.near(g)) {
      if (GEOSPreparedIntersects_r(c, e->prepared, g) != 1)
        continue;
      // A candidate wholly inside keeps its own geometry.
      EngineGeometry::Ptr part;
      if (point || GEOSPreparedCovers_r(c, e->prepared, g) == 1) {
        covered = true;
        part = candidate.geometry;
      } else {
        if (!measuresPass(candidate))
          return;
        part = EngineGeometry::adopt(GEOSIntersection_r(c, g, clippers_.at(e->clipper).geometry.get()));
        if (!part) {
          failed(std::move(candidate), QStringLiteral("its part inside a clipper cannot be computed"));
          return;
        }
      }
      if (!EngineGeometry::isEmpty(part.get()))
        parts_.push_back({e->clipper, part});
    }
    EngineGeometry::Ptr rest;
    if (parts_.empty()) {
      rest = candidate.geometry;
    } else if (!covered) {
      if (!measuresPass(candidate))
        return;
      const GEOSGeometry* union_ = all();
      rest = union_ ? EngineGeometry::adopt(GEOSDifference_r(c, g, union_)) : nullptr;
      if (!rest) {
        failed(std::move(candidate), QStringLiteral("its part outside the clippers cannot be computed"));
        return;
      }
    }
    const bool restEmpty = EngineGeometry::isEmpty(rest.get());
    for (size_t i = 0; i < parts_.size(); ++i) {
      const auto& [index, part] = parts_.at(i);
      // The last part takes the candidate itself when nothing of it is left outside.
      EngineFeature inside = restEmpty && i + 1 == parts_.size() ? std::move(candidate) : candidate;
      inside.geometry = part;
      if (merge_) {
        inside.attributes.reserve(inside.attributes.size() + clippers_.at(index).attributes.size());
        for (const auto& a : clippers_.at(index).attributes)
          if (!inside.has(a.first))
            inside.attributes.append(a);
      }
      emitTo(inside_, std::move(inside));
    }
    if (!restEmpty) {
      candidate.geometry = rest;
      emitTo(outside_, std::move(candidate));
    }
  }
  // A part GEOS computes has no M values: a candidate that carries them is
  // rejected rather than cut without them.
  bool measuresPass(EngineFeature& candidate)
  {
    const QString measured = EngineGeometry::measuredDimension(candidate.geometry);
    if (measured.isEmpty())
      return true;
    failed(std::move(candidate),
           QStringLiteral("M values cannot pass the clipping of its %1 geometry: its parts would be computed "
                          "without them")
               .arg(measured));
    return false;
  }
  // A candidate the geometry library cannot clip leaves by the rejected port.
  void failed(EngineFeature&& candidate, const QString& why)
  {
    const QString message = QStringLiteral("%1 (Clipper): a feature of %2 cannot be clipped: %3")
                                .arg(node_->name, candidate.featureType, why);
    run_->log(QStringLiteral("WARN|%1 (Clipper): rejected the candidate %2: %3")
                  .arg(node_->name, describe(candidate), why));
    if (!reject(std::move(candidate), message))
      run_->fail(message);
  }
  // The union of the clippers, made the first time a candidate lies partly outside them.
  const GEOSGeometry* all()
  {
    if (all_ || unionTried_)
      return all_.get();
    unionTried_ = true;
    GEOSContextHandle_t c = EngineGeometry::context();
    std::vector<GEOSGeometry*> areas;
    for (const EngineFeature& clipper : clippers_)
      if (clipper.geometry && GEOSisEmpty_r(c, clipper.geometry.get()) == 0)
        areas.push_back(GEOSGeom_clone_r(c, clipper.geometry.get()));
    EngineGeometry::Ptr collection = EngineGeometry::adopt(
        GEOSGeom_createCollection_r(c, GEOS_GEOMETRYCOLLECTION, areas.data(), unsigned(areas.size())));
    all_ = EngineGeometry::adopt(GEOSUnaryUnion_r(c, collection.get()));
    return all_.get();
  }
  // An invalid geometry leaves by the rejected port; without one it fails the run.
  bool valid(EngineFeature& f, bool clipper)
  {
    QString reason;
    if (EngineGeometry::isValid(f.geometry.get(), &reason))
      return true;
    const QString message = QStringLiteral("%1 (Clipper): a feature of %2 has an invalid geometry: %3")
                                .arg(node_->name, f.featureType, reason);
    const int rejected = ++(clipper ? clippersRejected_ : candidatesRejected_);
    if (clipper || rejected <= kNamedCandidates)
      run_->log(QStringLiteral("WARN|%1 (Clipper): rejected the %2 %3: its geometry is invalid: %4%5")
                    .arg(node_->name, clipper ? QStringLiteral("clipper") : QStringLiteral("candidate"),
                         describe(f), reason, clipper ? QStringLiteral("; it clips nothing") : QString()));
    if (!reject(std::move(f), message))
      run_->fail(message);
    return false;
  }
  void logRejections()
  {
    if (clippersRejected_ == 0 && candidatesRejected_ == 0)
      return;
    QString line = QStringLiteral("WARN|%1 (Clipper): rejected for an invalid geometry: %2 of %3 on Clipper, "
                                  "%4 of %5 on Candidate")
                       .arg(node_->name)
                       .arg(clippersRejected_)
                       .arg(clippersIn_)
                       .arg(candidatesRejected_)
                       .arg(candidatesIn_);
    if (candidatesRejected_ > kNamedCandidates)
      line += QStringLiteral(" (the first %1 candidates named above)").arg(kNamedCandidates);
    if (clippersRejected_ > 0)
      line += QStringLiteral("; a candidate inside a rejected clipper alone leaves by Outside");
    run_->log(line);
  }

  std::vector<EngineFeature> clippers_;
  HeldCandidates waiting_; // the candidates that came before the last clipper
  std::vector<std::pair<size_t, EngineGeometry::Ptr>> parts_; // of the candidate being clipped
  ClipperIndex index_;
  EngineGeometry::Ptr all_;
  bool unionTried_ = false;
  bool streaming_ = false; // the clippers are in: candidates are clipped as they come
  qint64 clippersIn_ = 0;
  qint64 candidatesIn_ = 0;
  qint64 clippersRejected_ = 0;
  qint64 candidatesRejected_ = 0;
  int clipperInput_ = 0;
  int inside_ = 0;
  int outside_ = 1;
  bool merge_ = false;
};

} // namespace

std::unique_ptr<EngineTransformer> makeClipper() { return std::make_unique<Clipper>(); }
