#pragma once
// Sets a bookmark's name, colour, stickiness and navigator choice in one
// undoable step ("Edit Bookmark Parameters"), as the bookmark form of the
// dialog editor and the details panel give them.

#include "dovdocoperation.h"

#include "vexuicore/colour.h"

#include <QPointF>
#include <QSet>
#include <QSizeF>
#include <QString>

class BookmarkSetPropertiesOperation : public NodeOperation<DovBookmarkNode>
{
public:
  BookmarkSetPropertiesOperation(DovBookmarkNode* bookmark, const QString& name,
                                 const ui::core::Colour<int>& colour, const QString& colourName, bool sticky,
                                 int behaviour);

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }

protected:
  void doOnNode(DovBookmarkNode* bookmark) override;
  void undoOnNode(DovBookmarkNode* bookmark) override;
  bool refreshesNode() const override { return true; }

private:
  QString m_oldName;
  ui::core::Colour<int> m_oldColour;
  // Read at every apply.
  int m_oldBehaviour = 0;
  bool m_oldSticky = true;
  QSet<DovObjectID> m_oldContents;
  QPointF m_oldPosition;
  QSizeF m_oldSize;
  QString m_oldColourName;
  bool m_newSticky;
  QString m_newColourName;
  QString m_newName;
  ui::core::Colour<int> m_newColour;
  int m_newBehaviour;
};
