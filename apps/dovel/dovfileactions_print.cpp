// DovFilePrintAction: the print preview of the current canvas and the
// pages it paints.

#include "dovfileactions.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovconstactions.h"
#include "dovgraphicsscene.h"
#include "dovguitheme.h"
#include "dovlowdetailpaint.h"
#include "dovmainwindow.h"
#include "dovnodecomponentgraphicsitem.h"
#include "dovsuperdocview.h"
#include "qvexprintpreviewzoomaction.h"

#include "dovdoc.h"
#include "dovsuperdoc.h"

#include "qvexext/qvexmessagebox.h"
#include "qvexres/qvexresourcemanager.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QSignalBlocker>
#include <QToolBar>
#include <cmath>
#include <memory>

using namespace dovfileactions;

namespace {

void removeInvisible(QList<QGraphicsItem*>& items)
{
  for (qsizetype i = items.size() - 1; i >= 0; --i)
    if (!items.at(i)->isVisible())
      items.removeAt(i);
}

// A paint of more pages than this shows its progress and may be stopped.
constexpr int kProgressFromPages = 8;
// The most page cells a print lays out: objects far apart at a large scale
// would otherwise make billions of (mostly empty) cells.
constexpr qint64 kMostPageCells = 10000;
// The action's property saying a layout was refused as too many pages and
// the user told so: the preview asks again at every repaint.
const char* const kRefusalSaid = "pageRefusalSaid";

} // namespace

DovFilePrintAction::DovFilePrintAction(QObject* parent)
    : QVEXAbstractTriggeredAction(tr("&Print..."), dovconst::kActFilePrintPreview, parent)
{
  setShortcut(QKeySequence::Print);
  setToolTip(tipWithShortcut(tr("Print (%0)"), shortcut()));
  setStatusTip(tr("Print out the workspace"));
}

DovFilePrintAction::~DovFilePrintAction() { delete m_printer; }

void DovFilePrintAction::updateState() { setEnabledIfChanged(this, !isStartPageCurrent()); }

