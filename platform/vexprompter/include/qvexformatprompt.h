#pragma once
// The source half of a translation prompt: a format and its datasets (one
// text, paths separated by blanks, quoted where they hold blanks). The
// chooser itself lives with the form widgets.

#include "qvexext/qvexformatprompt.h"
