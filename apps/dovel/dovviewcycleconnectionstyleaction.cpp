/*
 * Steps the stored connection style on by one at each press: the setting is read, nextStyle()
 * picks the successor and DovApp applies it.
 */
#include "dovviewcycleconnectionstyleaction.h"

#include "dovapp.h"

#include "vexuicore/dovsettingsmgr.h"

#include <QKeySequence>

DovViewCycleConnectionStyleAction::DovViewCycleConnectionStyleAction(QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("cycle_connection_style"), parent)
{
  setShortcut(QKeySequence(tr("Ctrl+Shift+C"), QKeySequence::NativeText));
}

int DovViewCycleConnectionStyleAction::nextStyle(int style)
{
  // Without this check 7 would give 8 % 3 = 2, and -2 would give -1.
  if (style < 0 || style > 2)
    return 0;
  return (style + 1) % 3;
}

void DovViewCycleConnectionStyleAction::onTriggered()
{
  DovApp::setConnectionStyle(nextStyle(DovSettingsMgr::getConnectionStyle()));
}
