/*
 * Keeps the tabs in step with a super document's documents. Canvases are made on demand by
 * createView and kept in m_canvases; a tab may come and go while its canvas stays, until
 * removeDocument deletes it. Controller signals drive showDocument, setActiveDocument and
 * removeDocument, while showEvent fills a view that has no tabs yet. Tab switches, by mouse or
 * code, run through changeToTab, which announces the new canvas and applies the start page's panel
 * rule. Closing a custom transformer's tab goes the other way: an operation changes the document,
 * and the tab follows from the controller's report.
 */
#include "dovsuperdocview.h"

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcloseallbutthistabaction.h"
#include "dovdiffmanager.h"
#include "dovfileactions.h"
#include "dovgraphicsview.h"
#include "dovmainwindow.h"
#include "dovnewuserdialog.h"
#include "dovsuperdoccompoundoperation.h"
#include "dovsuperdocholder.h"
#include "dovtoolscompareaction.h"
#include "dovviewactions.h"
#include "editdocumentpropertiesaction.h"
#include "filedialogfilter.h"
#include "openworkspacefolderaction.h"
#include "openworkspaceintexteditoraction.h"
#include "subdocshowoperation.h"

#include "dovdoc.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovobject.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"

#include "qvexext/ivexupdatableaction.h"
#include "qvexext/qvexfilechoosers.h"
#include "qvexext/qvexrecentfilemanager.h"
#include "qvexext/qvexstartpage.h"
#include "qvexext/qvexstockactions.h"
#include "qvexres/qvexresourcemanager.h"
#include "qvexservermanager.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QTabBar>

DovSuperDocView::DovSuperDocView(DovSuperDoc* superDoc, QWidget* parent)
    : DovSuperDocView(true, superDoc, false, parent)
{}

DovSuperDocView::DovSuperDocView(bool startPageAllowed, DovSuperDoc* superDoc, QWidget* parent)
    : DovSuperDocView(startPageAllowed, superDoc, false, parent)
{}

DovSuperDocView::DovSuperDocView(bool startPageAllowed, DovSuperDoc* superDoc, bool locked, QWidget* parent)
    : QVEXTabWidget(false, parent), m_superDoc(superDoc), m_startPageAllowed(startPageAllowed),
      m_locked(locked)
{
  // No canvas is made here: createCanvas is virtual, and called during construction it would reach
  // this class's version instead of a subclass's. Canvases come later, from showEvent or the
  // controller's signals.
  construct();
}

DovSuperDocView::~DovSuperDocView()
{
  // The canvases and the start page are children and go with the view.
  m_canvases.clear();
}

void DovSuperDocView::construct()
{
  setObjectName("VEX_VIEW");
  // The start page is decided once, here. When one condition fails, m_startPage stays null for the
  // view's whole life, so code using it has to test for null. The page is not a tab yet;
  // insertViewTab makes it one.
  if (m_startPageAllowed && DovSettingsMgr::getShowStartPage() && DovApp::notEditingEtlTool())
    makeStartPage();
  setTabsClosable(true);
  tabBar()->setFocusPolicy(Qt::NoFocus);
  connect(this, &QTabWidget::tabCloseRequested, this, &DovSuperDocView::closeViewTab);
  connect(this, &QTabWidget::currentChanged, this, &DovSuperDocView::changeToTab);
  tabBar()->setElideMode(Qt::ElideRight);
  tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(tabBar(), &QTabBar::customContextMenuRequested, this, &DovSuperDocView::showTabContextMenu);
  setTabPosition(QTabWidget::North);
  // Connects nothing when no controller exists yet; connectController(true) can then be called
  // again later.
  connectController(true);
  connect(QVEXServerManager::instance(), &QVEXServerManager::deploymentParametersChanged, this,
          &DovSuperDocView::syncDeploymentParameters);
}

void DovSuperDocView::syncDeploymentParameters()
{
  DovSuperDoc* superDoc = superDocument();
  if (!superDoc)
    return;
  // Fetched once before the loop, so that the documents all receive the same list.
  const std::vector<ui::param::def::ParamHolder> parameters =
      QVEXServerManager::instance()->deploymentParameters();
  for (DovDoc* doc : superDoc->documents())
    if (doc)
      doc->syncDeploymentParameters(parameters);
}

