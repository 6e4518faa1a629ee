/*
 * Ties a tab object to its dock, which owns it as its QObject parent.
 */
#include "ads/DockWidgetTab.h"

#include "ads/DockWidget.h"

namespace ads {

CDockWidgetTab::CDockWidgetTab(CDockWidget* dockWidget) : QObject(dockWidget), dockWidget_(dockWidget) {}

CDockWidget* CDockWidgetTab::dockWidget() const { return dockWidget_; }

} // namespace ads
