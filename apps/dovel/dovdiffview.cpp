/*
 * Turns workspace comparisons into tabs, each with canvases above and change cards below, and
 * keeps the two halves in step. DovDiffTabWidget::applyComparison hands each pair of workspaces to
 * updateOrCreateView, which makes a view or refills one through populateViews. There the
 * comparison becomes a list of document pairs, the pairs become highlight marks, and connectViews
 * joins the halves by signals. The same two workspaces as before keep their canvases, while the
 * summary, marks and connections are renewed. The save and restore methods carry the tab index,
 * selection, filters and scroll position from the old widgets to the new.
 */
#include "dovdiffview.h"

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovdiffcanvas.h"
#include "dovdifffilteraction.h"
#include "dovdiffopennavigatoraction.h"
#include "dovdiffsummaryfilterwidget.h"
#include "dovdiffworkspaceview.h"
#include "dovmaindoc.h"
#include "dovoperation.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "dovsuperdocview.h"
#include "qvexext/qvexdialog.h"
#include "ui/wksp/diff/workspace.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QScrollBar>
#include <QSet>
#include <QSplitter>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
// The ids of the objects a pair's changes name on one side. The changed
// components are top-level objects: one walk over those, hashing only the
// keys of the kinds asked for, finds them; a key not found that way (a
// child) falls back to the document's table of every object, made once.
class ChangedObjectIds
{
public:
  ChangedObjectIds(DovDoc* doc, const QList<DovDiffChange>& changes, bool leftSide) : m_doc(doc)
  {
    // A pair may have no document on this side. Nothing is collected then, and find answers
    // INVALID_ID.
    if (!doc)
      return;
    QSet<DovObjProps::PersistentID> wanted;
    QSet<int> kinds;
    // A change that names no object on this side adds nothing to the wanted keys.
    for (const DovDiffChange& change : changes)
      if (const auto& id = leftSide ? change.leftObject : change.rightObject) {
        wanted.insert(*id);
        kinds.insert(id->type);
      }
    if (wanted.isEmpty())
      return;
    m_found.reserve(wanted.size());
    for (DovObject* object : doc->getAllObjects()) {
      // The kind is tested first, which spares the key work for objects no change can mean. An
      // object with an empty key is left out as well, since it could not be told from others by
      // key.
      if (!kinds.contains(object->objectType()) || object->persistentKey().isEmpty())
        continue;
      const DovObjProps::PersistentID id = object->persistentID();
      // Should two objects carry the same key, the first one in the document's order is kept.
      if (wanted.contains(id) && !m_found.contains(id))
        m_found.insert(id, object->id());
    }
  }

  // Looks in the result of the walk first and asks the document only on a miss. m_all lives as
  // long as this object, so later misses on the same side can use the same table.
  DovObjectID find(const DovObjProps::PersistentID& id)
  {
    const auto it = m_found.constFind(id);
    if (it != m_found.cend())
      return *it;
    return m_doc ? m_doc->toObjectID(id, &m_all) : DovObject::INVALID_ID;
  }

private:
  // Not owned. It has to outlive this object, because find may still turn to it after the
  // constructor's walk.
  DovDoc* m_doc = nullptr;
  QHash<DovObjProps::PersistentID, DovObjectID> m_found;
  QHash<DovObjProps::PersistentID, DovObjectID> m_all;
};

// Records the kind of one change under the document's title and the object's id. If several
// changes name the same object, the last one decides its kind, as the insertion replaces the
// earlier value.
void addHighlights(QHash<QString, QHash<DovObjectID, int>>& out, DovDoc* doc, const DovDiffChange& change,
                   bool leftSide, ChangedObjectIds& ids)
{
  if (!doc)
    return;
  const auto& id = leftSide ? change.leftObject : change.rightObject;
  if (!id)
    return;
  // Whatever is neither an addition nor a deletion is marked as a modification.
  int kind = DovObjProps::DiffModification;
  if (change.changeType == DovDiffChange::Added)
    kind = DovObjProps::DiffAddition;
  else if (change.changeType == DovDiffChange::Deleted)
    kind = DovObjProps::DiffDeletion;
  // An id of zero counts as not found, and the change then leaves no mark on the canvas.
  if (DovObjectID objectId = ids.find(*id))
    out[doc->title()].insert(objectId, kind);
}
} // namespace

