#pragma once
// Decides which feature caches of the open workspace are shown and owns the
// per-run inspector folder. The main window makes the one manager; the
// document controller calls it around every run, the canvas's cache labels
// and buttons ask it to show the caches of an object, the visual preview
// dock shows what it opens.

#include "dovobjprops.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <memory>

class DovCanvas;
class DovDoc;
class DovFeatPort;
class DovInspectorDirectory;
class DovMainWindow;
class DovVisualizerWidget;
class QVEXLKController;

// What one request opens: the cache files of ports, in port order.
struct DovCacheDatasetSpec
{
  QString format = QStringLiteral("VXS");
  QStringList datasets;
  QStringList formatParameters;
  bool usesInspectorStore = false;
};

class DovVisualizerManager : public QObject
{
  Q_OBJECT
public:
  // More open caches than this are refused.
  static constexpr int kMaxOpenCaches = 101;

  explicit DovVisualizerManager(DovMainWindow* mainWindow);
  ~DovVisualizerManager() override;

  DovVisualizerWidget* widget() const { return m_widget; }
  QVEXLKController* controller() const { return m_controller; }

  // A new pending inspector folder for a run that captures inspected
  // features; empty when no folder can be made.
  QString newInspectorDirectory();
  // Drops the pending folder: its run failed, or a run without capture began.
  void discardPendingInspectorDirectory();
  // Shows the finished run's inspector output; false when no folder was pending.
  bool showRunInspectorOutput();
  // Brings the open caches in line with the cache states.
  void refreshCaches(bool showPreview);
  void resetLayout();
  bool isFeatureInfoWindowVisible() const;

  // While false a canvas selection does not trigger an inspection.
  bool inspectOnSelection() const { return m_inspectOnSelection; }
  void setInspectOnSelection(bool on) { m_inspectOnSelection = on; }

  // The canvas followed; null when none.
  DovCanvas* canvas() const;

  // State, for the preview's users and tests.
  QList<DovObjectID> shownPorts() const { return m_shownPorts; }
  QHash<DovObjectID, QUuid> openCaches() const { return m_openCaches; }
  bool showingOtherData() const { return m_showingOtherData; }
  QString currentInspectorDirectory() const;
  QString pendingInspectorDirectory() const;

  // The extra viewer parameters taken from a reader's format parameters.
  static QStringList extraParameters(const QStringList& formatParameters, bool showSourcePrompt);
  // The data-inspection program's command line for a viewspace file.
  static QStringList lookrinArguments(const QStringList& formatParameters, bool showSourcePrompt,
                                      const QString& viewspacePath);

public slots:
  void selectionChanged(bool ignoreControlModifier = false);
  void visualizeDataset(QString format, QStringList datasetList, QStringList formatParameters,
                        bool showSourcePrompt, bool shouldLKCleanupDataset = false);
  // Shows the caches of the objects' ports (exclusively: only those).
  void visualizeAssociatedCaches(DovObjectIDList ids, bool exclusive);
  // Takes the caches of the objects' ports out of the view.
  void removeAssociatedCaches(DovObjectIDList ids);
  void onVisualPreviewToggled(bool on);
  void onVisualPreviewVisisbleChanged(bool visible);
  void onCanvasChanged(DovCanvas* canvas);
  void onMimeDataDropped(QList<QUrl> urls);

private:
  DovFeatPort* focusPort() const;
  void inspectSelection(bool ignoreControlModifier);
  void inspectSelectionIfEnabled(bool ignoreControlModifier);
  void showPortCaches(QList<DovFeatPort*> ports, bool exclusive, DovFeatPort* primary);
  bool openPortCache(DovFeatPort* port);
  void closePortCache(DovObjectID id);
  void closeAllCaches();
  DovCacheDatasetSpec cacheDatasetSpec(const QList<DovFeatPort*>& ports) const;
  static QList<DovFeatPort*> portsFromIds(DovDoc* doc, const QList<DovObjectID>& ids);
  bool previewInUse() const;
  DovDoc* document() const;

  QVEXLKController* m_controller = nullptr;
  DovVisualizerWidget* m_widget = nullptr;
  QPointer<DovCanvas> m_canvas;
  QList<DovObjectID> m_shownPorts;
  QHash<DovObjectID, QUuid> m_openCaches;
  QSet<DovObjectID> m_selectedCachePorts;
  QUuid m_inspectorStoreDataset;
  bool m_showingOtherData = false;
  std::unique_ptr<DovInspectorDirectory> m_pendingDirectory;
  std::unique_ptr<DovInspectorDirectory> m_currentDirectory;
  DovMainWindow* m_mainWindow = nullptr;
  bool m_inspectOnSelection = true;
};