void DovFilePrintAction::onTriggered()
{
  if (!m_printer) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_printer = new QPrinter(QPrinter::ScreenResolution);
    QApplication::restoreOverrideCursor();
  }
  DovMainWindow* window = DovApp::mainWindow();
  DovSuperDocView* view = window ? window->tabWidget() : nullptr;
  m_canvas = view ? view->currentCanvas() : nullptr;
  if (!m_canvas || !m_canvas->scene())
    return;
  QGraphicsScene* scene = m_canvas->scene();

  // The pages show no selection; what was selected comes back afterwards.
  m_selectedItems = scene->selectedItems();
  DovCanvasSceneController::changeSelection(scene, [this] {
    for (QGraphicsItem* item : std::as_const(m_selectedItems))
      item->setSelected(false);
  });
  m_allItems = scene->items(Qt::DescendingOrder);
  auto reselect = [this, scene] {
    DovCanvasSceneController::changeSelection(scene, [this] {
      for (QGraphicsItem* item : std::as_const(m_selectedItems))
        item->setSelected(true);
    });
  };

  bool anyVisible = false;
  for (QGraphicsItem* item : std::as_const(m_allItems))
    anyVisible = anyVisible || item->isVisible();
  if (!anyVisible || m_canvas->isBlankCanvasShown()) {
    QVEXMessageBox::showInformation(
        m_canvas, QObject::tr("The workspace is empty. Please add items to the workspace before printing."),
        QString(), QString());
    reselect();
    return;
  }

  DovDoc* document = m_canvas->document();
  DovSuperDoc* super = document ? document->parent() : nullptr;
  m_headerFormat = (super ? super->filePath : QString()) + QStringLiteral(" - ") +
                   (document ? document->title() : QString()) + tr(" - Page ") + QStringLiteral("%1");
  removeInvisible(m_selectedItems);
  removeInvisible(m_allItems);
  if (m_printer->printRange() == QPrinter::PageRange || m_printer->printRange() == QPrinter::CurrentPage)
    m_printer->setPrintRange(QPrinter::AllPages);

  QWidget* dialogParent = view;
  auto* dialog = new QPrintPreviewDialog(m_printer, dialogParent, Qt::WindowFlags());
  dialog->setWindowFlags(Qt::Window);
  auto* toolBar = dialog->findChild<QToolBar*>();
  m_previewWidget = dialog->findChild<QPrintPreviewWidget*>();
  QList<QMetaObject::Connection> connections;
  if (toolBar && m_previewWidget) {
    dialog->resize(view->size());
    m_selectedOnlyAction = new QAction(QVEXResourceManager::getResourceIcon(qvexres::Icon::kSelectedItems),
                                       QString(), m_previewWidget);
    m_selectedOnlyAction->setToolTip(tr("Print Selected Only"));
    if (!m_selectedItems.isEmpty()) {
      m_selectedOnlyAction->setCheckable(true);
      m_selectedOnlyAction->setChecked(m_selectedItems.size() > 1);
      m_selectedOnly = m_selectedOnlyAction->isChecked();
    } else {
      m_selectedOnlyAction->setEnabled(false);
      m_selectedOnly = false;
    }
    connect(m_selectedOnlyAction, &QAction::triggered, this, &DovFilePrintAction::onSelectedOnlyToggle);
    auto* fitAction = new QAction(QVEXResourceManager::getResourceIcon(qvexres::Icon::kFitToPage), QString(),
                                  m_previewWidget);
    fitAction->setToolTip(tr("Fit to Page"));
    connect(fitAction, &QAction::triggered, this, &DovFilePrintAction::onFitToPage);
    m_zoomAction = new QVEXPrintPreviewZoomAction(m_previewWidget);
    m_zoomAction->setValue(60);
    connect(m_zoomAction, &QVEXPrintPreviewZoomAction::valueChanged, this,
            &DovFilePrintAction::onZoomChanged);
    // Named and shown like the menu's Print, so that the button is seen.
    auto* printAction =
        new QAction(QIcon::fromTheme(QStringLiteral("document-print")), tr("Print"), m_previewWidget);
    printAction->setToolTip(tr("Print"));
    printAction->setShortcuts(QKeySequence::Print);
    connect(printAction, &QAction::triggered, this, &DovFilePrintAction::onPrint);
    connections << connect(this, &DovFilePrintAction::printAccepted, dialog, &QWidget::close);
    connections << connect(this, &DovFilePrintAction::updatePreview, m_previewWidget,
                           &QPrintPreviewWidget::updatePreview);

    // Qt's tool bar: fit width, fit page, |, zoom field, zoom out, zoom in,
    // |, portrait, landscape, |, first, previous, page field, next, last, |,
    // single, facing, overview, |, page setup, print. Its own zoom and
    // print give way to the print scale and the print dialog of this action.
    auto removeAt = [toolBar](int index) {
      const QList<QAction*> actions = toolBar->actions();
      if (index >= 0 && index < actions.size())
        toolBar->removeAction(actions.at(index));
    };
    removeAt(0);
    removeAt(0);
    removeAt(int(toolBar->actions().size()) - 1);
    removeAt(1);
    toolBar->insertAction(toolBar->actions().value(0), fitAction);
    toolBar->insertAction(fitAction, m_zoomAction);
    toolBar->insertSeparator(m_zoomAction);
    toolBar->insertAction(toolBar->actions().value(0), printAction);
    toolBar->addSeparator();
    toolBar->addAction(m_selectedOnlyAction);
    const std::pair<int, qvexres::Icon> icons[] = {
        {5, qvexres::Icon::kZoomOutPage},        {6, qvexres::Icon::kZoomInPage},
        {8, qvexres::Icon::kPortrait},           {9, qvexres::Icon::kLandscape},
        {11, qvexres::Icon::kFirstPage},         {12, qvexres::Icon::kPrevPage},
        {14, qvexres::Icon::kNextPage},          {15, qvexres::Icon::kLastPage},
        {17, qvexres::Icon::kShowSinglePage},    {18, qvexres::Icon::kShowFacingPages},
        {19, qvexres::Icon::kShowPagesOverview}, {21, qvexres::Icon::kPageSetup}};
    const QList<QAction*> actions = toolBar->actions();
    for (const auto& [index, icon] : icons)
      if (index < actions.size() && actions.at(index) && !actions.at(index)->isSeparator())
        actions.at(index)->setIcon(QVEXResourceManager::getResourceIcon(icon));
  }
  connect(dialog, &QPrintPreviewDialog::paintRequested, this, &DovFilePrintAction::print);
  dialog->exec();

  for (const QMetaObject::Connection& c : std::as_const(connections))
    disconnect(c);
  m_selectedOnlyAction = nullptr;
  m_zoomAction = nullptr;
  m_previewWidget = nullptr;
  // A canvas closed while the preview ran took its items with it.
  if (m_canvas && m_canvas->scene() == scene)
    reselect();
  m_selectedItems.clear();
  m_allItems.clear();
  delete dialog;
}

