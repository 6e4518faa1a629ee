/*
 * Shows one feature in a panel: its type and geometry kind as labels, its attributes as a
 * two-column table, and a geometry view that is built only on request. display() reads the feature
 * into these widgets and into shapes_, and getOrCreateGLWidget() hands shapes_ to a view made
 * later, so the two may be called in either order. The text getters read back from the widgets,
 * which hold the only copy of the text here.
 */
#include "qvexfeatureinfoglwidget.h"

#include <vexobj/obsoletestrings.h>

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace vex::v1_1;

QVEXFeatureInfoGLWidget::QVEXFeatureInfoGLWidget(Qt::ShortcutContext context, QWidget* parent)
    : QWidget(parent), context_(context)
{
  setObjectName("featureInfoGLWidget");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  typeLabel_ = new QLabel(this);
  typeLabel_->setObjectName("featureType");
  // Names from the data: shown as written.
  typeLabel_->setTextFormat(Qt::PlainText);
  typeLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  geometryLabel_ = new QLabel(this);
  geometryLabel_->setObjectName("geometryKind");
  geometryLabel_->setTextFormat(Qt::PlainText);
  attributes_ = new QTableWidget(0, 2, this);
  attributes_->setObjectName("featureAttributes");
  attributes_->setHorizontalHeaderLabels({tr("Attribute"), tr("Value")});
  attributes_->horizontalHeader()->setStretchLastSection(true);
  attributes_->verticalHeader()->hide();
  attributes_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  auto* splitter = new QSplitter(Qt::Vertical, this);
  splitter->setObjectName("featureInfoSplitter");
  splitter->addWidget(attributes_);
  layout->addWidget(typeLabel_);
  layout->addWidget(geometryLabel_);
  layout->addWidget(splitter, 1);
  // Starts in the "No feature" state. This has to follow the creation of the labels and the table,
  // which display() writes to without a check.
  display(nullptr);
}

QVEXFeatureInfoGLWidget::~QVEXFeatureInfoGLWidget() = default;

void QVEXFeatureInfoGLWidget::init() { getOrCreateGLWidget(); }

QWidget* QVEXFeatureInfoGLWidget::getOrCreateGLWidget()
{
  if (!view_) {
    // Found by object name because the constructor keeps the splitter only in a local variable.
    // The name must match the one set there, or the result is null and addWidget() below has no
    // object to act on.
    auto* splitter = findChild<QSplitter*>("featureInfoSplitter");
    view_ = new QVEXFeatureGeometryView(splitter);
    for (QAction* a : view_->viewActions())
      a->setShortcutContext(context_);
    splitter->addWidget(view_);
    view_->setShapes(shapes_);
  }
  return view_;
}

QWidget* QVEXFeatureInfoGLWidget::createPlaceHolderGLWidget()
{
  // Made without a parent, so whoever receives it has to take ownership.
  auto* w = new QWidget;
  w->setObjectName("featureInfoPlaceHolder");
  w->hide();
  return w;
}

void QVEXFeatureInfoGLWidget::display(IFeature* feature)
{
  // Removing the rows deletes their items but keeps the column headers, which clear() would drop
  // as well.
  attributes_->setRowCount(0);
  // Emptied before the null check, so that a view created after display(nullptr) does not receive
  // the previous feature's shapes.
  shapes_.clear();
  if (view_)
    view_->clear();
  if (!feature) {
    typeLabel_->setText(tr("No feature"));
    geometryLabel_->clear();
    return;
  }
  VEXObsoleteStringImp type;
  feature->featureTypeName(type);
  typeLabel_->setText(tr("Feature type: %1").arg(QString::fromUtf8(type.bytes())));
  IGeometry* geometry = feature->geometry();
  const GeometryKind kind = geometry ? geometry->kind() : GeometryKind::Null;
  QString kindText = QString::fromLatin1(geometryKindName(kind));
  if (geometry && geometry->is3D())
    kindText += " (3D)";
  geometryLabel_->setText(tr("Geometry: %1").arg(kindText));

  VEXObsoleteStringArrayImp names;
  feature->attributeNames(names);
  // setItem() needs existing rows: three names give rows 0 to 2, filled below with items the table
  // then owns.
  attributes_->setRowCount(int(names.elementCount()));
  for (uint32_t i = 0; i < names.elementCount(); ++i) {
    VEXObsoleteStringImp name;
    VEXObsoleteStringImp value;
    names.getElement(i, name);
    feature->attributeValue(name.data(), value);
    attributes_->setItem(int(i), 0, new QTableWidgetItem(QString::fromUtf8(name.bytes())));
    attributes_->setItem(int(i), 1, new QTableWidgetItem(QString::fromUtf8(value.bytes())));
  }
  QVEXFeatureGeometryView::collectShapes(geometry, 0, shapes_);
  if (view_)
    view_->setShapes(shapes_);
}

QString QVEXFeatureInfoGLWidget::featureTypeText() const { return typeLabel_->text(); }

QString QVEXFeatureInfoGLWidget::geometryKindText() const { return geometryLabel_->text(); }

QList<QPair<QString, QString>> QVEXFeatureInfoGLWidget::attributeRows() const
{
  QList<QPair<QString, QString>> rows;
  // item() returns null for a cell that was never set; the calls below rely on display() filling
  // both columns of each row.
  for (int r = 0; r < attributes_->rowCount(); ++r)
    rows.append({attributes_->item(r, 0)->text(), attributes_->item(r, 1)->text()});
  return rows;
}
