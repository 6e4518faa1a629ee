/*
 * Builds the widget that holds the two compared workspaces and passes data between the split view
 * inside it and whoever owns the comparison. The constructor makes the actions, then the split
 * view that they are hooked up to, and then fills the tool bars. Marks, filters, selections and
 * counts come in through setters and slots and go down to the split view, while tab, selection and
 * path changes go up as signals. Marks and hidden objects are stored here by document title, so
 * that a change of one can be applied together with the other.
 */
#include "dovdiffworkspaceview.h"

#include "dovcanvas.h"
#include "dovdiffcanvas.h"
#include "dovdifffilteraction.h"
#include "dovdiffhelpaction.h"
#include "dovdiffnavigatorview.h"
#include "dovdiffopennavigatoraction.h"
#include "dovdiffsplitsuperdocview.h"
#include "dovdiffswapworkspacesaction.h"
#include "dovdifftoolbar.h"
#include "dovdoc.h"
#include "dovitemviewsynchronizer.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "dovsuperdocviewsynchronizer.h"
#include "qvexext/qvexutils.h"
#include "qvexres/qvexresourcemanager.h"

#include <QDialog>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {
QIcon diffIcon(const QString& path) { return QIcon(QVEXResourceManager::getResource(path)); }
} // namespace

DovDiffWorkspaceView::DovDiffWorkspaceView(DovSuperDoc* left, DovSuperDoc* right,
                                           const ui::wksp::diff::Workspace* comparison, QDialog* filterDialog,
                                           bool leftReadOnly, bool threeWay, bool resolvable, QWidget* parent)
    : QWidget(parent), m_leftDoc(left), m_rightDoc(right), m_comparison(comparison),
      m_filterDialog(filterDialog)
{
  // The actions come before createSplitView, which gives the swap action its headers, connects the
  // sync action and checks the navigator action.
  m_swapAction = new DovDiffSwapWorkspacesAction(this);
  // The user has already answered the save question during the swap. The flag keeps the path
  // change that follows from asking again, and onHeaderPathChanged clears it.
  connect(m_swapAction, &DovDiffSwapWorkspacesAction::saveAnswered, this, [this] { m_saveAsked = true; });
  // Otherwise m_resolvedAction stays null, and resolvedAction() returns null to its callers.
  if (resolvable) {
    m_resolvedAction = new QAction(diffIcon(QStringLiteral(":/images/resolved.svg")), tr("Resolved"), this);
    m_resolvedAction->setObjectName(QStringLiteral("DiffResolved"));
    m_resolvedAction->setToolTip(tr("Mark as Resolved and Exit"));
  }
  m_helpAction = new DovDiffHelpAction(this);
  m_navigatorAction = new DovDiffOpenNavigatorAction(this);
  m_syncAction = new QAction(diffIcon(QStringLiteral(":/images/sync.svg")), tr("Sync"), this);
  m_syncAction->setObjectName(QStringLiteral("DiffSync"));
  m_syncAction->setToolTip(tr("Synchronize navigation between left and right sides"));
  m_syncAction->setCheckable(true);
  m_filterAction = new DovDiffFilterAction(m_filterDialog, this);

  m_stack = new QStackedWidget(this);
  createSplitView(leftReadOnly, threeWay);
  m_splitView->headerToolBar()->addAction(m_swapAction);
  addCanvasToolBarActions(resolvable);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_stack);
  if (threeWay) {
    if (m_swapAction->isEnabled())
      m_swapAction->setEnabled(false);
    m_swapAction->setToolTip(tr("Workspace swap unavailable in 3-way merge"));
  }
}