void DovFilePrintAction::print(QPrinter* printer)
{
  // The progress of many pages lets events through; a second request
  // meanwhile (the preview asking again) waits for this one.
  if (!printer || !m_canvas || m_painting)
    return;
  QPainter painter;
  if (!painter.begin(printer))
    return;
  m_painting = true;
  // While the preview's pages are made anew, the pictures it shows are
  // the ones being replaced: it must not paint until they are all there.
  QPointer<QPrintPreviewWidget> preview = m_previewWidget;
  const bool previewUpdates = preview && preview->updatesEnabled();
  if (previewUpdates)
    preview->setUpdatesEnabled(false);
  paintPages(printer, painter);
  painter.end();
  if (previewUpdates && preview)
    preview->setUpdatesEnabled(true);
  m_painting = false;
}

QRectF DovFilePrintAction::printedBounds() const
{
  const QList<QGraphicsItem*>& items = m_selectedOnly ? m_selectedItems : m_allItems;
  QRectF bounds;
  for (qsizetype i = 0; i < items.size(); ++i)
    if (i == 0 || items.at(i)->isVisible())
      bounds = i == 0 ? items.at(i)->sceneBoundingRect() : bounds.united(items.at(i)->sceneBoundingRect());
  return bounds;
}

void DovFilePrintAction::paintPages(QPrinter* printer, QPainter& painter)
{
  m_paintedPages = 0;
  m_paintCancelled = false;
  QGraphicsScene* scene = m_canvas ? m_canvas->scene() : nullptr;
  if (!printer || !scene)
    return;
  const QRectF pageRect = printer->pageRect(QPrinter::DevicePixel);
  const double scale = m_zoomAction ? m_zoomAction->value() / 100.0 : -0.01;
  // Without the preview's zoom control the page holds the workspace at 60%,
  // the preview's starting scale.
  const double s = scale > 0 ? scale : 0.6;
  const double pageWidth = pageRect.width() / s;
  const double pageHeight = pageRect.height() / s;

  int from = 0;
  int to = 0;
  if (printer->printRange() == QPrinter::PageRange) {
    from = printer->fromPage();
    to = printer->toPage();
  } else if (printer->printRange() == QPrinter::CurrentPage && m_previewWidget) {
    from = to = m_previewWidget->currentPage();
  }

  const QRect header = QFontMetrics(painter.font()).boundingRect(m_headerFormat);
  m_headerHeight = header.bottom() - header.top() + 1;
  const double th = m_headerHeight;
  const double contentHeight = pageHeight - th / s;
  const QRectF bounds = printedBounds();

  const int ox = pageWidth > bounds.width() ? int(0.5 * s * (pageWidth - bounds.width())) : 0;
  const int oy = contentHeight > bounds.height() ? int(0.5 * s * (contentHeight - bounds.height())) : int(th);

  const QBrush background = scene->backgroundBrush();
  scene->setBackgroundBrush(Qt::white);
  struct RestoreBrush
  {
    QGraphicsScene* scene;
    QBrush brush;
    ~RestoreBrush() { scene->setBackgroundBrush(brush); }
  } restore{scene, background};
  if (bounds.height() <= 0 || contentHeight <= 0 || pageWidth <= 0)
    return;

  // A workspace on many pages shows its progress and can be stopped; the
  // window keeps answering meanwhile.
  const double columnCount = std::ceil(bounds.width() / pageWidth);
  const double rowCount = std::ceil(bounds.height() / contentHeight);
  if (!(columnCount * rowCount <= double(kMostPageCells))) {
    m_paintCancelled = true;
    // Said once until a layout fits again, not at every repaint of the preview.
    if (!property(kRefusalSaid).toBool()) {
      setProperty(kRefusalSaid, true);
      QVEXMessageBox::showError(
          QApplication::activeWindow(),
          tr("The workspace would print on more than %1 pages.").arg(kMostPageCells),
          tr("At this scale its objects span %1 pages across and %2 down. Print a smaller scale, or only the "
             "selected objects.")
              .arg(columnCount, 0, 'g', 3)
              .arg(rowCount, 0, 'g', 3),
          tr("Print"));
    }
    return;
  }
  setProperty(kRefusalSaid, false);
  const int columns = int(columnCount);
  const int rows = int(rowCount);
  std::unique_ptr<QProgressDialog> progress;
  if (qint64(columns) * rows > kProgressFromPages) {
    progress = std::make_unique<QProgressDialog>(tr("Preparing the pages..."), tr("Cancel"), 0,
                                                 columns * rows, QApplication::activeWindow());
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(500);
  }

  const bool farOut = DovGUITheme::instance()->isLowDetailScale(s);
  bool tilesMeasured = false;
  int page = 0;
  int cell = 0;
  bool first = true;
  for (double y = bounds.y(); y < bounds.bottom(); y += contentHeight) {
    for (double x = bounds.x(); x < bounds.right(); x += pageWidth) {
      if (progress) {
        progress->setValue(cell++);
        if (progress->wasCanceled()) {
          m_paintCancelled = true;
          return;
        }
      }
      const QRectF rect = printer->pageRect(QPrinter::DevicePixel);
      const double targetWidth = x + pageWidth > bounds.right() ? (bounds.right() - x) * s : rect.width();
      const double targetHeight =
          y + contentHeight > bounds.bottom() ? (bounds.bottom() - y) * s : rect.height() - th;
      const QRectF cellRect(x, y, pageWidth, contentHeight);
      if (scene->items(cellRect, Qt::IntersectsItemShape, Qt::DescendingOrder, QTransform()).isEmpty())
        continue;
      ++page;
      if (to != 0 && page > to)
        return;
      if ((from != 0 || to != 0) && (page < from || (to != 0 && page > to)))
        continue;
      if (!first)
        printer->newPage();
      first = false;
      painter.drawText(QPointF(0, th), m_headerFormat.arg(page, 0, 10));
      const QRectF target(ox, oy, targetWidth, targetHeight);
      const QRectF source(x, y, targetWidth / s, targetHeight / s);
      auto* canvasScene = qobject_cast<DovGraphicsScene*>(scene);
      if (canvasScene && (farOut || canvasScene->isCrowded(source))) {
        // Far out, or thousands of objects on one page, the page shows what
        // the canvas shows at that scale: each object as its plain shape.
        if (!tilesMeasured)
          canvasScene->refreshTileAreas();
        tilesMeasured = true;
        painter.save();
        painter.setClipRect(target, Qt::IntersectClip);
        painter.translate(target.topLeft());
        painter.scale(s, s);
        painter.translate(-source.topLeft());
        {
          const DovLowDetailPaint lowDetail(true);
          canvasScene->drawPlainPicture(&painter, source);
        }
        painter.restore();
      } else {
        // The nodes of a large workspace make their titles and ports when a
        // view first shows them, from the event loop: a page drawn now must
        // not show the bare boxes of nodes no view has shown yet.
        for (QGraphicsItem* item :
             scene->items(source, Qt::IntersectsItemBoundingRect, Qt::DescendingOrder, QTransform()))
          if (auto* node = dynamic_cast<DovNodeComponentGraphicsItem*>(item);
              node && node->bannerPartsShelved())
            node->ensureBannerParts();
        scene->render(&painter, target, source, Qt::KeepAspectRatio);
      }
      ++m_paintedPages;
    }
  }
}

