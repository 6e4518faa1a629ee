#pragma once
// The side-by-side page of a comparison: the left (editable) and right
// (read-only) workspaces, each a column of header, navigator and canvases,
// with the two tool bars between them. It keeps the two sides in step
// (its synchroniser), the two navigator panes the same width, a pane
// collapsed while its side shows no canvas, and the navigator trees of
// same-titled documents expanding together.

#include "dovobjprops.h"
#include "dovsuperdocviewsynchronizer.h"

#include <QHash>
#include <QList>
#include <QWidget>
#include <memory>

class DovCanvas;
class DovDiffHeader;
class DovDiffNavigatorView;
class DovDiffSuperDocView;
class DovDiffToolBar;
class DovDoc;
class DovItemViewSynchronizer;
class DovSuperDoc;
class DovWorkspaceDocumentRootItem;
class DovWorkspaceDocumentTreeBuilder;
class QSplitter;
namespace ui::wksp::diff {
class Workspace;
}

class DovDiffSplitSuperDocView : public QWidget
{
  Q_OBJECT
public:
  // One side's column: its splitter, what its navigator shows (0 nothing
  // yet, 1 a canvas, 2 no canvas) and the pane sizes the user chose.
  struct SideSplitter
  {
    QSplitter* splitter = nullptr;
    int navigatorState = 0;
    QList<int> savedSizes;
  };

  DovDiffSplitSuperDocView(DovSuperDoc* left, DovSuperDoc* right, const ui::wksp::diff::Workspace* comparison,
                           bool leftReadOnly, bool threeWay, QWidget* parent = nullptr);

  DovDiffSuperDocView* leftView() const { return m_leftView; }
  DovDiffSuperDocView* rightView() const { return m_rightView; }
  // Null until the side's tree is built, just after the view is made.
  DovDiffNavigatorView* leftNavigator() const { return m_leftNavigator; }
  DovDiffNavigatorView* rightNavigator() const { return m_rightNavigator; }
  DovDiffHeader* leftHeader() const { return m_leftHeader; }
  DovDiffHeader* rightHeader() const { return m_rightHeader; }
  DovDiffToolBar* headerToolBar() const { return m_headerToolBar; }
  DovDiffToolBar* canvasToolBar() const { return m_canvasToolBar; }
  DovSuperDocViewSynchronizer* synchronizer() const { return m_synchronizer; }
  const SideSplitter& leftSplitter() const { return m_leftSplitter; }
  const SideSplitter& rightSplitter() const { return m_rightSplitter; }
  DovItemViewSynchronizer* treeSynchronizer(const QString& title) const
  {
    return m_treeSynchronizers.value(title);
  }

  void setComparison(const ui::wksp::diff::Workspace* comparison);
  DovDoc* activeDocument() const;
  DovCanvas* currentCanvas() const;
  void updateTotalCount(int total, int filtered);
  void setCurrentDocument(const QString& title);
  void zoomToSelection(const QString& title);

public slots:
  void onSelectionChanged(const QList<DovObjProps::PersistentID>& selected,
                          const QList<DovObjProps::PersistentID>& deselected, bool zoomToSelection);
  void onSyncNavigationChanged(bool syncNav);
  void onFilteredObjectsChanged(const QList<DovObjProps::PersistentID>& filtered,
                                const QList<DovObjProps::PersistentID>& unfiltered);

signals:
  void showPropertyView(const DovObjPersistentID& persistentId, const DovDoc* doc);
  void canvasSelectionChanged(const DovObjPersistentIDSet& select, const DovObjPersistentIDSet& deselect,
                              const DovDoc* doc, bool clearAllSelection);
  void activeDocChanged(DovDoc* activeDoc);
  void comparisonDocsChanged(const QString& beforePath, const QString& afterPath);
  void navigatorReady(DovDiffNavigatorView* navigator);

private:
  QWidget* createSideColumn(DovDiffHeader* header, QWidget* navigator, DovDiffSuperDocView* view,
                            QSplitter* splitter);
  void connectLayoutSignals(bool leftSide);
  void setNavigatorState(SideSplitter& side, int state);
  void syncSplitterSizes(SideSplitter& moved, SideSplitter& other);
  void pairNavigatorTrees();
  void buildNavigatorTree(bool leftSide);
  // The builder is null when the side has no canvas to build a tree for.
  void navigatorTreeBuilt(bool leftSide, DovWorkspaceDocumentTreeBuilder* builder);
  void createNavigator(bool leftSide, std::unique_ptr<DovWorkspaceDocumentRootItem> tree);

  QHash<QString, DovItemViewSynchronizer*> m_treeSynchronizers;
  DovDiffSuperDocView* m_leftView = nullptr;
  DovDiffNavigatorView* m_leftNavigator = nullptr;
  DovDiffSuperDocView* m_rightView = nullptr;
  DovDiffNavigatorView* m_rightNavigator = nullptr;
  DovDiffHeader* m_leftHeader = nullptr;
  DovDiffHeader* m_rightHeader = nullptr;
  DovDiffToolBar* m_headerToolBar = nullptr;
  DovDiffToolBar* m_canvasToolBar = nullptr;
  DovSuperDocViewSynchronizer* m_synchronizer = nullptr;
  SideSplitter m_leftSplitter;
  SideSplitter m_rightSplitter;
  const ui::wksp::diff::Workspace* m_comparison = nullptr;
  bool m_leftReadOnly = false;
};
