/*
 * Shows a help topic when triggered. The topic is stored at construction, so one class serves any
 * number of help entries.
 */
#include "vxteditorlinkaction.h"

#include "jsonconversiondialog.h"
#include "qvexportaddoperation.h"
#include "qvexportmoveoperation.h"
#include "vxtcontexts.h"
#include "vxteditoractionsupport.h"
#include "vxteditorwindow.h"
#include "vxtportmgrwidget.h"
#include "vxttransformerproperties.h"

#include "qvexext/dovsettingspaths.h"
#include "qvexext/optionsdialog.h"
#include "qvexext/qvexabout.h"
#include "qvexext/qvexapplicationoperationstack.h"
#include "qvexext/qvexdialog.h"
#include "qvexext/qvexfilechoosers.h"
#include "qvexext/qvexguibuildercontroller.h"
#include "qvexext/qvexhelpassistant.h"
#include "qvexext/qvexnamedconnectionpage.h"

VxtEditorLinkAction::VxtEditorLinkAction(const QString& text, const QString& tip, const QString& id,
                                         const QString& topic, QObject* parent)
    : VxtEditorAction(text, id, parent), topic_(topic)
{
  // Without the shortcut flag the tip is used unchanged for both the tool tip and the status tip.
  VxtEditorActionSupport::setTips(this, tip);
}

// The topic goes to the shared help assistant as it was given, with no check here.
void VxtEditorLinkAction::onTriggered() { QVEXHelpAssistant::instance()->showHelp(topic_); }
