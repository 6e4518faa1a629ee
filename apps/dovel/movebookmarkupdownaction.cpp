/*
 * Moves a bookmark one step or to a given position, finding it by id in the document each time. A
 * negative target stands for the single step, and just that form has its enabled state tied to the
 * bookmark's place in the order.
 */
#include "movebookmarkupdownaction.h"

#include "bookmarkmoveupdownoperation.h"
#include "objectcommandstate.h"

#include "dovdoc.h"

MoveBookmarkUpDownAction::MoveBookmarkUpDownAction(DovDoc* document, DovObjectID bookmark, bool up,
                                                   QObject* parent)
    : MoveBookmarkUpDownAction(document, bookmark, up, -1, parent)
{}

MoveBookmarkUpDownAction::MoveBookmarkUpDownAction(DovDoc* document, DovObjectID bookmark, bool up,
                                                   int targetPosition, QObject* parent)
    : QVEXAbstractTriggeredAction(up ? tr("Move Up") : tr("Move Down"),
                                  QStringLiteral("MoveBookmarkUpDownAction"), parent),
      m_document(document), m_bookmark(bookmark), m_up(up), m_target(targetPosition)
{
  updateState();
}

void MoveBookmarkUpDownAction::updateState()
{
  bool enabled = !objectcommands::currentCanvasLocked() && m_document;
  if (enabled && m_target < 0) {
    // One step: the first bookmark cannot go up, the last not down.
    const int index = m_document->indexOfBookmark(m_bookmark);
    // With three bookmarks, index 2 may go up (2 > 0) but not down (2 < 2 fails); a negative
    // index, for a bookmark not found, disables both directions.
    enabled = index >= 0 && (m_up ? index > 0 : index < m_document->bookmarkCount() - 1);
  }
  objectcommands::setEnabledIfChanged(this, enabled);
}

void MoveBookmarkUpDownAction::onTriggered()
{
  // The bookmark may have been removed since the last updateState(), so its presence is tested
  // again before the operation is made.
  if (!m_document || m_document->indexOfBookmark(m_bookmark) < 0)
    return;
  (new BookmarkMoveUpDownOperation(m_document, m_bookmark, m_up, m_target))
      ->execute(m_up ? tr("Move Bookmark Up") : tr("Move Bookmark Down"));
}
