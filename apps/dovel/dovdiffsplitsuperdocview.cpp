/*
 * Lays two workspaces side by side, each with a header, a navigator pane and a canvas view, and
 * keeps the two halves in step. Selection, zoom and filtering pass through one synchroniser, while
 * divider positions and navigator trees are paired here. The navigators come late: the constructor
 * opens the tabs and starts the left tree, whose end creates the left navigator and starts the
 * right tree. Code that touches a navigator must therefore cope with its being null. Each side's
 * navigatorState is 1 while its pane shows a tree and 2 while the side shows a placeholder tab.
 */
#include "dovdiffsplitsuperdocview.h"

#include "dovcanvas.h"
#include "dovdiffcanvas.h"
#include "dovdiffnavigatorview.h"
#include "dovdifftoolbar.h"
#include "dovdoc.h"
#include "dovitemviewsynchronizer.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "dovsuperdocviewsynchronizer.h"
#include "dovworkspacedocumentrootitem.h"
#include "dovworkspacedocumenttreebuilder.h"
#include "dovworkspacedocumentview.h"
#include "qvexext/qvexutils.h"

#include <QHBoxLayout>
#include <QSplitter>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

DovDiffSplitSuperDocView::DovDiffSplitSuperDocView(DovSuperDoc* left, DovSuperDoc* right,
                                                   const ui::wksp::diff::Workspace* comparison,
                                                   bool leftReadOnly, bool threeWay, QWidget* parent)
    : QWidget(parent), m_comparison(comparison), m_leftReadOnly(leftReadOnly)
{
  m_leftView = new DovDiffSuperDocView(left, leftReadOnly, this);
  // The right side is read-only in every comparison; only the left one follows leftReadOnly.
  m_rightView = new DovDiffSuperDocView(right, true, this);
  // Both views have the comparison before the first tab is opened further down.
  m_leftView->setComparison(comparison);
  m_rightView->setComparison(comparison);
  // The header names the side; it marks a read-only side itself.
  m_leftHeader =
      new DovDiffHeader(tr("Editable"), left ? left->filePath : QString(), leftReadOnly, threeWay, this);
  m_rightHeader =
      new DovDiffHeader(tr("Read-Only"), right ? right->filePath : QString(), true, threeWay, this);
  m_headerToolBar = new DovDiffToolBar(DovDiffToolBar::HeaderToolBar, this);
  m_canvasToolBar = new DovDiffToolBar(DovDiffToolBar::CanvasToolBar, this);
  m_synchronizer = new DovSuperDocViewSynchronizer(m_leftView, m_rightView, this);
  m_leftSplitter.splitter = new QSplitter(Qt::Horizontal, this);
  m_rightSplitter.splitter = new QSplitter(Qt::Horizontal, this);

  for (DovDiffSuperDocView* view : {m_leftView, m_rightView})
    connect(view, &DovDiffSuperDocView::showPropertyView, this, &DovDiffSplitSuperDocView::showPropertyView);
  connect(m_synchronizer, &DovSuperDocViewSynchronizer::canvasSelectionChanged, this,
          &DovDiffSplitSuperDocView::canvasSelectionChanged);
  connect(m_synchronizer, &DovSuperDocViewSynchronizer::activeDocChanged, this,
          &DovDiffSplitSuperDocView::activeDocChanged);
  // A new path in either header reports both paths, so the receiver can compare again without
  // asking for the other one.
  for (DovDiffHeader* header : {m_leftHeader, m_rightHeader})
    connect(header, &DovDiffHeader::docPathChanged, this,
            [this] { emit comparisonDocsChanged(m_leftHeader->path(), m_rightHeader->path()); });

  // Each navigator's place is held until its tree is built (below).
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  // The empty widget takes index 0 of the splitter, the place createNavigator later fills.
  layout->addWidget(createSideColumn(m_leftHeader, new QWidget(this), m_leftView, m_leftSplitter.splitter));
  auto* bars = new QVBoxLayout;
  bars->setContentsMargins(0, 0, 0, 0);
  bars->addWidget(m_headerToolBar);
  bars->addWidget(m_canvasToolBar, 1);
  layout->addWidget(QVEXCreateWidgetWithLayout(bars, this));
  layout->addWidget(
      createSideColumn(m_rightHeader, new QWidget(this), m_rightView, m_rightSplitter.splitter));
  connect(m_leftSplitter.splitter, &QSplitter::splitterMoved, m_leftSplitter.splitter,
          [this] { syncSplitterSizes(m_leftSplitter, m_rightSplitter); });
  connect(m_rightSplitter.splitter, &QSplitter::splitterMoved, m_rightSplitter.splitter,
          [this] { syncSplitterSizes(m_rightSplitter, m_leftSplitter); });

  setObjectName(QStringLiteral("VEX_DIFF_SPLIT_VIEW"));
  m_leftView->setObjectName(QStringLiteral("beforeSuperDocView"));
  m_leftView->tabBar()->setObjectName(QStringLiteral("beforeTabBar"));
  m_rightView->setObjectName(QStringLiteral("afterSuperDocView"));
  m_rightView->tabBar()->setObjectName(QStringLiteral("afterTabBar"));
  m_leftHeader->setObjectName(QStringLiteral("BeforeHeader"));
  m_rightHeader->setObjectName(QStringLiteral("AfterHeader"));

  // Every visible document gets its tab now, so that both sides can be
  // kept in step before they are first shown.
  for (DovDiffSuperDocView* view : {m_leftView, m_rightView})
    if (DovSuperDoc* sd = view->superDocument()) {
      view->showDocument(sd->primaryDocument());
      for (DovSubDoc* sub : sd->subDocuments())
        view->showDocument(sub);
      // Opening the tabs may leave another one current. The primary document is made active before
      // the tree build below, which starts from the current canvas.
      view->setActiveDocument(sd->primaryDocument());
    }

  // The navigators show the trees of whole workspaces: each side's tree is
  // built in short passes from the event loop (the left one first) while
  // the canvases load, and its navigator comes once the tree is whole, so
  // that the window keeps answering.
  buildNavigatorTree(true);
}

