#include "dovworkspacedocumentview.h"

#include "clipboardtransfer.h"
#include "copyaction.h"
#include "deleteaction.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovconsthelptopics.h"
#include "dovdiffcanvas.h"
#include "dovgraphicsitem.h"
#include "dovworkspacedocumentdatasetitem.h"
#include "dovworkspacedocumentitem.h"
#include "dovworkspacedocumentmodel.h"
#include "dovworkspacedocumentrootitem.h"
#include "dovworkspacedocumentsearchitem.h"
#include "dovworkspacedocumenttransformersitem.h"
#include "duplicateaction.h"
#include "renameobjectaction.h"

#include "dovdoc.h"
#include "qvexext/qvexhelpassistant.h"
#include "qvexext/qvexmessagebox.h"

#include <QClipboard>
#include <QDragMoveEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalBlocker>
#include <memory>

DovWorkspaceDocumentView::DovWorkspaceDocumentView(DovCanvas* canvas, QWidget* parent)
    : DovWorkspaceDocumentView(canvas, nullptr, parent)
{}

DovWorkspaceDocumentView::DovWorkspaceDocumentView(DovCanvas* canvas,
                                                   std::unique_ptr<DovWorkspaceDocumentRootItem> tree,
                                                   QWidget* parent)
    : QTreeView(parent), m_canvas(canvas), m_canvasObject(canvas),
      m_model(new DovWorkspaceDocumentModel(canvas ? canvas->document() : nullptr, std::move(tree), this)),
      m_stateRecorder(this), m_drawnRows(this)
{
  setObjectName(QStringLiteral("NavigatorTree"));
  // Clicked or asked for (Ctrl+F, the dock's focus), never handed the focus
  // because the canvas's editing widget went away: the keys the user types
  // after an edit stay with the canvas.
  setFocusPolicy(Qt::ClickFocus);
  // Connected before the view's own handlers: rows about to go are looked
  // at before Qt moves the current row off them.
  connect(m_model, &DovWorkspaceDocumentModel::updateStarted, this,
          &DovWorkspaceDocumentView::onUpdateStarted, Qt::DirectConnection);
  connect(m_model, &DovWorkspaceDocumentModel::updateFinished, this,
          &DovWorkspaceDocumentView::onUpdateFinished, Qt::DirectConnection);
  connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
          &DovWorkspaceDocumentView::onRowsAboutToBeRemoved, Qt::DirectConnection);
  connect(m_model, &QAbstractItemModel::rowsInserted, this, &DovWorkspaceDocumentView::onRowsInserted,
          Qt::DirectConnection);
  setModel(m_model);
  // The model answers childCount without building children: rows stay as
  // cheap as the visible ones.
  setUniformRowHeights(true);
  for (const QModelIndex& index : m_model->defaultExpandedIndexes()) {
    expand(index);
    // Not yet connected to onExpanded: the entry learns it here.
    m_model->itemFromIndex(index)->setExpanded(true);
  }
  setHeaderHidden(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setContextMenuPolicy(Qt::CustomContextMenu);
  setDragEnabled(true);
  setAcceptDrops(true);
  setDropIndicatorShown(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &DovWorkspaceDocumentView::onSelectionChanged, Qt::DirectConnection);
  connect(this, &QWidget::customContextMenuRequested, this,
          &DovWorkspaceDocumentView::onCustomContextMenuRequested, Qt::DirectConnection);
  connect(this, &QAbstractItemView::clicked, this, &DovWorkspaceDocumentView::onClicked,
          Qt::DirectConnection);
  connect(this, &QAbstractItemView::activated, this, &DovWorkspaceDocumentView::onDoubleClicked,
          Qt::DirectConnection);
  connect(this, &QTreeView::expanded, this, &DovWorkspaceDocumentView::onExpanded, Qt::DirectConnection);
  connect(this, &QTreeView::collapsed, this, &DovWorkspaceDocumentView::onCollapsed, Qt::DirectConnection);
  connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this,
          &DovWorkspaceDocumentView::onBeforeModelReset, Qt::DirectConnection);
  connect(m_model, &QAbstractItemModel::modelReset, this, &DovWorkspaceDocumentView::onAfterModelReset,
          Qt::DirectConnection);
}

