#pragma once
// The navigator tree of one canvas. Selecting an entry while the tree has
// the focus selects its object on the canvas, and the canvas selects the
// entry of an object while the focus is elsewhere; clicks, keys and menus go
// to the entries, and the expansion and selection survive every rebuild and
// every update in place.

#include "dovobjprops.h"
#include "dovtreerowlooks.h"

#include "qvexext/qvextreeviewstaterecorder.h"

#include <QItemSelection>
#include <QPointer>
#include <QSet>
#include <QTreeView>
#include <memory>

class DovCanvas;
class DovSuperDocView;
class DovWorkspaceDocumentItem;
class DovWorkspaceDocumentModel;
class DovWorkspaceDocumentRootItem;
class GlobalParameterMgr;

class DovWorkspaceDocumentView : public QTreeView
{
  Q_OBJECT
public:
  DovWorkspaceDocumentView(DovCanvas* canvas, QWidget* parent);
  // Showing a tree already built for the canvas's document.
  DovWorkspaceDocumentView(DovCanvas* canvas, std::unique_ptr<DovWorkspaceDocumentRootItem> tree,
                           QWidget* parent);
  ~DovWorkspaceDocumentView() override;

  void setSuperDocView(DovSuperDocView* view);
  void setReadOnly(bool readOnly);
  void rebuild(bool showAllUsages);
  DovWorkspaceDocumentModel* documentModel() const { return m_model; }
  GlobalParameterMgr* parameterMgr() const;
  DovCanvas* canvas() const { return m_canvas; }
  // The canvas the view was made for, as an identity that outlives it
  // (compared while the canvas is destroyed, never dereferenced).
  const QObject* canvasObject() const { return m_canvasObject; }
  DovObjectID objectIdForIndex(const QModelIndex& index, bool forCanvas) const;
  QList<DovObjectID> objectIdsForIndexes(const QModelIndexList& indexes, bool forCanvas) const;
  void selectOnCanvas(const QModelIndexList& indexes);

signals:
  void itemExpanded(const DovWorkspaceDocumentItem* item);
  void itemCollapsed(const DovWorkspaceDocumentItem* item);

public slots:
  void onEmbeddedSearch(const QString& text);
  void runSearchDialog();
  void onCopy();
  void onPaste();
  void onDuplicate();
  void selectObjectId(DovObjectID id);
  void onSyncExpanded(const DovWorkspaceDocumentItem* item);
  void onSyncCollapsed(const DovWorkspaceDocumentItem* item);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
  Q_INVOKABLE void onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
  Q_INVOKABLE void onCustomContextMenuRequested(const QPoint& position);
  Q_INVOKABLE void onClicked(const QModelIndex& index);
  Q_INVOKABLE void onDoubleClicked(const QModelIndex& index);
  Q_INVOKABLE void onDeleteKeyPressed();
  Q_INVOKABLE void onHelpKeyPressed();
  Q_INVOKABLE void onBeforeModelReset();
  Q_INVOKABLE void onAfterModelReset();
  Q_INVOKABLE void onExpanded(const QModelIndex& index);
  Q_INVOKABLE void onCollapsed(const QModelIndex& index);
  void onUpdateStarted();
  void onUpdateFinished();
  void onRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last);
  void onRowsInserted(const QModelIndex& parent, int first, int last);
  bool rowsBuiltUnder(const QModelIndex& parent) const;
  // What the user sees of the tree (the row at the top, whether the current
  // row is in view) is kept across a refresh that replaces rows.
  void keepViewport();
  void restoreViewport();
  QModelIndex shownIndexForPath(const QString& path) const;
  // Opens the search group and its hit groups after a search the user
  // started from this tree.
  void openSearchResults();
  void rememberState(const QModelIndex& index);
  void applyState(const QModelIndex& index);
  void onRenameKeyPressed();
  bool acceptsDragFrom(const QDropEvent* event) const;

  QPointer<DovCanvas> m_canvas;
  const QObject* m_canvasObject = nullptr;
  DovWorkspaceDocumentModel* m_model;
  QVEXTreeViewStateRecorder m_stateRecorder;
  mutable DovTreeRowLooks m_drawnRows;
  bool m_syncGuard = false;
  // While the model updates rows in place: what the rows taken out showed
  // (expanded, selected, current, by item path) goes back to the rows put
  // in with the same paths.
  bool m_updating = false;
  QSet<QString> m_takenExpanded;
  QSet<QString> m_takenSelected;
  QString m_takenCurrent;
  QItemSelection m_restoredSelection;
  QList<QPersistentModelIndex> m_restoredExpansions;
  QString m_topPath;
  QPersistentModelIndex m_topIndex;
  int m_topOffset = 0;
  int m_scrollValue = 0;
  bool m_currentInView = false;
  bool m_openSearchResults = false;
};
