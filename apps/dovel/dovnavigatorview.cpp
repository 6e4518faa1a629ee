/*
 * Keeps one tree view per canvas in a stack and brings the current canvas's view to the front,
 * making it on first use. A canvas change arrives from the tracker, is passed on as this widget's
 * own signal and ends in onCanvasChanged(), which reuses a view, builds a small tree directly or
 * starts a sliced build behind a waiting page. Finished trees reach viewForCanvas() through
 * m_builtTree or takePendingTree(). Edits go through refresh(), whose single-shot timer rebuilds
 * the current tree only.
 */
#include "dovnavigatorview.h"

#include "qvexservermanager.h"

#include <algorithm>

#include "documentcontroller.h"
#include "dovcanvas.h"
#include "dovcanvastracker.h"
#include "dovnavigatoractions.h"
#include "dovsuperdocview.h"
#include "dovworkspacedocumentrootitem.h"
#include "dovworkspacedocumenttreebuilder.h"
#include "dovworkspacedocumentview.h"

#include "dovdoc.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexcombobox.h"
#include "qvexres/qvexresourcemanager.h"
#include "vexuicore/connect.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

DovNavigatorView::DovNavigatorView(DovSuperDocView* superDocView, bool readOnly, QWidget* parent)
    : DovNavigatorView(superDocView, readOnly, parent, nullptr)
{}

DovNavigatorView::DovNavigatorView(DovSuperDocView* superDocView, bool readOnly, QWidget* parent,
                                   std::unique_ptr<DovWorkspaceDocumentRootItem> tree)
    : QWidget(parent), m_superDocView(superDocView),
      m_superDoc(superDocView ? superDocView->superDocument() : nullptr), m_readOnly(readOnly),
      m_builtTree(std::move(tree))
{
  setObjectName(QStringLiteral("NavigatorView"));
  setWindowTitle(QObject::tr("Navigator"));
  m_layout = new QVBoxLayout(this);
  setAcceptDrops(true);
  addAction(new DovNavigatorPasteAction(this));
  addAction(new DovNavigatorCopyAction(this));
  addAction(new DovNavigatorDuplicateAction(this));
  m_docTracker = new DovDocTracker(superDocView, this);
  m_stack = new QStackedWidget(this);
  m_layout->addWidget(m_stack);
  connect(m_docTracker, &DovCanvasTracker::currentCanvasChanged, this, &DovNavigatorView::canvasChanged);
  connect(this, &DovNavigatorView::canvasChanged, this, &DovNavigatorView::onCanvasChanged);
  // The waiting page and an emptied stack fail the cast, so listeners hear only of real tree
  // views.
  connect(m_stack, &QStackedWidget::currentChanged, this, [this](int index) {
    if (auto* view = qobject_cast<DovWorkspaceDocumentView*>(m_stack->widget(index)))
      emit activeViewChanged(view);
  });
  m_searchBox = new QVEXComboBox(QStringLiteral("searchbox"), this);
  m_searchBox->setObjectName(QStringLiteral("searchbox"));
  // Must precede the calls below: lineEdit() is null until the box is editable, and making it
  // editable installs the completer that the next line removes.
  m_searchBox->setEditable(true);
  m_searchBox->setCompleter(nullptr);
  m_searchBox->setInsertPolicy(QComboBox::NoInsert);
  m_searchBox->lineEdit()->addAction(QVEXResourceManager::getResourceIcon(qvexres::Icon::kGenericSearch),
                                     QLineEdit::LeadingPosition);
  m_searchBox->lineEdit()->setPlaceholderText(tr("Search"));
  connect(m_searchBox, qOverload<int>(&QComboBox::activated), this, [this] { onSearch(); });
  ui::core::timedConnect(m_searchBox, SIGNAL(editTextChanged(QString)), this, SLOT(onSearch()), 250);
  m_layout->addWidget(m_searchBox);
  m_refreshTimer = new QTimer(this);
  m_refreshTimer->setSingleShot(true);
  m_refreshTimer->setInterval(0);
  connect(m_refreshTimer, &QTimer::timeout, this, [this] {
    if (DovWorkspaceDocumentView* view = currentView())
      view->rebuild(m_showAllUsages);
  });
  // Needs the search box and refresh timer made above. The stack is still empty here, so the
  // refresh() inside it does nothing.
  onEmbedSearchChanged(DovSettingsMgr::getEmbeddedWorkspaceSearch());
  m_layout->setContentsMargins(2, 2, 2, 2);
  m_layout->setSpacing(2);
  if (m_superDoc)
    if (auto* controller = dynamic_cast<DocumentController*>(m_superDoc->delegate())) {
      connect(controller, &DocumentController::documentClosed, this, &DovNavigatorView::onWorkspaceClosed);
      connect(controller, &DocumentController::documentRemoved, this,
              &DovNavigatorView::onWorkspaceDocumentRemoved);
    }
  // The deployment parameters shown (and whether they can be made) follow
  // the server's connection.
  QVEXServerManager* server = QVEXServerManager::instance();
  connect(server, &QVEXServerManager::connectionChanged, this, [this] { refresh(); });
  connect(server, &QVEXServerManager::deploymentParametersChanged, this, [this] { refresh(); });
  // The canvas already current is shown by a direct call, without emitting canvasChanged.
  if (superDocView && superDocView->currentCanvas())
    onCanvasChanged(superDocView->currentCanvas());
  // A tree built for a canvas that is no longer current is of no use.
  m_builtTree.reset();
}

