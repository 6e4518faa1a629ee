#pragma once
// A command of the design window: built once with the window as parent,
// polled for its enabled state, acting through VxtEditorWindow::instance().

#include "vxteditoraction.h"

class VXTEditorUndoAction : public VxtEditorAction
{
public:
  VXTEditorUndoAction(bool redo, QObject* parent);
  void updateState() override;
  void onTriggered() override;

private:
  bool redo_;
};
