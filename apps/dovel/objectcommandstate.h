#pragma once
// Shared rules of the object commands built for context menus (canvas,
// navigator, gallery): whether the canvas in use is locked, and state
// changes made only when they differ from the current one.

class QAction;

namespace objectcommands {
// The current canvas of the main window's document view is locked (false
// without a main window, or when the current tab is not a canvas).
bool currentCanvasLocked();
// The main window's document view shows its start page.
bool startPageShown();
void setEnabledIfChanged(QAction* action, bool enabled);
void setVisibleIfChanged(QAction* action, bool visible);
} // namespace objectcommands