DovNavigatorView::~DovNavigatorView() = default;

void DovNavigatorView::setShowAllUsages(bool show)
{
  m_showAllUsages = show;
  refresh();
}

// Makes a new view on every call, so the callers here look in m_views first. The canvas and its
// document must not be null. The tree comes from m_builtTree if it belongs to this document, else
// from the pending build, which is then finished on the spot; with neither, the view gets a null
// tree.
DovWorkspaceDocumentView* DovNavigatorView::viewForCanvas(DovCanvas* canvas)
{
  std::unique_ptr<DovWorkspaceDocumentRootItem> tree;
  if (m_builtTree && m_builtTree->document() == canvas->document())
    tree = std::move(m_builtTree);
  else
    tree = takePendingTree(canvas);
  // A change made while the tree was built is read in as after any edit.
  const bool behind = tree && tree->readStamp() != canvas->document()->changeStamp();
  auto* view = new DovWorkspaceDocumentView(canvas, std::move(tree), this);
  view->setSuperDocView(m_superDocView);
  view->setReadOnly(m_readOnly);
  if (behind)
    view->rebuild(m_showAllUsages);
  m_stack->addWidget(view);
  m_views.insert(canvas, view);
  m_stack->setCurrentWidget(view);
  connect(canvas, &QObject::destroyed, this, &DovNavigatorView::removeView);
  emit viewsChanged();
  return view;
}

// Can be costly: while the waiting page is shown, this completes the pending build before
// returning. Null when there is no current canvas with a document.
DovWorkspaceDocumentView* DovNavigatorView::currentView()
{
  if (auto* view = qobject_cast<DovWorkspaceDocumentView*>(m_stack->currentWidget()))
    return view;
  DovCanvas* canvas = m_superDocView ? m_superDocView->currentCanvas() : nullptr;
  if (!canvas || !canvas->document())
    return nullptr;
  if (DovWorkspaceDocumentView* existing = m_views.value(canvas))
    return existing;
  return viewForCanvas(canvas);
}

void DovNavigatorView::removeView(QObject* canvas)
{
  // Called as the canvas is destroyed: it is a plain QObject by now, so it
  // is only compared, never cast back.
  auto it = std::find_if(m_views.begin(), m_views.end(), [canvas](DovWorkspaceDocumentView* view) {
    return view && view->canvasObject() == canvas;
  });
  if (it == m_views.end())
    return;
  DovWorkspaceDocumentView* view = it.value();
  // Taken out of the map before deletion, so nothing called meanwhile can find the dying view
  // there.
  m_views.erase(it);
  m_stack->removeWidget(view);
  delete view;
}