DovWorkspaceDocumentView::~DovWorkspaceDocumentView() = default;

void DovWorkspaceDocumentView::setSuperDocView(DovSuperDocView* view) { m_model->setSuperDocView(view); }
void DovWorkspaceDocumentView::setReadOnly(bool readOnly) { m_model->setReadOnly(readOnly); }

void DovWorkspaceDocumentView::rebuild(bool showAllUsages)
{
  m_model->setShowAllUsages(showAllUsages);
  m_model->refresh();
}

GlobalParameterMgr* DovWorkspaceDocumentView::parameterMgr() const
{
  DovDoc* doc = m_model->document();
  return doc ? doc->globalParameterMgr() : nullptr;
}

void DovWorkspaceDocumentView::onEmbeddedSearch(const QString& text)
{
  // The hits of a search the user starts here are shown opened once the
  // tree has them.
  m_openSearchResults = !text.isEmpty();
  m_model->search(text);
}

void DovWorkspaceDocumentView::runSearchDialog() { m_model->runSearchDialog(); }

void DovWorkspaceDocumentView::openSearchResults()
{
  if (!m_openSearchResults)
    return;
  m_openSearchResults = false;
  for (int row = m_model->rowCount() - 1; row >= 0; --row) {
    const QModelIndex group = m_model->index(row, 0);
    if (!dynamic_cast<DovWorkspaceDocumentSearchItem*>(m_model->itemFromIndex(group)))
      continue;
    if (m_model->rowCount(group) == 0)
      return;
    expand(group);
    // A context with a great many hits stays closed: opening it would build
    // every one of them before the user asked to see them.
    constexpr int kOpenedHits = 100;
    for (int context = 0; context < m_model->rowCount(group); ++context) {
      const QModelIndex index = m_model->index(context, 0, group);
      DovWorkspaceDocumentItem* item = m_model->itemFromIndex(index);
      if (item && item->childCount() <= kOpenedHits)
        expand(index);
    }
    scrollTo(group, QAbstractItemView::PositionAtTop);
    return;
  }
}

DovObjectID DovWorkspaceDocumentView::objectIdForIndex(const QModelIndex& index, bool forCanvas) const
{
  DovWorkspaceDocumentItem* item = index.isValid() ? m_model->itemFromIndex(index) : nullptr;
  if (!item)
    return DovObject::INVALID_ID;
  if (!forCanvas)
    return item->objectId();
  const DovObjectID id = item->selectsOwnerObject() ? item->ownerObjectId() : item->objectId();
  if (id == DovObject::INVALID_ID)
    return id;
  if (item->needsReveal())
    item->reveal();
  return id;
}

QList<DovObjectID> DovWorkspaceDocumentView::objectIdsForIndexes(const QModelIndexList& indexes,
                                                                 bool forCanvas) const
{
  QList<DovObjectID> ids;
  for (const QModelIndex& index : indexes) {
    const DovObjectID id = objectIdForIndex(index, forCanvas);
    if (id != DovObject::INVALID_ID)
      ids.append(id);
  }
  return ids;
}

void DovWorkspaceDocumentView::selectOnCanvas(const QModelIndexList& indexes)
{
  const QList<DovObjectID> ids = objectIdsForIndexes(indexes, true);
  if (ids.isEmpty() || !m_canvas)
    return;
  m_canvas->enqueueScrollToObject(ids.first());
  m_canvas->selectObjects(ids);
}

