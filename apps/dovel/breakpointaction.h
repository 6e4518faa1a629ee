#pragma once
// Adds, removes, enables or disables the breakpoint of one connection from
// an object menu: a connection's menu and its "Breakpoint" submenu, a
// breakpoint glyph's menu, the navigator's breakpoint entries. The
// constructor alone decides text, visibility and enabled state.

#include "qvexext/qvexabstracttriggeredaction.h"

#include "dovobjprops.h"

#include <QPointer>

class DovCanvas;

class BreakpointAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  // For a menu built on a connection's or a breakpoint glyph's record.
  BreakpointAction(DovCanvas* canvas, const DovObjProps* record, int change, QObject* parent);
  // For a known connection: the text of the change and nothing else.
  BreakpointAction(DovCanvas* canvas, DovObjectID linkId, int change, QObject* parent);

  DovObjectID linkId() const { return m_linkId; }
  int change() const { return m_change; }

public slots:
  void updateState() override {}
  void onTriggered() override;

private:
  void setChangeText();

  QPointer<DovCanvas> m_canvas;
  DovObjectID m_linkId = 0;
  int m_change = 0;
};