// --- View ---------------------------------------------------------------------

DovDiffView::DovDiffView(DovSuperDoc* left, DovSuperDoc* right, const QString& leftName,
                         const QString& rightName, const ui::wksp::diff::Workspace& comparison,
                         bool leftReadOnly, bool threeWay, bool resolvable, QWidget* parent)
    : QWidget(parent)
{
  setObjectName(QStringLiteral("VEX_DIFF_VIEW"));
  populateViews(left, right, leftName, rightName, comparison, leftReadOnly, threeWay, resolvable);
}

// Lists the main documents first, then the modified, added, deleted and identical sub-documents.
// The main pair is left out when the comparison has none or either workspace is null. With a null
// workspace the sub-document pairs are still made, with a null document on that side.
QList<DovDiffPair> DovDiffView::pairsOf(DovSuperDoc* left, DovSuperDoc* right,
                                        const ui::wksp::diff::Workspace& comparison)
{
  QList<DovDiffPair> pairs;
  if (comparison.mainDocument() && left && right) {
    DovDiffPair main;
    main.left = left->mainDocument();
    main.right = right->mainDocument();
    main.title = main.left ? main.left->title() : QString();
    main.changes = dovDiffChangesOf(&*comparison.mainDocument());
    main.result = ui::wksp::diff::DocumentRef(&*comparison.mainDocument());
    pairs << main;
  }
  // Going over the addresses of the four lists avoids copying them.
  for (const auto* entries : {&comparison.modifiedSubDocuments(), &comparison.addedSubDocuments(),
                              &comparison.deletedSubDocuments(), &comparison.identicalSubDocuments()}) {
    for (const ui::wksp::diff::SubDocumentEntry& entry : *entries) {
      DovDiffPair pair;
      // The later document gives the title unless it is missing or untitled; then the earlier one
      // does. With no document after and one titled "Door" before, the pair is called "Door". Both
      // sides are looked up under this one title, and with neither document to name it the title
      // is empty.
      const DovSubDoc* named = entry.after && !entry.after->title().isEmpty() ? entry.after : entry.before;
      pair.title = named ? named->title() : QString();
      pair.left = left ? left->subDocument(pair.title) : nullptr;
      pair.right = right ? right->subDocument(pair.title) : nullptr;
      pair.changes = dovDiffChangesOf(&entry.result);
      pair.result = ui::wksp::diff::DocumentRef(&entry.result);
      pairs << pair;
    }
  }
  return pairs;
}