void DovDiffWorkspaceView::createSplitView(bool leftReadOnly, bool threeWay)
{
  // The view is made once. A second pass would add another page and connect the signals twice.
  if (m_splitView)
    return;
  m_splitView =
      new DovDiffSplitSuperDocView(m_leftDoc, m_rightDoc, m_comparison, leftReadOnly, threeWay, this);
  m_stack->addWidget(m_splitView);
  connect(m_splitView, &DovDiffSplitSuperDocView::showPropertyView, this,
          &DovDiffWorkspaceView::showPropertyView);
  connect(m_splitView, &DovDiffSplitSuperDocView::canvasSelectionChanged, this,
          &DovDiffWorkspaceView::canvasSelectionChanged);
  // The change cards follow the document of the left side's current tab.
  connect(m_splitView->leftView(), &DovSuperDocView::currentCanvasChanged, this, [this] {
    // Null while another page of the stack is shown; the tab change is then not reported.
    if (DovDoc* doc = activeDocument())
      emit activeDocChanged(doc->title());
  });
  connect(m_splitView, &DovDiffSplitSuperDocView::comparisonDocsChanged, this,
          &DovDiffWorkspaceView::onHeaderPathChanged);
  connect(m_splitView, &DovDiffSplitSuperDocView::navigatorReady, this,
          [this](DovDiffNavigatorView* navigator) {
            // The navigators can arrive after the view is made, so the pair set at the end of this
            // method may still hold nulls. Both are handed over again here before the signal is
            // passed on.
            m_navigatorAction->setNavigators(m_splitView->leftNavigator(), m_splitView->rightNavigator());
            emit navigatorReady(navigator);
          });
  m_swapAction->setHeaders(m_splitView->leftHeader(), m_splitView->rightHeader(), m_leftDoc);
  // Connected before the setChecked(true) below: a checkable action starts unchecked, so that call
  // emits toggled and switches navigation sync on in the split view. With the order reversed, the
  // button would look pressed while the split view had not been told.
  connect(m_syncAction, &QAction::toggled, m_splitView, &DovDiffSplitSuperDocView::onSyncNavigationChanged);
  m_navigatorAction->setNavigators(m_splitView->leftNavigator(), m_splitView->rightNavigator());
  m_syncAction->setChecked(true);
  m_navigatorAction->setChecked(true);
}

// The order of the calls is the order of the buttons on the bar. The spacer separates the group
// with navigator, sync and help from the filter and the change count.
void DovDiffWorkspaceView::addCanvasToolBarActions(bool showResolved)
{
  DovDiffToolBar* bar = m_splitView->canvasToolBar();
  bar->addSeparator();
  bar->addAction(m_navigatorAction);
  bar->addAction(m_syncAction);
  if (showResolved && m_resolvedAction) {
    bar->addAction(m_resolvedAction);
    connect(m_resolvedAction, &QAction::triggered, this, &DovDiffWorkspaceView::confirmResolved);
  }
  bar->addAction(m_helpAction);
  connect(bar, &QToolBar::toolButtonStyleChanged, m_helpAction, &DovDiffHelpAction::setToolButtonStyle);
  // The signal reports only later changes of style, so the current one is copied once by hand.
  m_helpAction->setToolButtonStyle(bar->toolButtonStyle());
  bar->addSpacer();
  bar->addAction(m_filterAction);
  bar->addChangeCountLabel();
  bar->addSeparator();
  // The bar has a button for an action only after addAction, so the name is set at the end.
  if (QWidget* button = bar->widgetForAction(m_filterAction))
    button->setObjectName(QStringLiteral("qpbDiffSummaryFilterBtn"));
}

bool DovDiffWorkspaceView::splitViewShown() const
{
  return m_splitView && m_stack->currentWidget() == m_splitView;
}

// This accessor and those below use m_splitView without a check; they rely on the constructor
// having made it.
DovDiffSuperDocView* DovDiffWorkspaceView::leftView() const { return m_splitView->leftView(); }
DovDiffSuperDocView* DovDiffWorkspaceView::rightView() const { return m_splitView->rightView(); }
DovDiffNavigatorView* DovDiffWorkspaceView::leftNavigator() const { return m_splitView->leftNavigator(); }
DovDiffNavigatorView* DovDiffWorkspaceView::rightNavigator() const { return m_splitView->rightNavigator(); }
DovItemViewSynchronizer* DovDiffWorkspaceView::treeSynchronizer(const QString& title) const
{
  return m_splitView->treeSynchronizer(title);
}
QSplitter* DovDiffWorkspaceView::leftSplitter() const { return m_splitView->leftSplitter().splitter; }
QSplitter* DovDiffWorkspaceView::rightSplitter() const { return m_splitView->rightSplitter().splitter; }
DovDiffHeader* DovDiffWorkspaceView::leftHeader() const { return m_splitView->leftHeader(); }
DovDiffHeader* DovDiffWorkspaceView::rightHeader() const { return m_splitView->rightHeader(); }
DovDiffToolBar* DovDiffWorkspaceView::canvasToolBar() const { return m_splitView->canvasToolBar(); }
DovSuperDocViewSynchronizer* DovDiffWorkspaceView::synchronizer() const
{
  return m_splitView->synchronizer();
}

