/*
 * Creates a transformer node, then places it, connects it and publishes parameters according to
 * the current selection. The steps share m_selection, m_connectMode and m_connectionPoint, and
 * earlier steps change them for later ones: a connection found under the insert point joins the
 * selection, and placement drops ports that automatic insertion will handle through their node.
 * Placement is queued on the layout, while connecting and publishing are added as extra
 * operations.
 */
#include "transformerinsertoperation.h"

#include "autoinsertoperation.h"
#include "dovcanvas.h"
#include "dovcanvaslayout.h"
#include "dovcomponentgraphicsitem.h"
#include "dovmultiparametereditoperation.h"
#include "publishedparamaddoperation.h"
#include "quickconnectoperation.h"

#include "dovlinks.h"
#include "dovports.h"
#include "transformercfg.h"
#include "ui/param/def/form.h"
#include "vexuicore/dovsettingsmgr.h"

#include <QGraphicsScene>
#include <QRectF>

namespace {
// Accepts null and answers false for it; a true result is what permits the cast to DovNetworkNode
// in placeFromSelection.
bool isNetworkNode(const DovObject* object)
{
  return object && dovKindWithin(object->objectType(), DovObjProps::NetworkNodeMask);
}

// The centre of the positions, or none for an empty list.
// How far below a connection a transformer goes that is not connected into
// it, so that it does not look as if it were.
constexpr double kClearOfConnection = 120;

// This is the mean of the points, not the middle of their bounds: x values 0, 0 and 300 give 100,
// not 150.
std::optional<QPointF> centreOf(const QList<QPointF>& points)
{
  if (points.isEmpty())
    return std::nullopt;
  QPointF sum;
  for (const QPointF& p : points)
    sum += p;
  return sum / points.size();
}
} // namespace

// Nothing in this class picks connect mode 1; it has to be set through setConnectMode before the
// node is created.
TransformerInsertOperation::TransformerInsertOperation(DovDoc* doc, const QString& name, bool embedded,
                                                       int version, const QList<DovObjectID>& selection,
                                                       const QPointF& connectionPoint)
    : NodeInsertOperation(doc), m_selection(selection), m_name(name), m_embedded(embedded),
      m_version(version), m_connectMode(DovSettingsMgr::getConnectAfterQuickAdd() ? 2 : 0),
      m_connectionPoint(connectionPoint)
{}

TransformerInsertOperation::~TransformerInsertOperation() = default;

DovNode* TransformerInsertOperation::createNode(DovDoc* doc, DovLayout* layout)
{
  DovTransformerNode* node = nullptr;
  if (!m_embedded) {
    node = doc->addTransformer(m_name, m_version, true, true, newNodeId());
  } else {
    // Custom definitions are looked up in the parent document, so a document without a parent, or
    // an unknown name, ends with no node.
    DovSubDoc* definition = doc->parent() ? doc->parent()->subDocument(m_name) : nullptr;
    if (!definition)
      return nullptr;
    node = doc->addSubDocTransformer(definition, true, false, newNodeId(), QString());
  }
  if (!node)
    return nullptr;

  // The order matters: this call may extend the selection and change the connect mode, which
  // placement and connecting both read, and placement trims the selection that connecting then
  // passes on.
  takeConnectionUnderInsertPoint(doc, layout);
  placeFromSelection(doc, node, layout);
  connectToSelection(doc, node);
  publishAutomaticParameters(doc, node);
  return node;
}

