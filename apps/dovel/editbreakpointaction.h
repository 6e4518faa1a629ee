#pragma once
// Opens the settings of one breakpoint: its name, the test clauses that
// must hold for it to stop, and a hit-count condition, with the current
// hit count of a run with breakpoints; OK stores the result as one
// undoable "Edit Breakpoint". The id names a connection or the breakpoint
// object itself.

#include "qvexext/qvexabstracttriggeredaction.h"

#include "dovobjprops.h"

#include <QPointer>

class DovCanvas;

class EditBreakpointAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  EditBreakpointAction(DovCanvas* canvas, DovObjectID objectId, QObject* parent);

  // The form's lines: the name, its group, the tester's lines with the
  // condition group made switchable, and the stop group.
  static QStringList formLines();

public slots:
  void updateState() override {}
  void onTriggered() override;

private:
  QPointer<DovCanvas> m_canvas;
  DovObjectID m_objectId = 0;
};
