#pragma once
// Display modes of the data viewer's graphics pane.

namespace LK {

enum DisplayMode
{
  None = 0,
  TwoD = 1,
  ThreeD = 2,
  SlideShow = 8
};

} // namespace LK
