#pragma once
// Ctrl+Shift+C: switches the canvas to the next connection style (0, 1, 2,
// then 0 again). Added to the main window for its shortcut only.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovViewCycleConnectionStyleAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit DovViewCycleConnectionStyleAction(QObject* parent);

  // The style after `style`; a style out of range gives 0.
  static int nextStyle(int style);

public slots:
  void onTriggered() override;
};