void DovWorkspaceDocumentView::onSelectionChanged(const QItemSelection& selected, const QItemSelection&)
{
  // Selections made by program (from the canvas, or rows coming back in an
  // update) must not echo back.
  if (m_updating || !hasFocus() || selected.isEmpty() || !m_canvas)
    return;
  const QModelIndexList indexes = selected.first().indexes();
  const QModelIndex index = indexes.isEmpty() ? QModelIndex() : indexes.first();
  if (!index.isValid())
    return;
  const DovObjectID id = objectIdForIndex(index, true);
  if (id != DovObject::INVALID_ID) {
    m_canvas->enqueueScrollToObject(id);
    m_canvas->selectObject(id);
  }
  selectOnCanvas(m_model->featureTypeIndexes(index));
  if (DovWorkspaceDocumentItem* item = m_model->itemFromIndex(index))
    item->onSelected();
}

void DovWorkspaceDocumentView::selectObjectId(DovObjectID id)
{
  const QModelIndex index = m_model->indexForObject(id, selectionModel()->selectedIndexes());
  if (!index.isValid())
    return;
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  scrollTo(index, QAbstractItemView::EnsureVisible);
}

void DovWorkspaceDocumentView::onClicked(const QModelIndex& index)
{
  DovWorkspaceDocumentItem* item = index.isValid() ? m_model->itemFromIndex(index) : nullptr;
  if (!item || !item->isEnabled())
    return;
  if (m_model->allowsMultiSelection(index)) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
  } else {
    setSelectionMode(QAbstractItemView::SingleSelection);
    selectionModel()->clearSelection();
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  }
  item->onClicked();
}

void DovWorkspaceDocumentView::onDoubleClicked(const QModelIndex& index)
{
  DovWorkspaceDocumentItem* item = index.isValid() ? m_model->itemFromIndex(index) : nullptr;
  if (!item || !item->isEnabled())
    return;
  // The entry may run a dialog: the tree keeps it until it has returned.
  const DovWorkspaceDocumentModel::Hold hold(m_model);
  const DovObjectID id = objectIdForIndex(index, true);
  if (id != DovObject::INVALID_ID && m_canvas)
    m_canvas->zoomToObject(id, 100);
  item->onDoubleClicked();
}

void DovWorkspaceDocumentView::onCustomContextMenuRequested(const QPoint& position)
{
  const QModelIndex index = indexAt(position);
  DovWorkspaceDocumentItem* item = m_model->itemFromIndex(index);
  if (!item || !item->isEnabled())
    return;
  // Never destroy the entry whose menu (or what its menu starts) is running.
  const DovWorkspaceDocumentModel::Hold hold(m_model);
  const QPoint global = viewport()->mapToGlobal(position);
  const QModelIndexList selection = selectionModel()->selectedIndexes();
  if (selection.size() > 1) {
    std::unique_ptr<QMenu> menu(m_model->parameterSelectionMenu(selection));
    if (menu) {
      menu->setObjectName(QStringLiteral("NavigatorContextMenu"));
      menu->exec(global);
    }
    return;
  }
  const DovObjectID id = objectIdForIndex(index, false);
  if (id == DovObject::INVALID_ID || !m_canvas || m_canvas->lacksItemFor(id)) {
    std::unique_ptr<QMenu> menu(item->contextMenu());
    if (!menu)
      return;
    bool visible = false;
    for (QAction* a : menu->actions())
      visible = visible || (a->isVisible() && !a->isSeparator());
    if (visible) {
      menu->setObjectName(QStringLiteral("NavigatorContextMenu"));
      menu->exec(global);
    }
    return;
  }
  m_canvas->selectObject(id);
  QPointer<QMenu> menu = m_canvas->createObjectContextMenu(id);
  if (menu) {
    menu->setObjectName(QStringLiteral("NavigatorContextMenu"));
    menu->exec(global);
    delete menu.data();
  }
}