void DovDiffWorkspaceView::setComparison(const ui::wksp::diff::Workspace* comparison)
{
  m_comparison = comparison;
  m_splitView->setComparison(comparison);
}

void DovDiffWorkspaceView::setHeaderTitles(const QString& left, const QString& right)
{
  leftHeader()->setTitle(left);
  rightHeader()->setTitle(right);
}

DovDoc* DovDiffWorkspaceView::activeDocument() const
{
  return splitViewShown() ? m_splitView->activeDocument() : nullptr;
}

void DovDiffWorkspaceView::selectDocumentTab(const QString& title)
{
  if (!m_leftDoc || !m_rightDoc)
    return;
  m_splitView->setCurrentDocument(title);
}

DovDiffCanvas* DovDiffWorkspaceView::leftCanvas() const
{
  // The cast gives null when there is no current canvas or it is of another class, so callers must
  // be ready for null.
  return qobject_cast<DovDiffCanvas*>(leftView()->currentCanvas());
}

DovDiffCanvas* DovDiffWorkspaceView::rightCanvas() const
{
  return qobject_cast<DovDiffCanvas*>(rightView()->currentCanvas());
}

void DovDiffWorkspaceView::setChanges(const QHash<QString, QHash<DovObjectID, int>>& left,
                                      const QHash<QString, QHash<DovObjectID, int>>& right)
{
  // Kept because a later filter change runs applyChanges again and needs the marks of both sides.
  m_leftChanges = left;
  m_rightChanges = right;
  applyChanges(leftView(), m_leftChanges);
  applyChanges(rightView(), m_rightChanges);
  for (DovDiffNavigatorView* navigator : {leftNavigator(), rightNavigator()})
    if (navigator)
      navigator->invalidateMarks();
}

// Gives each canvas of one side its marks and its hidden objects in one pass. Documents for which
// the view has no diff canvas are skipped.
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
    // A title without an entry yields an empty hash, which replaces the marks of an earlier
    // comparison. If only "Main" has changes, the canvas of "Detail" is handed an empty set.
    canvas->setChanges(changes.value(doc->title()));
    QSet<DovObjectID> hidden;
    QHash<DovObjProps::PersistentID, DovObjectID> ids;
    // Both sides are given the same persistent ids, so an id may name an object that this document
    // lacks. It then resolves to 0 and is left out.
    for (const auto& id : m_hidden.value(doc->title()))
      if (DovObjectID objectId = doc->toObjectID(id, &ids))
        hidden.insert(objectId);
    // Called with an empty set too, so that objects hidden by an earlier filter come back.
    canvas->setFilteredObjects(hidden);
  }
}

void DovDiffWorkspaceView::zoomToSelection(const QString& title) { m_splitView->zoomToSelection(title); }

void DovDiffWorkspaceView::showEvent(QShowEvent* event)
{
  QWidget::showEvent(event);
  // Qt sends a show event each time the widget reappears. Only the first one sets the
  // synchroniser, so later changes of its settings survive a switch of tabs.
  if (m_shownOnce)
    return;
  m_shownOnce = true;
  // Selections go to the change cards, and tabs pair, once the user sees
  // both sides.
  synchronizer()->onSyncSelectionChanged(true, false);
  synchronizer()->onSyncTabsChanged(true);
}

