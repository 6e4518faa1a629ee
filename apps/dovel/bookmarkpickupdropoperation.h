#pragma once
// Switches a bookmark between carrying its contents when it moves (sticky,
// "picked up") and not. Undo restores the former state and exactly the
// contents the bookmark held before. The bookmark sticky action
// executes it; bookmark collapse and expansion and the automatic layout set
// the state themselves and keep the operation only for its undo.

#include "dovdocoperation.h"

#include <QList>

class BookmarkPickupDropOperation : public NodeOperation<DovBookmarkNode>
{
public:
  // Records the bookmark's stored contents as they are now.
  BookmarkPickupDropOperation(DovDoc* doc, DovBookmarkNode* bookmark, bool pickUp);
  // With the contents the caller read (the canvas record's content list).
  BookmarkPickupDropOperation(DovDoc* doc, DovObjectID bookmarkId, bool pickUp,
                              const QList<DovObjectID>& contents);

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }
  bool picksUp() const { return m_pickUp; }
  QList<DovObjectID> recordedContents() const { return m_contents; }

  // The steps on one bookmark, for callers that apply the change themselves
  // and keep the operation for its undo.
  void doOnNode(DovBookmarkNode* bookmark) override;
  void undoOnNode(DovBookmarkNode* bookmark) override;

protected:
  bool refreshesNode() const override { return false; }

private:
  bool m_pickUp;
  QList<DovObjectID> m_contents;
};
