#include "dovdiffworkspaceview.h"

#include "dovcanvas.h"
#include "dovdiffcanvas.h"
#include "dovdifffilteraction.h"
#include "dovdiffhelpaction.h"
#include "dovdiffnavigatorview.h"
#include "dovdiffopennavigatoraction.h"
#include "dovdiffswapworkspacesaction.h"
#include "dovdifftoolbar.h"
#include "dovdoc.h"
#include "dovitemviewsynchronizer.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "dovsuperdocviewsynchronizer.h"
#include "dovworkspacedocumentrootitem.h"
#include "dovworkspacedocumenttreebuilder.h"
#include "dovworkspacedocumentview.h"
#include "qvexres/qvexresourcemanager.h"

#include <QDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {
QIcon diffIcon(const QString& path) { return QIcon(QVEXResourceManager::getResource(path)); }
} // namespace

DovDiffWorkspaceView::DovDiffWorkspaceView(DovSuperDoc* left, DovSuperDoc* right, QDialog* filterDialog,
                                           bool leftReadOnly, bool threeWay, bool resolvable, QWidget* parent)
    : QWidget(parent), m_leftDoc(left), m_rightDoc(right), m_filterDialog(filterDialog)
{
  setObjectName(QStringLiteral("VEX_DIFF_SPLIT_VIEW"));
  m_leftView = new DovDiffSuperDocView(left, leftReadOnly, this);
  m_leftView->setObjectName(QStringLiteral("beforeSuperDocView"));
  m_rightView = new DovDiffSuperDocView(right, true, this);
  m_rightView->setObjectName(QStringLiteral("afterSuperDocView"));
  m_leftHeader =
      new DovDiffHeader(tr("Editable"), left ? left->filePath : QString(), leftReadOnly, threeWay, this);
  m_leftHeader->setObjectName(QStringLiteral("BeforeHeader"));
  m_rightHeader =
      new DovDiffHeader(tr("Read-Only"), right ? right->filePath : QString(), true, threeWay, this);
  m_rightHeader->setObjectName(QStringLiteral("AfterHeader"));
  m_leftReadOnly = leftReadOnly;

  m_headerToolBar = new DovDiffToolBar(DovDiffToolBar::HeaderToolBar, this);
  m_canvasToolBar = new DovDiffToolBar(DovDiffToolBar::CanvasToolBar, this);

  m_swapAction = new DovDiffSwapWorkspacesAction(this);
  m_swapAction->setHeaders(m_leftHeader, m_rightHeader, m_leftDoc);
  connect(m_swapAction, &DovDiffSwapWorkspacesAction::saveAnswered, this, [this] { m_saveAsked = true; });
  if (threeWay) {
    m_swapAction->setEnabled(false);
    m_swapAction->setToolTip(tr("Workspace swap unavailable in 3-way merge"));
  }
  m_headerToolBar->addAction(m_swapAction);

  if (resolvable) {
    m_resolvedAction = new QAction(diffIcon(QStringLiteral(":/images/resolved.svg")), tr("Resolved"), this);
    m_resolvedAction->setObjectName(QStringLiteral("DiffResolved"));
    m_resolvedAction->setToolTip(tr("Mark as Resolved and Exit"));
    connect(m_resolvedAction, &QAction::triggered, this, &DovDiffWorkspaceView::confirmResolved);
  }
  m_helpAction = new DovDiffHelpAction(this);
  m_navigatorAction = new DovDiffOpenNavigatorAction(this);
  m_syncAction = new QAction(diffIcon(QStringLiteral(":/images/sync.svg")), tr("Sync"), this);
  m_syncAction->setObjectName(QStringLiteral("DiffSync"));
  m_syncAction->setToolTip(tr("Synchronize navigation between left and right sides"));
  m_syncAction->setCheckable(true);
  m_syncAction->setChecked(true);
  m_filterAction = new DovDiffFilterAction(m_filterDialog, this);

  m_canvasToolBar->addSeparator();
  m_canvasToolBar->addAction(m_navigatorAction);
  m_canvasToolBar->addAction(m_syncAction);
  if (m_resolvedAction)
    m_canvasToolBar->addAction(m_resolvedAction);
  m_canvasToolBar->addAction(m_helpAction);
  connect(m_canvasToolBar, &QToolBar::toolButtonStyleChanged, m_helpAction,
          &DovDiffHelpAction::setToolButtonStyle);
  m_helpAction->setToolButtonStyle(m_canvasToolBar->toolButtonStyle());
  m_canvasToolBar->addSpacer();
  m_canvasToolBar->addAction(m_filterAction);
  if (QWidget* button = m_canvasToolBar->widgetForAction(m_filterAction))
    button->setObjectName(QStringLiteral("qpbDiffSummaryFilterBtn"));
  m_canvasToolBar->addChangeCountLabel();
  m_canvasToolBar->addSeparator();
  m_navigatorAction->setChecked(true);

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(m_leftHeader, 0, 0);
  layout->addWidget(m_headerToolBar, 0, 1);
  layout->addWidget(m_rightHeader, 0, 2);
  m_leftSplitter = createSideColumn(m_leftView);
  m_rightSplitter = createSideColumn(m_rightView);
  layout->addWidget(m_leftSplitter, 1, 0);
  layout->addWidget(m_canvasToolBar, 1, 1);
  layout->addWidget(m_rightSplitter, 1, 2);
  layout->setColumnStretch(0, 1);
  layout->setColumnStretch(2, 1);
  layout->setRowStretch(1, 1);

  // Every visible document gets its tab now, so that both sides can be
  // kept in step before they are first shown.
  for (DovDiffSuperDocView* view : {m_leftView, m_rightView})
    if (DovSuperDoc* sd = view->superDocument()) {
      view->showDocument(sd->primaryDocument());
      for (DovSubDoc* sub : sd->subDocuments())
        view->showDocument(sub);
      view->setActiveDocument(sd->primaryDocument());
    }

  for (DovDiffSuperDocView* view : {m_leftView, m_rightView})
    connect(view, &DovDiffSuperDocView::showPropertyView, this, &DovDiffWorkspaceView::showPropertyView);
  m_synchronizer = new DovSuperDocViewSynchronizer(m_leftView, m_rightView, this);
  connect(m_synchronizer, &DovSuperDocViewSynchronizer::canvasSelectionChanged, this,
          &DovDiffWorkspaceView::canvasSelectionChanged);
  connect(m_syncAction, &QAction::toggled, m_synchronizer,
          &DovSuperDocViewSynchronizer::onSyncNavigationChanged);
  m_synchronizer->onSyncNavigationChanged(m_syncAction->isChecked());
  connect(m_leftView, &DovSuperDocView::currentCanvasChanged, this, [this] {
    if (DovDoc* doc = activeDocument())
      emit activeDocChanged(doc->title());
  });
  connect(m_leftHeader, &DovDiffHeader::docPathChanged, this, &DovDiffWorkspaceView::onHeaderPathChanged);
  connect(m_rightHeader, &DovDiffHeader::docPathChanged, this, &DovDiffWorkspaceView::onHeaderPathChanged);
  // Moving one side's divider moves the other's.
  connect(m_leftSplitter, &QSplitter::splitterMoved, this, [this] {
    m_savedNavigatorSizes = m_leftSplitter->sizes();
    if (m_rightSplitter->sizes() != m_savedNavigatorSizes && m_rightSplitter->sizes().value(0) > 0)
      m_rightSplitter->setSizes(m_savedNavigatorSizes);
  });
  connect(m_rightSplitter, &QSplitter::splitterMoved, this, [this] {
    m_savedNavigatorSizes = m_rightSplitter->sizes();
    if (m_leftSplitter->sizes() != m_savedNavigatorSizes && m_leftSplitter->sizes().value(0) > 0)
      m_leftSplitter->setSizes(m_savedNavigatorSizes);
  });
  // The navigators show the trees of whole workspaces: each side's tree is
  // built in short passes from the event loop (the left one first) while
  // the canvases load, and its navigator comes once the tree is whole, so
  // that the window keeps answering.
  buildNavigatorTree(true);
}

