#include "nodeinsertoperation.h"

#include "dovcanvas.h"
#include "dovcanvaslayout.h"
#include "dovdoccanvasnotifier.h"
#include "objectdeleteoperation.h"

#include "vexuicore/dovsettingsmgr.h"

namespace {
// The layout of the first canvas that shows the document; null when none does.
DovCanvasLayout* firstCanvasLayout(DovDoc* doc)
{
  auto* notifier = qobject_cast<DovDocCanvasNotifier*>(doc->appNotifier());
  DovCanvas* canvas = notifier ? notifier->firstCanvas() : nullptr;
  return canvas ? canvas->canvasLayout() : nullptr;
}
} // namespace

NodeInsertOperation::NodeInsertOperation(DovDoc* doc) : DovDocOperation<DovDoc>(doc) {}

NodeInsertOperation::~NodeInsertOperation() = default;

DovNode* NodeInsertOperation::insertedNode(DovDoc* doc) const
{
  return doc && m_nodeId != DovObject::INVALID_ID ? doc->nodeWithID(m_nodeId) : nullptr;
}

DovLayout::Rule* NodeInsertOperation::queuePlacementNextTo(DovLayout* layout, DovObjectID id,
                                                           DovLayout::Placement placement,
                                                           DovObjectID reference, bool avoidCollisions)
{
  if (!layout)
    return nullptr;
  DovLayout::Rule* rule =
      layout->addRule(0, QVariant::fromValue(DovLayout::PlacementParm(placement, qulonglong(reference))));
  if (rule && avoidCollisions)
    rule->avoidCollisions = true;
  layout->addObject(id, rule);
  return rule;
}

DovLayout::Rule* NodeInsertOperation::queuePlacementAt(DovLayout* layout, DovObjectID id,
                                                       const QPointF& point, bool avoidCollisions)
{
  if (!layout)
    return nullptr;
  DovLayout::Rule* rule = layout->addRule(0, QVariant(point));
  if (rule && avoidCollisions)
    rule->avoidCollisions = true;
  layout->addObject(id, rule);
  return rule;
}

void NodeInsertOperation::doIt(DovDoc* doc)
{
  // Undone before: the deletion's undo brings the same node back; the
  // extras attached on the first redo are redone by the framework.
  if (m_deleteOperation) {
    m_deleteOperation->undo();
    if (DovNode* node = doc->nodeWithID(m_nodeId)) {
      node->setZPosition(m_zPosition);
      restoreSummary(doc);
    }
    return;
  }

  DovCanvasLayout* layout = firstCanvasLayout(doc);
  if (layout)
    layout->setOperation(this);
  DovNode* node = createNode(doc, layout);
  if (!node) {
    setNoChange(true);
    return;
  }
  m_nodeId = node->id();
  place(node, layout);

  if (layout && startsNameEdit())
    layout->addObject(m_nodeId, layout->addRule(2, QVariant()));

  // Summary annotations go on network nodes other than bookmarks.
  const int kind = node->objectType();
  // A summary the model gave the new node is this insertion's too.
  if (DovAnnotationNode* summary = node->summaryAnnotation())
    m_summaryId = summary->id();
  if (DovSettingsMgr::getCreateSummaryAnnotations() && dovKindWithin(kind, DovObjProps::NetworkNodeMask) &&
      kind != DovObjProps::Bookmark && !node->summaryAnnotation()) {
    if (DovAnnotationNode* summary = doc->addInfo(m_nodeId, DovObject::INVALID_ID, QUuid())) {
      m_summaryId = summary->id();
      queuePlacementNextTo(layout, m_summaryId, DovLayout::Above, m_nodeId, false);
    }
  }

  node->update();
  m_zPosition = doc->frontZValue();
  node->setZPosition(m_zPosition);
  addToBookmarks(node);

  if (auto* notifier = qobject_cast<DovDocCanvasNotifier*>(doc->appNotifier()))
    notifier->selectObject(m_nodeId, 1);
}

void NodeInsertOperation::place(DovNode* node, DovLayout* layout)
{
  auto* canvasLayout = dynamic_cast<DovCanvasLayout*>(layout);
  // A document shown on no canvas: the node keeps a given position, or the
  // one the model gave it.
  if (!canvasLayout) {
    if (!m_position.isNull())
      node->setPosition(m_position);
    return;
  }
  // Rules queued by createNode know better where the node belongs.
  if (canvasLayout->hasRule(m_nodeId))
    return;
  if (!m_position.isNull()) {
    node->setPosition(m_position);
    return;
  }
  // At the pointer, else in the upper left of the view; moved off what
  // stands at that spot already, or nodes inserted in a row pile up there.
  m_position = canvasLayout->toModelPosition(canvasLayout->cursorScenePos());
  if (m_position.isNull()) {
    const QRectF r = canvasLayout->visibleSceneRect();
    m_position = canvasLayout->toModelPosition(QPointF(r.left() + r.width() / 6, r.top() + r.height() / 3));
  }
  node->setPosition(m_position);
  queuePlacementAt(canvasLayout, m_nodeId, m_position, true);
}

void NodeInsertOperation::undoIt(DovDoc* doc)
{
  if (m_nodeId == DovObject::INVALID_ID)
    return;
  if (!m_deleteOperation) {
    m_deleteOperation =
        std::make_unique<ObjectDeleteOperation>(doc, QList<DovObjectID>{m_nodeId}, false, false);
    // An embedded definition was there before its instance was inserted.
    m_deleteOperation->setKeepEmbeddedDefinitions(true);
  }
  m_deleteOperation->redo();
  // The summary annotation of the node goes with it (the deletion leaves
  // annotations behind, detached); redo makes it again under its id.
  if (DovObject* summary = m_summaryId != DovObject::INVALID_ID ? doc->objectWithID(m_summaryId) : nullptr) {
    m_summaryKey = summary->persistentKey();
    if (auto* node = dynamic_cast<DovNode*>(summary))
      m_summaryPosition = node->position();
    delete summary;
  }
}

void NodeInsertOperation::restoreSummary(DovDoc* doc)
{
  if (m_summaryId == DovObject::INVALID_ID || doc->objectWithID(m_summaryId))
    return;
  if (DovAnnotationNode* summary = doc->addInfo(m_nodeId, m_summaryId, QUuid::fromString(m_summaryKey)))
    summary->setPosition(m_summaryPosition);
}

void NodeInsertOperation::addToBookmarks(DovNode* node)
{
  if (m_position.isNull() || !node)
    return;
  DovDoc* doc = node->document();
  DovNode* found = doc ? doc->nodeWithID(node->id()) : nullptr;
  if (!found)
    return;
  for (DovBookmarkNode* bookmark : doc->bookmarkNodes(found->position()))
    if (bookmark != found)
      bookmark->addToContents(found, false);
}
