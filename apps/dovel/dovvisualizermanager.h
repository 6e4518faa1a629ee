#pragma once
// Decides which feature caches of the open workspace are shown and owns the
// per-run inspector folder. The main window makes the one manager; the
// document controller calls it around every run, the canvas's cache labels
// and buttons ask it to show the caches of an object.

#include "dovobjprops.h"

#include <QObject>
#include <QPointer>

class DovCanvas;
class DovMainWindow;

class DovVisualizerManager : public QObject
{
  Q_OBJECT
public:
  explicit DovVisualizerManager(DovMainWindow* mainWindow);
  ~DovVisualizerManager() override;

  // A new pending inspector folder for a run that captures inspected
  // features; empty while this build has no inspection view to show it.
  QString newInspectorDirectory();
  // Shows the finished run's inspector output; false when nothing was shown.
  bool showRunInspectorOutput();
  // Brings the open caches in line with the cache states.
  void refreshCaches(bool showPreview);

  // While false a canvas selection does not trigger an inspection.
  bool inspectOnSelection() const { return m_inspectOnSelection; }
  void setInspectOnSelection(bool on) { m_inspectOnSelection = on; }

  // The canvas followed; null when none.
  DovCanvas* canvas() const;

public slots:
  // Shows the caches of the objects' ports (exclusively: only those).
  void visualizeAssociatedCaches(DovObjectIDList ids, bool exclusive);
  // Takes the caches of the objects' ports out of the view.
  void removeAssociatedCaches(DovObjectIDList ids);
  void onCanvasChanged(DovCanvas* canvas);

private:
  DovMainWindow* m_mainWindow = nullptr;
  QPointer<DovCanvas> m_canvas;
  bool m_inspectOnSelection = true;
};
