#pragma once
// The data viewer's controller: a registry of open datasets (".vxs" feature
// caches) and the ready-made widgets that show them: a dataset list, a
// feature table, a flat geometry view and a feature information pane. Hosts
// embed the widgets (the authoring program's visual preview); the viewer
// program shows them in its own window.

#include "lk.h"

#include <qvexfeaturegeometryview.h>
#include <qvexfeatureinfoglwidget.h>

#include <vexobj/igeometry.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <memory>

class QLabel;
class QListWidget;
class QMainWindow;
class QtSingleApplication;
class QVEXArgumentInterpreter;
class QTableView;
class QToolBar;
class VxsCache;
class VxsTableModel;

class QVEXLKController : public QObject
{
  Q_OBJECT
public:
  enum SourcePrompt
  {
    NoSourcePrompt = 0,
    SourcePromptIfNeeded = 1
  };
  enum Option
  {
    NoOption = 0
  };
  Q_DECLARE_FLAGS(Options, Option)

  struct DatasetEntry
  {
    QUuid id;
    QString format;
    QString path;
    QStringList parameters;
  };

  explicit QVEXLKController(QObject* parent = nullptr);
  ~QVEXLKController() override;

  // Makes the widgets with the host as their first parent.
  void initForEmbedded(QWidget* host);

  // A null id when the dataset cannot be read (the reason goes to the log
  // and the status bar); nothing is added then.
  QUuid addDataset(const QString& format, const QString& path, const QStringList& parameters);
  void removeDataset(const QUuid& id, bool keepView = false);
  void closeAllDatasets();
  void closeCurrentView();
  // Orders the datasets as listed; ids not open are ignored.
  void updateDatasetRelativeOrder(const QList<QUuid>& order);
  // Dropped local files, each opened as a dataset of the format its suffix names.
  void openDataset(const QList<QUrl>& urls);
  // The format a file's suffix names ("csv" CSV, "geojson" FEATJSON, ...).
  static QString formatOfFile(const QString& path);
  QUuid openDataset(const QString& format, const QString& dataset, const QStringList& parameters,
                    int sourcePrompt, const QString& unused, Options options = {});

  LK::DisplayMode displayMode() const { return mode_; }
  void setDisplayMode(LK::DisplayMode mode);
  bool selectDataset(const QUuid& id);
  QUuid currentDataset() const { return current_; }
  int numSelectedFeatures() const;
  void selectFirstTableViewFeature();
  // Writes the open datasets as one view of a viewspace file.
  bool saveViewspace(const QString& path);

  QWidget* displayControlWidget();
  QWidget* displayToolBar();
  QWidget* displayWidget();
  QWidget* slideShowWidget();
  QWidget* displayStatusBar();
  QWidget* tableViewWidget();
  QWidget* featureInfoWidget();

  // The viewer program's run: shows the viewer window, opens what the
  // command line names, serves the messages of later starts and returns
  // when the window is closed.
  int exec(QtSingleApplication* application, const QVEXArgumentInterpreter& interpreter);
  // The viewer window over the controller's widgets (made on first use).
  QMainWindow* viewerWindow();
  // Opens the interpreter's paths: a viewspace file (".vjv") by its
  // datasets, any other file as a dataset of the format its suffix names.
  // Viewspace files given with "--delete-on-close" are removed when the
  // window closes. False when nothing could be opened.
  bool openFromInterpreter(const QVEXArgumentInterpreter& interpreter);
  // A later start's arguments, one per line: opened here, window raised.
  void handleMessage(const QString& message);
  // Files removed when the viewer window closes.
  QStringList filesToDeleteOnClose() const { return deleteOnClose_; }

  QList<DatasetEntry> datasets() const;
  // The feature cache of an open dataset (null for an unknown id).
  std::shared_ptr<VxsCache> cache(const QUuid& id) const;
  // Shows a message in the status line (and keeps it for statusText).
  void showStatus(const QString& text);
  // The last message shown in the status line.
  QString statusText() const;

  // Test seams: emit each signal as the library would.
  void fireMimeDataDropped(const QList<QUrl>& urls) { emit mimeDataDropped(urls); }
  void fireBackgroundMapOptionPageRequested() { emit backgroundMapOptionPageRequested(); }
  void fireGeometryChanged(vex::v1_1::GeometryTypeMask mask) { emit geometryChanged(mask); }
  void fireDatasetsChanged(bool any) { emit datasetsChanged(any); }
  void fireTableChanged() { emit tableChanged(); }

signals:
  void mimeDataDropped(const QList<QUrl>& urls);
  void backgroundMapOptionPageRequested();
  void geometryChanged(vex::v1_1::GeometryTypeMask mask);
  void datasetsChanged(bool any);
  void tableChanged();

private:
  struct Dataset
  {
    DatasetEntry entry;
    std::shared_ptr<VxsCache> cache;
  };

  void ensureWidgets();
  void rebuildDatasetList();
  void showDataset(const QUuid& id);
  void refreshGeometry();
  void showSelectedFeature();
  void reportBadLines(const VxsCache& cache, int before);
  void applyBackgroundMapSettings();

  QList<Dataset> datasets_;
  QUuid current_;
  LK::DisplayMode mode_ = LK::TwoD;
  QWidget* host_ = nullptr;
  std::unique_ptr<QWidget> ownHost_; // holds the widgets while no host has them
  QPointer<QListWidget> list_;
  QPointer<QToolBar> toolBar_;
  QPointer<QVEXFeatureGeometryView> view_;
  QPointer<QLabel> slideShow_;
  QPointer<QLabel> statusBar_;
  QPointer<QTableView> table_;
  VxsTableModel* model_ = nullptr;
  QPointer<QVEXFeatureInfoGLWidget> info_;
  QString status_;
  QMainWindow* window_ = nullptr;
  QStringList deleteOnClose_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(QVEXLKController::Options)