void DovSuperDocView::makeStartPage()
{
  m_startPage = new QVEXStartPage(DovApp::recentFileManager(), this);
  m_startPage->setObjectName("StartPage");
  auto icon = [](qvexres::Icon key) { return QVEXResourceManager::getResourceIcon(key); };
  // The button handlers look up the holder or window when clicked, not when the page is built,
  // since either may be null at one time and present at another.
  m_startPage->addActionButton(tr("Blank\nWorkspace"), icon(qvexres::Icon::kGenericNew),
                               [] { DovApp::reopenMainDocument(); });
  m_startPage->addActionButton(tr("Generate\nWorkspace"), icon(qvexres::Icon::kWorkspaceGenerate), [] {
    if (DovSuperDocHolder* holder = DovApp::superDocHolder())
      holder->generateWorkspace(QString());
  });
  m_startPage->addActionButton(tr("Workspace from\nTemplate"), icon(qvexres::Icon::kWorkspaceFromTemplate),
                               [] { DovApp::showTemplateBrowser(); });
  // The menu's command, made for the moment: its rule (no comparison while
  // a translation runs) holds here too.
  m_startPage->addActionButton(tr("Compare\nWorkspaces"), icon(qvexres::Icon::kWorkspaceCompare), [this] {
    DovToolsCompareAction compare(false, this);
    // trigger() does nothing on a disabled action, so the state has to be brought up to date first
    // for the rule to hold.
    compare.updateState();
    compare.trigger();
  });
  m_startPage->addActionButtonSeparator();
  m_startPage->addActionButton(tr("Open\nfrom Computer"), icon(qvexres::Icon::kGenericOpen),
                               [this] { openFromComputer(); });
  m_startPage->addActionButton(tr("Download\nfrom Vessen"), icon(qvexres::Icon::kVessenDownload), [] {
    if (DovMainWindow* window = DovApp::mainWindow())
      window->downloadFromServer(window);
  });
  // Read only while the page is built: a later change of the setting neither adds nor removes the
  // button.
  if (ui::core::SettingsManager::instance()->enableDataVirtualization())
    m_startPage->addActionButton(tr("Data Virtualization\n Workspaces"),
                                 icon(qvexres::Icon::kDataVirtualization), [] {
                                   if (DovMainWindow* window = DovApp::mainWindow())
                                     window->downloadFromServerDataVirtualization(window);
                                 });
  connect(m_startPage, &QVEXStartPage::recentFileSelected, this, &DovSuperDocView::openRecentFile);
  connect(m_startPage, &QVEXStartPage::showHelpContent, this,
          [] { DovNewUserDialog::showDialog(DovApp::mainWindow(), QPoint()); });
  m_startPage->load();
}

void DovSuperDocView::openRecentFile(int index)
{
  // The page numbers its entries from 1, as the manager does.
  QVEXRecentFileManager* recent = DovApp::recentFileManager();
  // With three recent files the valid indexes are 1, 2 and 3; 0 and 4 are dropped silently.
  if (!recent || index < 1 || index > recent->count())
    return;
  if (DovSuperDocHolder* holder = DovApp::superDocHolder())
    holder->openFile(recent->getRecentFile(index), -1);
}

void DovSuperDocView::openFromComputer()
{
  // The start page opens what File > Open opens.
  const QString filter = DovFileOpenAction::openFilter();
  const QString path = QVEXSelectFileToOpen(DovApp::dialogParent(), tr("Open"), QString(), filter);
  if (path.isEmpty())
    return;
  if (DovSuperDocHolder* holder = DovApp::superDocHolder())
    holder->openFile(path, -1);
}

QString DovSuperDocView::tabTitle(int index) const
{
  // The start page and an index outside the tabs have no canvas and give an empty title. The title
  // comes from the document, not from the tab's text.
  DovCanvas* canvas = canvasAt(index);
  DovDoc* doc = canvas ? canvas->document() : nullptr;
  return doc ? doc->title() : QString();
}

DovCanvas* DovSuperDocView::createCanvas(DovDoc* doc) { return new DovCanvas(doc, this); }

