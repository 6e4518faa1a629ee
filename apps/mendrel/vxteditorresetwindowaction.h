#pragma once
// A command of the design window: built once with the window as parent,
// polled for its enabled state, acting through VxtEditorWindow::instance().

#include "qvexext/qvexstockactions.h"

class VxtEditorResetWindowAction : public QVEXResetWindowsAction
{
public:
  explicit VxtEditorResetWindowAction(QObject* parent) : QVEXResetWindowsAction(parent) {}
  void resetWindows() override;
  void updateState() override {}
};