// Fills the view on construction and again on each new comparison. When the widgets are rebuilt,
// the new halves are made, marked and connected before they take the old ones' places in the
// splitter. When the canvases are reused, threeWay and resolvable are not looked at, because the
// workspace view made with them stays.
void DovDiffView::populateViews(DovSuperDoc* left, DovSuperDoc* right, const QString& leftName,
                                const QString& rightName, const ui::wksp::diff::Workspace& comparison,
                                bool leftReadOnly, bool threeWay, bool resolvable)
{
  // A re-comparison of the same workspaces keeps the canvases (their scenes
  // are the expensive part) and renews the marks and the cards.
  const bool reuseCanvases = m_workspaceView && m_left == left && m_right == right;
  // These assignments have to follow the reuse test, which compares the new pointers with the old
  // ones.
  m_left = left;
  m_right = right;
  m_pairs = pairsOf(left, right, comparison);
  if (reuseCanvases) {
    m_workspaceView->setComparison(&comparison);
    refreshSummary(leftName, rightName, leftReadOnly);
    return;
  }

  // The members are about to point at the new widgets, so the old ones are remembered here for
  // replacing and deleting them further down.
  QDialog* oldDialog = m_filterDialog;
  DovDiffWorkspaceView* oldWorkspace = m_workspaceView;
  DovDiffSplitSummaryView* oldSummary = m_summaryView;
  // The old halves live on until the event loop deletes them. Cutting the signals they send keeps
  // them from driving this view or its new widgets in the meantime.
  if (oldWorkspace)
    disconnect(oldWorkspace, nullptr, nullptr, nullptr);
  if (oldSummary)
    disconnect(oldSummary, nullptr, nullptr, nullptr);

  // The summary takes the callbacks in its constructor, so they have to be ready before it is
  // made.
  m_callbacks = makeCallbacks();
  auto* dialog = new QVEXDialog(this);
  dialog->setObjectName(QStringLiteral("DiffFilterDialog"));
  dialog->setWindowTitle(tr("Filter Changes"));
  auto* dialogLayout = new QVBoxLayout(dialog);
  m_filterDialog = dialog;

  m_workspaceView =
      new DovDiffWorkspaceView(left, right, &comparison, dialog, leftReadOnly, threeWay, resolvable);
  m_summaryView =
      new DovDiffSplitSummaryView(m_pairs, leftName, rightName, dialog, leftReadOnly, nullptr, m_callbacks);
  unifySizePolicies();
  // Added after both views have been given the dialog, so the button row comes below anything they
  // put into its layout.
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, Qt::Horizontal, dialog);
  connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  dialogLayout->addWidget(buttons, 0, Qt::AlignRight);

  applyMarks();
  connectViews();

  if (m_splitter) {
    // Both positions are read before either half is replaced, since a replaced widget is no longer
    // found in the splitter.
    const int top = oldWorkspace ? m_splitter->indexOf(oldWorkspace) : 0;
    const int bottom = oldSummary ? m_splitter->indexOf(oldSummary) : 1;
    // replaceWidget gives the new widget the old one's place and size but leaves the old one
    // without a parent. Nothing else would then delete it, hence the explicit deletion below.
    m_splitter->replaceWidget(top, m_workspaceView);
    m_splitter->replaceWidget(bottom, m_summaryView);
    for (QWidget* old : {static_cast<QWidget*>(oldDialog), static_cast<QWidget*>(oldWorkspace),
                         static_cast<QWidget*>(oldSummary)})
      if (old) {
        old->hide();
        // Deletion waits for the event loop because this call may have come from a signal of one
        // of these widgets or their children.
        old->deleteLater();
      }
  } else {
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setHandleWidth(2);
    m_splitter->setContentsMargins(0, 0, 0, 0);
    m_splitter->addWidget(m_workspaceView);
    m_splitter->addWidget(m_summaryView);
    // A splitter that has not been laid out can report a very small height, so at least 300 is
    // assumed. The upper half gets about two thirds and the lower one the rest, rounding included:
    // 300 splits into 200 and 100, 500 into 332 and 168.
    const int h = std::max(300, m_splitter->height());
    m_splitter->setSizes({2 * (h / 3), h - 2 * (h / 3)});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);
  }
  // The summary follows the document shown above.
  if (DovDoc* doc = m_workspaceView->activeDocument())
    m_summaryView->onActiveDocChanged(doc->title());
}

// The callbacks hold a QPointer and not a bare this, so one that is called after the view has gone
// answers null. They also answer null while there is no workspace view, or when a side has no
// workspace.
DovDiffComparisonCallbacks DovDiffView::makeCallbacks()
{
  // Each answers from the halves shown at the time of the call: the
  // workspace view is replaced on every new pair.
  auto documentOf = [view = QPointer<DovDiffView>(this)](bool leftSide, const QString& title) -> DovDoc* {
    DovDiffWorkspaceView* workspace = view ? view->m_workspaceView : nullptr;
    if (!workspace)
      return nullptr;
    DovSuperDocView* side = leftSide ? workspace->leftView() : workspace->rightView();
    DovSuperDoc* sd = side ? side->superDocument() : nullptr;
    return sd ? sd->document(title) : nullptr;
  };
  DovDiffComparisonCallbacks callbacks;
  callbacks.rightDocument = [documentOf](const QString& title) { return documentOf(false, title); };
  callbacks.leftDocument = [documentOf](const QString& title) { return documentOf(true, title); };
  callbacks.canvasForLink = [view = QPointer<DovDiffView>(this)](DovFeatLink* link) -> DovCanvas* {
    return view && view->m_workspaceView ? view->m_workspaceView->canvasForLink(link) : nullptr;
  };
  return callbacks;
}

