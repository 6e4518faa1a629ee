/*
 * Replaces a bookmark's editable properties together and restores them on undo. The constructor
 * reads the old name and colour, while doOnNode() reads the old behaviour, stickiness, contents
 * and frame each time it runs, so undoOnNode() depends on a doOnNode() before it.
 */
#include "bookmarksetpropertiesoperation.h"

// A null bookmark gives a null document, INVALID_ID and default old values instead of being
// dereferenced.
BookmarkSetPropertiesOperation::BookmarkSetPropertiesOperation(DovBookmarkNode* bookmark, const QString& name,
                                                               const ui::core::Colour<int>& colour,
                                                               const QString& colourName, bool sticky,
                                                               int behaviour)
    : NodeOperation<DovBookmarkNode>(bookmark ? bookmark->document() : nullptr,
                                     {bookmark ? bookmark->id() : DovObject::INVALID_ID}),
      m_oldName(bookmark ? bookmark->name() : QString()),
      m_oldColour(bookmark ? bookmark->colour() : ui::core::Colour<int>()),
      m_oldColourName(bookmark ? bookmark->colourName() : QString()), m_newSticky(sticky),
      m_newColourName(colourName), m_newName(name), m_newColour(colour), m_newBehaviour(behaviour)
{}

void BookmarkSetPropertiesOperation::doOnNode(DovBookmarkNode* bookmark)
{
  // These reads must stay ahead of the setters below, or undo would restore the new values in
  // place of the old ones.
  m_oldBehaviour = bookmark->behaviour();
  m_oldSticky = bookmark->sticky();
  m_oldContents = bookmark->contents();
  m_oldPosition = bookmark->position();
  m_oldSize = bookmark->size();
  bookmark->setName(m_newName);
  bookmark->setColour(m_newColour, m_newColourName);
  bookmark->setBehaviour(m_newBehaviour);
  bookmark->setSticky(m_newSticky);
  // Follows setSticky(), so the contents are updated under the new state.
  bookmark->updateContents();
  // An edit of the bookmark's properties leaves its frame where it was.
  bookmark->setPosition(m_oldPosition);
  bookmark->setSize(m_oldSize, true);
}

void BookmarkSetPropertiesOperation::undoOnNode(DovBookmarkNode* bookmark)
{
  bookmark->setName(m_oldName);
  bookmark->setColour(m_oldColour, m_oldColourName);
  bookmark->setBehaviour(m_oldBehaviour);
  bookmark->setSticky(m_oldSticky);
  // A bookmark that carried its objects carries the same ones again.
  bookmark->setContents(m_oldContents);
  // Comes after the old stickiness and contents are back, so the update works on the restored
  // state. The frame is set last, so that none of the steps before it decides the final position
  // or size.
  bookmark->updateContents();
  bookmark->setPosition(m_oldPosition);
  bookmark->setSize(m_oldSize, true);
}
