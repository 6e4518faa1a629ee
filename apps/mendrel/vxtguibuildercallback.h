#pragma once
// What the parameter GUI builder asks of the design window.

#include "qvexext/qvexguibuildercallback.h"

class VxtGuiBuilderCallback : public QVEXGuiBuilderCallback
{
public:
  bool isParameterInUse(const QString& name) const override;
  // The transformer's name as the panes hold it now.
  QString ownerTitle() const override;
  // The builder records the edited defaults as one step of the window's
  // stack itself (its operation restores the whole form on undo), so
  // nothing is added here.
  void previewDefaultsEdited(ui::param::model::Form** designed, const ui::param::model::Form* preview,
                             const ui::param::model::Form* edited) override;
  QVEXApplicationOperationStack* operationStack() override;
};
