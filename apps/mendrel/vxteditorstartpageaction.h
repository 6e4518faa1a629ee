#pragma once
// A command of the design window: built once with the window as parent,
// polled for its enabled state, acting through VxtEditorWindow::instance().

#include "vxteditoraction.h"

class VxtEditorStartpageAction : public VxtEditorAction
{
public:
  explicit VxtEditorStartpageAction(QObject* parent);
  void updateState() override { setEnabledState(editorShown()); }
  void onTriggered() override;
};