DovSuperDoc* DovSuperDocView::superDocument() const
{
  // The pointer clears itself when the super document is deleted, so from then on the view answers
  // with the active document, just as a view constructed with null does.
  if (m_superDoc)
    return m_superDoc;
  return DovApp::isDocumentReady() ? DovApp::activeDocument() : nullptr;
}

DovCanvas* DovSuperDocView::currentCanvas() const { return qobject_cast<DovCanvas*>(currentWidget()); }

DovDoc* DovSuperDocView::currentDocument() const
{
  DovCanvas* canvas = currentCanvas();
  return canvas ? canvas->document() : nullptr;
}

bool DovSuperDocView::isCurrentCanvasLocked() const
{
  DovCanvas* canvas = currentCanvas();
  return canvas && canvas->isLocked();
}

bool DovSuperDocView::isMainDocumentCurrent() const
{
  // Without a current canvas the start page's flag decides, so the start page counts as the main
  // document. The flag starts out true, so a view that has shown no tab yet answers true as well.
  if (DovCanvas* canvas = currentCanvas())
    return dynamic_cast<DovMainDoc*>(canvas->document()) != nullptr;
  return m_startPageCurrent;
}

bool DovSuperDocView::isStartPage(const QObject* object)
{
  return qobject_cast<const QVEXStartPage*>(object) != nullptr;
}

bool DovSuperDocView::hasTab(QWidget* widget) const { return widget && indexOf(widget) >= 0; }

// Null for the start page and for an index outside the tabs, including the -1 that stands for no
// tab.
DovCanvas* DovSuperDocView::canvasAt(int index) const { return qobject_cast<DovCanvas*>(widget(index)); }

DovCanvas* DovSuperDocView::canvasForTitle(const QString& title) const
{
  for (int i = 0; i < count(); ++i)
    if (tabTitle(i) == title)
      return canvasAt(i);
  return nullptr;
}

DovCanvas* DovSuperDocView::canvasForObject(DovObject* object) const
{
  if (!object)
    return nullptr;
  // The search goes by persistent ID, not by pointer, so the object passed in need not be the very
  // one held by the canvas's document. Canvases without a tab are searched too, in no particular
  // order.
  const DovObjProps::PersistentID id = object->persistentID();
  for (auto it = m_canvases.cbegin(); it != m_canvases.cend(); ++it)
    if (it.key() && it.key()->objectWithPersistentID(id))
      return it.value();
  return nullptr;
}

QList<DovCanvas*> DovSuperDocView::canvases() const
{
  QList<DovCanvas*> result;
  for (int i = 0; i < count(); ++i)
    if (DovCanvas* canvas = canvasAt(i))
      result.append(canvas);
  return result;
}

void DovSuperDocView::setCanvasBackground(const QBrush& brush)
{
  // Reaches only canvases that have a tab; a canvas whose tab is closed keeps its background.
  for (DovCanvas* canvas : canvases())
    canvas->setBackgroundBrush(brush);
}

void DovSuperDocView::insertViewTab(QWidget* widget, bool select)
{
  // A widget that already has a tab is left alone, even when select is true; callers that need it
  // in front must select it themselves.
  if (!widget || indexOf(widget) >= 0)
    return;
  if (widget == m_startPage) {
    insertTab(0, m_startPage, tr("Start"));
    if (select && DovSettingsMgr::getShowStartPage())
      setCurrentIndex(0);
    return;
  }
  auto* canvas = qobject_cast<DovCanvas*>(widget);
  if (!canvas)
    return;
  DovDoc* doc = canvas->document();
  // Order: start page, main document, then the visible custom transformers
  // in the super document's order.
  int position = m_startPage ? indexOf(m_startPage) + 1 : 0;
  DovSuperDoc* sd = doc ? doc->parent() : nullptr;
  const bool primary = sd && sd->primaryDocument() == doc;
  // The count includes the document itself, which makes up for the main document's tab. With the
  // start page at 0 and transformers A (visible), B (hidden) and C (visible), C starts at 1, A
  // makes it 2, B adds nothing and C makes it 3: Start, Main, A, C.
  if (sd && !primary) {
    position = qMax(position, 0);
    for (DovSubDoc* sub : sd->subDocuments()) {
      if (sub->isVisible())
        ++position;
      if (sub == doc)
        break;
    }
  }
  // Visible documents are counted whether or not their tabs exist yet, so the sum can exceed the
  // number of tabs and is cut to the end.
  position = qBound(0, position, count());
  insertTab(position, canvas, doc ? doc->title() : QString());
  // Only the main document is brought forward here, and only when the start page does not take
  // precedence. A custom transformer is selected by setActiveDocument.
  if (primary && select && !(m_startPage && DovSettingsMgr::getShowStartPage()))
    setCurrentWidget(canvas);
}

