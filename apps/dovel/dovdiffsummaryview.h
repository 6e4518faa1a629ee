#pragma once
// The lower half of a comparison tab: the changes of the document pair
// shown above, as cards grouped by kind of component, one list for each
// side kept in step, the filter by kind and by name, the change count and
// "Copy to Left".

#include "dovdiffchanges.h"
#include "dovdiffcomparisoncallbacks.h"
#include "dovdiffcopytoleftaction.h"
#include "dovdiffsummarycarddelegate.h"
#include "dovdiffsummaryfilterwidget.h"
#include "dovdiffsummarymodel.h"
#include "dovdiffworkspaceview.h"

#include <QHash>
#include <QItemSelectionModel>
#include <QList>
#include <QPersistentModelIndex>
#include <QSet>
#include <QSizePolicy>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeView>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class DovCanvas;
class DovDiffToolBar;
class DovItemViewSynchronizer;
class DovDoc;
class DovFeatLink;
class DovSuperDoc;
class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;

// One compared document pair: the documents of both sides with one title
// (the side that lacks the document holds none) and its changes.
struct DovDiffPair
{
  QString title;
  DovDoc* left = nullptr;
  DovDoc* right = nullptr;
  QList<DovDiffChange> changes;
  // The engine's result of the pair, for the property comparison.
  std::optional<ui::wksp::diff::DocumentRef> result;
};

using DovObjPersistentIDList = QList<DovObjProps::PersistentID>;

// The change cards of one compared document pair seen from one side: the
// summary's card model through its filter proxy, painted by the card
// delegate. The two sides' lists share the proxy and one selection model,
// so a selection, a filter or a tick made through either shows in both.
// A selected card is a ticked card: what "Copy to Left" takes.
class DovDiffSummaryView : public QTreeView
{
  Q_OBJECT
public:
  // side: 1 the left (before) side, 2 the right (after) side.
  DovDiffSummaryView(DovDiffSummaryModel* model, DovDiffSummaryCardModel* cardModel,
                     DovDiffSummaryCardProxyModel* proxyModel, QItemSelectionModel* selectionModel, int side,
                     QWidget* parent = nullptr);

  void setCheckable(bool requested);
  bool isCheckable() const { return m_checkable; }
  bool hasSelection() const;
  // 2 for a custom transformer pair, 1 for the main documents.
  int documentKind() const;
  bool selectionHasRuntimeOrderChange() const;
  DovDiffSummaryModel* summaryModel() const;
  DovDiffSummaryCardModel* cardModel() const { return m_cardModel; }
  DovDiffSummaryCardProxyModel* proxyModel() const { return m_proxyModel; }
  DovDiffSummaryCardDelegate* cardDelegate() const { return m_delegate; }
  // The summary item behind a card of the proxy; null for none.
  DovDiffSummaryItem* itemOf(const QModelIndex& proxyIndex) const;
  // The ticked cards' items, group cards left out.
  QList<DovDiffSummaryItem*> checkedItems() const;
  // The items of every card, ticked or not, group cards left out.
  QList<DovDiffSummaryItem*> allCardItems() const;
  // The card of an object of the pair, in the proxy; invalid when it has
  // none or its card is filtered out.
  QModelIndex cardOfObject(const DovObjPersistentID& id) const;
  // The objects of the cards the filters hide.
  QList<DovObjProps::PersistentID> filteredOutObjectIds() const;

signals:
  void diffSelectionChanged(const DovObjPersistentIDList& selected, const DovObjPersistentIDList& deselected,
                            bool zoomToSelection);
  void selectedItemsChanged(bool hasSelection, bool isCheckable);
  void filteredObjectsChanged(const DovObjPersistentIDList& filtered,
                              const DovObjPersistentIDList& unfiltered);
  void indexHovered(const QModelIndex& hoverIndex) const;
  void expandGroup(const QModelIndex& index) const;
  void collapseGroup(const QModelIndex& index) const;
  // Copy to Left of one card (an index of the summary model).
  void merge(const QModelIndex& summaryIndex);
  // The card menu is about to show; whoever copies may disable its entry.
  void contextMenuAboutToShow(QMenu* menu);
  // The property comparison of a card (an index of the proxy).
  void propertyViewRequested(const QModelIndex& proxyIndex);

public slots:
  // The canvases' selection: the cards of these objects are selected, the
  // others deselected; the view itself reports nothing for it.
  void updateSelection(const DovObjPersistentIDSet& select, const DovObjPersistentIDSet& deselect,
                       const DovDoc* doc, bool clearAllSelection);
  void setComponentTypeFilter(const std::vector<DovDiffSummaryItem::ComponentType>& types);
  void setComponentNameFilter(const QString& name);
  // Both filters at once, announcing nothing.
  void setFilters(const std::vector<DovDiffSummaryItem::ComponentType>& types, const QString& name);
  void resetFilteredObjects();
  void selectItem(const QModelIndex& index, QItemSelectionModel::SelectionFlags flags);
  void onToggleExpandState(const QModelIndex& index);
  void onIndexHovered(const QModelIndex& hoverIndex);
  void onRestoreExpandedGroups();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
  DovObjPersistentIDList rangeObjectIds(const QItemSelection& ranges) const;
  void deselectWhere(const std::function<bool(const DovDiffSummaryItem*)>& hidden);
  void emitFilteredObjectsDelta(const QList<DovObjProps::PersistentID>& before,
                                const QList<DovObjProps::PersistentID>& after);
  void onCardClicked(const QModelIndex& index);
  void showContextMenu(const QPoint& point);
  void buildObjectCards() const;
  void hideEmptyGroups();

