#pragma once
// The enable/disable button of a bookmark's pop-up tool bar: switches
// everything the bookmark holds, through the list form of
// EnableDisableAction.

#include "qvexext/qvexabstracttoggledaction.h"

#include "dovobject.h"

#include <QPointer>

class DovBookmarkNode;
class DovCanvas;

class EnableDisableBookmarkAction : public QVEXAbstractToggledAction
{
  Q_OBJECT
public:
  EnableDisableBookmarkAction(DovBookmarkNode* bookmark, DovCanvas* canvas, QObject* parent);

public slots:
  void updateState() override;
  void onToggled(bool checked) override;

private:
  // Found again by id each time: the tool bar may outlive the bookmark.
  DovBookmarkNode* bookmark() const;

  DovObjectID m_bookmarkId;
  QPointer<DovCanvas> m_canvas;
};
