/*
 * Places a connection's count label clear of its neighbours' labels and draws it there. No
 * position is stored: labelRect() works the place out anew on each call, by recursion through the
 * neighbouring labels of lower id, and paint() draws in that rectangle. The boxes are compared in
 * scene coordinates, which labels of different items share, and the result is mapped back to this
 * item at the end.
 */
#include "dovlinkfeaturecountitem.h"

#include "dovcanvas.h"
#include "dovgraphicsitemdelegate.h"
#include "dovguitheme.h"
#include "dovlinkcomponentgraphicsitem.h"

#include "dovdoc.h"
#include "dovlinks.h"
#include "dovnodes.h"
#include "dovports.h"

#include <QPainter>
#include <QSet>

namespace {
// Past this many neighbours the labels keep to the middles: a search over
// all of them at every paint would cost more than the overlap.
constexpr int kMostNeighbours = 32;
} // namespace

DovLinkFeatureCountItem::DovLinkFeatureCountItem(DovLinkComponentGraphicsItem* owner)
    : DovFeatureCountItem(owner)
{}

DovLinkFeatureCountItem::~DovLinkFeatureCountItem() = default;

QRectF DovLinkFeatureCountItem::middleBoxInScene() const
{
  QRectF box = labelBox();
  if (DovGraphicsItem* link = owner())
    box.moveCenter(link->mapToScene(link->anchorPoint(-1)));
  return box;
}

QList<const DovLinkFeatureCountItem*> DovLinkFeatureCountItem::neighbourLabels() const
{
  DovGraphicsItem* link = owner();
  DovGraphicsItemDelegate* delegate = link ? link->delegate() : nullptr;
  DovCanvas* canvas = delegate ? delegate->canvas() : nullptr;
  DovDoc* doc = canvas ? canvas->document() : nullptr;
  auto* model = doc ? dynamic_cast<DovFeatLink*>(doc->linkWithID(link->objectId())) : nullptr;
  if (!model || !model->fromPort() || !model->toPort())
    return {};
  QSet<DovFeatLink*> links;
  // A connection from a node to itself visits that node twice; the set keeps its links from being
  // listed twice.
  for (DovNetworkNode* node : {model->fromPort()->parentNode(), model->toPort()->parentNode()}) {
    if (!node)
      continue;
    for (DovFeatPort* port : node->inputs() + node->outputs()) {
      for (DovFeatLink* other : port->connectedFeatureLinks())
        links.insert(other);
      // Tested after each port, before this connection is taken out of the set. An empty answer
      // leaves the label at its middle.
      if (links.size() > kMostNeighbours)
        return {};
    }
  }
  links.remove(model);
  QList<const DovLinkFeatureCountItem*> labels;
  for (DovFeatLink* other : std::as_const(links)) {
    auto* item = qobject_cast<DovLinkComponentGraphicsItem*>(delegate->itemForObject(other->id()));
    const DovLinkFeatureCountItem* label = item ? item->featureCountItem() : nullptr;
    // A hidden or empty label takes up no room, so nothing has to move for it.
    if (label && label->isVisible() && !label->label().isEmpty())
      labels << label;
  }
  return labels;
}

QRectF DovLinkFeatureCountItem::placedBox(QHash<const DovLinkFeatureCountItem*, QRectF>& placed,
                                          int depth) const
{
  // Labels at one node share their lower neighbours; without this lookup the same places would be
  // worked out again along every path of the recursion.
  if (auto found = placed.constFind(this); found != placed.cend())
    return *found;
  QRectF box = middleBoxInScene();
  DovGraphicsItem* link = owner();
  // Ids fall at each step, so the recursion ends by itself; the limit bounds its depth along a
  // long chain of connections, whose far labels then count as standing at their middles.
  if (!link || depth > kMostNeighbours) {
    placed.insert(this, box);
    return box;
  }
  // Labels move down only: one of lower id can reach this one when its
  // middle is above and near, within a few label heights.
  const QRectF reach = box.adjusted(-box.width(), -4 * box.height(), box.width(), 0);
  QList<QRectF> earlier;
  for (const DovLinkFeatureCountItem* other : neighbourLabels()) {
    const DovGraphicsItem* otherLink = other->owner();
    // The strict order of ids means that two labels never wait for each other's place.
    if (!otherLink || otherLink->objectId() >= link->objectId() ||
        !reach.intersects(other->middleBoxInScene()))
      continue;
    earlier << other->placedBox(placed, depth + 1);
  }
  // A move can land on a box already passed, so the pass repeats until nothing moves. With others
  // at 11 to 21 and 0 to 10, a box at 0 to 10 clears the first, moves to 11 for the second, and in
  // the next pass to 22. Each move ends below the box it met, so the loop ends.
  for (bool moved = true; moved;) {
    moved = false;
    for (const QRectF& other : std::as_const(earlier))
      if (box.intersects(other)) {
        box.moveTop(other.bottom() + 1);
        moved = true;
      }
  }
  placed.insert(this, box);
  return box;
}

QRectF DovLinkFeatureCountItem::labelRect() const
{
  if (!owner())
    return labelBox();
  QHash<const DovLinkFeatureCountItem*, QRectF> placed;
  return mapRectFromScene(placedBox(placed, 0));
}

void DovLinkFeatureCountItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
  DovGraphicsItem* link = owner();
  DovGUITheme* guiTheme = theme();
  const QRectF box = labelRect();
  const QString text = label();
  if (!link || !guiTheme || text.isEmpty())
    return;
  DovObjProps* info = link->objectInfo();
  const int mode = countMode();
  painter->save();
  QColor textColour = guiTheme->featureCountPenColor(mode);
  if (info && !info->property(DovObjProps::PropEnabled).toBool())
    textColour = guiTheme->penColor(info);
  painter->setFont(guiTheme->objectFont(0));
  const bool selected = link->isSelected();
  // Hover wins over selection, but passes the selected state on to the fill colour.
  if (isLabelHovered() || link->isHovered())
    drawBackground(painter, box, guiTheme->featureCountFillColor(mode, true, selected));
  else if (selected)
    drawBackground(painter, box, guiTheme->featureCountFillColor(mode, false, true));
  else if (info && info->hasProperty(DovObjProps::PropHiddenLink) &&
           info->property(DovObjProps::PropHiddenLink).toBool())
    drawBackground(painter, box, guiTheme->featureCountFillColor(mode, false, false));
  drawText(painter, box, text, textColour);
  painter->restore();
}
