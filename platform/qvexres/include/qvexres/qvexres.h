#pragma once
// Keys of the icons the resource manager hands out.

namespace qvexres {

enum class Icon : int
{
#define QVEXRES_ICON(name) k##name,
#include "qvexres/qvexresiconlist.h"
#undef QVEXRES_ICON
};

} // namespace qvexres
