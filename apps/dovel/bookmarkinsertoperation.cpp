/*
 * Creates a bookmark and fills it with the given objects through two overrides of
 * NodeInsertOperation: createNode() makes and sizes the node, and addToBookmarks() puts the
 * contents into it.
 */
#include "bookmarkinsertoperation.h"

BookmarkInsertOperation::BookmarkInsertOperation(DovDoc* doc, const QList<DovObjectID>& contents,
                                                 double width, double height)
    : NodeInsertOperation(doc), m_contents(contents), m_width(width), m_height(height)
{}

BookmarkInsertOperation::~BookmarkInsertOperation() = default;

DovNode* BookmarkInsertOperation::createNode(DovDoc* doc, DovLayout* layout)
{
  Q_UNUSED(layout);
  DovBookmarkNode* bookmark = doc->addBookmark(newNodeId());
  if (!bookmark)
    return nullptr;
  // A size such as 300 by 0 is ignored as a whole, and the bookmark keeps the one it was created
  // with.
  if (m_width > 0 && m_height > 0)
    bookmark->setSize(QSizeF(m_width, m_height), true);
  // A bookmark created without contents starts out not sticky.
  bookmark->setSticky(!m_contents.isEmpty());
  return bookmark;
}

void BookmarkInsertOperation::addToBookmarks(DovNode* node)
{
  if (!node || node->objectType() != DovObjProps::Bookmark)
    return;
  auto* bookmark = static_cast<DovBookmarkNode*>(node);
  DovDoc* doc = bookmark->document();
  if (!doc)
    return;
  // Ids that no longer name a node are skipped.
  for (DovObjectID id : std::as_const(m_contents))
    if (DovNode* content = doc->nodeWithID(id))
      bookmark->addToContents(content, false);
}