void DovWorkspaceDocumentView::keyPressEvent(QKeyEvent* event)
{
  // The entries these keys reach may run dialogs: they stay until done.
  const DovWorkspaceDocumentModel::Hold hold(m_model);
  if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
    onDeleteKeyPressed();
    return;
  }
  if (event->matches(QKeySequence::HelpContents)) {
    onHelpKeyPressed();
    return;
  }
  if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
    onRenameKeyPressed();
    return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    const QModelIndexList selection = selectionModel()->selectedIndexes();
    DovWorkspaceDocumentItem* item =
        selection.isEmpty() ? nullptr : m_model->itemFromIndex(selection.first());
    // A read-only side opens no editor: on a comparison canvas Enter shows
    // the property comparison of the object, as Enter on the canvas does.
    if (item && (item->isReadOnly() || (m_canvas && m_canvas->isLocked()))) {
      const DovObjectID id = objectIdForIndex(selection.first(), true);
      auto* comparison = dynamic_cast<DovDiffCanvas*>(m_canvas.data());
      if (comparison && id != DovObject::INVALID_ID && comparison->acceptsObjectInteraction(id))
        comparison->showPropertyView(id);
      event->accept();
      return;
    }
    if (item && item->openEditor()) {
      event->accept();
      return;
    }
  }
  QTreeView::keyPressEvent(event);
}

void DovWorkspaceDocumentView::onRenameKeyPressed()
{
  const QModelIndexList selection = selectionModel()->selectedIndexes();
  auto* dataset =
      selection.size() == 1
          ? dynamic_cast<DovWorkspaceDocumentDatasetItem*>(m_model->itemFromIndex(selection.first()))
          : nullptr;
  if (dataset && !(m_canvas && m_canvas->isLocked()))
    dataset->rename();
  // A transformer's row renames it as F2 on the canvas does: the name is
  // typed into the node itself.
  auto* transformer =
      selection.size() == 1
          ? dynamic_cast<DovWorkspaceDocumentTransformerItem*>(m_model->itemFromIndex(selection.first()))
          : nullptr;
  if (!transformer || !m_canvas)
    return;
  if (DovGraphicsItem* item = m_canvas->sceneController()->itemForObject(transformer->objectId())) {
    m_canvas->selectObject(transformer->objectId());
    item->ensureVisible();
    RenameObjectAction rename(item, nullptr);
    if (rename.isVisible())
      rename.onTriggered();
  }
}

void DovWorkspaceDocumentView::onDeleteKeyPressed()
{
  const QModelIndexList selection = selectionModel()->selectedIndexes();
  if (selection.isEmpty())
    return;
  if (m_model->isSingleUserParameterSelection(selection) || selection.size() > 1) {
    m_model->deleteSelectedParameters(selection);
    return;
  }
  DovWorkspaceDocumentItem* item = m_model->itemFromIndex(selection.first());
  if (!item || item->isReadOnly())
    return;
  const DovObjectID id = objectIdForIndex(selection.first(), false);
  const bool blocked =
      id == DovObject::INVALID_ID ? item->isInCollapsedBookmark() : (m_canvas && m_canvas->lacksItemFor(id));
  if (blocked) {
    QVEXMessageBox::showInformation(this, tr("Cannot delete objects in collapsed bookmark"),
                                    tr("To delete objects in collapsed bookmark, expand the bookmark"),
                                    tr("Cannot delete object"));
    return;
  }
  // Rows that delete themselves (attributes, breakpoints, datasets) decide
  // alone: a reader's attribute stays although its id names an object.
  if (!item->deletesItself() && id != DovObject::INVALID_ID && m_canvas) {
    DeleteAction action(m_canvas, {id});
    action.onTriggered();
  }
  // The tree changes only once control is back in the event loop (and the
  // key handler holds it), so the entry is still there to delete what it
  // stands for itself.
  item->deleteObject();
}

void DovWorkspaceDocumentView::onHelpKeyPressed()
{
  const QModelIndexList selection = selectionModel()->selectedIndexes();
  if (selection.isEmpty())
    return;
  QString topic = QStringLiteral("dov_navigator");
  for (DovWorkspaceDocumentItem* item = m_model->itemFromIndex(selection.first()); item;
       item = item->parent()) {
    const QString candidate = item->objectId() != DovObject::INVALID_ID && m_canvas
                                  ? m_canvas->helpKeywordFor(item->objectId())
                                  : item->helpTopic();
    if (!candidate.isEmpty()) {
      topic = candidate;
      break;
    }
  }
  QVEXHelpAssistant::instance()->showHelp(topic, true);
}

