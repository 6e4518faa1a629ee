#pragma once
// The Run menu's "Enable Feature Counting" toggle: whether a run records
// feature counts on the connections. Switching it off also removes the
// counts shown; it cannot change while a translation runs.

#include "iaddtotoolbaraction.h"

#include "qvexext/qvexabstracttoggledaction.h"

class DovViewFeatureCountsAction : public QVEXAbstractToggledAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  explicit DovViewFeatureCountsAction(QObject* parent);

public slots:
  void updateState() override;
  void onToggled(bool checked) override;
};
