#pragma once
// What the design window's operations share: the port list and the docks
// they bring back into view.

#include "vxteditorwindow.h"
#include "vxtportid.h"

#include <QString>

class VxtPortMgrWidget;

namespace VxtOperationSupport {
inline VxtPortMgrWidget* portList()
{
  VxtEditorWindow* window = VxtEditorWindow::instance();
  return window ? window->portList() : nullptr;
}

inline VxtPortId emptyOfKind(bool input)
{
  VxtPortId id;
  id.input = input;
  return id;
}

inline void showDock(const QString& name)
{
  if (VxtEditorWindow* window = VxtEditorWindow::instance())
    window->showDock(name);
}
} // namespace VxtOperationSupport
