#pragma once
// "Always Show References": the navigator's toggle that lists every
// reference of a user parameter under it. The navigator view that owns the
// setting gives the current state and listens to `showAllUsagesChanged`.

#include "qvexext/qvexabstracttoggledaction.h"

class ShowAllUsagesAction : public QVEXAbstractToggledAction
{
  Q_OBJECT
public:
  ShowAllUsagesAction(bool shown, QObject* parent);

signals:
  void showAllUsagesChanged(bool shown);

public slots:
  void updateState() override;
  void onToggled(bool checked) override;
};
