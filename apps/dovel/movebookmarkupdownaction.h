#pragma once
// "Move Up" / "Move Down" of a bookmark in the document's bookmark order,
// or to a drop position in the navigator, one undo step.

#include "qvexext/qvexabstracttriggeredaction.h"

#include "dovobject.h"

class DovDoc;

class MoveBookmarkUpDownAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  // One step (the navigator's bookmark menu).
  MoveBookmarkUpDownAction(DovDoc* document, DovObjectID bookmark, bool up, QObject* parent);
  // To a position (a drop in the navigator).
  MoveBookmarkUpDownAction(DovDoc* document, DovObjectID bookmark, bool up, int targetPosition,
                           QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  DovDoc* m_document;
  DovObjectID m_bookmark;
  bool m_up;
  int m_target;
};