void DovWorkspaceDocumentView::onCopy()
{
  const QModelIndexList selection = selectionModel()->selectedIndexes();
  if (selection.isEmpty())
    return;
  if (m_model->isSingleUserParameterSelection(selection) || selection.size() > 1) {
    m_model->copySelectedParameters(selection);
    return;
  }
  const DovObjectID id = objectIdForIndex(selection.first(), false);
  if (id != DovObject::INVALID_ID && m_canvas) {
    CopyAction action(m_canvas, {id});
    action.onTriggered();
    return;
  }
  DovWorkspaceDocumentItem* item = m_model->itemFromIndex(selection.first());
  if (item && !item->copyToClipboard())
    putTextOnClipboard(item->displayText());
}

void DovWorkspaceDocumentView::onPaste()
{
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !m_canvas || !m_canvas->document())
    return;
  const QString group = m_model->pasteTargetGroup(data, selectionModel()->selectedIndexes());
  pastePublishedParametersFromClipboard(m_canvas->document(), group);
}

void DovWorkspaceDocumentView::onDuplicate()
{
  const QModelIndexList selection = selectionModel()->selectedIndexes();
  if (selection.isEmpty())
    return;
  if (m_model->duplicateParameter(selection.first()))
    return;
  if (m_canvas) {
    DuplicateAction action(m_canvas, {}, nullptr);
    action.activate(QAction::Trigger);
  }
}

bool DovWorkspaceDocumentView::acceptsDragFrom(const QDropEvent* event) const
{
  // Rows dragged from another tree (another document or program) carry
  // positions that mean nothing here; parameters from elsewhere are fine.
  const QMimeData* data = event->mimeData();
  const bool positional = data && (data->hasFormat(QStringLiteral("navbar/datasettreeitem")) ||
                                   data->hasFormat(QStringLiteral("navbar/bookmarktreeitem")));
  return !positional || event->source() == this;
}

void DovWorkspaceDocumentView::dragEnterEvent(QDragEnterEvent* event)
{
  if (!acceptsDragFrom(event)) {
    event->ignore();
    return;
  }
  QTreeView::dragEnterEvent(event);
}

void DovWorkspaceDocumentView::dragMoveEvent(QDragMoveEvent* event)
{
  const QModelIndex index = indexAt(event->position().toPoint());
  if (acceptsDragFrom(event) && m_model->acceptsDrop(event->mimeData(), index)) {
    QTreeView::dragMoveEvent(event);
    return;
  }
  event->ignore();
}

void DovWorkspaceDocumentView::onExpanded(const QModelIndex& index)
{
  DovWorkspaceDocumentItem* item = m_model->itemFromIndex(index);
  if (!item || !index.isValid())
    return;
  item->setExpanded(true);
  if (!m_syncGuard)
    emit itemExpanded(item);
}

void DovWorkspaceDocumentView::onCollapsed(const QModelIndex& index)
{
  DovWorkspaceDocumentItem* item = m_model->itemFromIndex(index);
  if (!item || !index.isValid())
    return;
  item->setExpanded(false);
  if (!m_syncGuard)
    emit itemCollapsed(item);
}

void DovWorkspaceDocumentView::onSyncExpanded(const DovWorkspaceDocumentItem* item)
{
  if (!item)
    return;
  const QModelIndex index = m_model->indexForPath(item->pathFromRoot());
  if (!index.isValid())
    return;
  m_syncGuard = true;
  m_model->itemFromIndex(index)->setExpanded(true);
  expand(index);
  m_syncGuard = false;
}

void DovWorkspaceDocumentView::onSyncCollapsed(const DovWorkspaceDocumentItem* item)
{
  if (!item)
    return;
  const QModelIndex index = m_model->indexForPath(item->pathFromRoot());
  if (!index.isValid())
    return;
  m_syncGuard = true;
  m_model->itemFromIndex(index)->setExpanded(false);
  collapse(index);
  m_syncGuard = false;
}