// Sorts the selection into what feeds the new node, what it feeds, and connections, then queues
// one placement at most. Connections take precedence over nodes and ports.
void TransformerInsertOperation::placeFromSelection(DovDoc* doc, DovTransformerNode* node, DovLayout* layout)
{
  const bool hasInputs = !node->inputs().isEmpty();
  const bool hasOutputs = !node->outputs().isEmpty();
  DovNetworkNode* reference = nullptr;
  bool upstream = false;
  bool downstream = false;
  QList<QPointF> upstreamPositions;
  QList<QPointF> downstreamPositions;
  QList<QPointF> connectionEnds;
  int connections = 0;

  // Keeps the leftmost candidate as the reference; on equal x the one found first stays.
  auto compete = [&reference](DovNetworkNode* candidate) {
    if (candidate && (!reference || candidate->position().x() < reference->position().x()))
      reference = candidate;
  };

  // A copy, because the loop removes port ids from m_selection while it runs.
  const QList<DovObjectID> walk = m_selection;
  for (DovObjectID id : walk) {
    if (DovNode* found = doc->nodeWithID(id); isNetworkNode(found)) {
      auto* other = static_cast<DovNetworkNode*>(found);
      // A node counts on one side only, upstream first: if it and the new transformer both have
      // inputs and outputs, the new one goes to its right.
      if (hasInputs && !other->outputs().isEmpty()) {
        upstream = true;
        upstreamPositions << other->position();
      } else if (hasOutputs && !other->inputs().isEmpty()) {
        downstream = true;
        downstreamPositions << other->position();
      }
      // The automatic insertion handles the node for its ports.
      if (m_connectMode == 2)
        for (DovFeatPort* port : other->inputs() + other->outputs())
          m_selection.removeAll(port->id());
      compete(other);
    } else if (DovLink* link = doc->linkWithID(id); link && link->objectType() == DovObjProps::FeatureLink) {
      auto* featureLink = static_cast<DovFeatLink*>(link);
      DovNetworkNode* from = featureLink->fromPort() ? featureLink->fromPort()->parentNode() : nullptr;
      DovNetworkNode* to = featureLink->toPort() ? featureLink->toPort()->parentNode() : nullptr;
      if (!from || !to)
        continue;
      // The given point stands for the first connection only; the others use their middle, so ends
      // at (0, 0) and (200, -100) give (100, -50). A point of (0, 0) counts as not given.
      if (connections == 0 && !m_connectionPoint.isNull())
        connectionEnds << m_connectionPoint;
      else
        connectionEnds << from->position() + (to->position() - from->position()) * 0.5;
      ++connections;
    } else if (DovObject* object = doc->objectWithID(id);
               object && object->objectType() == DovObjProps::FeaturePort) {
      auto* port = static_cast<DovFeatPort*>(object);
      DovNetworkNode* parent = port->parentNode();
      // Direction 2 is a port that feeds the new transformer. The flag is set even when the port
      // has no parent node, in which case no position is added.
      if (port->direction() == 2) {
        upstream = true;
        if (parent)
          upstreamPositions << parent->position();
      } else {
        downstream = true;
        if (parent)
          downstreamPositions << parent->position();
      }
      compete(parent);
    }
  }

  const DovObjectID id = node->id();
  // Selected connections: the first one's point (given or its middle); with
  // several, the middle of all of them.
  if (connections > 0) {
    // Each counted connection added one point, so the list is not empty here. Model y grows
    // upward, so the subtraction below moves the node down: (100, -50) becomes (100, -170).
    QPointF point = connections == 1 ? connectionEnds.first() : *centreOf(connectionEnds);
    // Not connected into it, it goes below it rather than over it.
    if (m_connectMode != 2)
      point.ry() -= kClearOfConnection;
    queuePlacementAt(layout, id, point, true);
    return;
  }
  if (!layout || !reference)
    return;
  if (upstream && downstream) {
    // Between what feeds it and what it feeds.
    const std::optional<QPointF> up = centreOf(upstreamPositions);
    const std::optional<QPointF> down = centreOf(downstreamPositions);
    // One centre can be missing although both flags are set, when a port had no parent; the node
    // then goes beside the reference, on the side that the known centre implies.
    if (up && down)
      queuePlacementAt(layout, id, *up + (*down - *up) * 0.5, true);
    else
      queuePlacementNextTo(layout, id, up ? DovLayout::RightOf : DovLayout::LeftOf, reference->id(), true);
  } else if (upstream) {
    queuePlacementNextTo(layout, id, DovLayout::RightOf, reference->id(), true);
  } else if (downstream) {
    queuePlacementNextTo(layout, id, DovLayout::LeftOf, reference->id(), true);
  } else if (!(reference->objectType() == DovObjProps::Bookmark && !reference->isCollapsed())) {
    // Reached when the reference neither feeds the new node nor is fed by it; next to an expanded
    // bookmark nothing is queued.
    queuePlacementNextTo(layout, id, DovLayout::NoPlacement, reference->id(), true);
  }
}

