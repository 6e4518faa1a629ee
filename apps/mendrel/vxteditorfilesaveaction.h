#pragma once
// A command of the design window: built once with the window as parent,
// polled for its enabled state, acting through VxtEditorWindow::instance().

#include "vxteditoraction.h"

class VxtEditorFileSaveAction : public VxtEditorAction
{
public:
  explicit VxtEditorFileSaveAction(QObject* parent);
  void setSaved(bool saved);
  bool isSaved() const { return saved_; }
  void updateStateOnStackChange();
  void updateState() override;
  void onTriggered() override;

private:
  bool saved_ = false;
};