void DovSuperDocView::showStartPage(bool select)
{
  // Selecting a start page that is already in place ignores the user's setting, whereas a newly
  // inserted one is selected only if the setting allows it.
  if (count() > 0 && widget(0) == m_startPage && m_startPage) {
    if (select)
      setCurrentIndex(0);
    return;
  }
  if (m_startPage)
    insertViewTab(m_startPage, select);
}

DovCanvas* DovSuperDocView::createView(DovDoc* doc)
{
  if (!doc)
    return nullptr;
  if (DovCanvas* canvas = m_canvases.value(doc))
    return canvas;
  DovCanvas* canvas = createCanvas(doc);
  m_canvases.insert(doc, canvas);
  // toggleLocked flips the state, so it may be called only when the canvas differs from the view.
  if (canvas && canvas->isLocked() != m_locked)
    canvas->toggleLocked();
  return canvas;
}

void DovSuperDocView::showDocument(DovDoc* doc)
{
  if (!doc)
    return;
  // Safe to call repeatedly: it acts only when the tab and the document's visibility disagree.
  // That lets both documentCreated and visibilityChanged lead here. removeTab does not delete the
  // page, so a document shown again gets its old canvas back.
  DovCanvas* canvas = m_canvases.value(doc);
  const bool hasTab = canvas && indexOf(canvas) >= 0;
  if (!hasTab && doc->isVisible()) {
    insertViewTab(createView(doc), true);
  } else if (hasTab && !doc->isVisible()) {
    removeTab(indexOf(canvas));
  }
}

void DovSuperDocView::setActiveDocument(DovDoc* doc)
{
  if (!doc)
    return;
  DovCanvas* canvas = createView(doc);
  if (!canvas || currentWidget() == canvas)
    return;
  // The focus must be read before the switch, because hiding the old page can move it. No focus at
  // all counts as being in the view; focus in some other panel does not, and is then left there.
  QWidget* shown = currentWidget();
  QWidget* focus = QApplication::focusWidget();
  const bool focusInView = !focus || focus == shown || (shown && shown->isAncestorOf(focus)) || focus == this;
  if (indexOf(canvas) < 0)
    insertViewTab(canvas, true);
  setCurrentWidget(canvas);
  // An edit that brings another document forward (a custom transformer made
  // from the selection, its undo) takes the keys with it: the canvas they
  // went to is hidden now, and the dialog that asked for the edit may have
  // left no window active. Else Ctrl+Z pressed next would go nowhere.
  if (!focusInView || !isVisible())
    return;
  if (!QApplication::activeWindow() && !QApplication::activeModalWidget())
    window()->activateWindow();
  if (QWidget* target = canvas->view() ? static_cast<QWidget*>(canvas->view()) : canvas)
    target->setFocus(Qt::OtherFocusReason);
}

void DovSuperDocView::removeDocument(DovDoc* doc)
{
  // The entry leaves the hash before the tab goes: removeTab may change the current tab and run
  // changeToTab and its listeners, which must no longer find this canvas. The document serves only
  // as a key here and is not dereferenced.
  DovCanvas* canvas = m_canvases.take(doc);
  if (!canvas)
    return;
  const int index = indexOf(canvas);
  if (index >= 0)
    removeTab(index);
  delete canvas;
}

void DovSuperDocView::showEvent(QShowEvent* event)
{
  QVEXTabWidget::showEvent(event);
  // The event comes at each showing, but the tabs are filled in only while there are none. The
  // start page is added last and still lands at index 0, pushing the others right.
  if (currentIndex() != -1)
    return;
  if (DovSuperDoc* sd = superDocument()) {
    showDocument(sd->primaryDocument());
    for (DovSubDoc* sub : sd->subDocuments())
      showDocument(sub);
  }
  if (m_startPage)
    insertViewTab(m_startPage, true);
}

