#pragma once
// The lower half of a comparison tab: the changes of the document pair
// shown above, as cards grouped by kind of component, one list for each
// side kept in step, the filter by kind and by name, the change count and
// "Copy to Left".

#include "dovdiffchanges.h"
#include "dovdiffworkspaceview.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>
#include <optional>

class DovDiffToolBar;
class DovDoc;
class DovSuperDoc;
class QAction;
class QLabel;
class QLineEdit;
class QListWidget;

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

// The list of one side: group cards by kind, a card per change.
class DovDiffSummaryView : public QTreeWidget
{
  Q_OBJECT
public:
  static constexpr int kChangeRole = Qt::UserRole + 1;
  static constexpr int kComponentRole = Qt::UserRole + 2;

  DovDiffSummaryView(bool leftSide, bool checkable, QWidget* parent = nullptr);
  void showChanges(const QList<DovDiffChange>& changes);
  // The change of a card; -1 for group cards.
  int changeIndexOf(const QTreeWidgetItem* item) const;
  QTreeWidgetItem* cardOf(int changeIndex) const { return m_cards.value(changeIndex); }
  QList<QTreeWidgetItem*> groupCards() const { return m_groups.values(); }
  bool isCheckable() const { return m_checkable; }

private:
  bool m_leftSide = true;
  bool m_checkable = true;
  QHash<int, QTreeWidgetItem*> m_cards;
  QHash<int, QTreeWidgetItem*> m_groups;
};

// Which changes are shown: by kind of component and by name.
class DovDiffSummaryFilterWidget : public QWidget
{
  Q_OBJECT
public:
  explicit DovDiffSummaryFilterWidget(QWidget* parent = nullptr);
  QSet<int> acceptedComponentTypes() const;
  QString nameFilter() const;
  void setComponentTypeAccepted(int componentType, bool accepted);
  void setNameFilter(const QString& text);
  QLineEdit* nameEdit() const { return m_name; }
  QListWidget* typeList() const { return m_types; }

signals:
  void componentTypeFilterChanged(const QSet<int>& accepted);
  // Announced 100 ms after the last keystroke.
  void nameFilterChanged(const QString& text);
  void numSelectedFiltersChanged(int count);

private:
  QListWidget* m_types = nullptr;
  QLineEdit* m_name = nullptr;
  QTimer m_nameTimer;
};

class DovDiffSplitSummaryView : public QWidget
{
  Q_OBJECT
public:
  DovDiffSplitSummaryView(const QList<DovDiffPair>& pairs, const QString& leftName, const QString& rightName,
                          QWidget* filterDialog, bool leftReadOnly, QWidget* parent = nullptr);

  DovDiffSummaryView* leftView() const { return m_left; }
  DovDiffSummaryView* rightView() const { return m_right; }
  DovDiffSummaryFilterWidget* filterWidget() const { return m_filter; }
  QAction* copyToLeftAction() const { return m_copyToLeft; }
  const DovDiffPair* activePair() const;
  int totalCount() const { return m_total; }
  int shownCount() const { return m_shown; }
  // The changes whose left card is ticked.
  QList<DovDiffChange> checkedChanges() const;
  // Copy to Left: the given change only (index into the active pair), or
  // every ticked change when the index is -1. False when nothing was merged.
  bool merge(int changeIndex);
  QString copyToLeftToolTip() const;
  // The side-by-side property comparison of one change of the active
  // pair; editing from it edits the left side's component.
  void showPropertyView(int changeIndex);

public slots:
  void onActiveDocChanged(const QString& title);
  void onObjectSelectionChanged(const DovObjPersistentIDSet& selected, const DovDoc* document, bool leftSide);

signals:
  void diffSelectionChanged(const QList<DovObjProps::PersistentID>& left,
                            const QList<DovObjProps::PersistentID>& right, bool zoom);
  void filteredObjectsChanged(const QHash<QString, QSet<DovObjProps::PersistentID>>& hidden);
  void updateTotalCount(int total, int shown);
  void numSelectedFiltersChanged(int count);

private:
  void rebuild();
  void applyFilter();
  void onCardActivated(QTreeWidgetItem* item, bool zoom);
  void updateCopyToLeftState();
  void syncFrom(DovDiffSummaryView* from, DovDiffSummaryView* to);
  void showCardMenu(DovDiffSummaryView* view, const QPoint& position);
  bool passesFilter(const DovDiffChange& change) const;

  QList<DovDiffPair> m_pairs;
  QString m_activeTitle;
  DovDiffSummaryView* m_left = nullptr;
  DovDiffSummaryView* m_right = nullptr;
  DovDiffToolBar* m_toolBar = nullptr;
  QAction* m_copyToLeft = nullptr;
  DovDiffSummaryFilterWidget* m_filter = nullptr;
  QLabel* m_noChanges = nullptr;
  QString m_leftName;
  QString m_rightName;
  bool m_leftReadOnly = false;
  bool m_syncing = false;
  bool m_merging = false;
  int m_total = 0;
  int m_shown = 0;
};
