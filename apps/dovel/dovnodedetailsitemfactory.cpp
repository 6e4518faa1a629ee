/*
 * Turns a selection into one details item by testing it in a fixed order: without a document there
 * is no item, without ids the document's properties are shown, connections alone get the
 * connection panel, several ids the chooser, and a single id is decided by its object's type. The
 * mapping from a selected part to the node that holds it serves the chooser and the check on a
 * single id. Objects are looked up by id on each call, and no state is kept between calls.
 */
#include "dovnodedetailsitemfactory.h"

#include "dovbookmarkdetailsitem.h"
#include "dovcanvas.h"
#include "dovcommentdetailsitem.h"
#include "dovfeaturetypedetailsitem.h"
#include "dovlinkdetailsitem.h"
#include "dovmultinodedetailsitem.h"
#include "dovnoselectiondetailsitem.h"
#include "dovsubdocnodedetailsitems.h"
#include "dovtransformerdetailsitem.h"

#include "dovdoc.h"
#include "dovlinks.h"
#include "dovnodes.h"
#include "dovobjprops.h"

#include <QSet>

namespace {

DovObject* lookUp(DovObjectID id, DovCanvas* canvas)
{
  DovDoc* doc = canvas ? canvas->document() : nullptr;
  return doc && id != DovObject::INVALID_ID ? doc->objectWithID(id) : nullptr;
}

bool isConnection(const DovObject* object)
{
  return object && (object->objectType() == DovObjProps::FeatureLink ||
                    object->objectType() == DovObjProps::AttributeLink);
}

} // namespace

DovObjectID detailsTargetOf(DovObjectID id, DovCanvas* canvas)
{
  DovObject* object = lookUp(id, canvas);
  // Parts lead through their parents to the node that holds them; the depth
  // bound only guards against a damaged parent chain.
  for (int depth = 0; object && depth < 16; ++depth) {
    switch (object->objectType()) {
    case DovObjProps::Bookmark:
    case DovObjProps::Annotation:
    case DovObjProps::SubDocIONode:
    case DovObjProps::RecordNode:
    case DovObjProps::Transformer:
    case DovObjProps::FeatureLink:
    case DovObjProps::AttributeLink:
      return object->id();
    case DovObjProps::SummaryAnnotation:
      // The anchor's id is returned as stored, without looking the anchor up or climbing further.
      return static_cast<DovAnnotationNode*>(object)->anchorID();
    case DovObjProps::FeaturePort:
    case DovObjProps::AttributePort:
    case DovObjProps::Attribute:
    case DovObjProps::ServiceAttribute:
    case DovObjProps::FeatureType:
    case DovObjProps::Breakpoint:
    case DovObjProps::AliasAttribute:
      // One step up per pass. An attribute whose parent is a feature type held by a transformer
      // takes three passes: attribute, feature type, then the transformer, whose id is returned. A
      // missing parent, or one without a valid id, ends the climb with INVALID_ID.
      object = object->parentObject();
      if (!object || object->id() == DovObject::INVALID_ID)
        return DovObject::INVALID_ID;
      // Leaves the switch only; the loop then tests the parent's type.
      break;
    default:
      return DovObject::INVALID_ID;
    }
  }
  return DovObject::INVALID_ID;
}

bool allConnections(const QList<DovObjectID>& ids, DovCanvas* canvas)
{
  // Ids whose object is gone are passed over, so an empty list and a list of vanished objects both
  // give true. Callers that treat an empty selection differently must test for it first, as create
  // does.
  for (DovObjectID id : ids)
    if (DovObject* object = lookUp(id, canvas); object && !isConnection(object))
      return false;
  return true;
}

bool isSingleFeatureConnection(const QList<DovObjectID>& ids, DovCanvas* canvas)
{
  if (ids.size() != 1)
    return false;
  DovObject* object = lookUp(ids.first(), canvas);
  return object && object->objectType() == DovObjProps::FeatureLink;
}

