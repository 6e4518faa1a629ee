#pragma once
// A command of the design window: built once with the window as parent,
// polled for its enabled state, acting through VxtEditorWindow::instance().

#include "vxteditoraction.h"

class VxtEditorFileNewAction : public VxtEditorAction
{
public:
  explicit VxtEditorFileNewAction(QObject* parent);
  void updateState() override {}
  void onTriggered() override;
};
