// Reads dot's layout back: the centre dot gave each node written by this
// run, and the box of each bookmark's contents cluster. dot writes a node's
// "pos" on the line after the one holding its "[height=", and a cluster's
// "bb" on the line after its "subgraph" line; nothing else is read, and a
// pair that does not have that form is skipped.

#include "dovtoolsautolayoutaction.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovsuperdoc.h"
#include "dovsuperdocdelegate.h"

#include <functional>
#include <optional>

namespace {

// The text after the first `marker` up to the first `end` after it; a null
// string when the marker is missing.
QString between(const QString& line, const QString& marker, const QString& end)
{
  const qsizetype start = line.indexOf(marker);
  if (start < 0)
    return QString();
  const QString rest = line.mid(start + marker.size());
  const qsizetype stop = rest.indexOf(end);
  return stop < 0 ? rest : rest.left(stop);
}

// Single-precision numbers, as dot writes them; false when one of the first
// `count` parts is not a number (such a pair moves nothing).
bool parseFloats(const QStringList& parts, int count, float* values)
{
  if (parts.size() < count)
    return false;
  for (int i = 0; i < count; ++i) {
    bool ok = false;
    values[i] = parts.at(i).trimmed().toFloat(&ok);
    if (!ok)
      return false;
  }
  return true;
}

} // namespace

void DovToolsAutolayoutAction::parseDotOutput(const QString& text, const QPointF& origin,
                                              GeometryMap& positions, GeometryMap& boxes) const
{
  const QStringList lines = text.split(QLatin1Char('\n'));
  if (lines.size() < 2)
    return;
  const bool shifted = !origin.isNull();
  const QString heightMarker = QStringLiteral("[height=");
  const QString clusterMarker = QStringLiteral("cluster_");

  for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
    const QString& line = lines.at(i);
    const QString& next = lines.at(i + 1);

    if (line.contains(heightMarker)) {
      bool ok = false;
      const QStringList fields = line.split(QLatin1Char('\t'), Qt::SkipEmptyParts);
      const DovObjectID id = fields.isEmpty() ? 0 : fields.first().toULongLong(&ok);
      if (!ok || !m_nodesById.contains(id) || !m_rectsById.contains(id))
        continue;
      const QStringList pos = next.split(QStringLiteral("pos=\""));
      if (pos.size() < 2)
        continue;
      float xy[2];
      if (!parseFloats(pos.at(1).left(pos.at(1).indexOf(QLatin1Char('"'))).split(QLatin1Char(',')), 2, xy))
        continue;
      float x = xy[0];
      float y = xy[1];
      if (shifted) {
        x = float(x + origin.x());
        y = float(y + origin.y());
      }
      // dot gives the centre: the written rectangle's centre goes there.
      const QRectF r = m_rectsById.value(id);
      const QPointF shift(double(x) - (r.x() + r.width() / 2), double(y) - (r.y() + r.height() / 2));
      if (shift.x() == 0 && shift.y() == 0)
        continue;
      DovNode* node = m_nodesById.value(id);
      QList<DovNode*> followers = attachedAnnotations(node);
      followers << m_annotationsByHost.value(node);
      for (const DovNode* follower : std::as_const(followers))
        positions.insert(follower->id(), QVariant(follower->position() + shift));
      positions.insert(id, QVariant(node->position() + shift));
      continue;
    }

    if (!line.contains(clusterMarker))
      continue;
    // Only the contents clusters have a number after "cluster_".
    bool ok = false;
    const DovObjectID id = between(line, clusterMarker, QStringLiteral(" {")).toULongLong(&ok);
    if (!ok || !next.contains(QStringLiteral("bb")))
      continue;
    const QString box = between(next, QStringLiteral("bb=\""), QStringLiteral("\""));
    if (box.isNull())
      continue;
    float abcd[4];
    if (!parseFloats(box.split(QLatin1Char(',')), 4, abcd))
      continue;
    // dot's box is lower-left and upper-right; y grows upward as in the
    // document, so the top-left corner is (left, upper).
    QRectF rect(abcd[0], abcd[3], double(abcd[2]) - abcd[0], double(abcd[3]) - abcd[1]);
    if (shifted)
      rect.translate(origin);
    boxes.insert(id, QVariant(rect));
  }
}

DovToolsAutolayoutAction::GeometryMap
DovToolsAutolayoutAction::fitBookmarkBoxes(DovDoc* doc, const GeometryMap& boxes,
                                           const GeometryMap& positions) const
{
  GeometryMap fitted;
  if (!doc)
    return fitted;
  DovSuperDoc* superDoc = doc->parent();
  // Plain variables, not structured bindings: a lambda may capture these in C++17.
  const std::pair<int, int> metrics = superDoc && superDoc->delegate()
                                          ? superDoc->delegate()->bookmarkBannerMetrics()
                                          : std::pair<int, int>(60, 30);
  const int banner = metrics.first;
  const int margin = metrics.second;

  // The rectangle a node will have, y growing upward as in the model: its
  // fitted box for a bookmark fitted here, else its drawn size at its new
  // place.
  QSet<DovObjectID> visiting;
  std::function<std::optional<QRectF>(DovObjectID)> fit;
  auto placed = [&](const DovNode* node) {
    if (auto box = fit(node->id()))
      return *box;
    const QSizeF now = objectSize(node, true);
    const QPointF at = positions.value(node->id(), node->position()).toPointF();
    return QRectF(at.x(), at.y() - now.height(), now.width(), now.height());
  };
  fit = [&](DovObjectID id) -> std::optional<QRectF> {
    auto* bookmark = dynamic_cast<DovBookmarkNode*>(doc->nodeWithID(id));
    if (!boxes.contains(id) || !bookmark || bookmark->isCollapsed() || visiting.contains(id))
      return std::nullopt;
    if (fitted.contains(id)) {
      const QRectF box = fitted.value(id).toRectF();
      return QRectF(box.left(), box.top() - box.height(), box.width(), box.height());
    }
    visiting.insert(id);
    QRectF area;
    for (DovObjectID member : bookmark->contents())
      if (const DovNode* node = doc->nodeWithID(member); node && node != bookmark)
        area |= placed(node).adjusted(-margin, -margin, margin, margin + banner);
    visiting.remove(id);
    if (area.isNull())
      return std::nullopt;
    // Stored as the layout's other boxes: the top-left corner (the larger
    // y) and the size.
    fitted.insert(id, QVariant(QRectF(area.left(), area.bottom(), area.width(), area.height())));
    return area;
  };
  for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
    fit(it.key());
  return fitted;
}
