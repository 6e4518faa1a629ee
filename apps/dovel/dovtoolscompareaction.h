#pragma once
// Tools > Compare Workspaces... (and the tool bar's "Compare"): starts a
// workspace comparison from the selection dialog. Hidden when the program
// edits an ETL tool; off while a translation runs.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovToolsCompareAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  // `toolBarForm` gives the short text "Compare" and no shortcut.
  DovToolsCompareAction(bool toolBarForm, QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;
};