void DovWorkspaceDocumentView::onBeforeModelReset()
{
  keepViewport();
  m_stateRecorder.save();
}

void DovWorkspaceDocumentView::onAfterModelReset()
{
  m_stateRecorder.restore();
  for (const QModelIndex& index : m_model->resultPathIndexes())
    expand(index);
  restoreViewport();
  openSearchResults();
}

void DovWorkspaceDocumentView::keepViewport()
{
  m_topPath.clear();
  m_topOffset = 0;
  m_scrollValue = verticalScrollBar()->value();
  const QModelIndex top = indexAt(QPoint(1, 1));
  m_topIndex = top;
  if (DovWorkspaceDocumentItem* item = m_model->itemFromIndex(top)) {
    m_topPath = item->pathFromRoot();
    m_topOffset = visualRect(top).top();
  }
  const QModelIndex current = currentIndex();
  m_currentInView = current.isValid() && selectionModel()->isSelected(current) &&
                    viewport()->rect().intersects(visualRect(current));
}

QModelIndex DovWorkspaceDocumentView::shownIndexForPath(const QString& path) const
{
  // Only through open rows: a row on screen has open parents, and looking
  // below closed ones would build what was never shown. Each row's path is
  // its parent's (what `prefix` holds) and its name, compared in place: a
  // group of tens of thousands of entries makes no path for each of them.
  QModelIndex parent;
  QString prefix;
  for (;;) {
    if (!path.startsWith(prefix))
      return {};
    const QStringView rest = QStringView(path).mid(prefix.size());
    QModelIndex next;
    QString nextName;
    for (int row = 0; row < m_model->rowCount(parent); ++row) {
      const QModelIndex index = m_model->index(row, 0, parent);
      DovWorkspaceDocumentItem* item = m_model->itemFromIndex(index);
      const QString name = item ? item->name() : QString();
      if (rest == name)
        return index;
      if (!next.isValid() && rest.size() > name.size() && rest.startsWith(name) &&
          rest.at(name.size()) == QLatin1Char('.') && isExpanded(index)) {
        next = index;
        nextName = name;
      }
    }
    if (!next.isValid())
      return {};
    parent = next;
    if (!nextName.isEmpty())
      prefix += nextName + QLatin1Char('.');
  }
}

void DovWorkspaceDocumentView::restoreViewport()
{
  // The same row at the top as before, else the same scroll position. A
  // row an update kept in place is still where its index says; one built
  // anew is found by its path.
  const QModelIndex top = m_topIndex.isValid()  ? QModelIndex(m_topIndex)
                          : m_topPath.isEmpty() ? QModelIndex()
                                                : shownIndexForPath(m_topPath);
  if (top.isValid()) {
    scrollTo(top, QAbstractItemView::PositionAtTop);
    if (verticalScrollMode() == QAbstractItemView::ScrollPerPixel)
      verticalScrollBar()->setValue(verticalScrollBar()->value() - m_topOffset);
  } else {
    verticalScrollBar()->setValue(m_scrollValue);
  }
  // A selected row that was in view stays in view.
  const QModelIndex current = currentIndex();
  if (m_currentInView && current.isValid() && selectionModel()->isSelected(current))
    scrollTo(current, QAbstractItemView::EnsureVisible);
  m_topPath.clear();
  m_topIndex = QPersistentModelIndex();
  m_currentInView = false;
}

void DovWorkspaceDocumentView::onUpdateStarted()
{
  keepViewport();
  m_updating = true;
  m_takenExpanded.clear();
  m_takenSelected.clear();
  m_takenCurrent.clear();
  m_restoredSelection.clear();
  m_restoredExpansions.clear();
}

