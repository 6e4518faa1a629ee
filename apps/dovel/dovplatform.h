#pragma once
// The outside libraries the authoring program's own sources call, in one
// place so every source names them the same way.

#include "tmk/exceptions.h"
#include "tmk/tmq.h"
#include "tmk/ustring.h"

#include "vexobj/isession.h"
#include "vexobj/vexobj.h"

#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/files.h"
#include "vexuicore/services.h"
#include "vexuicore/session.h"
#include "vexuicore/settingsmanager.h"
#include "vexuicore/valuetypes.h"

#include "qvexlog/qvexlogfilewidget.h"
#include "qvexlog/qvexlogmanager.h"
#include "qvexlog/qvextranslationlog.h"

#include "qvexext/qvexapplication.h"
#include "qvexext/qvexcursor.h"
#include "qvexext/qvexdialog.h"
#include "qvexext/qvexhelpengine.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexext/qvexprogressdialog.h"
#include "qvexext/qvexrecentfilemanager.h"
#include "qvexext/qvexrecenttemplatemanager.h"
#include "qvexext/qvexsplashscreen.h"

#include "logfile.h"
#include "pythonmodule.h"
#include "qvexusagestats.h"
#include "ui/cmd/dispatcher.h"
#include "ui/param/model/defaultmanager.h"
#include "ui/param/model/namedconnectionmachineid.h"
#include "ui/prompter/aicache.h"
#include "vex/brelk_rest_api/cache.h"
#include "vex/vessen_rest_api/manager.h"
#include "vexuiserver.h"
#include "vexutil/temporaryfilestore.h"
#include "vexutil/vexutil.h"

#include "transformermgr.h"

#include "dovio.h"
#include "dovmaindoc.h"
#include "dovrecovery.h"
#include "dovsuperdoc.h"
#include "dovsuperdocdelegate.h"

#include "seams/dialogscript.h"