// Has to run again whenever either half is replaced, as a new widget knows nothing of the shared
// columns.
void DovDiffView::unifySizePolicies()
{
  // The same columns above and below: the sides share what the tool bars
  // between them leave.
  static const QList<QSizePolicy> policies{QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored),
                                           QSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred),
                                           QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored)};
  m_workspaceView->configureSizePolicies(policies);
  m_summaryView->configureSizePolicies(policies);
}

// Rebuilds the marks of both sides from m_pairs, which therefore has to be up to date. The outer
// key is the document title, the inner one the object id. The two id lookups are made once per
// pair and shared by all its changes, so a document is not walked again for each change.
void DovDiffView::applyMarks()
{
  QHash<QString, QHash<DovObjectID, int>> leftMarks;
  QHash<QString, QHash<DovObjectID, int>> rightMarks;
  for (const DovDiffPair& pair : std::as_const(m_pairs)) {
    ChangedObjectIds leftIds(pair.left, pair.changes, true);
    ChangedObjectIds rightIds(pair.right, pair.changes, false);
    for (const DovDiffChange& change : pair.changes) {
      addHighlights(leftMarks, pair.left, change, true, leftIds);
      addHighlights(rightMarks, pair.right, change, false, rightIds);
    }
  }
  m_workspaceView->setChanges(leftMarks, rightMarks);
}

// Replaces the summary under a workspace view that stays. It relies on m_pairs already holding the
// new comparison and on an earlier full build having made the summary, the dialog and the
// splitter.
void DovDiffView::refreshSummary(const QString& leftName, const QString& rightName, bool leftReadOnly)
{
  DovDiffSplitSummaryView* oldSummary = m_summaryView;
  // The user's filters live in the old filter widget, so they are read before it goes and put into
  // its successor.
  const QStringList deselected = oldSummary->filterWidget()->deselectedLabels();
  const QString nameFilter = oldSummary->filterWidget()->componentNameFilter();
  disconnect(oldSummary, nullptr, nullptr, nullptr);
  // The workspace view stays, so its connections to the old summary and to this view are cut one
  // receiver at a time. Without that, connectViews would add second ones and comparisonDocsChanged
  // would go out twice. Its connections to other receivers are left alone.
  disconnect(m_workspaceView, nullptr, oldSummary, nullptr);
  disconnect(m_workspaceView, nullptr, this, nullptr);
  // The old filter widget leaves the dialog with its summary.
  oldSummary->filterWidget()->hide();
  oldSummary->filterWidget()->setParent(oldSummary);
  m_summaryView = new DovDiffSplitSummaryView(m_pairs, leftName, rightName, m_filterDialog, leftReadOnly,
                                              nullptr, m_callbacks);
  unifySizePolicies();
  // Position 0 puts the new filter widget above the close button, which is already in the layout.
  if (auto* layout = qobject_cast<QVBoxLayout*>(m_filterDialog->layout()))
    layout->insertWidget(0, m_summaryView->filterWidget());
  m_summaryView->filterWidget()->restoreFilters(deselected, nameFilter);
  m_splitter->replaceWidget(m_splitter->indexOf(oldSummary), m_summaryView);
  oldSummary->hide();
  oldSummary->deleteLater();
  applyMarks();
  connectViews();
  if (DovDoc* doc = m_workspaceView->activeDocument())
    m_summaryView->onActiveDocChanged(doc->title());
}

