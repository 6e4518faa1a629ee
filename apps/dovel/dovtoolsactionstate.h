#pragma once
// The enable rule the Tools menu's workspace actions share: off while the
// document view in use shows its start page or a locked canvas.

class DovSuperDocView;

namespace dovtoolsstate {

// The main window's document view in use; null before the window exists.
DovSuperDocView* viewInUse();
bool usualRuleAllows();

} // namespace dovtoolsstate
