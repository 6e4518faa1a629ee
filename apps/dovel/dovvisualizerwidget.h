#pragma once
// The content of the main window's "Visual Preview" dock: the data viewer's
// widgets (dataset list, feature table, geometry view, feature information)
// in two splitters, a tool bar that shows and hides the panes and switches
// the display mode, a help text while nothing is loaded, file drops and the
// hand-over of the current view to the data-inspection program.

#include <vexobj/igeometry.h>

#include <QHash>
#include <QPointer>
#include <QUrl>
#include <QUuid>
#include <QWidget>

class DovToggleViewAction;
class DovToolsVEXOptionsAction;
class QAction;
class QBoxLayout;
class QGroupBox;
class QSplitter;
class QStackedWidget;
class QToolBar;
class QVEXLabel;
class QVEXLKController;

namespace ads {
class CDockWidget;
}

class DovVisualizerWidget : public QWidget
{
  Q_OBJECT
public:
  // The parent must be the main window: the feature information window is
  // docked through it.
  DovVisualizerWidget(QVEXLKController* controller, QWidget* parent);
  ~DovVisualizerWidget() override;

  void selectDataset(const QUuid& id);
  void setFeatureInfoWindowShown(bool shown);
  void resetLayout();
  void saveLayout();
  void restoreLayout();
  void selectFirstFeature();

  ads::CDockWidget* featureInfoWindow() const { return m_featureInfoWindow; }
  bool featureInfoWanted() const { return m_featureInfoWanted; }
  DovToggleViewAction* viewToggle(int key) const;
  QToolBar* toolBar() const { return m_toolBar; }
  bool showsData() const;
  // A message in the preview's own status line (bad drops).
  void showMessage(const QString& text);
  QString noDataText() const;

signals:
  void mimeDataDropped(QList<QUrl> urls);

public slots:
  Q_INVOKABLE void relayout();
  Q_INVOKABLE void updateNoDataLabel();
  Q_INVOKABLE void onTableChanged();
  Q_INVOKABLE void openViewInLookrin();
  DovToolsVEXOptionsAction* optionsAction() const { return m_optionsAction; }

protected:
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  void onDatasetsChanged(bool any);
  void onGeometryChanged(vex::v1_1::GeometryTypeMask mask);

  QVEXLKController* m_controller = nullptr;
  QToolBar* m_toolBar = nullptr;
  QBoxLayout* m_mainLayout = nullptr;
  QSplitter* m_displayControllerSplitter = nullptr;
  QSplitter* m_graphicsSplitter = nullptr;
  QPointer<ads::CDockWidget> m_featureInfoWindow;
  bool m_featureInfoWanted = true;
  // Opens the options dialog on the data viewer's background-map page.
  DovToolsVEXOptionsAction* m_optionsAction = nullptr;
  QStackedWidget* m_stack = nullptr;
  QGroupBox* m_noDataPage = nullptr;
  QVEXLabel* m_noDataLabel = nullptr;
  bool m_selectionPending = false;
  QUuid m_pendingDataset;
  QHash<int, QPointer<DovToggleViewAction>> m_viewToggles;
  QList<QAction*> m_dataActions;
};
