#pragma once
// Every public header of the core library.

#include "vexuicore/colour.h"
#include "vexuicore/connect.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/files.h"
#include "vexuicore/index.h"
#include "vexuicore/jsonstreamer.h"
#include "vexuicore/localizer.h"
#include "vexuicore/names.h"
#include "vexuicore/services.h"
#include "vexuicore/session.h"
#include "vexuicore/settingsmanager.h"
#include "vexuicore/text.h"
#include "vexuicore/valuetypes.h"
#include "vxw/attributedef.h"
#include "vxw/schematypes.h"
