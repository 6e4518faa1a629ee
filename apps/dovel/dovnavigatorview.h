#pragma once
// The navigator dock's widget: one tree per canvas of a document view, the
// current canvas's tree shown, a search box under the trees, and the copy,
// paste and duplicate keys that act while the focus is inside the pane.

#include "dovobjprops.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <memory>

class DovCanvas;
class DovDoc;
class DovDocTracker;
class DovSuperDoc;
class DovSuperDocView;
class DovWorkspaceDocumentRootItem;
class DovWorkspaceDocumentTreeBuilder;
class DovWorkspaceDocumentView;
class GlobalParameterMgr;
class QStackedWidget;
class QTimer;
class QVBoxLayout;
class QVEXComboBox;

class DovNavigatorView : public QWidget
{
  Q_OBJECT
public:
  DovNavigatorView(DovSuperDocView* superDocView, bool readOnly, QWidget* parent);
  // With `tree`, a tree built beforehand for the current canvas's document
  // (see DovWorkspaceDocumentTreeBuilder), shown in place of a new one.
  DovNavigatorView(DovSuperDocView* superDocView, bool readOnly, QWidget* parent,
                   std::unique_ptr<DovWorkspaceDocumentRootItem> tree);
  ~DovNavigatorView() override;

  bool showAllUsages() const { return m_showAllUsages; }
  void setShowAllUsages(bool show);
  DovWorkspaceDocumentView* viewForCanvas(DovCanvas* canvas);
  DovWorkspaceDocumentView* currentView();
  DovWorkspaceDocumentView* existingView(DovCanvas* canvas) const { return m_views.value(canvas); }
  void removeView(QObject* canvas);
  Q_INVOKABLE void runSearchDialog();
  Q_INVOKABLE void focusView();
  GlobalParameterMgr* currentParameterMgr();
  QHash<QString, DovCanvas*> canvasesByTitle() const;
  QVEXComboBox* searchBox() const { return m_searchBox; }
  // Rebuilds the current tree now when a refresh is pending.
  void flushRefresh();
  // A document of more top-level objects than this has its tree built in
  // passes from the event loop; a smaller one at once.
  static constexpr qsizetype kObjectsBuiltAtOnce = 10000;
  // A smaller limit for a test that opens a small workspace.
  static void setObjectsBuiltAtOnce(qsizetype objects) { s_objectsBuiltAtOnce = objects; }
  // The tree of the current canvas is still being built.
  bool isBuildingTree() const { return !m_pendingBuild.isNull(); }

signals:
  void activeViewChanged(DovWorkspaceDocumentView* view);
  void viewsChanged();
  void canvasChanged(DovCanvas* canvas);

public slots:
  void onEmbedSearchChanged(bool embedded);
  // Rebuilds the current tree once control is back in the event loop, so
  // that a burst of changes (and a change made from inside the tree)
  // rebuilds it once, after the caller is done with its entries.
  void refresh();
  void copy();
  void paste();
  void duplicate();
  void selectObjectId(DovObjectID id);

private:
  Q_INVOKABLE void onCanvasChanged(DovCanvas* canvas);
  Q_INVOKABLE void onSearch();
  Q_INVOKABLE void onWorkspaceClosed(DovSuperDoc* superDoc);
  Q_INVOKABLE void onWorkspaceDocumentRemoved(DovDoc* document);
  // A large document's tree is built from the event loop in short passes
  // (DovWorkspaceDocumentTreeBuilder) and shown once whole, so that the
  // window keeps answering while a workspace opens; anyone who asks for
  // the tree before has the rest built at once.
  void buildTreeInSlices(DovCanvas* canvas);
  void pendingBuildDone(DovWorkspaceDocumentTreeBuilder* builder);
  std::unique_ptr<DovWorkspaceDocumentRootItem> takePendingTree(DovCanvas* canvas);
  void dropPendingBuild();

  QPointer<DovSuperDocView> m_superDocView;
  DovSuperDoc* m_superDoc = nullptr;
  DovDocTracker* m_docTracker = nullptr;
  QVBoxLayout* m_layout = nullptr;
  QStackedWidget* m_stack = nullptr;
  QVEXComboBox* m_searchBox = nullptr;
  QHash<DovCanvas*, DovWorkspaceDocumentView*> m_views;
  bool m_showAllUsages = false;
  bool m_readOnly;
  QTimer* m_refreshTimer = nullptr;
  std::unique_ptr<DovWorkspaceDocumentRootItem> m_builtTree;
  QPointer<DovWorkspaceDocumentTreeBuilder> m_pendingBuild;
  QPointer<DovCanvas> m_pendingCanvas;
  // Shown in the stack while the current canvas's tree is being built.
  QPointer<QWidget> m_waiting;
  static inline qsizetype s_objectsBuiltAtOnce = kObjectsBuiltAtOnce;
};
