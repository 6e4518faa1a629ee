/*
 * Takes a snapshot of what collapsed bookmarks remember before transformers are upgraded, and
 * hands it out as a pair of operations plus a callback. The upgrade fills a shared rename table
 * through the callback; the operation placed after it then writes the snapshot back with those
 * renames, and the one placed before it writes the snapshot back unchanged on undo. getOperations
 * must therefore run before any upgrade does.
 */
#include "restoreexposedbookmarkfeaturetypesoperation.h"

#include "dovsuperdoccompoundoperation.h"
#include "transformerupgradeoperation.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovsuperdoc.h"

#include <QSet>

RestoreExposedBookmarkFeatureTypesOperation::RestoreExposedBookmarkFeatureTypesOperation(
    DovSuperDoc* superDoc, int actsOnRedo, SavedFeatureTypes saved, BookmarkDocuments documents,
    std::shared_ptr<RenameTable> renames)
    : DovSuperDocOperation(superDoc), m_actsOnRedo(actsOnRedo), m_saved(std::move(saved)),
      m_documents(std::move(documents)), m_renames(std::move(renames))
{}

RestoreExposedBookmarkFeatureTypesOperation::Operations
RestoreExposedBookmarkFeatureTypesOperation::getOperations(
    const std::vector<DovTransformerNode*>& transformers)
{
  // Still empty here. Both operations and the callback share ownership, so the table lives as long
  // as one of them does.
  auto renames = std::make_shared<RenameTable>();
  QSet<DovObjectID> visited;
  SavedFeatureTypes saved;
  BookmarkDocuments documents;
  DovSuperDoc* superDoc = nullptr;
  for (DovTransformerNode* node : transformers) {
    if (!node || !node->document())
      continue;
    // Taken from the first node that has a document, even one not hidden in a bookmark. With no
    // such node it stays null, and restore then does nothing.
    if (!superDoc)
      superDoc = node->document()->parent();
    if (!node->isHiddenInCollapsedBookmark())
      continue;
    SavedFeatureTypes own;
    // Outward from the innermost bookmark; open ones are passed over.
    QSet<DovBookmarkNode*> walked;
    // For a node in collapsed A, inside open B, inside collapsed C, this saves A and C. A second
    // node in A adds nothing, since visited spans all nodes, while walked is per node and ends the
    // loop if the nesting runs in a circle.
    for (DovBookmarkNode* b = node->innermostBookmark(); b && !walked.contains(b);
         b = b->innermostBookmark()) {
      walked.insert(b);
      if (!b->isCollapsed() || visited.contains(b->id()))
        continue;
      DovBookmarkSavedFeatureTypeInfo info(true, true);
      info.setFromBookmark(b);
      if (info.count() > 0)
        own.emplace(b->id(), info);
      visited.insert(b->id());
    }
    // The title is recorded together with a newly saved bookmark, because restore skips an id that
    // has no title.
    for (const auto& [id, info] : own)
      if (saved.emplace(id, info).second)
        documents.emplace(id, node->document()->title());
  }
  Operations ops;
  ops.after =
      std::make_unique<RestoreExposedBookmarkFeatureTypesOperation>(superDoc, 1, saved, documents, renames);
  ops.before =
      std::make_unique<RestoreExposedBookmarkFeatureTypesOperation>(superDoc, 0, saved, documents, renames);
  ops.callback = [renames](DovObjectID id, const DovBookmarkSavedFeatureTypeInfo::FTMappingPair& pair) {
    // insert replaces an earlier entry for the same id, so an upgrade that reports again on a
    // later redo does not pile up renames.
    renames->insert(id, pair);
  };
  return ops;
}

void RestoreExposedBookmarkFeatureTypesOperation::restore(
    const DovBookmarkSavedFeatureTypeInfo::FTMappingPair& renames) const
{
  DovSuperDoc* sd = superDoc();
  if (!sd)
    return;
  for (const auto& [id, info] : m_saved) {
    const auto found = m_documents.find(id);
    if (found == m_documents.end())
      continue;
    DovDoc* doc = sd->document(found->second);
    // Looked up on each run; a bookmark that is no longer there, or an id that now belongs to
    // another kind of object, is passed over.
    DovObject* object = doc ? doc->objectWithID(id) : nullptr;
    if (!object || object->objectType() != DovObjProps::Bookmark)
      continue;
    if (auto* bookmark = dynamic_cast<DovBookmarkNode*>(object))
      info.applyToBookmarkNode(bookmark, renames);
  }
}

void RestoreExposedBookmarkFeatureTypesOperation::redo()
{
  if (m_actsOnRedo != 1 || !m_renames)
    return;
  // The bookmark's saved order takes one table of renames: those of every
  // upgraded transformer together.
  DovBookmarkSavedFeatureTypeInfo::FTMappingPair merged;
  for (auto it = m_renames->cbegin(); it != m_renames->cend(); ++it) {
    merged.first.insert(it.value().first);
    merged.second.insert(it.value().second);
  }
  restore(merged);
}

void RestoreExposedBookmarkFeatureTypesOperation::undo()
{
  if (m_actsOnRedo == 0)
    restore({});
}

DovSuperDocCompoundOperation* buildTransformerUpgradeOperation(DovSuperDoc* superDoc,
                                                               DovTransformerNode* node,
                                                               const TransformerCfg* previous)
{
  auto ops = RestoreExposedBookmarkFeatureTypesOperation::getOperations({node});
  DovSuperDocOperation* upgrade = previous ? new TransformerUpgradeOperation(node, ops.callback, previous)
                                           : new TransformerUpgradeOperation(node, ops.callback);
  auto* compound = new DovSuperDocCompoundOperation(superDoc);
  // release() gives up ownership, leaving the raw pointers to the compound. The order matters on
  // redo: the last operation needs the renames that the upgrade reports while it runs.
  compound->addOperation(ops.before.release());
  compound->addOperation(upgrade);
  compound->addOperation(ops.after.release());
  return compound;
}