  DovDiffSummaryModel* m_model = nullptr;
  DovDiffSummaryCardModel* m_cardModel = nullptr;
  DovDiffSummaryCardProxyModel* m_proxyModel = nullptr;
  DovDiffSummaryCardDelegate* m_delegate = nullptr;
  QSet<QModelIndex> m_suppressedUpdates;
  bool m_checkable = true;
  bool m_emittingSelection = false;
  bool m_applyingExternalSelection = false;
  QPersistentModelIndex m_hoveredIndex;
  int m_side = 0;
  QSet<int> m_expandedGroups;
  // Card-model index of each object's card, made at the first lookup.
  mutable std::optional<QHash<DovObjProps::PersistentID, QPersistentModelIndex>> m_objectCards;
};

class DovDiffSplitSummaryView : public QWidget
{
  Q_OBJECT
public:
  // The models and both lists of one document pair.
  struct SummaryViews
  {
    DovDiffSummaryModel* model = nullptr;
    DovDiffSummaryCardModel* cardModel = nullptr;
    DovDiffSummaryCardProxyModel* proxyModel = nullptr;
    QItemSelectionModel* selectionModel = nullptr;
    DovDiffSummaryView* left = nullptr;
    DovDiffSummaryView* right = nullptr;
    DovItemViewSynchronizer* synchronizer = nullptr;
    // Summary item -> index of its change in the pair's list.
    QHash<const DovDiffSummaryItem*, int> changeOfItem;
    QHash<int, const DovDiffSummaryItem*> itemOfChange;
    bool isComplete() const
    {
      return model && cardModel && proxyModel && selectionModel && left && right && synchronizer;
    }
  };

  // linkCanvas: the canvas that draws a connection, for the connections'
  // property comparison.
  DovDiffSplitSummaryView(const QList<DovDiffPair>& pairs, const QString& leftName, const QString& rightName,
                          QWidget* filterDialog, bool leftReadOnly, QWidget* parent = nullptr,
                          DovDiffComparisonCallbacks callbacks = {});

  // The lists of the document pair shown now.
  DovDiffSummaryView* leftView() const { return activeSummaryViews().left; }
  DovDiffSummaryView* rightView() const { return activeSummaryViews().right; }
  SummaryViews activeSummaryViews() const { return m_cache.value(m_activeTitle); }
  DovDiffSummaryFilterWidget* filterWidget() const { return m_filter; }
  DovDiffCopyToLeftAction* copyToLeftAction() const { return m_copyToLeft; }
  const DovDiffPair* activePair() const;
  int totalCount() const { return m_total; }
  int shownCount() const { return m_shown; }
  // The card (an index of the shown lists' proxy) of a change of the
  // active pair; invalid when the change has none or it is filtered out.
  QModelIndex cardOf(int changeIndex) const;
  // The change of the active pair a card stands for; -1 for group cards.
  int changeIndexOf(const QModelIndex& proxyIndex) const;
  // The changes whose cards are ticked.
  QList<DovDiffChange> checkedChanges() const;
  // Copy to Left: the given change only (index into the active pair), or
  // every ticked change when the index is -1. False when nothing was merged.
  bool merge(int changeIndex);
  QString copyToLeftToolTip() const;
  // The side-by-side property comparison of one change of the active
  // pair; editing from it edits the left side's component.
  void showPropertyView(int changeIndex);
  // The property comparison of one object of either side, asked for by a
  // canvas: through its card, or for an unchanged component without one.
  void showPropertyView(const DovObjPersistentID& id, const DovDoc* doc);
  // The property comparison of a changed component known by its key.
  void showPropertyView(const QString& searchKey, DovDiffSummaryItem::ComponentType type, const DovDoc* doc);