void DovSuperDocView::changeToTab(int index)
{
  // Serves currentChanged and direct calls alike. In a direct call setCurrentIndex emits
  // currentChanged, which enters here again with the same index; there it has nothing left to
  // change, so the recursion ends. Index -1, sent when the last tab goes, announces a null canvas.
  if (index >= -1 && index < count()) {
    DovCanvas* canvas = canvasAt(index);
    if (canvas)
      canvas->commitPendingEdits();
    // In a direct call this goes out before the tab has switched, so currentCanvas() still gives
    // the old canvas while the argument is the new one. Listeners may hear of the same canvas
    // twice.
    emit currentCanvasChanged(canvas);
    if (index >= 0) {
      setCurrentIndex(index);
      // Focus given to the view passes on to the current page.
      setFocusProxy(widget(index));
    }
  }
  applyStartPagePanelRule();
}

bool DovSuperDocView::isDefaultView() const
{
  DovMainWindow* window = DovApp::mainWindow();
  return window && window->tabWidget() == this;
}

void DovSuperDocView::applyStartPagePanelRule()
{
  const bool onStartPage = m_startPage && currentWidget() == m_startPage;
  // Only the main window's own view may move the panels; for other views window stays null and
  // just the flag is kept. During a comparison the flag is not updated either, so
  // syncStartPagePanels has to run afterwards to catch up.
  DovMainWindow* window = isDefaultView() ? DovApp::mainWindow() : nullptr;
  // While comparing, the panels belong to the comparison's layout.
  if (window && window->isCompareActive())
    return;
  if (onStartPage) {
    if (window)
      window->hidePanelsForStartPage();
    m_startPageCurrent = true;
  } else {
    // The panels are restored only on leaving the start page, not at each switch between canvases.
    // As the flag starts out true, the first canvas shown restores them too.
    if (window && m_startPageCurrent)
      window->restorePanelsAfterStartPage();
    m_startPageCurrent = false;
  }
}

void DovSuperDocView::syncStartPagePanels() { applyStartPagePanelRule(); }

void DovSuperDocView::changeToNextTab()
{
  if (count() == 0)
    return;
  changeToTab((currentIndex() + 1) % count());
}

void DovSuperDocView::changeToPreviousTab()
{
  if (count() == 0)
    return;
  // Adding count() - 1 steps back without going negative: with three tabs, index 0 gives (0 + 2) %
  // 3 = 2, the last tab. The test for no tabs above prevents a division by zero.
  changeToTab((currentIndex() + count() - 1) % count());
}

void DovSuperDocView::closeTab(QWidget* widget, DovSuperDocCompoundOperation* compound)
{
  if (!widget)
    return;
  if (widget == m_startPage) {
    const int index = indexOf(m_startPage);
    // Only the tab goes; the page itself stays, so showStartPage can insert it again.
    if (index >= 0)
      removeTab(index);
    return;
  }
  auto* canvas = qobject_cast<DovCanvas*>(widget);
  if (!canvas)
    return;
  DovDoc* doc = canvas->document();
  DovSuperDoc* sd = doc ? doc->parent() : nullptr;
  if (sd && sd->primaryDocument() == doc) {
    // The main document's tab stays: closing it closes the workspace.
    DocumentController* controller = DovApp::activeDocumentController();
    if (controller && controller->closeDocument(false))
      showStartPage(true);
    return;
  }
  // Tabs that are not closable, as while the canvases are locked, block the closing of a custom
  // transformer here, but not that of the start page or main document above.
  if (!tabsClosable() || !doc)
    return;
  DovSuperDoc* active = DovApp::isDocumentReady() ? DovApp::activeDocument() : sd;
  // No tab is removed here: showDocument does that once the controller reports the document's
  // changed visibility. The last argument records whether the tab was the current one.
  auto* op = new SubdocShowOperation(active ? active : sd, doc, false, currentWidget() == canvas);
  // Appended to a compound, the operation has not run when this returns, so the tab is still
  // there.
  if (compound) {
    compound->addOperation(op);
    return;
  }
  op->execute(tr("Close Custom Transformer Tab"));
}