// Stacks the header over a splitter that holds the navigator at index 0 and the view at index 1.
// Other methods rely on these positions when they fold or replace the pane.
QWidget* DovDiffSplitSuperDocView::createSideColumn(DovDiffHeader* header, QWidget* navigator,
                                                    DovDiffSuperDocView* view, QSplitter* splitter)
{
  auto* column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  column->addWidget(header);
  splitter->setChildrenCollapsible(false);
  splitter->setContentsMargins(0, 0, 0, 0);
  splitter->addWidget(navigator);
  splitter->addWidget(view);
  splitter->setStretchFactor(1, 1);
  column->addWidget(splitter, 1);
  // The navigator keeps its width; the canvas takes what the side gains.
  const int width = std::max(880, splitter->width());
  // A quarter goes to the navigator. The splitter may not have its real width yet, so at least 880
  // is assumed, which gives 220 and 660. Subtracting, not multiplying, keeps the sum exact when
  // the width does not divide by four.
  splitter->setSizes({width / 4, width - width / 4});
  return QVEXCreateWidgetWithLayout(column, this);
}

// Reads the navigator from its member, so that must be set first. The navigator is also the
// context of both connections, which end when it is destroyed.
void DovDiffSplitSuperDocView::connectLayoutSignals(bool leftSide)
{
  DovDiffNavigatorView* navigator = leftSide ? m_leftNavigator : m_rightNavigator;
  connect(navigator, &DovNavigatorView::canvasChanged, navigator, [this, leftSide](DovCanvas* canvas) {
    SideSplitter& side = leftSide ? m_leftSplitter : m_rightSplitter;
    if (!canvas) {
      setNavigatorState(side, 2);
      return;
    }
    // The state becomes 1 in any case, but the sizes are touched only when the pane was folded. A
    // change from one canvas to another thus leaves the user's divider where it is.
    const int was = std::exchange(side.navigatorState, 1);
    if (was != 2)
      return;
    // Never moved by the user: the pane comes back at its first width.
    const int width = side.splitter->width();
    side.splitter->setSizes(side.savedSizes.isEmpty() ? QList<int>{width / 4, width - width / 4}
                                                      : side.savedSizes);
    side.splitter->setCollapsible(0, false);
  });
  // A tree may be built long after its navigator, so pairing is tried again whenever the set of
  // trees changes.
  connect(navigator, &DovNavigatorView::viewsChanged, navigator, [this] { pairNavigatorTrees(); });
}

