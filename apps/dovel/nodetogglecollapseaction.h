#pragma once
// Collapses or expands one node or bookmark: the collapse button of a node,
// a banner double-click and the bookmark pop-up use it. A bookmark whose
// objects also lie in an unrelated bookmark is not collapsed; the user is
// told which bookmarks share them.

#include "dovobjprops.h"

#include "qvexext/qvexabstracttoggledaction.h"

#include <QPointer>

class DovBookmarkNode;
class DovCanvas;

class NodeToggleCollapseAction : public QVEXAbstractToggledAction
{
  Q_OBJECT
public:
  NodeToggleCollapseAction(DovCanvas* canvas, DovObjectID id, QObject* parent);

  // The error text and details of a refused collapse; empty texts when the
  // bookmark may collapse.
  static bool containmentConflict(DovBookmarkNode* bookmark, QString* message, QString* details);

public slots:
  void updateState() override;
  // On collapses, off expands.
  void onToggled(bool checked) override;

private:
  QPointer<DovCanvas> m_canvas;
  DovObjectID m_id;
};
