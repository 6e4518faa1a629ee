#pragma once
// "Move Contents With Bookmark" on a bookmark's menu and pop-up tool bar:
// picks up the bookmark's objects (they move with it) or drops them, as
// one undoable step. Shown only while the bookmark is expanded.

#include "dovobjprops.h"

#include "qvexext/qvexabstracttoggledaction.h"

#include <QPointer>

class DovCanvas;
class DovGraphicsItem;

class BookmarkStickyAction : public QVEXAbstractToggledAction
{
  Q_OBJECT
public:
  BookmarkStickyAction(DovCanvas* canvas, DovGraphicsItem* bookmarkItem, QObject* parent);

public slots:
  void updateState() override;
  void onToggled(bool checked) override;

private:
  QPointer<DovCanvas> m_canvas;
  DovObjectID m_id = 0;
};