void DovDiffSplitSuperDocView::setNavigatorState(SideSplitter& side, int state)
{
  const int was = std::exchange(side.navigatorState, state);
  // A placeholder tab has no tree to show: the pane gives its room to it.
  if (state == 2 && (was == 1 || was == 2)) {
    // Only the program folds the pane away; the user's divider never does.
    side.splitter->setCollapsible(0, true);
    // This works only after the pane was made collapsible: otherwise the splitter would hold it at
    // its minimum width instead of 0.
    side.splitter->setSizes({0, side.splitter->width()});
  }
}

// Carries a divider move to the other side. If one side is folded, the sizes are just remembered:
// with the left folded and the right moved to 300 and 700, both savedSizes become 300 and 700, and
// the left takes them when it next shows a canvas.
void DovDiffSplitSuperDocView::syncSplitterSizes(SideSplitter& moved, SideSplitter& other)
{
  // Sizes are taken from a side whose tree is showing, the moved one first, because a folded pane
  // would report a width of 0. With neither in state 1 the list is empty, and a pane that unfolds
  // later falls back to a quarter of the width.
  const QList<int> sizes = moved.navigatorState == 1   ? moved.splitter->sizes()
                           : other.navigatorState == 1 ? other.splitter->sizes()
                                                       : QList<int>();
  if (moved.navigatorState != 2 && other.navigatorState != 2) {
    if (moved.splitter->sizes() == other.splitter->sizes())
      return;
    // Stored on both sides, so whichever folds first comes back at this position.
    moved.savedSizes = other.savedSizes = sizes;
    other.splitter->setSizes(moved.splitter->sizes());
    return;
  }
  moved.savedSizes = other.savedSizes = sizes;
}

void DovDiffSplitSuperDocView::buildNavigatorTree(bool leftSide)
{
  DovDiffSuperDocView* view = leftSide ? m_leftView : m_rightView;
  DovCanvas* canvas = view->currentCanvas();
  if (!canvas || !canvas->document()) {
    // Deferred even though there is nothing to build: the first call comes from the constructor,
    // and navigatorReady would otherwise be emitted before anyone could connect to it.
    QTimer::singleShot(0, this, [this, leftSide] { navigatorTreeBuilt(leftSide, nullptr); });
    return;
  }
  auto* builder = new DovWorkspaceDocumentTreeBuilder(canvas->document(), canvas, this);
  connect(builder, &DovWorkspaceDocumentTreeBuilder::done, this, [this, builder, leftSide] {
    // Deletion waits for the event loop, so the builder can still hand over its tree in the next
    // call.
    builder->deleteLater();
    navigatorTreeBuilt(leftSide, builder);
  });
  builder->start();
}

// The end of one side's build, with a null builder when the side had no canvas. The left side then
// starts the right one, so the two builds do not compete for the event loop.
void DovDiffSplitSuperDocView::navigatorTreeBuilt(bool leftSide, DovWorkspaceDocumentTreeBuilder* builder)
{
  DovDiffSuperDocView* view = leftSide ? m_leftView : m_rightView;
  // Only a tree of the canvas shown now (the user may have gone to
  // another tab meanwhile); the navigator builds any other itself.
  std::unique_ptr<DovWorkspaceDocumentRootItem> tree;
  // The builder keeps the tree unless it is taken here; with no tree passed on, the navigator
  // starts without a ready one.
  if (DovCanvas* canvas = view->currentCanvas();
      builder && canvas && builder->document() == canvas->document())
    tree = builder->take();
  createNavigator(leftSide, std::move(tree));
  if (leftSide)
    buildNavigatorTree(false);
}

void DovDiffSplitSuperDocView::createNavigator(bool leftSide,
                                               std::unique_ptr<DovWorkspaceDocumentRootItem> tree)
{
  DovDiffSuperDocView* view = leftSide ? m_leftView : m_rightView;
  SideSplitter& side = leftSide ? m_leftSplitter : m_rightSplitter;
  auto* navigator =
      new DovDiffNavigatorView(view, m_comparison, leftSide ? m_leftReadOnly : true, this, std::move(tree));
  navigator->setObjectName(leftSide ? QStringLiteral("beforeNavigator") : QStringLiteral("afterNavigator"));
  (leftSide ? m_leftNavigator : m_rightNavigator) = navigator;
  // The splitter gives the new widget the old one's place and size, and returns the old one
  // without a parent, so it must be deleted here.
  delete side.splitter->replaceWidget(0, navigator);
  // The navigator chose its first canvas while it was constructed, before this connection, so the
  // state is set by hand below.
  connectLayoutSignals(leftSide);
  // The side may show a placeholder already.
  if (!view->currentCanvas())
    setNavigatorState(side, 2);
  else
    side.navigatorState = 1;
  // Does nothing after the left navigator, as the right one is still missing; the call after the
  // right one makes the first pairs.
  pairNavigatorTrees();
  emit navigatorReady(navigator);
}