void DovDiffWorkspaceView::buildNavigatorTree(bool leftSide)
{
  DovDiffSuperDocView* view = leftSide ? m_leftView : m_rightView;
  DovCanvas* canvas = view->currentCanvas();
  if (!canvas || !canvas->document()) {
    QTimer::singleShot(0, this, [this, leftSide] { navigatorTreeBuilt(leftSide, nullptr); });
    return;
  }
  auto* builder = new DovWorkspaceDocumentTreeBuilder(canvas->document(), canvas, this);
  connect(builder, &DovWorkspaceDocumentTreeBuilder::done, this, [this, builder, leftSide] {
    builder->deleteLater();
    navigatorTreeBuilt(leftSide, builder);
  });
  builder->start();
}

void DovDiffWorkspaceView::navigatorTreeBuilt(bool leftSide, DovWorkspaceDocumentTreeBuilder* builder)
{
  DovDiffSuperDocView* view = leftSide ? m_leftView : m_rightView;
  // Only a tree of the canvas shown now (the user may have gone to
  // another tab meanwhile); the navigator builds any other itself.
  std::unique_ptr<DovWorkspaceDocumentRootItem> tree;
  if (DovCanvas* canvas = view->currentCanvas();
      builder && canvas && builder->document() == canvas->document())
    tree = builder->take();
  createNavigator(leftSide, std::move(tree));
  if (leftSide)
    buildNavigatorTree(false);
}