void DovSuperDocView::closeViewTab(int index) { closeTab(widget(index)); }

void DovSuperDocView::closeCurrentTab() { closeTab(currentWidget()); }

void DovSuperDocView::applyLockedState()
{
  // Goes through the hash rather than the tabs, so canvases with closed tabs are locked as well
  // and do not come back in the old state.
  for (DovCanvas* canvas : std::as_const(m_canvases)) {
    if (!canvas)
      continue;
    // Pending edits are committed before the lock changes, while the canvas is still in its former
    // state.
    canvas->commitPendingEdits();
    if (canvas->isLocked() != m_locked)
      canvas->toggleLocked();
  }
  setTabsClosable(!isCurrentCanvasLocked());
}

void DovSuperDocView::connectController(bool on)
{
  DovSuperDoc* sd = superDocument();
  // The controller of the view's own super document comes first; the active one is only the
  // fallback.
  auto* controller = sd ? qobject_cast<DocumentController*>(sd->delegate()) : nullptr;
  if (!controller)
    controller = DovApp::activeDocumentController();
  if (!on) {
    // The stored handles are used instead of the controller, so disconnecting works even if
    // another controller is active by now.
    for (const QMetaObject::Connection& connection : std::as_const(m_controllerConnections))
      disconnect(connection);
    m_controllerConnections.clear();
    return;
  }
  // Existing connections block new ones, since doubled ones would run each slot twice. To move to
  // another controller, call with false first, then with true.
  if (!controller || !m_controllerConnections.isEmpty())
    return;
  m_controllerConnections
      << connect(controller, &DocumentController::documentCreated, this, &DovSuperDocView::showDocument)
      << connect(controller, &DocumentController::documentRemoved, this, &DovSuperDocView::removeDocument)
      << connect(controller, &DocumentController::activeDocChanged, this, &DovSuperDocView::setActiveDocument)
      << connect(controller, &DocumentController::visibilityChanged, this, &DovSuperDocView::showDocument)
      << connect(controller, &DocumentController::docTitleChanged, this, &DovSuperDocView::onTitleChanged)
      << connect(controller, &DocumentController::featLinkBreakpointUpdated, this,
                 &DovSuperDocView::onBreakpointUpdated)
      << connect(controller, &DocumentController::deploymentParametersUpdated, this,
                 &DovSuperDocView::onDeploymentParametersUpdated);
}

void DovSuperDocView::reloadStartPage()
{
  if (!m_startPage)
    return;
  m_startPage->load();
  emit startPageReloaded();
}

void DovSuperDocView::onTitleChanged(DovDoc* doc)
{
  DovCanvas* canvas = m_canvases.value(doc);
  const int index = canvas ? indexOf(canvas) : -1;
  // Without a tab there is no text to change; insertViewTab reads the current title when the tab
  // is made.
  if (index < 0)
    return;
  setTabText(index, doc->title());
  canvas->setObjectName(doc->title());
}

void DovSuperDocView::onDeploymentParametersUpdated(DovDoc* doc)
{
  if (doc && doc == currentDocument())
    emit activeDeploymentParametersChanged();
}

void DovSuperDocView::onBreakpointUpdated(DovFeatLink* link)
{
  // The engine of a run with breakpoints hears at once when a breakpoint is
  // switched on or off; without such a run nothing is sent.
  // A removed breakpoint is sent as switched off.
  if (!link)
    return;
  // The model also reports the hit mark coming and going; the breakpoint's
  // state is the same then and the engine already knows it.
  const QPair<const DovDoc*, qint64> key(link->document(), qint64(link->id()));
  // m_hitMarks remembers the last reported mark. When a run stops at the link, the mark is true
  // but not in the set: it is recorded and nothing is sent. When the mark goes, it is removed,
  // again without sending. If mark and set agree, the report concerns the breakpoint itself and
  // goes on to the engine.
  if (link->breakpointHit() != m_hitMarks.contains(key)) {
    if (link->breakpointHit())
      m_hitMarks.insert(key);
    else
      m_hitMarks.remove(key);
    return;
  }
  if (DocumentController* controller = DovApp::activeDocumentController())
    controller->sendBreakpointUpdate(link, link->hasBreakpoint() && link->breakpoint()->isEnabled());
}

