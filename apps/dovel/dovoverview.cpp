#include "dovoverview.h"

#include "dovcanvas.h"
#include "dovgraphicsscene.h"
#include "dovguitheme.h"
#include "dovlinkcomponentgraphicsitem.h"
#include "dovlowdetailpaint.h"
#include "dovsuperdocview.h"

#include "qvexext/qvexhelpassistant.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

namespace {
constexpr qreal kMaxScale = 0.12;
} // namespace

DovOverview::DovOverview(QObject* superDocView, QWidget* parent) : QGraphicsView(parent)
{
  setObjectName(QStringLiteral("Overview"));
  setWindowTitle(QCoreApplication::translate("DovOverview", "Overview"));
  setInteractive(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
  DovCanvas* current = nullptr;
  if (superDocView) {
    connect(superDocView, SIGNAL(currentCanvasChanged(DovCanvas*)), this, SLOT(changeCanvas(DovCanvas*)));
    if (auto* view = qobject_cast<DovSuperDocView*>(superDocView))
      current = view->currentCanvas();
  }
  changeCanvas(current);
  setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  onThemeChanged();
  connect(DovGUITheme::instance(), &DovGUITheme::themeChanged, this, &DovOverview::onThemeChanged);
}

DovOverview::~DovOverview()
{
  setScene(nullptr);
  delete m_placeholder;
}

DovCanvas* DovOverview::canvas() const { return m_canvas.data(); }

void DovOverview::onThemeChanged()
{
  setBackgroundBrush(QBrush(DovGUITheme::instance()->overviewBackgroundColor()));
}

void DovOverview::fitToScene()
{
  fitInView(sceneRect(), Qt::KeepAspectRatio);
  // A small scene is shown at 12 %, centred, never enlarged.
  if (transform().m11() > kMaxScale)
    setTransform(QTransform::fromScale(kMaxScale, kMaxScale));
}

void DovOverview::changeCanvas(DovCanvas* canvas)
{
  if (m_canvas) {
    disconnect(m_canvas, nullptr, this, nullptr);
    disconnect(this, nullptr, m_canvas, nullptr);
  }
  QGraphicsScene* oldPlaceholder = m_placeholder;
  m_placeholder = nullptr;
  m_canvas = canvas;
  if (!canvas) {
    m_placeholder = new QGraphicsScene();
    setScene(m_placeholder);
    delete oldPlaceholder;
    m_viewportRect = QRectF();
    viewport()->update();
    return;
  }
  setScene(canvas->scene());
  delete oldPlaceholder;
  fitToScene();
  connect(canvas, SIGNAL(viewportChanged(QRectF)), this, SLOT(updateViewport(QRectF)));
  connect(this, SIGNAL(viewportMoved(QRectF)), canvas, SLOT(moveViewport(QRectF)));
  // A widget announces its end before its guards clear: leave it now. The
  // guard is not read here (it would cast a half-destroyed widget); a canvas
  // that is no longer the current one lost this connection in the switch.
  connect(canvas, &QObject::destroyed, this, [this] {
    m_canvas.clear();
    changeCanvas(nullptr);
  });
  m_viewportRect = canvas->visibleSceneRect();
  viewport()->update();
}

void DovOverview::updateViewport(const QRectF& rect)
{
  m_viewportRect = rect;
  viewport()->update();
}

void DovOverview::updateSceneRect(const QRectF& rect)
{
  QGraphicsView::updateSceneRect(rect);
  fitToScene();
}

void DovOverview::resizeEvent(QResizeEvent* event)
{
  QGraphicsView::resizeEvent(event);
  fitToScene();
}

void DovOverview::moveViewportTo(const QPointF& scenePoint)
{
  QRectF r = m_viewportRect;
  r.moveTopLeft(scenePoint - QPointF(r.width() / 2, r.height() / 2));
  const QRectF scene = sceneRect();
  if (r.top() < scene.top())
    r.moveTop(scene.top());
  if (r.left() < scene.left())
    r.moveLeft(scene.left());
  if (r.bottom() > scene.bottom())
    r.moveTop(scene.bottom() - r.height());
  if (r.right() > scene.right())
    r.moveLeft(scene.right() - r.width());
  m_viewportRect = r;
  viewport()->update();
  // A copy: the canvas answers with its own rectangle while receivers run.
  const QRectF chosen = r;
  emit viewportMoved(chosen);
}

void DovOverview::mousePressEvent(QMouseEvent* event)
{
  moveViewportTo(mapToScene(event->position().toPoint()));
}

void DovOverview::mouseMoveEvent(QMouseEvent* event)
{
  if (event->buttons() != Qt::NoButton)
    moveViewportTo(mapToScene(event->position().toPoint()));
}

void DovOverview::keyPressEvent(QKeyEvent* event)
{
  QGraphicsView::keyPressEvent(event);
  if ((event->key() == Qt::Key_F1 || event->key() == Qt::Key_Help) && !event->isAccepted())
    QVEXHelpAssistant::instance()->showHelp(QStringLiteral("dov_overview_window"), true);
}

void DovOverview::drawBackground(QPainter* painter, const QRectF& rect)
{
  QGraphicsView::drawBackground(painter, rect);
  if (!m_canvas || !scene())
    return;
  const QRectF sceneArea = sceneRect();
  painter->fillRect(sceneArea, scene()->backgroundBrush().color());
  QColor highlight = QApplication::palette().color(QPalette::Current, QPalette::Highlight);
  highlight.setAlphaF(0.3f);
  painter->fillRect(m_viewportRect.intersected(sceneArea), highlight);
  // Far zoomed out the nodes and connections are drawn as plain shapes.
  if (auto* canvasScene = qobject_cast<DovGraphicsScene*>(scene());
      canvasScene && DovLowDetailPaint::isActive())
    canvasScene->drawPlainPicture(painter, rect);
}

void DovOverview::paintEvent(QPaintEvent* event)
{
  if (m_canvas && m_canvas->isBlankCanvasHintShown()) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), backgroundBrush());
    return;
  }
  DovLinkComponentGraphicsItem::applyDeferredCountChanges(scene(),
                                                          mapToScene(viewport()->rect()).boundingRect());
  // The overview shows the scene far zoomed out: plain shapes only.
  const bool lowDetailView = DovLowDetailPaint::isLowDetailView(this);
  if (auto* canvasScene = qobject_cast<DovGraphicsScene*>(scene()); canvasScene && lowDetailView)
    canvasScene->refreshTileAreas();
  const DovLowDetailPaint lowDetail(lowDetailView);
  QGraphicsView::paintEvent(event);
}