void DovDiffWorkspaceView::createNavigator(bool leftSide, std::unique_ptr<DovWorkspaceDocumentRootItem> tree)
{
  DovDiffSuperDocView* view = leftSide ? m_leftView : m_rightView;
  QSplitter* splitter = leftSide ? m_leftSplitter : m_rightSplitter;
  auto* navigator =
      new DovDiffNavigatorView(view, m_comparison, leftSide ? m_leftReadOnly : true, this, std::move(tree));
  navigator->setObjectName(leftSide ? QStringLiteral("beforeNavigator") : QStringLiteral("afterNavigator"));
  (leftSide ? m_leftNavigator : m_rightNavigator) = navigator;
  delete splitter->replaceWidget(0, navigator);
  m_navigatorAction->setNavigators(m_leftNavigator, m_rightNavigator);
  connect(navigator, &DovNavigatorView::viewsChanged, this, &DovDiffWorkspaceView::pairNavigatorTrees);
  connect(navigator, &DovNavigatorView::canvasChanged, this,
          [this, splitter](DovCanvas* canvas) { onNavigatorCanvasChanged(splitter, canvas); });
  pairNavigatorTrees();
  emit navigatorReady(navigator);
}

QSplitter* DovDiffWorkspaceView::createSideColumn(DovDiffSuperDocView* view)
{
  auto* splitter = new QSplitter(Qt::Horizontal, this);
  splitter->setChildrenCollapsible(false);
  splitter->setContentsMargins(0, 0, 0, 0);
  // Holds the navigator's place until it comes.
  splitter->addWidget(new QWidget(splitter));
  splitter->addWidget(view);
  splitter->setStretchFactor(1, 1);
  // The navigator keeps its width; the canvas takes what the side gains.
  splitter->setSizes({220, 660});
  return splitter;
}

