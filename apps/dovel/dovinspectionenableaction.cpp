/*
 * Switches the breakpoints of the selected connections on or off, one class serving both
 * directions through m_enable. connectionsToChange filters the selection, and its result drives
 * the enabled state, the ids handed to breakpointselection::execute and the count in the text.
 */
#include "dovinspectionenableaction.h"

#include "breakpointselection.h"
#include "dovcanvas.h"
#include "dovconstactions.h"
#include "dovfileactions.h"
#include "linkbreakpointoperation.h"

DovInspectionEnableAction::DovInspectionEnableAction(bool enable, QObject* parent)
    : QVEXAbstractTriggeredAction(enable ? tr("&Enable Breakpoints") : tr("&Disable Breakpoints"),
                                  enable ? dovconst::kActInspectionEnableInspectionPoint
                                         : dovconst::kActInspectionDisableInspectionPoint,
                                  parent),
      m_enable(enable)
{
  setToolTip(enable ? tr("Enable Breakpoints") : tr("Disable Breakpoints"));
  setStatusTip(enable ? tr("Enable breakpoint on selected connections")
                      : tr("Disable breakpoints on selected connections"));
  // This call reads m_enable, which the initializer list has already set.
  updateState();
}

// A missing or locked canvas yields an empty list, which disables the action. Example for
// enabling: of five selected connections one has no breakpoint, two are enabled and two disabled,
// so two ids are returned.
QList<DovObjectID> DovInspectionEnableAction::connectionsToChange() const
{
  QList<DovObjectID> ids;
  DovCanvas* canvas = breakpointselection::canvasFor(this);
  if (!canvas || canvas->isLocked())
    return ids;
  // Connections without a breakpoint, or whose breakpoint already is in the
  // wanted state, are neither touched nor counted.
  for (const auto& connection : breakpointselection::selectedConnections(canvas))
    if (connection.hasBreakpoint && connection.enabled != m_enable)
      ids << connection.id;
  return ids;
}

void DovInspectionEnableAction::updateState()
{
  dovfileactions::setEnabledIfChanged(this, !connectionsToChange().isEmpty());
}

void DovInspectionEnableAction::onTriggered()
{
  DovCanvas* canvas = breakpointselection::canvasFor(this);
  const QList<DovObjectID> ids = connectionsToChange();
  if (!canvas || ids.isEmpty())
    return;
  // Translations must keep the %0 marker, which is replaced literally by the count: two ids give
  // "Enable 2 Breakpoint(s)".
  const QString text = m_enable ? tr("Enable %0 Breakpoint(s)") : tr("Disable %0 Breakpoint(s)");
  breakpointselection::execute(canvas->document(), ids,
                               m_enable ? LinkBreakpointOperation::Enable : LinkBreakpointOperation::Disable,
                               QString(text).replace(QStringLiteral("%0"), QString::number(ids.size())));
}