void DovNavigatorView::onCanvasChanged(DovCanvas* canvas)
{
  if (!canvas || !canvas->document()) {
    m_stack->hide();
    return;
  }
  if (m_stack->isHidden())
    m_stack->show();
  if (DovWorkspaceDocumentView* view = m_views.value(canvas)) {
    // A build still pending here is for another canvas, since a canvas gets its view only when its
    // build has been taken.
    dropPendingBuild();
    m_stack->setCurrentWidget(view);
    // refresh() reaches only the view in front, so changes made while this one was behind are read
    // in now.
    view->rebuild(m_showAllUsages);
    return;
  }
  // A small document's tree takes a few milliseconds: built at once.
  const bool prebuilt = m_builtTree && m_builtTree->document() == canvas->document();
  // With the default limit, 10000 objects are built at once and 10001 in slices. A tree built
  // beforehand skips the count.
  if (prebuilt || canvas->document()->getAllObjects().size() <= s_objectsBuiltAtOnce) {
    dropPendingBuild();
    viewForCanvas(canvas);
    return;
  }
  buildTreeInSlices(canvas);
}

void DovNavigatorView::buildTreeInSlices(DovCanvas* canvas)
{
  // A repeated notice for the same canvas lets its build go on instead of starting again.
  if (m_pendingBuild && m_pendingCanvas == canvas)
    return;
  dropPendingBuild();
  if (!m_waiting) {
    m_waiting = new QWidget(m_stack);
    m_waiting->setObjectName(QStringLiteral("navigatorTreeBuilding"));
    m_stack->addWidget(m_waiting);
  }
  // Not the tree of the canvas shown before.
  m_stack->setCurrentWidget(m_waiting);
  m_pendingCanvas = canvas;
  auto* builder = new DovWorkspaceDocumentTreeBuilder(canvas->document(), canvas, this);
  // Set before start(), so that pendingBuildDone() recognises the builder however early it
  // reports.
  m_pendingBuild = builder;
  connect(builder, &DovWorkspaceDocumentTreeBuilder::done, this,
          [this, builder] { pendingBuildDone(builder); });
  builder->start();
}

void DovNavigatorView::pendingBuildDone(DovWorkspaceDocumentTreeBuilder* builder)
{
  // Deferred because this runs inside the builder's own signal; take() below still needs the
  // object as well.
  builder->deleteLater();
  // Taken by someone who asked for the tree, or given up.
  if (builder != m_pendingBuild)
    return;
  DovCanvas* canvas = m_pendingCanvas;
  m_pendingBuild = nullptr;
  m_pendingCanvas = nullptr;
  std::unique_ptr<DovWorkspaceDocumentRootItem> tree = builder->take();
  // The tree is dropped if the canvas has gone, has a view by now or is no longer the current one.
  if (!canvas || !tree || m_views.contains(canvas) || !m_superDocView ||
      m_superDocView->currentCanvas() != canvas)
    return;
  // Handed over through the member, where viewForCanvas() looks first.
  m_builtTree = std::move(tree);
  viewForCanvas(canvas);
  m_builtTree.reset();
}

std::unique_ptr<DovWorkspaceDocumentRootItem> DovNavigatorView::takePendingTree(DovCanvas* canvas)
{
  if (!m_pendingBuild || m_pendingCanvas != canvas)
    return nullptr;
  DovWorkspaceDocumentTreeBuilder* builder = m_pendingBuild;
  // Cleared before finishNow(), so that a done signal sent from within it finds no matching
  // builder and cannot take the tree first.
  m_pendingBuild = nullptr;
  m_pendingCanvas = nullptr;
  builder->finishNow();
  builder->deleteLater();
  // The builder is still alive here: deleteLater() acts only once control is back in the event
  // loop.
  return builder->take();
}

void DovNavigatorView::dropPendingBuild()
{
  if (DovWorkspaceDocumentTreeBuilder* builder = m_pendingBuild) {
    // Once forgotten, a builder that still reports done is ignored by pendingBuildDone().
    m_pendingBuild = nullptr;
    m_pendingCanvas = nullptr;
    builder->deleteLater();
  }
}

void DovNavigatorView::onWorkspaceDocumentRemoved(DovDoc* document)
{
  const QList<DovCanvas*> canvases = m_views.keys();
  for (DovCanvas* canvas : canvases)
    if (canvas->document() == document) {
      removeView(canvas);
      return;
    }
}

