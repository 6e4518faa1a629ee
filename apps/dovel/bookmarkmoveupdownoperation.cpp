/*
 * Moves a bookmark to a target index and, on undo, back to the index read just before the move.
 */
#include "bookmarkmoveupdownoperation.h"

BookmarkMoveUpDownOperation::BookmarkMoveUpDownOperation(DovDoc* doc, DovObjectID bookmark, bool up,
                                                         int targetIndex)
    : DovDocOperation<DovDoc>(doc), m_up(up), m_bookmark(bookmark), m_target(targetIndex)
{}

void BookmarkMoveUpDownOperation::doIt(DovDoc* doc)
{
  const int index = doc->indexOfBookmark(m_bookmark);
  // Stored ahead of the early returns, so that undo finds -1 and does nothing when the bookmark
  // was missing.
  m_indexBefore = index;
  if (index == -1)
    return;
  // From index 2, up gives 1 and down gives 3.
  if (m_target == -1) {
    if (!m_up)
      m_target = index + 1;
    else if (index > 0)
      m_target = index - 1;
  }
  // The first bookmark moved up has nowhere to go.
  if (m_target == -1)
    return;
  doc->moveBookmark(m_bookmark, m_target);
}

void BookmarkMoveUpDownOperation::undoIt(DovDoc* doc)
{
  if (m_indexBefore != -1)
    doc->moveBookmark(m_bookmark, m_indexBefore);
}