void DovWorkspaceDocumentView::onUpdateFinished()
{
  for (const QPersistentModelIndex& index : std::as_const(m_restoredExpansions))
    if (index.isValid())
      expand(index);
  if (!m_restoredSelection.isEmpty())
    selectionModel()->select(m_restoredSelection, QItemSelectionModel::Select | QItemSelectionModel::Rows);
  m_restoredSelection.clear();
  m_restoredExpansions.clear();
  m_takenExpanded.clear();
  m_takenSelected.clear();
  m_takenCurrent.clear();
  m_updating = false;
  restoreViewport();
  openSearchResults();
  // Rows kept in place may look different now (a group's text and icon
  // follow the state of what it holds): those on screen are drawn again.
  for (const QRect& row : m_drawnRows.changedRows())
    viewport()->update(row);
}

void DovWorkspaceDocumentView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
  m_drawnRows.noteDrawn(index, option.rect);
  QTreeView::drawRow(painter, option, index);
}

void DovWorkspaceDocumentView::rememberState(const QModelIndex& index)
{
  DovWorkspaceDocumentItem* item = m_model->itemFromIndex(index);
  if (!item)
    return;
  const bool expanded = isExpanded(index);
  const bool selected = selectionModel()->isSelected(index);
  const bool current = index == currentIndex();
  if (!expanded && !selected && !current)
    return;
  const QString path = item->pathFromRoot();
  if (selected)
    m_takenSelected.insert(path);
  if (current)
    m_takenCurrent = path;
  if (!expanded)
    return;
  m_takenExpanded.insert(path);
  // Rows below a row that was never opened were never built: nothing to
  // remember there.
  const int rows = item->builtChildCount() > 0 ? item->builtChildCount() : 0;
  for (int row = 0; row < rows; ++row)
    rememberState(m_model->index(row, 0, index));
}

bool DovWorkspaceDocumentView::rowsBuiltUnder(const QModelIndex& parent) const
{
  // Rows of a group that never built its entries have nothing to remember
  // or give back, and asking for them would build them (from objects that
  // may be gone while the update takes them out).
  DovWorkspaceDocumentItem* item = m_model->itemFromIndex(parent);
  return item && item->builtChildCount() > 0;
}

void DovWorkspaceDocumentView::onRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last)
{
  if (!m_updating || !rowsBuiltUnder(parent))
    return;
  const QModelIndex current = currentIndex();
  for (int row = first; row <= last; ++row) {
    const QModelIndex index = m_model->index(row, 0, parent);
    if (index.isValid())
      rememberState(index);
  }
  // Qt would make the next row current (and selected) in place of one
  // going away; as after a rebuild, nothing is selected in its stead.
  for (QModelIndex i = current; i.isValid(); i = i.parent())
    if (i.parent() == parent && i.row() >= first && i.row() <= last) {
      // Unheard: the update's end draws the tree again anyway, and the view,
      // told of it, would look the row up among every open row.
      const QSignalBlocker quiet(selectionModel());
      selectionModel()->clear();
      break;
    }
}

void DovWorkspaceDocumentView::applyState(const QModelIndex& index)
{
  DovWorkspaceDocumentItem* item = m_model->itemFromIndex(index);
  if (!item)
    return;
  // Reference lists and search hits open as after a rebuild.
  if (item->isOnResultPath())
    m_restoredExpansions.append(index);
  if (m_takenExpanded.isEmpty() && m_takenSelected.isEmpty() && m_takenCurrent.isEmpty())
    return;
  const QString path = item->pathFromRoot();
  if (m_takenSelected.contains(path))
    m_restoredSelection.select(index, index);
  if (path == m_takenCurrent)
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
  if (!m_takenExpanded.contains(path))
    return;
  setExpanded(index, true);
  // Opening it built the entries.
  for (int row = 0; row < m_model->rowCount(index); ++row)
    applyState(m_model->index(row, 0, index));
}

void DovWorkspaceDocumentView::onRowsInserted(const QModelIndex& parent, int first, int last)
{
  if (!m_updating || !rowsBuiltUnder(parent))
    return;
  for (int row = first; row <= last; ++row)
    applyState(m_model->index(row, 0, parent));
}
