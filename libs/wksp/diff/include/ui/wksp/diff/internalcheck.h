#pragma once
// The engine's internal checks. A failed check throws tmk::ex::FatalError
// with the condition's text, the function and the engine source that holds
// it; the engine catches nothing, so the whole comparison fails.

#include <QString>

namespace ui::wksp::diff {

// The source path from "libs/wksp/diff/" on, without its extension.
QString engineSourcePath(const char* file);

[[noreturn]] void failInternalCheck(const char* condition, const char* function, const char* file, int line);

} // namespace ui::wksp::diff

#define VEX_DIFF_CHECK(condition)                                                                            \
  do {                                                                                                       \
    if (!(condition))                                                                                        \
      ::ui::wksp::diff::failInternalCheck(#condition, __PRETTY_FUNCTION__, __FILE__, __LINE__);              \
  } while (false)
