#include "bookmarkpickupdropoperation.h"

#include <utility>

BookmarkPickupDropOperation::BookmarkPickupDropOperation(DovDoc* doc, DovBookmarkNode* bookmark, bool pickUp)
    : NodeOperation<DovBookmarkNode>(doc, {bookmark ? bookmark->id() : DovObject::INVALID_ID}),
      m_pickUp(pickUp)
{
  if (bookmark) {
    // Sorted so that the undo adds the objects back in a stable order.
    m_contents = bookmark->sortedContents();
  }
}

BookmarkPickupDropOperation::BookmarkPickupDropOperation(DovDoc* doc, DovObjectID bookmarkId, bool pickUp,
                                                         const QList<DovObjectID>& contents)
    : NodeOperation<DovBookmarkNode>(doc, {bookmarkId}), m_pickUp(pickUp), m_contents(contents)
{}

void BookmarkPickupDropOperation::doOnNode(DovBookmarkNode* bookmark)
{
  bookmark->setSticky(m_pickUp);
  bookmark->updateContents();
}

void BookmarkPickupDropOperation::undoOnNode(DovBookmarkNode* bookmark)
{
  bookmark->setSticky(!m_pickUp);
  bookmark->clearContents();
  // The bookmark gets back exactly what it held, less the objects deleted
  // meanwhile: after a drop the contents it carried, after a pick-up the
  // contents it had collected without carrying them.
  DovDoc* doc = bookmark->document();
  for (DovObjectID id : std::as_const(m_contents))
    if (DovObject* object = doc ? doc->objectWithID(id) : nullptr)
      bookmark->addToContents(object, false);
}