void DovSuperDocView::keyPressEvent(QKeyEvent* event)
{
  QVEXTabWidget::keyPressEvent(event);
  if (event->isAccepted())
    return;
  // Other modifiers are dropped, above all the keypad's, so that Ctrl with a keypad key matches
  // the same shortcut as the main keyboard's key.
  const Qt::KeyboardModifiers mods =
      event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const QKeySequence sequence(QKeyCombination(mods, Qt::Key(event->key())));
  for (QAction* action : actions()) {
    for (const QKeySequence& shortcut : action->shortcuts()) {
      // One key press is compared at a time, so a shortcut of several strokes does not match here.
      if (shortcut.matches(sequence) != QKeySequence::ExactMatch)
        continue;
      // The enabled state may be out of date until the action is asked to refresh it, so this
      // precedes the test below.
      if (auto* updatable = qobject_cast<IVEXUpdatableAction*>(action))
        updatable->updateState();
      // A disabled action ends the search: no later action with the same shortcut is tried, and
      // the ignored event passes on to the parent widget.
      if (!action->isEnabled()) {
        event->ignore();
        return;
      }
      // toggle() emits toggled but not triggered, so a checkable action reached by this path must
      // do its work on toggled.
      if (action->isCheckable())
        action->toggle();
      else
        action->trigger();
      event->accept();
      return;
    }
  }
  event->ignore();
}

void DovSuperDocView::showTabContextMenu(const QPoint& position)
{
  const int index = tabBar()->tabAt(position);
  QWidget* widget = index >= 0 ? this->widget(index) : nullptr;
  if (!widget)
    return;
  auto* canvas = qobject_cast<DovCanvas*>(widget);
  if (!canvas && widget != m_startPage)
    return;
  // For the start page both document pointers are null, and most entries below then appear
  // disabled instead of being left out. A custom transformer that is itself the primary document
  // keeps the file entries, as the file is its own.
  DovDoc* doc = canvas ? canvas->document() : nullptr;
  auto* subDoc = dynamic_cast<DovSubDoc*>(doc);
  DovSuperDoc* superDoc = superDocument();
  const QString path = superDoc ? superDoc->filePath : QString();
  // The workspace's own file: not for a custom transformer embedded in it.
  const bool fileEntries =
      canvas && !path.isEmpty() && !(subDoc && superDoc && superDoc->primaryDocument() != subDoc);

  QMenu menu;
  menu.setObjectName(QStringLiteral("VEX_DOCUMENT_TAB_CTX_MENU"));
  if (DovMainWindow* window = DovApp::mainWindow()) {
    auto* close = new DovCloseTabAction(window, index);
    close->setParent(&menu); // goes with the menu
    menu.addAction(close);
  }
  auto* closeOthers = new DovCloseAllButThisTabAction(index, &menu);
  closeOthers->setEnabled(count() >= 2);
  menu.addAction(closeOthers);
  menu.addSeparator();
  auto* description = new EditDocumentPropertiesAction(doc, &menu);
  description->setText(tr("Edit Description..."));
  description->setEnabled(canvas && doc);
  menu.addAction(description);
  auto* folder = new OpenWorkspaceFolderAction(path, &menu);
  folder->setEnabled(fileEntries);
  menu.addAction(folder);
  if (subDoc)
    menu.addAction(new DovFileExportCustomTransformerAction(doc, &menu));
  const QString editor = DovSettingsMgr::getTextEditor();
  // The entry appears only if an editor is set and its file exists at the moment the menu opens.
  if (!editor.isEmpty() && QFileInfo::exists(editor)) {
    auto* textEditor = new OpenWorkspaceInTextEditorAction(path, &menu);
    textEditor->setEnabled(fileEntries);
    menu.addAction(textEditor);
  }
  if (ui::core::SettingsManager::instance()->isInternalTellmarkDeveloperMode()) {
    auto* copyPath = new QVEXCopyPathAction(path, &menu);
    copyPath->setEnabled(canvas && !path.isEmpty());
    menu.addAction(copyPath);
  }
  // exec() returns only when the menu has closed, so the menu can live on the stack, and the
  // actions parented to it last as long as they are needed.
  menu.exec(tabBar()->mapToGlobal(position));
}