DovCanvas* DovDiffWorkspaceView::canvasForLink(DovFeatLink* link) const
{
  if (!link)
    return nullptr;
  DovDoc* doc = link->document();
  // A side that owns the document ends the search, even if canvasOf finds no canvas there; the
  // second loop runs only when neither side owns it.
  for (DovDiffSuperDocView* view : {leftView(), rightView()})
    if (doc && view->superDocument() && doc->parent() == view->superDocument())
      return view->canvasOf(doc);
  for (DovDiffSuperDocView* view : {leftView(), rightView()})
    if (DovCanvas* canvas = view->canvasForObject(link))
      return canvas;
  return nullptr;
}

void DovDiffWorkspaceView::configureSizePolicies(const QList<QSizePolicy>& policies)
{
  QVEXConfigureLayoutSizePolicies(m_splitView->layout(), policies);
}

void DovDiffWorkspaceView::onSelectionChanged(const QList<DovObjProps::PersistentID>& left,
                                              const QList<DovObjProps::PersistentID>& right, bool zoom)
{
  // A selection that arrives while another page is shown is dropped, not kept for later.
  if (splitViewShown())
    m_splitView->onSelectionChanged(left, right, zoom);
}

void DovDiffWorkspaceView::onFilteredObjectsChanged(
    const QHash<QString, QSet<DovObjProps::PersistentID>>& hidden)
{
  // The two canvases in view learn what changed through the synchroniser;
  // every other canvas is given the whole set, for when its tab is shown.
  QSet<DovObjProps::PersistentID> was, now;
  // The ids of all titles are merged so that the two sets can be subtracted. With a and b hidden
  // before and b and c now, c goes out as newly hidden and a as shown again, while b is not
  // mentioned.
  for (const auto& ids : std::as_const(m_hidden))
    was.unite(ids);
  for (const auto& ids : hidden)
    now.unite(ids);
  // Stored after the old ids were collected and before applyChanges, which reads m_hidden.
  m_hidden = hidden;
  if (splitViewShown())
    m_splitView->onFilteredObjectsChanged((now - was).values(), (was - now).values());
  applyChanges(leftView(), m_leftChanges);
  applyChanges(rightView(), m_rightChanges);
}

void DovDiffWorkspaceView::onUpdateTotalCount(int total, int shown)
{
  m_splitView->updateTotalCount(total, shown);
}

// Only the left document is asked about, with the same static question that the swap action
// offers.
bool DovDiffWorkspaceView::askToSave() { return DovDiffSwapWorkspacesAction::askToSave(m_leftDoc); }

void DovDiffWorkspaceView::showPaths(const QString& left, const QString& right)
{
  for (auto [header, path] : {std::pair{leftHeader(), left}, std::pair{rightHeader(), right}}) {
    // Blocks the header's signals until the end of this turn of the loop, so that setting the path
    // is not taken for a path chosen by the user.
    const QSignalBlocker quiet(header);
    header->setPath(path);
  }
}

void DovDiffWorkspaceView::onHeaderPathChanged()
{
  // Read and cleared before any return, so an answer counts for one path change only. Left set by
  // a change that ends early, it would let the next one through without the question.
  const bool saveAsked = std::exchange(m_saveAsked, false);
  const QString left = leftHeader()->path();
  const QString right = rightHeader()->path();
  const QString oldLeft = m_leftDoc ? m_leftDoc->filePath : QString();
  const QString oldRight = m_rightDoc ? m_rightDoc->filePath : QString();
  // The paths put back as they are ask for nothing more.
  if (left == oldLeft && right == oldRight)
    return;
  // Nothing is closed before the edits of the editable side are saved or
  // given up; a cancelled question shows the compared paths again. A path
  // that names no file closes nothing: it is refused without the question.
  const bool bothFiles = QFileInfo(left).isFile() && QFileInfo(right).isFile();
  // The tests run from left to right, so the question appears only for two existing files and no
  // earlier answer. After a swap that already asked, the signal goes out at once; with a mistyped
  // path it goes out too, and the receiver has to refuse it.
  if (bothFiles && !saveAsked && !askToSave()) {
    showPaths(oldLeft, oldRight);
    return;
  }
  emit comparisonDocsChanged(left, right);
}