void DovNavigatorView::onWorkspaceClosed(DovSuperDoc* superDoc)
{
  if (superDoc != m_superDoc)
    return;
  m_refreshTimer->stop();
  dropPendingBuild();
  // This also deletes the waiting page; its guarded pointer turns null, and the next sliced build
  // makes a new one.
  while (m_stack->count() > 0) {
    QWidget* w = m_stack->widget(0);
    m_stack->removeWidget(w);
    delete w;
  }
  m_views.clear();
}

void DovNavigatorView::onEmbedSearchChanged(bool embedded)
{
  m_searchBox->setVisible(embedded);
  if (embedded) {
    // Refilling the list changes the edit text, which would otherwise set off a search. The text
    // typed so far is put back afterwards.
    const QSignalBlocker blocker(m_searchBox);
    const QString text = m_searchBox->currentText();
    m_searchBox->clear();
    m_searchBox->addItems(ui::core::SettingsManager::instance()->lastSearches());
    m_searchBox->setEditText(text);
  }
  if (m_superDocView && m_superDocView->currentCanvas() && m_superDocView->currentCanvas()->document())
    refresh();
}

void DovNavigatorView::onSearch()
{
  if (DovWorkspaceDocumentView* view = currentView())
    view->onEmbeddedSearch(m_searchBox->currentText());
}

void DovNavigatorView::refresh()
{
  // Nothing is scheduled while the waiting page is shown: viewForCanvas() compares change stamps
  // and catches up with edits made during the build.
  if (!qobject_cast<DovWorkspaceDocumentView*>(m_stack->currentWidget()))
    return;
  m_refreshTimer->start();
}

void DovNavigatorView::flushRefresh()
{
  if (!m_refreshTimer->isActive())
    return;
  m_refreshTimer->stop();
  if (DovWorkspaceDocumentView* view = currentView())
    view->rebuild(m_showAllUsages);
}

void DovNavigatorView::copy()
{
  // Asks the stack rather than currentView(), so a key press during a build does not force the
  // tree to be finished. Paste and duplicate do the same.
  if (auto* view = qobject_cast<DovWorkspaceDocumentView*>(m_stack->currentWidget()))
    view->onCopy();
}

void DovNavigatorView::paste()
{
  if (auto* view = qobject_cast<DovWorkspaceDocumentView*>(m_stack->currentWidget()))
    view->onPaste();
}

void DovNavigatorView::duplicate()
{
  if (auto* view = qobject_cast<DovWorkspaceDocumentView*>(m_stack->currentWidget()))
    view->onDuplicate();
}

void DovNavigatorView::selectObjectId(DovObjectID id)
{
  DovWorkspaceDocumentView* view = currentView();
  // With the focus on the tree or the pane itself, the tree's own selection is left alone.
  if (!view || view->hasFocus() || hasFocus())
    return;
  // A pending rebuild would drop the selection made now.
  flushRefresh();
  view = currentView();
  if (view)
    view->selectObjectId(id);
}

void DovNavigatorView::runSearchDialog()
{
  if (DovWorkspaceDocumentView* view = currentView())
    view->runSearchDialog();
}

void DovNavigatorView::focusView()
{
  // isVisible() is also false while a parent is hidden; the focus then goes to the tree.
  if (m_searchBox->isVisible())
    m_searchBox->setFocus(Qt::OtherFocusReason);
  else if (DovWorkspaceDocumentView* view = currentView())
    view->setFocus(Qt::OtherFocusReason);
}

GlobalParameterMgr* DovNavigatorView::currentParameterMgr()
{
  DovWorkspaceDocumentView* view = currentView();
  return view ? view->parameterMgr() : nullptr;
}

// Covers only canvases that already have a view. Of several documents with one title, a single
// canvas remains in the result.
QHash<QString, DovCanvas*> DovNavigatorView::canvasesByTitle() const
{
  QHash<QString, DovCanvas*> result;
  for (auto it = m_views.begin(); it != m_views.end(); ++it)
    if (DovCanvas* canvas = it.key(); canvas && canvas->document())
      result.insert(canvas->document()->title(), canvas);
  return result;
}