void DovDiffWorkspaceView::onNavigatorCanvasChanged(QSplitter* splitter, DovCanvas* canvas)
{
  QWidget* navigator = splitter->widget(0);
  // A placeholder tab has no tree to show: the pane gives its room to it.
  if (!canvas) {
    navigator->hide();
    return;
  }
  if (navigator->isHidden() && m_navigatorAction->isChecked()) {
    navigator->show();
    if (!m_savedNavigatorSizes.isEmpty())
      splitter->setSizes(m_savedNavigatorSizes);
  }
}

void DovDiffWorkspaceView::pairNavigatorTrees()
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
    if (!first || !second || (current && current->firstView() == first && current->secondView() == second))
      continue;
    delete current;
    auto* synchronizer = new DovItemViewSynchronizer(first, second, this);
    synchronizer->connectViews();
    m_treeSynchronizers.insert(it.key(), synchronizer);
  }
}

void DovDiffWorkspaceView::setComparison(const ui::wksp::diff::Workspace* comparison)
{
  m_comparison = comparison;
  m_leftView->setComparison(comparison);
  m_rightView->setComparison(comparison);
  for (DovDiffNavigatorView* navigator : {m_leftNavigator, m_rightNavigator})
    if (navigator)
      navigator->setComparison(comparison);
}

void DovDiffWorkspaceView::setHeaderTitles(const QString& left, const QString& right)
{
  m_leftHeader->setTitle(left);
  m_rightHeader->setTitle(right);
}

DovDoc* DovDiffWorkspaceView::activeDocument() const { return m_leftView->currentDocument(); }

void DovDiffWorkspaceView::selectDocumentTab(const QString& title)
{
  if (!m_leftDoc || !m_rightDoc)
    return;
  if (DovDoc* doc = m_leftDoc->document(title))
    m_leftView->setActiveDocument(doc);
}

DovDiffCanvas* DovDiffWorkspaceView::leftCanvas() const
{
  return qobject_cast<DovDiffCanvas*>(m_leftView->currentCanvas());
}

DovDiffCanvas* DovDiffWorkspaceView::rightCanvas() const
{
  return qobject_cast<DovDiffCanvas*>(m_rightView->currentCanvas());
}

void DovDiffWorkspaceView::setChanges(const QHash<QString, QHash<DovObjectID, int>>& left,
                                      const QHash<QString, QHash<DovObjectID, int>>& right)
{
  m_leftChanges = left;
  m_rightChanges = right;
  applyChanges(m_leftView, m_leftChanges);
  applyChanges(m_rightView, m_rightChanges);
  for (DovDiffNavigatorView* navigator : {m_leftNavigator, m_rightNavigator})
    if (navigator)
      navigator->invalidateMarks();
}

void DovDiffWorkspaceView::applyChanges(DovDiffSuperDocView* view,
                                        const QHash<QString, QHash<DovObjectID, int>>& changes)
{
  DovSuperDoc* sd = view->superDocument();
  if (!sd)
    return;
  for (DovDoc* doc : sd->documents()) {
    DovDiffCanvas* canvas = view->diffCanvasOf(doc);
    if (!canvas)
      continue;
    canvas->setChanges(changes.value(doc->title()));
    QSet<DovObjectID> hidden;
    QHash<DovObjProps::PersistentID, DovObjectID> ids;
    for (const auto& id : m_hidden.value(doc->title()))
      if (DovObjectID objectId = doc->toObjectID(id, &ids))
        hidden.insert(objectId);
    canvas->setFilteredObjects(hidden);
  }
}

void DovDiffWorkspaceView::zoomToSelection(const QString& title)
{
  selectDocumentTab(title);
  m_synchronizer->zoomToSelections(leftCanvas(), rightCanvas());
}

void DovDiffWorkspaceView::showEvent(QShowEvent* event)
{
  QWidget::showEvent(event);
  if (m_shownOnce)
    return;
  m_shownOnce = true;
  // Selections go to the change cards, and tabs pair, once the user sees
  // both sides.
  m_synchronizer->onSyncSelectionChanged(true, false);
  m_synchronizer->onSyncTabsChanged(true);
}

