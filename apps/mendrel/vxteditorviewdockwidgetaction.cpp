/*
 * Ties a checkable View menu entry to one dock widget. Toggling the entry shows or closes the
 * dock, and an event filter on the dock carries changes made elsewhere, such as its close button,
 * back to the check mark.
 */
#include "vxteditorviewdockwidgetaction.h"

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
#include "qvexext/qvexnamedconnectionpage.h"

#include <QDockWidget>
#include <QEvent>

VxtEditorViewDockWidgetAction::VxtEditorViewDockWidgetAction(QDockWidget* dock, QObject* parent)
    : QVEXAbstractToggledAction(dock->windowTitle(), QStringLiteral("menu_") + dock->objectName(), parent),
      dock_(dock)
{
  setCheckable(true);
  VxtEditorActionSupport::setTips(this, tr("Show/hide %1 window").arg(dock->windowTitle()));
  dock->installEventFilter(this);
}

void VxtEditorViewDockWidgetAction::updateState()
{
  VxtEditorWindow* w = VxtEditorWindow::instance();
  const bool enabled = w && !w->isStartPageShown();
  if (isEnabled() != enabled)
    setEnabled(enabled);
  setCheckedSilently(dock_->isVisible());
}

void VxtEditorViewDockWidgetAction::onToggled(bool checked)
{
  // A dock covered by another tab has an empty visible region though it counts as shown.
  // Unchecking its entry then brings it to the front instead of closing something the user could
  // not see.
  if (checked || dock_->visibleRegion().isEmpty()) {
    dock_->show();
    dock_->raise();
    setCheckedSilently(true);
  } else {
    dock_->close();
    setCheckedSilently(false);
  }
}

bool VxtEditorViewDockWidgetAction::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == dock_) {
    if (event->type() == QEvent::Show)
      setCheckedSilently(true);
    else if (event->type() == QEvent::Hide)
      setCheckedSilently(false);
  }
  // The dock's events are only observed and go on to the base class.
  return QVEXAbstractToggledAction::eventFilter(watched, event);
}