// Binds trees whose canvases have the same title on both sides, so that they can follow each
// other. It may be called at any time and as often as wanted: titles found on one side only, trees
// not built yet and pairs already bound are passed over.
void DovDiffSplitSuperDocView::pairNavigatorTrees()
{
  if (!m_leftNavigator || !m_rightNavigator)
    return;
  const QHash<QString, DovCanvas*> left = m_leftNavigator->canvasesByTitle();
  const QHash<QString, DovCanvas*> right = m_rightNavigator->canvasesByTitle();
  for (auto it = left.cbegin(); it != left.cend(); ++it) {
    DovCanvas* other = right.value(it.key());
    if (!other)
      continue;
    DovWorkspaceDocumentView* first = m_leftNavigator->existingView(it.value());
    DovWorkspaceDocumentView* second = m_rightNavigator->existingView(other);
    DovItemViewSynchronizer* current = m_treeSynchronizers.value(it.key());
    // A pair already bound stays as it is (its trees keep their state).
    if (!first || !second || (current && current->firstView() == first && current->secondView() == second))
      continue;
    // One of the trees was replaced, so the old binding goes before a new one is made. For a title
    // bound for the first time this is null and nothing happens.
    delete current;
    auto* synchronizer = new DovItemViewSynchronizer(first, second, this);
    synchronizer->connectViews();
    m_treeSynchronizers.insert(it.key(), synchronizer);
  }
}

// Takes a new comparison of the same sides. The pointer is replaced, not deleted, so its owner
// must keep the comparison alive while it is in use here.
void DovDiffSplitSuperDocView::setComparison(const ui::wksp::diff::Workspace* comparison)
{
  m_comparison = comparison;
  // The views come before the navigators, because a navigator reads the change marks of its view's
  // canvases when it colours entries.
  m_leftView->setComparison(comparison);
  m_rightView->setComparison(comparison);
  // A navigator not created yet is skipped; it gets m_comparison when it is made.
  for (DovDiffNavigatorView* navigator : {m_leftNavigator, m_rightNavigator})
    if (navigator)
      navigator->setComparison(comparison);
}

DovDoc* DovDiffSplitSuperDocView::activeDocument() const
{
  // The left side's current tab names the pair (the synchroniser follows
  // it once tabs are paired).
  return m_leftView->currentDocument();
}

DovCanvas* DovDiffSplitSuperDocView::currentCanvas() const { return m_leftView->currentCanvas(); }

void DovDiffSplitSuperDocView::updateTotalCount(int total, int filtered)
{
  m_canvasToolBar->setChangeCount(total, filtered);
}

void DovDiffSplitSuperDocView::setCurrentDocument(const QString& title)
{
  if (!m_leftView || !m_rightView)
    return;
  // Only the left tab is chosen here; the right one follows through the synchroniser.
  m_leftView->selectTabByTitle(title);
}

void DovDiffSplitSuperDocView::zoomToSelection(const QString& title)
{
  if (!m_leftView || !m_rightView)
    return;
  // The canvases are looked up by title on each side, so the zoom need not concern the tabs now
  // shown.
  m_synchronizer->zoomToSelections(m_leftView->canvasForTitle(title), m_rightView->canvasForTitle(title));
}

void DovDiffSplitSuperDocView::onSelectionChanged(const QList<DovObjProps::PersistentID>& selected,
                                                  const QList<DovObjProps::PersistentID>& deselected,
                                                  bool zoomToSelection)
{
  // Objects are named by persistent ID, not by pointer, since each side has its own objects.
  m_synchronizer->selectOnBoth(selected, deselected, zoomToSelection);
}

void DovDiffSplitSuperDocView::onSyncNavigationChanged(bool syncNav)
{
  m_synchronizer->onSyncNavigationChanged(syncNav);
}

void DovDiffSplitSuperDocView::onFilteredObjectsChanged(const QList<DovObjProps::PersistentID>& filtered,
                                                        const QList<DovObjProps::PersistentID>& unfiltered)
{
  m_synchronizer->onFilteredObjectsChanged(filtered, unfiltered);
}