void keepOnlyConnections(QList<DovObjectID>& ids, DovCanvas* canvas)
{
  // Runs from the end because removeAt shifts the later entries down; going forward would skip the
  // entry after each removed one. Ids without an object stay in the list.
  for (qsizetype i = ids.size() - 1; i >= 0; --i)
    if (DovObject* object = lookUp(ids.at(i), canvas); object && !isConnection(object))
      ids.removeAt(i);
}

DovNodeDetailsItem* DovNodeDetailsItemFactory::create(const QList<DovObjectID>& ids, DovCanvas* canvas,
                                                      QObject* parent)
{
  DovDoc* doc = canvas ? canvas->document() : nullptr;
  if (!doc)
    return nullptr;
  if (ids.isEmpty())
    return new DovNoSelectionDetailsItem(doc, nullptr);
  // A lone feature link has its own item and must get past this test to reach the switch below; a
  // lone attribute link or several links of either kind stop here.
  if (allConnections(ids, canvas) && !isSingleFeatureConnection(ids, canvas))
    return new DovLinkDetailsItem(ids, canvas, nullptr);
  if (ids.size() > 1) {
    // Ids that lead to the same node are shown once, in the order they were first met: two ports
    // of node 7 followed by node 9 give the targets 7, 9. Ids that lead nowhere share a single
    // INVALID_ID entry.
    QList<DovObjectID> targets;
    QSet<DovObjectID> seen;
    for (DovObjectID id : ids) {
      const DovObjectID target = detailsTargetOf(id, canvas);
      if (!seen.contains(target)) {
        seen.insert(target);
        targets << target;
      }
    }
    return new DovMultiNodeDetailsItem(targets, canvas, nullptr);
  }
  const DovObjectID id = ids.first();
  if (detailsTargetOf(id, canvas) == DovObject::INVALID_ID)
    return new DovNoSelectionDetailsItem(doc, nullptr);
  DovObject* object = doc->objectWithID(id);
  if (!object)
    return nullptr;
  switch (object->objectType()) {
  case DovObjProps::Bookmark:
    // Here and in the cases below, the cast confirms that the object's class matches its reported
    // type; a mismatch yields no item.
    if (auto* bookmark = dynamic_cast<DovBookmarkNode*>(object))
      return new DovBookmarkDetailsItem(bookmark, canvas, parent);
    return nullptr;
  case DovObjProps::SummaryAnnotation:
    // Starts over with the anchor as the selection, so the annotation shows the item its anchor
    // would get.
    return create({static_cast<DovAnnotationNode*>(object)->anchorID()}, canvas, parent);
  case DovObjProps::Annotation:
    if (auto* annotation = dynamic_cast<DovAnnotationNode*>(object))
      return new DovCommentDetailsItem(annotation, canvas, parent);
    return nullptr;
  case DovObjProps::SubDocIONode:
    if (auto* ioNode = dynamic_cast<DovSubDocIONode*>(object)) {
      switch (ioNode->ioType()) {
      case SubDocInput:
        return new DovSubDocInputNodeDetailsItem(ioNode, canvas, parent);
      case SubDocOutput:
        return new DovSubDocOutputNodeDetailsItem(ioNode, canvas, parent);
      case SubDocLoop:
        return new DovSubDocLoopNodeDetailsItem(ioNode, canvas, parent);
      default:
        break;
      }
    }
    return nullptr;
  case DovObjProps::FeatureLink:
    if (auto* link = dynamic_cast<DovFeatLink*>(object))
      return new DovFeatureLinkDetailsItem(link, canvas, parent);
    return nullptr;
  case DovObjProps::RecordNode:
    if (auto* featureType = dynamic_cast<DovRecordNode*>(object))
      return new DovFeatureTypeDetailsItem(featureType, canvas, parent);
    return nullptr;
  case DovObjProps::Transformer:
    if (auto* transformer = dynamic_cast<DovTransformerNode*>(object))
      return new DovTransformerDetailsItem(transformer, canvas, parent);
    return nullptr;
  default:
    return nullptr;
  }
}