  // The column policies (left, tool bar, right) shared with the canvases'
  // row above, so that the columns of both rows line up.
  void configureSizePolicies(const QList<QSizePolicy>& policies);

public slots:
  void onActiveDocChanged(const QString& title);
  // The editable side's history, one entry back or forth.
  void undoLast();
  void redoLast();
  // A canvas's selection changed by these objects: their cards follow.
  void onObjectSelectionChanged(const DovObjPersistentIDSet& select, const DovObjPersistentIDSet& deselect,
                                const DovDoc* document, bool clearAllSelection);

signals:
  void diffSelectionChanged(const QList<DovObjProps::PersistentID>& left,
                            const QList<DovObjProps::PersistentID>& right, bool zoom);
  void filteredObjectsChanged(const QHash<QString, QSet<DovObjProps::PersistentID>>& hidden);
  void updateTotalCount(int total, int shown);
  void numSelectedFiltersChanged(int count);

private:
  SummaryViews summaryViewsFor(const QString& title);
  DovDiffSummaryView* createSummaryView(SummaryViews& entry, int side);
  void mapChanges(SummaryViews& entry, const DovDiffPair& pair) const;
  void updateChangeCounts(int total, int shown);
  void updateCopyToLeftState();
  void emitHiddenObjects();
  void showPropertyViewOf(const QModelIndex& proxyIndex);
  // Opens the left component's own editor over the dialog; false when it
  // has none.
  bool editLeftComponent(const DovDiffPair& pair, const DovDiffChange& change, QWidget* dialogParent);
  bool editLeftObject(DovDoc* left, const DovObjPersistentID& id, QWidget* dialogParent);
  // Runs the comparison dialog of an item; Edit... runs `edit` from inside
  // it (only where the left side is editable). True when that edit changed
  // the left side, which closes the dialog.
  bool openPropertyDialog(DovDiffSummaryItem* item, bool editable, const std::function<bool(QWidget*)>& edit);
  bool editFromDialog(QWidget* dialog, const std::function<bool(QWidget*)>& edit);
  // The property comparison opened again after the edit's re-comparison,
  // which starts at once.
  void rememberForReopen(const DovDoc* document, const std::optional<DovObjPersistentID>& id,
                         const DovDiffSummaryItem& item);
  DovCanvas* leftCanvasOf(DovDoc* document) const;
  // The change a card stands for in the active pair; null for none.
  const DovDiffChange* changeOfItem(const SummaryViews& entry, const DovDiffSummaryItem* item) const;
  // The card item of each change by the objects it holds on either side.
  QHash<DovObjPersistentID, const DovDiffSummaryItem*> itemsByObject(const SummaryViews& entry) const;
  // Adds the objects a card selects on each canvas; without a change of
  // its own, the card's object (or `fallback`) on both.
  void addSideObjects(const SummaryViews& entry, const DovDiffSummaryItem* item,
                      QList<DovObjProps::PersistentID>& left, QList<DovObjProps::PersistentID>& right,
                      const DovObjPersistentID* fallback = nullptr) const;

  QList<DovDiffPair> m_pairs;
  DovDiffComparisonCallbacks m_callbacks;
  std::function<DovCanvas*(DovFeatLink*)> m_linkCanvas;
  QString m_activeTitle;
  QHash<QString, SummaryViews> m_cache;
  QStackedWidget* m_leftStack = nullptr;
  QStackedWidget* m_rightStack = nullptr;
  DovDiffToolBar* m_toolBar = nullptr;
  DovDiffCopyToLeftAction* m_copyToLeft = nullptr;
  DovDiffSummaryFilterWidget* m_filter = nullptr;
  QLabel* m_noChanges = nullptr;
  QLabel* m_noChangesRight = nullptr;
  QString m_leftName;
  QString m_rightName;
  bool m_leftReadOnly = false;
  // Set while a canvas selection is applied to the cards and while a
  // merge runs: the cards then report nothing back to the canvases.
  bool m_applyingCanvasSelection = false;
  bool m_merging = false;
  int m_total = 0;
  int m_shown = 0;
};