// Joins the current halves in both directions and passes two signals of the workspace view on as
// this view's own. It makes new connections without looking for old ones, so it may run just once
// for a given pair of halves unless they are disconnected in between.
void DovDiffView::connectViews()
{
  connect(m_workspaceView, &DovDiffWorkspaceView::showPropertyView, m_summaryView,
          qOverload<const DovObjPersistentID&, const DovDoc*>(&DovDiffSplitSummaryView::showPropertyView));
  connect(m_summaryView, &DovDiffSplitSummaryView::diffSelectionChanged, m_workspaceView,
          &DovDiffWorkspaceView::onSelectionChanged);
  connect(m_workspaceView, &DovDiffWorkspaceView::canvasSelectionChanged, m_summaryView,
          &DovDiffSplitSummaryView::onObjectSelectionChanged);
  connect(m_summaryView, &DovDiffSplitSummaryView::filteredObjectsChanged, m_workspaceView,
          &DovDiffWorkspaceView::onFilteredObjectsChanged);
  connect(m_workspaceView, &DovDiffWorkspaceView::activeDocChanged, m_summaryView,
          &DovDiffSplitSummaryView::onActiveDocChanged);
  connect(m_workspaceView, &DovDiffWorkspaceView::comparisonDocsChanged, this,
          &DovDiffView::comparisonDocsChanged);
  connect(m_workspaceView, &DovDiffWorkspaceView::confirmResolved, this, &DovDiffView::confirmResolved);
  connect(m_summaryView, &DovDiffSplitSummaryView::updateTotalCount, m_workspaceView,
          &DovDiffWorkspaceView::onUpdateTotalCount);
  connect(m_summaryView, &DovDiffSplitSummaryView::numSelectedFiltersChanged, m_workspaceView->filterAction(),
          &DovDiffFilterAction::updateIcon);
  // The connections above carry later changes only. The filter count and totals the summary
  // already has are therefore handed over directly, or the icon and counter would stay behind
  // until the next change.
  m_workspaceView->filterAction()->updateIcon(m_summaryView->filterWidget()->numSelectedFilters());
  m_workspaceView->onUpdateTotalCount(m_summaryView->totalCount(), m_summaryView->shownCount());
}

// Collects what the user would miss after a rebuild, in terms that do not depend on the widgets or
// on object ids.
DovDiffViewState DovDiffView::viewState() const
{
  DovDiffViewState state;
  if (DovDoc* doc = m_workspaceView->activeDocument())
    state.documentTitle = doc->title();
  auto selectionOf = [](DovCanvas* canvas) -> std::optional<QSet<DovObjProps::PersistentID>> {
    if (!canvas || !canvas->document())
      return std::nullopt;
    QSet<DovObjProps::PersistentID> ids;
    for (const DovObjProps* props : canvas->selectedObjects())
      if (DovObject* object = canvas->document()->objectWithID(props->objectId()))
        ids.insert(object->topLevel()->persistentID());
    return ids;
  };
  state.leftSelection = selectionOf(m_workspaceView->leftView()->currentCanvas());
  state.rightSelection = selectionOf(m_workspaceView->rightView()->currentCanvas());
  state.navigatorsOpen = m_workspaceView->navigatorAction()->isChecked();
  state.navigationSynchronised = m_workspaceView->syncAction()->isChecked();
  if (DovDiffSummaryView* cards = m_summaryView->leftView()) {
    state.summaryScroll = cards->verticalScrollBar()->value();
    const int current = m_summaryView->changeIndexOf(cards->selectionModel()->currentIndex());
    // The index is checked against the pair's changes, as there may be no current card; the state
    // then holds no current change.
    if (const DovDiffPair* pair = m_summaryView->activePair();
        pair && current >= 0 && current < pair->changes.size())
      state.currentChange = std::pair(int(pair->changes[current].componentType), pair->changes[current].name);
  }
  state.deselectedFilterLabels = m_summaryView->filterWidget()->deselectedLabels();
  state.nameFilter = m_summaryView->filterWidget()->componentNameFilter();
  return state;
}