void DovFilePrintAction::onPrint()
{
  if (!m_printer)
    return;
  if (m_printer->fromPage() == 0 && m_printer->toPage() == 0)
    m_printer->setFromTo(1, 2);
  QPrintDialog dialog(m_printer, nullptr);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
  const QPageSize pageSize = m_printer->pageLayout().pageSize();
  if (dialog.exec() == QDialog::Accepted) {
    emit printAccepted();
    if (m_canvas)
      print(m_printer);
  } else if (!m_printer->pageLayout().pageSize().isEquivalentTo(pageSize)) {
    emit updatePreview();
  }
}

void DovFilePrintAction::onSelectedOnlyToggle()
{
  m_selectedOnly = !m_selectedOnly;
  emit updatePreview();
}

void DovFilePrintAction::onZoomChanged(int zoom)
{
  if (m_zoomAction) {
    const QSignalBlocker blocker(m_zoomAction);
    m_zoomAction->setValue(zoom);
  }
  emit updatePreview();
}

void DovFilePrintAction::onFitToPage()
{
  if (!m_printer || !m_zoomAction)
    return;
  const QRectF bounds = printedBounds();
  if (bounds.width() <= 0 || bounds.height() <= 0)
    return;
  const QRectF page = m_printer->pageRect(QPrinter::DevicePixel);
  const double vertical = (page.height() - m_headerHeight) / bounds.height() * 100;
  const double horizontal = page.width() / bounds.width() * 100;
  int zoom = int(std::floor(std::min(vertical, horizontal)));
  QString warning;
  if (zoom < m_zoomAction->minimum()) {
    zoom = m_zoomAction->minimum();
    warning = tr("The workspace is too large to fit on one page.");
  } else if (zoom > m_zoomAction->maximum()) {
    zoom = m_zoomAction->maximum();
    warning = tr("The workspace is too small to fill one page.");
  }
  if (!warning.isEmpty() && !QVEXMessageBox::showWarning(m_canvas, warning, QString(), QString(), QString(),
                                                         QString(), true, true, QString()))
    return;
  {
    const QSignalBlocker blocker(m_zoomAction);
    m_zoomAction->setValue(zoom);
  }
  emit updatePreview();
}
