/*
 * Splits compare mode into a view that owns the widgets of one comparison, a plain state struct
 * that can outlive them, and a tab widget that creates and refills the views. The caller stores a
 * Pending with setComparison and then calls applyComparison. Path changes and confirmed
 * resolutions travel outward, from a view to the tab widget's signals of the same names. Saved
 * index and state are optional members that a save fills and the matching restore empties.
 */
#pragma once
// The comparison tabs of compare mode: one DovDiffView per compared pair of
// workspaces (one tab, or three in a three-way merge: ours against theirs,
// base against ours, base against theirs), each with the side-by-side
// canvases above and the change cards below.

#include "dovdiffcomparisoncallbacks.h"
#include "dovdiffsummaryview.h"
#include "qvexext/qvextabwidget.h"

#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

class DovCanvas;
class DovDiffWorkspaceView;
class DovFeatLink;
class DovSuperDoc;
class QDialog;
class QSplitter;
namespace ui::wksp::diff {
class Workspace;
}

// What a view keeps across a re-comparison.
struct DovDiffViewState
{
  std::optional<QString> documentTitle;
  // Position of the left card list's vertical scroll bar; without that list it has no value.
  std::optional<int> summaryScroll;
  // No value means there was no canvas with a document to read, while an empty set means that
  // nothing was selected on it.
  std::optional<QSet<DovObjProps::PersistentID>> leftSelection;
  std::optional<QSet<DovObjProps::PersistentID>> rightSelection;
  bool navigatorsOpen = true;
  bool navigationSynchronised = true;
  // The current card, by its kind and name: a change keeps both while it
  // lasts, whatever else a re-comparison renumbers.
  std::optional<std::pair<int, QString>> currentChange;
  QStringList deselectedFilterLabels;
  QString nameFilter;
};

class DovDiffView : public QWidget
{
  Q_OBJECT
public:
  DovDiffView(DovSuperDoc* left, DovSuperDoc* right, const QString& leftName, const QString& rightName,
              const ui::wksp::diff::Workspace& comparison, bool leftReadOnly, bool threeWay, bool resolvable,
              QWidget* parent = nullptr);

  // May be called again on a living view. The same two workspace pointers keep the workspace view
  // and the filter dialog; others replace both.
  void populateViews(DovSuperDoc* left, DovSuperDoc* right, const QString& leftName, const QString& rightName,
                     const ui::wksp::diff::Workspace& comparison, bool leftReadOnly, bool threeWay,
                     bool resolvable);
  DovDiffViewState viewState() const;
  void restoreViewState(const DovDiffViewState& state);
  DovSuperDoc* leftDocument() const { return m_left; }
  DovSuperDoc* rightDocument() const { return m_right; }
  DovDiffWorkspaceView* workspaceView() const { return m_workspaceView; }
  // The summary is replaced by every populateViews call, so a pointer from here should not be kept
  // across one.
  DovDiffSplitSummaryView* summaryView() const { return m_summaryView; }
  QDialog* filterDialog() const { return m_filterDialog; }
  const QList<DovDiffPair>& pairs() const { return m_pairs; }
  // The pairs and their changes of a comparison.
  static QList<DovDiffPair> pairsOf(DovSuperDoc* left, DovSuperDoc* right,
                                    const ui::wksp::diff::Workspace& comparison);

signals:
  void comparisonDocsChanged(const QString& leftPath, const QString& rightPath);
  void confirmResolved();

private:
  DovDiffComparisonCallbacks makeCallbacks();
  void unifySizePolicies();
  void connectViews();
  void applyMarks();
  void refreshSummary(const QString& leftName, const QString& rightName, bool leftReadOnly);

  // Made on each full build and handed again to the summaries that refreshSummary makes.
  DovDiffComparisonCallbacks m_callbacks;
  // The view does not delete the workspaces; it compares these pointers to decide whether the
  // canvases can stay.
  DovSuperDoc* m_left = nullptr;
  DovSuperDoc* m_right = nullptr;
  QList<DovDiffPair> m_pairs;
  // Made by the first populateViews and kept from then on; only the widgets inside it change.
  QSplitter* m_splitter = nullptr;
  QPointer<QDialog> m_filterDialog;
  DovDiffWorkspaceView* m_workspaceView = nullptr;
  DovDiffSplitSummaryView* m_summaryView = nullptr;
};

class DovDiffTabWidget : public QVEXTabWidget
{
  Q_OBJECT
  Q_PROPERTY(int recomparisonCount READ recomparisonCount)
public:
  // What applyComparison needs, held in plain pointers. Nothing here is owned, so the workspaces
  // and comparisons have to be alive whenever applyComparison runs. The base members matter only
  // when both base comparisons are set.
  struct Pending
  {
    DovSuperDoc* left = nullptr;
    QString leftLabel;
    QString leftName;
    DovSuperDoc* right = nullptr;
    QString rightLabel;
    QString rightName;
    const ui::wksp::diff::Workspace* comparison = nullptr;
    DovSuperDoc* base = nullptr;
    QString baseLabel;
    QString baseName;
    const ui::wksp::diff::Workspace* baseLeftComparison = nullptr;
    const ui::wksp::diff::Workspace* baseRightComparison = nullptr;
    // Concerns the first tab only; the two base tabs always name their documents.
    bool plainTitle = true;
  };

  explicit DovDiffTabWidget(QWidget* parent = nullptr);
  int recomparisonCount() const { return m_recomparisonCount; }
  DovDiffView* currentView() const;
  DovDiffView* viewAt(int index) const;
  // Only stores the data, replacing any stored before; the tabs do not change until
  // applyComparison.
  void setComparison(const Pending& pending) { m_pending = pending; }
  void applyComparison();
  void removeAllTabs();
  void saveCurrentIndex();
  void restoreCurrentIndex();
  void saveViewState(bool swapSides);
  void restoreViewState();

public slots:
  void incrementRecomparisonCount() { ++m_recomparisonCount; }

signals:
  void comparisonDocsChanged(const QString& leftPath, const QString& rightPath);
  void confirmResolved();

private:
  void updateOrCreateView(int index, DovSuperDoc* first, DovSuperDoc* second, const QString& firstLabel,
                          const QString& secondLabel, const QString& firstName, const QString& secondName,
                          const ui::wksp::diff::Workspace& comparison, bool leftReadOnly, bool threeWay,
                          bool resolvable, bool plainTitle);

  std::optional<int> m_savedIndex;
  std::optional<DovDiffViewState> m_savedState;
  int m_recomparisonCount = 0;
  // Stays set after applyComparison, until the next setComparison replaces it.
  std::optional<Pending> m_pending;
};
