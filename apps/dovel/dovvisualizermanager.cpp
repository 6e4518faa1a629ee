#include "dovvisualizermanager.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"

DovVisualizerManager::DovVisualizerManager(DovMainWindow* mainWindow)
    : QObject(mainWindow), m_mainWindow(mainWindow)
{
  connect(mainWindow, &DovMainWindow::currentCanvasChanged, this, &DovVisualizerManager::onCanvasChanged);
}

DovVisualizerManager::~DovVisualizerManager() = default;

QString DovVisualizerManager::newInspectorDirectory()
{
  // Without an inspection view no run output can be shown, so no folder is
  // made that nothing would read or remove.
  return QString();
}

bool DovVisualizerManager::showRunInspectorOutput() { return false; }

void DovVisualizerManager::refreshCaches(bool showPreview)
{
  // No cache is open in a preview yet, so there is nothing to bring in line.
  Q_UNUSED(showPreview);
}

void DovVisualizerManager::visualizeAssociatedCaches(DovObjectIDList ids, bool exclusive)
{
  Q_UNUSED(exclusive);
  if (ids.isEmpty() || !m_canvas)
    return;
  DovApp::reportUnavailable(tr("Showing feature caches"), DovApp::UnavailableAnswer::StatusBar);
}

void DovVisualizerManager::removeAssociatedCaches(DovObjectIDList ids)
{
  // No cache is shown in this build, so none has to leave the view.
  Q_UNUSED(ids);
}

void DovVisualizerManager::onCanvasChanged(DovCanvas* canvas) { m_canvas = canvas; }

DovCanvas* DovVisualizerManager::canvas() const { return m_canvas; }
