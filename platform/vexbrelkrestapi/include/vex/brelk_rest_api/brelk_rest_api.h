#pragma once
// Every public header of the online-exchange client.

#include "vex/brelk_rest_api/cache.h"
#include "vex/brelk_rest_api/documentmanager.h"
#include "vex/brelk_rest_api/qvexstorefetcher.h"
#include "vex/brelk_rest_api/remoteformatmanager.h"
#include "vex/brelk_rest_api/remotepackagemanager.h"
#include "vex/brelk_rest_api/remotetemplatemanager.h"
#include "vex/brelk_rest_api/remotetransformermanager.h"
#include "vex/brelk_rest_api/templateinfo.h"
#include "vex/brelk_rest_api/templatelists.h"
