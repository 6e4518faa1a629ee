#pragma once
// What the parameter GUI builder asks of the design window.

#include "qvexext/qvexguibuildercallback.h"

class VxtGuiBuilderCallback : public QVEXGuiBuilderCallback
{
public:
  bool isParameterInUse(const QString& name) const override;
  // The transformer's name as the panes hold it now.
  QString ownerTitle() const override;
  // Writes the entered values of the parameters the preview showed as their
  // defaults into the builder's live form; the builder then records the
  // change as one step of the window's stack (its undo restores the form).
  void previewDefaultsEdited(ui::param::model::Form** designed, const ui::param::model::Form* preview,
                             const ui::param::model::Form* edited) override;
  QVEXApplicationOperationStack* operationStack() override;
};
