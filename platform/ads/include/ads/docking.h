#pragma once
// Docking shim: a dock manager and dock widgets over QMainWindow and
// QDockWidget, with the areas, perspectives and signals the main window uses.

#include <Qt>

namespace ads {

// Area values match Qt::DockWidgetArea so they can be passed through.
enum DockWidgetArea
{
  NoDockWidgetArea = 0x00,
  LeftDockWidgetArea = 0x01,
  RightDockWidgetArea = 0x02,
  TopDockWidgetArea = 0x04,
  BottomDockWidgetArea = 0x08,
  OuterDockAreas = 0x0f,
  AllDockAreas = 0x0f,
  InvalidDockWidgetArea = NoDockWidgetArea
};

} // namespace ads
