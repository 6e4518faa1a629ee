#pragma once
// Draws one engine feature for the feature inspector: its type, attributes
// and geometry (a flat drawing scaled to fit). A plain widget, no OpenGL.

#include "qvexfeaturegeometryview.h"

#include <QWidget>

#include <vexobj/ifeature.h>

class QAction;
class QLabel;
class QTableWidget;

class QVEXFeatureInfoGLWidget : public QWidget
{
  Q_OBJECT
public:
  explicit QVEXFeatureInfoGLWidget(Qt::ShortcutContext context = Qt::WidgetShortcut,
                                   QWidget* parent = nullptr);
  ~QVEXFeatureInfoGLWidget() override;

  // Builds the inner drawing widget and its actions; display works before too.
  void init();
  // Null clears. The feature is read at once; the widget keeps no pointer.
  void display(vex::v1_1::IFeature* feature);

  // A hidden widget that holds the view's place in a layout while it is closed.
  static QWidget* createPlaceHolderGLWidget();
  // The drawing widget; its ten actions (zoom in, zoom out, zoom to extents,
  // pan, select, previous part, next part, show vertices, show coordinates,
  // reset view) carry shortcuts that a host may clear.
  QWidget* getOrCreateGLWidget();

  // What is shown, for tests and tool tips.
  QString featureTypeText() const;
  QString geometryKindText() const;
  QList<QPair<QString, QString>> attributeRows() const;

private:
  Qt::ShortcutContext context_;
  QLabel* typeLabel_ = nullptr;
  QLabel* geometryLabel_ = nullptr;
  QTableWidget* attributes_ = nullptr;
  QVEXFeatureGeometryView* view_ = nullptr;
  QList<QVEXFeatureGeometryView::Shape> shapes_; // of the shown feature
};
