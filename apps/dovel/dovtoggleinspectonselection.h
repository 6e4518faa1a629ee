#pragma once
// The visual preview's switch for inspecting the caches of the canvas
// selection as it changes (the setting "Inspection Trigger").

#include <qvexext/qvexabstracttoggledaction.h>

class DovToggleInspectOnSelection : public QVEXAbstractToggledAction
{
  Q_OBJECT
public:
  explicit DovToggleInspectOnSelection(QObject* parent);
  void updateState() override;

public slots:
  void onToggled(bool checked) override;
};
