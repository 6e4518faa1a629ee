#pragma once
// "View &Summary Annotations": shows or hides every summary annotation of
// the workspace, one history entry each; checked while they are shown.

#include "qvexext/qvexabstracttoggledaction.h"

class DovMainWindow;

class DovViewSummaryAnnotationsAction : public QVEXAbstractToggledAction
{
  Q_OBJECT
public:
  explicit DovViewSummaryAnnotationsAction(DovMainWindow* parent);

public slots:
  void updateState() override;
  void onToggled(bool checked) override;
};
