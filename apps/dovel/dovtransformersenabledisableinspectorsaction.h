#pragma once
// Transformers > Enable/Disable Inspectors: one check mark for every
// Inspector of the current document (on while none is disabled).

#include "qvexext/qvexabstracttoggledaction.h"

class DovTransformersEnableDisableInspectorsAction : public QVEXAbstractToggledAction
{
  Q_OBJECT
public:
  explicit DovTransformersEnableDisableInspectorsAction(QObject* parent);

public slots:
  void updateState() override;
  void onToggled(bool checked) override;
};
