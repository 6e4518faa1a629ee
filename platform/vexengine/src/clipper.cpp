// Clipper: cuts candidate features by the areas of the clipper features.

#include "startertransformers.h"

#include "vexengine/enginegeometry.h"

#include <algorithm>

#include <geos_c.h>

namespace {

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
    if (!valid(f))
      return;
    if (port == clipperInput_)
      clippers_.append(std::move(f));
    else
      candidates_.append(std::move(f));
  }
  void finish() override
  {
    GEOSContextHandle_t c = EngineGeometry::context();
    std::vector<GEOSGeometry*> areas;
    for (const EngineFeature& clipper : std::as_const(clippers_))
      if (clipper.geometry && GEOSGetNumGeometries_r(c, clipper.geometry.get()) > 0 &&
          GEOSisEmpty_r(c, clipper.geometry.get()) == 0)
        areas.push_back(GEOSGeom_clone_r(c, clipper.geometry.get()));
    EngineGeometry::Ptr all =
        areas.empty()
            ? nullptr
            : EngineGeometry::adopt(GEOSUnaryUnion_r(
                  c, EngineGeometry::adopt(GEOSGeom_createCollection_r(c, GEOS_GEOMETRYCOLLECTION,
                                                                       areas.data(), unsigned(areas.size())))
                         .get()));
    for (EngineFeature& candidate : candidates_) {
      if (run_->failed())
        return;
      if (!candidate.geometry || !all) {
        emitTo(outside_, std::move(candidate));
        continue;
      }
      for (const EngineFeature& clipper : std::as_const(clippers_)) {
        if (!clipper.geometry)
          continue;
        EngineGeometry::Ptr part =
            EngineGeometry::adopt(GEOSIntersection_r(c, candidate.geometry.get(), clipper.geometry.get()));
        if (EngineGeometry::isEmpty(part.get()))
          continue;
        EngineFeature inside = candidate;
        inside.geometry = part;
        if (merge_)
          for (const auto& a : clipper.attributes)
            if (!inside.has(a.first))
              inside.attributes.append(a);
        emitTo(inside_, std::move(inside));
      }
      EngineGeometry::Ptr rest =
          EngineGeometry::adopt(GEOSDifference_r(c, candidate.geometry.get(), all.get()));
      if (!EngineGeometry::isEmpty(rest.get())) {
        candidate.geometry = rest;
        emitTo(outside_, std::move(candidate));
      }
    }
    candidates_.clear();
  }

private:
  // An invalid geometry leaves by the rejected port; without one it fails the run.
  bool valid(EngineFeature& f)
  {
    QString reason;
    if (EngineGeometry::isValid(f.geometry.get(), &reason))
      return true;
    const QString message = QStringLiteral("%1 (Clipper): a feature of %2 has an invalid geometry: %3")
                                .arg(node_->name, f.featureType, reason);
    if (!reject(std::move(f), message))
      run_->fail(message);
    return false;
  }
  QList<EngineFeature> clippers_;
  QList<EngineFeature> candidates_;
  int clipperInput_ = 0;
  int inside_ = 0;
  int outside_ = 1;
  bool merge_ = false;
};

} // namespace

std::unique_ptr<EngineTransformer> makeClipper() { return std::make_unique<Clipper>(); }