void TransformerInsertOperation::takeConnectionUnderInsertPoint(DovDoc* doc, DovLayout* layout)
{
  // The search needs a canvas with a scene; with another kind of layout, or none, the selection
  // stays as it is.
  auto* canvasLayout = dynamic_cast<DovCanvasLayout*>(layout);
  DovCanvas* canvas = canvasLayout ? canvasLayout->canvas() : nullptr;
  QGraphicsScene* scene = canvas ? canvas->scene() : nullptr;
  if (!scene)
    return;
  // A selected connection, or anything else selected, says where it goes.
  if (!m_selection.isEmpty())
    return;
  const QPointF given = position();
  // Model and scene have opposite y directions, so a given (40, -25) is looked up at scene (40,
  // 25). Without a given position the cursor decides.
  const QPointF scenePoint =
      !given.isNull() ? QPointF(given.x(), -given.y()) : canvasLayout->cursorScenePos();
  if (scenePoint.isNull())
    return;
  // A 6 by 6 square centred on the point, so a thin line need not be hit exactly: (40, 25)
  // searches from (37, 22) to (43, 28). Topmost items come first, so the upper of two crossing
  // connections wins.
  const QRectF spot(scenePoint - QPointF(3, 3), QSizeF(6, 6));
  for (QGraphicsItem* item : scene->items(spot, Qt::IntersectsItemShape, Qt::DescendingOrder)) {
    QGraphicsObject* object = item->toGraphicsObject();
    auto* component = object ? qobject_cast<DovComponentGraphicsItem*>(object) : nullptr;
    const DovObjProps* info = component ? component->objectInfo() : nullptr;
    if (!info || info->objectType() != DovObjProps::FeatureLink)
      continue;
    DovLink* link = doc->linkWithID(info->objectId());
    if (!link || link->objectType() != DovObjProps::FeatureLink)
      continue;
    // The selection was empty, so it now holds just this connection, and the later steps treat it
    // as if the user had selected it.
    m_selection << link->id();
    // Stored in model coordinates, because placeFromSelection uses it alongside node positions.
    m_connectionPoint = canvasLayout->toModelPosition(scenePoint);
    // A drop follows the user's choice for drops onto connections.
    if (!given.isNull())
      m_connectMode = DovSettingsMgr::getDragAndInsertTransformer() ? 2 : 0;
    return;
  }
}

void TransformerInsertOperation::connectToSelection(DovDoc* doc, DovTransformerNode* node)
{
  if (m_connectMode == 2) {
    addExtraOperation(new AutoInsertOperation(doc, node->id(), m_selection));
    return;
  }
  if (m_connectMode != 1)
    return;
  // Only the first port of each side is used, so three selected output ports all connect to the
  // same input.
  const QList<DovFeatPort*> inputs = node->inputs();
  const QList<DovFeatPort*> outputs = node->outputs();
  for (DovObjectID id : std::as_const(m_selection)) {
    DovObject* object = doc->objectWithID(id);
    if (!object || !dovKindWithin(object->objectType(), DovObjProps::PortMask))
      continue;
    auto* port = dynamic_cast<DovFeatPort*>(object);
    if (!port)
      continue;
    if (port->direction() == 2 && !inputs.isEmpty())
      addExtraOperation(new QuickConnectOperation(doc, inputs.first(), port, {}));
    else if (port->direction() == 1 && !outputs.isEmpty())
      addExtraOperation(new QuickConnectOperation(doc, outputs.first(), port, {}));
  }
}

// Turns each included parameter marked for automatic publication into a user parameter and makes
// the node's value refer to it. An unset mark counts as no.
void TransformerInsertOperation::publishAutomaticParameters(DovDoc* doc, DovTransformerNode* node)
{
  const TransformerCfg* definition = node->transformerCfg();
  GlobalParameterMgr* manager = node->globalParameterMgr();
  if (!definition || !manager)
    return;
  QSet<QString> names;
  QHash<QString, QString> oldValues;
  QHash<QString, QString> newValues;
  QList<ui::param::def::Parameter> definitions;
  const ui::param::def::Form& form = definition->form();
  for (const QString& parameterName : form.parameterNames()) {
    const ui::param::def::Parameter* parameter = form.findParameterDefinition(parameterName);
    if (!parameter || !parameter->autoPublish.value_or(false) || !node->includesParameter(parameter->name))
      continue;
    // A copy, since only the published parameter takes the new name and the definition must keep
    // its own.
    ui::param::def::Parameter published = *parameter;
    oldValues.insert(parameter->name, node->parameterValue(parameter->name, 0));
    QString name = node->suggestedUserParameterName(parameter->name);
    // The names chosen so far are passed along because none of them is published until after the
    // loop; without them, two parameters could end up with the same name.
    manager->validateName(name, names);
    // For a user parameter named WIDTH the node's value becomes $(WIDTH).
    newValues.insert(parameter->name, QStringLiteral("$(") + name + QLatin1Char(')'));
    names.insert(name);
    published.name = name;
    definitions << published;
  }
  if (definitions.isEmpty())
    return;
  // Added before the value edit, so that the user parameters precede the values that refer to
  // them.
  addExtraOperation(new PublishedParamAddOperation(doc, definitions, false));
  addExtraOperation(new DovMultiParameterEditOperation(doc, node, oldValues, newValues, {}, false));
}