// The order matters. The tab is chosen first because the current canvas and the active pair follow
// from it, the filters come next because they decide which cards there are, and the cards are
// looked up after that.
void DovDiffView::restoreViewState(const DovDiffViewState& state)
{
  if (state.documentTitle)
    m_workspaceView->selectDocumentTab(*state.documentTitle);
  m_summaryView->filterWidget()->restoreFilters(state.deselectedFilterLabels, state.nameFilter);
  // A selection that was never read and an empty one both clear the canvas here. The summary is
  // told about the left selection further down only if one was read.
  const QList<DovObjProps::PersistentID> left =
      state.leftSelection ? state.leftSelection->values() : QList<DovObjProps::PersistentID>();
  const QList<DovObjProps::PersistentID> right =
      state.rightSelection ? state.rightSelection->values() : QList<DovObjProps::PersistentID>();
  m_workspaceView->onSelectionChanged(left, right, false);
  if (DovCanvas* canvas = m_workspaceView->leftView()->currentCanvas(); canvas && state.leftSelection)
    m_summaryView->onObjectSelectionChanged(*state.leftSelection, {}, canvas->document(),
                                            state.leftSelection->isEmpty());
  if (DovDiffSummaryView* cards = m_summaryView->leftView()) {
    const DovDiffPair* pair = m_summaryView->activePair();
    // The first change with the same kind and name is taken. If the change is gone, or its card is
    // not to be found, the current card is left as it is.
    for (int i = 0; state.currentChange && pair && i < pair->changes.size(); ++i)
      if (int(pair->changes[i].componentType) == state.currentChange->first &&
          pair->changes[i].name == state.currentChange->second) {
        if (const QModelIndex card = m_summaryView->cardOf(i); card.isValid())
          cards->selectionModel()->setCurrentIndex(card, QItemSelectionModel::NoUpdate);
        break;
      }
    // The scroll position comes after the current card, since making a card current can scroll the
    // list.
    if (state.summaryScroll)
      cards->verticalScrollBar()->setValue(*state.summaryScroll);
  }
  m_workspaceView->navigatorAction()->setChecked(state.navigatorsOpen);
  m_workspaceView->syncAction()->setChecked(state.navigationSynchronised);
}

// --- Tabs ---------------------------------------------------------------------

DovDiffTabWidget::DovDiffTabWidget(QWidget* parent) : QVEXTabWidget(false, parent)
{
  setObjectName(QStringLiteral("CompareTabView"));
  setTabsClosable(true);
  // A click on a tab leaves the keyboard focus where it was.
  tabBar()->setFocusPolicy(Qt::NoFocus);
  tabBar()->setElideMode(Qt::ElideRight);
  // Closing any tab leaves compare mode, through the compared document's
  // own close (which asks the three-way question when there is one).
  connect(this, &QTabWidget::tabCloseRequested, this, [] {
    if (DocumentController* controller = DovApp::activeDocumentController())
      controller->closeDocument(false);
  });
}

DovDiffView* DovDiffTabWidget::currentView() const { return qobject_cast<DovDiffView*>(currentWidget()); }

// Answers null for an index out of range or a page of another type; updateOrCreateView takes that
// as the sign to make a view.
DovDiffView* DovDiffTabWidget::viewAt(int index) const
{
  if (index < 0 || index >= count())
    return nullptr;
  return qobject_cast<DovDiffView*>(widget(index));
}

// Does nothing until setComparison has supplied a comparison. Both base comparisons are needed for
// the three-way tabs; with just one of them the first tab is all that gets filled. Tabs are made
// or refilled here but not removed, and the pending data stays, so the call can be repeated.
void DovDiffTabWidget::applyComparison()
{
  if (!m_pending || !m_pending->comparison)
    return;
  const Pending& p = *m_pending;
  const bool threeWay = p.baseLeftComparison && p.baseRightComparison;
  updateOrCreateView(0, p.left, p.right, p.leftLabel, p.rightLabel, p.leftName, p.rightName, *p.comparison,
                     false, threeWay, threeWay, p.plainTitle);
  if (threeWay) {
    // In both further tabs the base is the left side and read-only, and the tab title names the
    // two documents.
    updateOrCreateView(1, p.base, p.left, p.baseLabel, p.leftLabel, p.baseName, p.leftName,
                       *p.baseLeftComparison, true, true, true, false);
    updateOrCreateView(2, p.base, p.right, p.baseLabel, p.rightLabel, p.baseName, p.rightName,
                       *p.baseRightComparison, true, true, true, false);
  }
}

