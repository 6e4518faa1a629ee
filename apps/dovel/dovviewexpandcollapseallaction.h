#pragma once
// View > Expand All / Collapse All: every bookmark, or the attribute ports
// of every transformer, feature type and custom transformer node, of the
// current canvas's document in one undoable step.

#include "iaddtotoolbaraction.h"

#include "qvexext/qvexabstracttriggeredaction.h"

class DovMainWindow;

class DovViewExpandCollapseAllAction : public QVEXAbstractTriggeredAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  // `kind`: 1 bookmarks, 125 attributes.
  DovViewExpandCollapseAllAction(int kind, bool expand, DovMainWindow* window);

  QString undoText() const { return m_undoText; }

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  DovMainWindow* m_window;
  int m_kind;
  bool m_expand;
  QString m_undoText;
};
