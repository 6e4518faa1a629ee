#pragma once
// The upper half of a comparison tab: the two compared workspaces side by
// side, each with its header and canvases, and between them the tool bars
// with the change count, swap, synchronisation, filter, help and, in a
// three-way merge, "Mark as Resolved and Exit". Its synchroniser keeps the
// two sides in step: zoom, scrolling, document tabs and selections.

#include "dovobjprops.h"
#include "dovsuperdocviewsynchronizer.h"

#include <QAction>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QSizePolicy>
#include <QWidget>
#include <memory>

class DovCanvas;
class DovDiffCanvas;
class DovDiffFilterAction;
class DovDiffHeader;
class DovDiffHelpAction;
class DovDiffOpenNavigatorAction;
class DovDiffSwapWorkspacesAction;
class DovDiffNavigatorView;
class DovDiffSplitSuperDocView;
class DovDiffSuperDocView;
class DovItemViewSynchronizer;
class DovWorkspaceDocumentRootItem;
class DovWorkspaceDocumentTreeBuilder;
class QSplitter;
class QStackedWidget;
namespace ui::wksp::diff {
class Workspace;
}
class DovDiffToolBar;
class DovDoc;
class DovFeatLink;
class DovSuperDoc;
class DovSuperDocView;
class QDialog;

class DovDiffWorkspaceView : public QWidget
{
  Q_OBJECT
public:
  DovDiffWorkspaceView(DovSuperDoc* left, DovSuperDoc* right, const ui::wksp::diff::Workspace* comparison,
                       QDialog* filterDialog, bool leftReadOnly, bool threeWay, bool resolvable,
                       QWidget* parent = nullptr);

  DovDiffSplitSuperDocView* splitView() const { return m_splitView; }
  DovDiffSuperDocView* leftView() const;
  DovDiffSuperDocView* rightView() const;
  // Null until the navigator came, just after the view is made.
  DovDiffNavigatorView* leftNavigator() const;
  DovDiffNavigatorView* rightNavigator() const;
  // The synchroniser of the two navigator trees of a document title.
  DovItemViewSynchronizer* treeSynchronizer(const QString& title) const;
  QSplitter* leftSplitter() const;
  QSplitter* rightSplitter() const;
  // The comparison the navigators colour their trees from.
  void setComparison(const ui::wksp::diff::Workspace* comparison);
  DovDiffHeader* leftHeader() const;
  DovDiffHeader* rightHeader() const;
  DovDiffToolBar* canvasToolBar() const;
  DovSuperDocViewSynchronizer* synchronizer() const;
  void setHeaderTitles(const QString& left, const QString& right);
  // Shows these paths in the headers without asking for a comparison.
  void showPaths(const QString& left, const QString& right);
  // The document shown in the left view (its title names the pair); null
  // while the split view is not the page shown.
  DovDoc* activeDocument() const;
  void selectDocumentTab(const QString& title);
  // Marks per document title: object id -> highlight kind.
  void setChanges(const QHash<QString, QHash<DovObjectID, int>>& left,
                  const QHash<QString, QHash<DovObjectID, int>>& right);
  DovDiffCanvas* leftCanvas() const;
  DovDiffCanvas* rightCanvas() const;
  DovDiffSwapWorkspacesAction* swapAction() const { return m_swapAction; }
  QAction* syncAction() const { return m_syncAction; }
  DovDiffFilterAction* filterAction() const { return m_filterAction; }
  DovDiffOpenNavigatorAction* navigatorAction() const { return m_navigatorAction; }
  DovDiffHelpAction* helpAction() const { return m_helpAction; }
  QAction* resolvedAction() const { return m_resolvedAction; }
  void zoomToSelection(const QString& title);
  // The canvas that draws this very connection: the side whose workspace
  // holds it answers (its own document's canvas), else the side whose
  // canvases hold a connection of the same identity, the left one first.
  DovCanvas* canvasForLink(DovFeatLink* link) const;
  // The column policies (left, tool bars, right) of the split view.
  void configureSizePolicies(const QList<QSizePolicy>& policies);

public slots:
  void onSelectionChanged(const QList<DovObjProps::PersistentID>& left,
                          const QList<DovObjProps::PersistentID>& right, bool zoom);
  void onFilteredObjectsChanged(const QHash<QString, QSet<DovObjProps::PersistentID>>& hidden);
  void onUpdateTotalCount(int total, int shown);

signals:
  void showPropertyView(const DovObjPersistentID& persistentId, const DovDoc* doc);
  void canvasSelectionChanged(const DovObjPersistentIDSet& select, const DovObjPersistentIDSet& deselect,
                              const DovDoc* doc, bool clearAllSelection);
  void activeDocChanged(const QString& title);
  void comparisonDocsChanged(const QString& leftPath, const QString& rightPath);
  void confirmResolved();
  void navigatorReady(DovDiffNavigatorView* navigator);

protected:
  void showEvent(QShowEvent* event) override;

private:
  void createSplitView(bool leftReadOnly, bool threeWay);
  void addCanvasToolBarActions(bool showResolved);
  bool splitViewShown() const;
  void onHeaderPathChanged();
  // Offers to save the editable side; false when the user cancelled.
  bool askToSave();
  void applyChanges(DovDiffSuperDocView* view, const QHash<QString, QHash<DovObjectID, int>>& changes);

  DovSuperDoc* m_leftDoc = nullptr;
  DovSuperDoc* m_rightDoc = nullptr;
  const ui::wksp::diff::Workspace* m_comparison = nullptr;
  DovDiffSplitSuperDocView* m_splitView = nullptr;
  QStackedWidget* m_stack = nullptr;
  bool m_shownOnce = false;
  DovDiffSwapWorkspacesAction* m_swapAction = nullptr;
  QAction* m_resolvedAction = nullptr;
  DovDiffHelpAction* m_helpAction = nullptr;
  DovDiffOpenNavigatorAction* m_navigatorAction = nullptr;
  QAction* m_syncAction = nullptr;
  DovDiffFilterAction* m_filterAction = nullptr;
  QPointer<QDialog> m_filterDialog;
  QHash<QString, QHash<DovObjectID, int>> m_leftChanges;
  QHash<QString, QHash<DovObjectID, int>> m_rightChanges;
  QHash<QString, QSet<DovObjProps::PersistentID>> m_hidden;
  // The save question was answered for the path change under way.
  bool m_saveAsked = false;
};