// An existing view is refilled and keeps its tab title. A new one gets its connections here, once,
// because the view itself outlives every refill of its contents.
void DovDiffTabWidget::updateOrCreateView(int index, DovSuperDoc* first, DovSuperDoc* second,
                                          const QString& firstLabel, const QString& secondLabel,
                                          const QString& firstName, const QString& secondName,
                                          const ui::wksp::diff::Workspace& comparison, bool leftReadOnly,
                                          bool threeWay, bool resolvable, bool plainTitle)
{
  DovDiffView* view = viewAt(index);
  if (view) {
    view->populateViews(first, second, firstName, secondName, comparison, leftReadOnly, threeWay, resolvable);
  } else {
    view =
        new DovDiffView(first, second, firstName, secondName, comparison, leftReadOnly, threeWay, resolvable);
    connect(view, &DovDiffView::comparisonDocsChanged, this, &DovDiffTabWidget::comparisonDocsChanged);
    connect(view, &DovDiffView::confirmResolved, this, &DovDiffTabWidget::confirmResolved);
    view->setAutoFillBackground(true);
    QString title = tr("Compare Workspaces");
    if (!plainTitle) {
      // An asterisk marks a first document with unsaved operations when the tab is made: labels A
      // and B give "*A vs. B".
      const bool modified = first && first->operationStack && first->operationStack->isModified();
      title = QStringLiteral("%1%2 vs. %3")
                  .arg(modified ? QStringLiteral("*") : QString(), firstLabel, secondLabel);
    }
    insertTab(index, view, title);
  }
  // Done for old and new views alike, since a refill may have replaced the workspace view along
  // with its headers.
  view->workspaceView()->setHeaderTitles(firstLabel, secondLabel);
}

void DovDiffTabWidget::removeAllTabs()
{
  // The pages go once the event that asked for this has ended (it may come
  // from one of their own widgets); until then they are hidden and their
  // document views follow nothing, as on the way out of compare mode.
  while (count() > 0) {
    // removeTab takes the page out without deleting it, so the pointer is fetched first and the
    // page is deleted separately below.
    QWidget* page = widget(count() - 1);
    removeTab(count() - 1);
    for (DovSuperDocView* view : page->findChildren<DovSuperDocView*>())
      view->blockSignals(true);
    page->hide();
    page->deleteLater();
  }
}

void DovDiffTabWidget::saveCurrentIndex() { m_savedIndex = currentIndex(); }

// Uses the saved index once and forgets it. An index that no longer exists is ignored: with 2
// saved and one tab left, the current tab stays.
void DovDiffTabWidget::restoreCurrentIndex()
{
  if (m_savedIndex && *m_savedIndex >= 0 && *m_savedIndex < count())
    setCurrentIndex(*m_savedIndex);
  m_savedIndex.reset();
}

// Stores the state of the current tab only; without a view, an earlier saved state is left in
// place. When the sides change places the two selections are exchanged, as they are the parts of
// the state that differ by side.
void DovDiffTabWidget::saveViewState(bool swapSides)
{
  DovDiffView* view = currentView();
  if (!view)
    return;
  m_savedState = view->viewState();
  if (swapSides)
    std::swap(m_savedState->leftSelection, m_savedState->rightSelection);
}

// Works on the tab that is current at the time, so restoreCurrentIndex belongs before it. The
// state is dropped afterwards even if there was no view to take it.
void DovDiffTabWidget::restoreViewState()
{
  if (!m_savedState)
    return;
  if (DovDiffView* view = currentView())
    view->restoreViewState(*m_savedState);
  m_savedState.reset();
}
