#pragma once
// Names one compared document pair of a Workspace for the screens: the main
// document result or one sub-document result. Valid while that Workspace is
// neither destroyed nor replaced.

#include <variant>

namespace ui::wksp::diff {

class MainDocument;
class SubDocument;

using DocumentRef = std::variant<const MainDocument*, const SubDocument*>;

} // namespace ui::wksp::diff
