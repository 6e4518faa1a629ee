#pragma once
// A command of the design window: built once with the window as parent,
// polled for its enabled state, acting through VxtEditorWindow::instance().

#include "vxteditoraction.h"

class VXTEditorRejectedPortAction : public VxtEditorAction
{
public:
  explicit VXTEditorRejectedPortAction(QObject* parent);
  void updateState() override;
  void onTriggered() override;
};
