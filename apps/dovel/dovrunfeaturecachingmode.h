#pragma once
// The run-mode toggle "Enable Feature Caching": shows and writes the user
// setting "Full Inspection Mode"; a change clears the document's inspection
// state and refreshes the shown caches.

#include "iaddtotoolbaraction.h"

#include "qvexext/qvexabstracttoggledaction.h"

class DovRunFeatureCachingMode : public QVEXAbstractToggledAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  explicit DovRunFeatureCachingMode(QObject* parent);

public slots:
  void updateState() override;
  void onToggled(bool on) override;
};
