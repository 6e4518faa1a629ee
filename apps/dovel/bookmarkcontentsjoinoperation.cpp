/*
 * Records bookmark memberships as they are made so that they can be taken back and repeated.
 * join() adds the object at once and stores the pair only if that succeeded; doIt() and undoIt()
 * then replay the stored pairs, finding the bookmark by its id each time.
 */
#include "bookmarkcontentsjoinoperation.h"

#include "dovdoc.h"
#include "dovnodes.h"

namespace {
DovBookmarkNode* bookmarkIn(DovDoc* doc, DovObjectID id)
{
  return doc ? dynamic_cast<DovBookmarkNode*>(doc->nodeWithID(id)) : nullptr;
}
} // namespace

BookmarkContentsJoinOperation::BookmarkContentsJoinOperation(DovDoc* doc) : DovDocOperation<DovDoc>(doc) {}

BookmarkContentsJoinOperation::~BookmarkContentsJoinOperation() = default;

bool BookmarkContentsJoinOperation::join(DovObjectID bookmark, DovObjectID object)
{
  DovDoc* doc = document();
  DovBookmarkNode* node = bookmarkIn(doc, bookmark);
  // bookmarkIn() returns null for a null document, so testing `node` also guards the use of `doc`.
  if (!node || !node->addToContents(doc->objectWithID(object), false))
    return false;
  m_joins.append({bookmark, object});
  return true;
}

void BookmarkContentsJoinOperation::doIt(DovDoc* doc)
{
  for (const auto& [bookmark, object] : std::as_const(m_joins))
    if (DovBookmarkNode* node = bookmarkIn(doc, bookmark))
      node->addToContents(doc->objectWithID(object), false);
}

void BookmarkContentsJoinOperation::undoIt(DovDoc* doc)
{
  // Runs backwards, so the last membership added is the first removed.
  for (auto it = m_joins.crbegin(); it != m_joins.crend(); ++it)
    if (DovBookmarkNode* node = bookmarkIn(doc, it->first))
      node->removeFromContents(it->second);
}
