#pragma once
// A command of the design window: built once with the window as parent,
// polled for its enabled state, acting through VxtEditorWindow::instance().

#include "vxteditoraction.h"

class VxtEditorFileOpenAction : public VxtEditorAction
{
public:
  explicit VxtEditorFileOpenAction(QObject* parent);
  void updateState() override {}
  void onTriggered() override;
};
