/*
 * Runs a link deletion, a transformer insertion and the making of two new feature links as one
 * step. The constructor reads what it needs from the live link (port ids, midpoint, attribute
 * table), because the link is gone once doIt has run the deletion. doIt finds the ports again by
 * id on every run, and undoIt reverses the two sub-operations. An unset m_insertOperation marks an
 * operation with nothing to do, which doIt and undoIt both test first.
 */
#include "replacelinkwithtransformeroperation.h"

#include "objectdeleteoperation.h"
#include "transformerinsertoperation.h"

#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovports.h"
#include "transformermgr.h"
#include "vexuicore/text.h"

#include <algorithm>

namespace {
const QString kAttributeManager = QStringLiteral("AttributeManager");

// Null when the node has no feature type on that side; doIt asks with 1 for the input and 2 for
// the output.
DovFeatPort* firstPortOf(DovTransformerNode* node, int direction)
{
  const QList<DovFeatureType*> types = node->featureTypes(direction);
  return types.isEmpty() ? nullptr : types.first()->port();
}
} // namespace

QString ReplaceLinkWithTransformerOperation::attributeTableFor(const DovFeatLink* link)
{
  if (!link)
    return QString();
  // A set has no order of its own: rows follow the attribute connections' ids.
  QList<DovAttLink*> links = link->attributeLinks().values();
  std::sort(links.begin(), links.end(), [](DovAttLink* a, DovAttLink* b) { return a->id() < b->id(); });
  QStringList rows;
  for (DovAttLink* attributeLink : std::as_const(links)) {
    // An end that is no attribute port, or has no attribute, becomes null here, and the test below
    // then skips that link.
    auto* from = dynamic_cast<DovAttPort*>(attributeLink->fromPort());
    auto* to = dynamic_cast<DovAttPort*>(attributeLink->toPort());
    DovAttribute* source = from ? from->attribute() : nullptr;
    DovAttribute* destination = to ? to->attribute() : nullptr;
    if (!source || !destination || source->name() == destination->name())
      continue;
    // A row has five fields. Renaming "id" to "key" with source type T gives id, key, an empty
    // field, T and RENAME_SET_VALUE; the empty third field must stay, or the type would move out
    // of fourth place.
    rows << ui::core::vexParsableTextEncodedJoin({source->name(), destination->name(), QString(),
                                                  source->attributeDef().type,
                                                  QStringLiteral("RENAME_SET_VALUE")},
                                                 QStringLiteral(" "));
  }
  // Rows are joined by the same single space as fields, so two renames read as ten fields in a
  // row. With no renames the table is an empty string.
  return rows.join(QLatin1Char(' '));
}

ReplaceLinkWithTransformerOperation::ReplaceLinkWithTransformerOperation(DovDoc* doc, DovFeatLink* link)
    : DovDocOperation<DovDoc>(doc)
{
  DovFeatPort* source = link ? link->fromPort() : nullptr;
  DovFeatPort* destination = link ? link->toPort() : nullptr;
  if (!doc || !source || !destination)
    return;
  m_sourcePortId = source->id();
  m_destinationPortId = destination->id();
  QPointF position;
  DovNetworkNode* sourceNode = source->parentNode();
  DovNetworkNode* destinationNode = destination->parentNode();
  // Halfway: a source at (100, 40) and a destination at (300, 80) give (200, 60). If either node
  // is missing, the position stays at (0, 0).
  if (sourceNode && destinationNode)
    position = sourceNode->position() + 0.5 * (destinationNode->position() - sourceNode->position());
  m_attributeTable = attributeTableFor(link);
  m_deleteOperation =
      std::make_unique<ObjectDeleteOperation>(doc, QList<DovObjectID>{link->id()}, false, false);
  m_insertOperation = std::make_unique<TransformerInsertOperation>(
      doc, kAttributeManager, false, ITransformerMgr::NEWEST_VERSION, QList<DovObjectID>());
  m_insertOperation->setPosition(position);
}

ReplaceLinkWithTransformerOperation::~ReplaceLinkWithTransformerOperation() = default;

DovObjectID ReplaceLinkWithTransformerOperation::transformerId() const
{
  return m_insertOperation ? m_insertOperation->insertedNodeId() : DovObject::INVALID_ID;
}

void ReplaceLinkWithTransformerOperation::doIt(DovDoc* doc)
{
  if (!m_insertOperation)
    return;
  // The old link is removed before the new ones are made. Both sub-operations are driven through
  // redo() on the first run too, so first run and later redo share this one path.
  m_deleteOperation->redo();
  m_insertOperation->redo();
  DovNode* node = m_insertOperation->insertedNode(doc);
  if (!node || node->objectType() != DovObjProps::Transformer)
    return;
  auto* transformer = static_cast<DovTransformerNode*>(node);
  DovFeatPort* input = firstPortOf(transformer, 1);
  DovFeatPort* output = firstPortOf(transformer, 2);
  // Set on every run, since the parameter belongs to the node that the insertion has just put in
  // the document.
  transformer->setParameterValue(QStringLiteral("ATTR_TABLE"), m_attributeTable, true);

  auto* source = dynamic_cast<DovFeatPort*>(doc->objectWithID(m_sourcePortId));
  if (!source)
    return;
  auto* destination = dynamic_cast<DovFeatPort*>(doc->objectWithID(m_destinationPortId));
  // The transformer restored by a later redo brings its connections back
  // with it; only missing ones are made, under the ids of the first redo.
  auto connect = [doc](DovFeatPort* from, DovFeatPort* to, DovObjectID id) -> DovFeatLink* {
    if (id != DovObject::INVALID_ID)
      if (auto* existing = dynamic_cast<DovFeatLink*>(doc->linkWithID(id)))
        return existing;
    // On the first run id is INVALID_ID, so the lookup is skipped and the new link's own id is
    // stored below; later runs pass that stored id.
    return doc->addFeatureLink(from, to, id, true, -1, true);
  };
  DovFeatLink* first = connect(source, input, m_firstLinkId);
  DovFeatLink* second = connect(output, destination, m_secondLinkId);
  if (first && m_firstLinkId == DovObject::INVALID_ID)
    m_firstLinkId = first->id();
  if (second && m_secondLinkId == DovObject::INVALID_ID)
    m_secondLinkId = second->id();
}

void ReplaceLinkWithTransformerOperation::undoIt(DovDoc* doc)
{
  Q_UNUSED(doc);
  if (!m_insertOperation)
    return;
  // Opposite order to doIt: the transformer goes first, then the deleted link comes back between
  // the old ports.
  m_insertOperation->undo();
  m_deleteOperation->undo();
}
