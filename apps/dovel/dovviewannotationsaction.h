#pragma once
// "View Attached A&nnotations": shows or hides every attached annotation of
// the workspace, one history entry each; checked while they are shown.

#include "qvexext/qvexabstracttoggledaction.h"

class DovViewAnnotationsAction : public QVEXAbstractToggledAction
{
  Q_OBJECT
public:
  explicit DovViewAnnotationsAction(QObject* parent);

public slots:
  void updateState() override;
  void onToggled(bool checked) override;
};
