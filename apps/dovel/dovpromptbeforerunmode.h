#pragma once
// The run-mode toggle "Prompt for Parameters": shows and writes the user
// setting "Prompt on run", read when a run starts.

#include "iaddtotoolbaraction.h"

#include "qvexext/qvexabstracttoggledaction.h"

class DovPromptBeforeRunMode : public QVEXAbstractToggledAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  explicit DovPromptBeforeRunMode(QObject* parent);

public slots:
  void updateState() override;
  void onToggled(bool on) override;
};