DovCanvas* DovDiffWorkspaceView::canvasForLink(DovFeatLink* link) const
{
  if (!link)
    return nullptr;
  DovDoc* doc = link->document();
  for (DovDiffSuperDocView* view : {m_leftView, m_rightView})
    if (doc && view->superDocument() && doc->parent() == view->superDocument())
      return view->canvasOf(doc);
  for (DovDiffSuperDocView* view : {m_leftView, m_rightView})
    if (DovCanvas* canvas = view->canvasForObject(link))
      return canvas;
  return nullptr;
}

void DovDiffWorkspaceView::configureSizePolicies(const QList<QSizePolicy>& policies)
{
  // By column, in both rows; the headers' row keeps its own heights.
  auto* grid = qobject_cast<QGridLayout*>(layout());
  if (!grid || policies.isEmpty())
    return;
  for (int i = 0; i < grid->count(); ++i) {
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
    QWidget* widget = grid->itemAt(i)->widget();
    if (!widget)
      continue;
    const QSizePolicy& policy = policies.at(std::min<int>(column, int(policies.size()) - 1));
    QSizePolicy own = widget->sizePolicy();
    own.setHorizontalPolicy(policy.horizontalPolicy());
    if (row > 0)
      own.setVerticalPolicy(policy.verticalPolicy());
    widget->setSizePolicy(own);
  }
}

void DovDiffWorkspaceView::onSelectionChanged(const QList<DovObjProps::PersistentID>& left,
                                              const QList<DovObjProps::PersistentID>& right, bool zoom)
{
  m_synchronizer->selectOnBoth(left, right, zoom);
}

void DovDiffWorkspaceView::onFilteredObjectsChanged(
    const QHash<QString, QSet<DovObjProps::PersistentID>>& hidden)
{
  // The two canvases in view learn what changed through the synchroniser;
  // every other canvas is given the whole set, for when its tab is shown.
  QSet<DovObjProps::PersistentID> was, now;
  for (const auto& ids : std::as_const(m_hidden))
    was.unite(ids);
  for (const auto& ids : hidden)
    now.unite(ids);
  m_hidden = hidden;
  m_synchronizer->onFilteredObjectsChanged((now - was).values(), (was - now).values());
  applyChanges(m_leftView, m_leftChanges);
  applyChanges(m_rightView, m_rightChanges);
}

void DovDiffWorkspaceView::onUpdateTotalCount(int total, int shown)
{
  m_canvasToolBar->setChangeCount(total, shown);
}

bool DovDiffWorkspaceView::askToSave() { return DovDiffSwapWorkspacesAction::askToSave(m_leftDoc); }

void DovDiffWorkspaceView::showPaths(const QString& left, const QString& right)
{
  for (auto [header, path] : {std::pair{m_leftHeader, left}, std::pair{m_rightHeader, right}}) {
    const QSignalBlocker quiet(header);
    header->setPath(path);
  }
}

void DovDiffWorkspaceView::onHeaderPathChanged()
{
  const bool saveAsked = std::exchange(m_saveAsked, false);
  const QString left = m_leftHeader->path();
  const QString right = m_rightHeader->path();
  const QString oldLeft = m_leftDoc ? m_leftDoc->filePath : QString();
  const QString oldRight = m_rightDoc ? m_rightDoc->filePath : QString();
  // The paths put back as they are ask for nothing more.
  if (left == oldLeft && right == oldRight)
    return;
  // Nothing is closed before the edits of the editable side are saved or
  // given up; a cancelled question shows the compared paths again. A path
  // that names no file closes nothing: it is refused without the question.
  const bool bothFiles = QFileInfo(left).isFile() && QFileInfo(right).isFile();
  if (bothFiles && !saveAsked && !askToSave()) {
    showPaths(oldLeft, oldRight);
    return;
  }
  emit comparisonDocsChanged(left, right);
}
