/*
 * Changes the order of a node's feature types: one step up, one step down, or back to no custom
 * order. The constructor resolves the record's id to live objects and settles the text, the
 * visibility and whether the feature type stands first or last. updateState() combines those
 * remembered ends with the canvas lock. Triggering resolves the id again and hands ids, not
 * pointers, to the operation.
 */
#include "movefeaturetypeaction.h"

#include "clearfeaturetypeorderoperation.h"
#include "dovcanvas.h"
#include "reorderfeaturetypeoperation.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovnodes.h"
#include "dovobjprops.h"
#include "dovports.h"

namespace {

constexpr int kNodeWithPorts = 1 | 16 | 32 | 64;
constexpr int kListedFeatureType = 0x4000 | 0x8000;

// True when kind has at least one bit and none outside mask: against 1 | 16 | 32 | 64, 16 passes,
// while 0 and 16 | 1024 fail.
bool within(int kind, int mask) { return kind != 0 && (kind & ~mask) == 0; }

// The node and, for a listed feature type, the feature type.
DovNetworkNode* resolve(DovDoc* doc, DovObjectID id, DovFeatureType** featureType)
{
  *featureType = nullptr;
  DovObject* object = doc ? doc->objectWithID(id) : nullptr;
  if (!object)
    return nullptr;
  // An object with neither feature-type bit can be the node itself; featureType then stays null,
  // which is how callers tell the two cases apart.
  if (!(object->objectType() & kListedFeatureType))
    return within(object->objectType(), kNodeWithPorts) ? dynamic_cast<DovNetworkNode*>(object) : nullptr;
  auto* ft = dynamic_cast<DovFeatureType*>(object);
  if (!ft || !within(ft->objectType(), kListedFeatureType))
    return nullptr;
  // Both the feature type and its top-level object must pass their masks before featureType is
  // set, so a null node always comes with a null featureType.
  auto* node = dynamic_cast<DovNetworkNode*>(ft->topLevelObject());
  if (!node || !within(node->objectType(), kNodeWithPorts))
    return nullptr;
  *featureType = ft;
  return node;
}

} // namespace

MoveFeatureTypeAction::MoveFeatureTypeAction(DovCanvas* canvas, const DovObjProps* record, int mode,
                                             QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("NodeAddServiceFeatAttr"), parent), m_canvas(canvas),
      m_id(record ? record->objectId() : 0), m_kind(record ? record->objectType() : 0), m_mode(mode)
{
  setText(mode == MoveUp     ? tr("Move Up")
          : mode == MoveDown ? tr("Move Down")
                             : tr("Clear Custom Port Order"));
  DovDoc* doc = canvas ? canvas->document() : nullptr;
  DovObject* object = doc ? doc->objectWithID(m_id) : nullptr;
  bool visible = false;
  if (m_kind == DovObjProps::Transformer) {
    auto* node = dynamic_cast<DovTransformerNode*>(object);
    if (node && within(node->objectType(), kNodeWithPorts)) {
      const int count = int(node->inputFeatureTypes().size() + node->outputFeatureTypes().size());
      // Clearing is offered when either side has a stored order and both sides together hold more
      // than one feature type; one input and one output are enough. The move modes stay hidden on
      // a transformer record.
      visible = mode == ClearOrder ? (!node->inputFeatureTypeOrder().isEmpty() ||
                                      !node->outputFeatureTypeOrder().isEmpty()) &&
                                         count > 1
                                   : false;
    }
  } else {
    DovFeatureType* ft = nullptr;
    if (DovNetworkNode* node = resolve(doc, m_id, &ft); node && ft) {
      // A feature type without a port is looked for among the outputs, like one whose port is not
      // an input.
      const QList<DovFeatureType*> list = ft->port() && ft->port()->direction() == DovObjProps::InputPort
                                              ? node->inputFeatureTypes()
                                              : node->outputFeatureTypes();
      visible = list.size() > 1;
      m_first = !list.isEmpty() && list.first() == ft;
      m_last = !list.isEmpty() && list.last() == ft;
    }
  }
  setVisible(visible);
  updateState();
}

MoveFeatureTypeAction::~MoveFeatureTypeAction() = default;

void MoveFeatureTypeAction::updateState()
{
  // m_first and m_last were read at construction and are not refreshed here; just the lock is read
  // anew.
  bool enabled = m_canvas && !m_canvas->isLocked();
  if (m_mode == MoveUp && m_first)
    enabled = false;
  if (m_mode == MoveDown && m_last)
    enabled = false;
  setEnabled(enabled);
}

void MoveFeatureTypeAction::onTriggered()
{
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  DovFeatureType* ft = nullptr;
  DovNetworkNode* node = resolve(doc, m_id, &ft);
  if (!node)
    return;
  // An id that names a node leaves ft null, so the move modes do nothing with it, while clearing
  // needs the node alone.
  if ((m_mode == MoveUp || m_mode == MoveDown) && ft)
    (new ReorderFeatureTypeOperation(*doc, node->id(), ft->id(), m_mode == MoveUp))
        ->execute(tr("Reorder Feature Type"));
  else if (m_mode == ClearOrder)
    (new ClearFeatureTypeOrderOperation(*doc, node->id()))->execute(tr("Clear Custom Feature Type Ordering"));
}
