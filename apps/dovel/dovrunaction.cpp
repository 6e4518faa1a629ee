// Run commands: texts and shortcuts by kind and placement, following the
// current canvas, the enabled rule, the objects to run and the checks made
// before a run is handed to the main window.

#include "dovrunaction.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovmainwindow.h"
#include "dovobjectstorunhighlighter.h"
#include "dovsuperdocview.h"

#include "dovdoc.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovnodes.h"
#include "dovobject.h"
#include "dovports.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexext/qvexutils.h"
#include "qvexres/qvexresourcemanager.h"
#include "vexuicore/settingsmanager.h"

#include <QSet>

namespace {

// The texts are only marked for translation here and looked up when an action is built. selected,
// contained and one are alternative wordings of the same command; a kind whose contained is null
// uses selected wherever it is placed, so its one may be null too. A null iconKey means no icon is
// set.
struct KindTexts
{
  const char* id;
  const char* selected;
  const char* contained;
  const char* one;
  const char* iconText;
  const char* statusTip;
  const char* shortcut;
  const char* iconKey;
};

// Indexed by RunKind.
const KindTexts kKindTexts[] = {
    {"FileRunFrom", QT_TRANSLATE_NOOP("DovRunAction", "Run &From Selected"),
     QT_TRANSLATE_NOOP("DovRunAction", "Run From Contained"),
     QT_TRANSLATE_NOOP("DovRunAction", "Run From This"), QT_TRANSLATE_NOOP("DovRunAction", "Run From"),
     QT_TRANSLATE_NOOP("DovRunAction", "Run the selected and their downstream objects."), "F6", "from"},
    {"FileRunTo", QT_TRANSLATE_NOOP("DovRunAction", "Run &To Selected"),
     QT_TRANSLATE_NOOP("DovRunAction", "Run To Contained"), QT_TRANSLATE_NOOP("DovRunAction", "Run To This"),
     QT_TRANSLATE_NOOP("DovRunAction", "Run To"),
     QT_TRANSLATE_NOOP("DovRunAction", "Run the selected and any necessary upstream objects."), "Shift+F6",
     "to"},
    {"FileRunThis", QT_TRANSLATE_NOOP("DovRunAction", "Run &Just Selected"),
     QT_TRANSLATE_NOOP("DovRunAction", "Run Just Contained"),
     QT_TRANSLATE_NOOP("DovRunAction", "Run Just This"), QT_TRANSLATE_NOOP("DovRunAction", "Run This"),
     QT_TRANSLATE_NOOP("DovRunAction", "Run only the selected objects"), "Ctrl+Alt+F6", "this"},
    {"FileRunBetween", QT_TRANSLATE_NOOP("DovRunAction", "Run &Between Selected"), nullptr, nullptr,
     QT_TRANSLATE_NOOP("DovRunAction", "Run Between"),
     QT_TRANSLATE_NOOP("DovRunAction", "Run the selected objects and any objects in between."),
     "Ctrl+Shift+F6", "between"},
    {"FileRun", QT_TRANSLATE_NOOP("DovRunAction", "&Run Workspace"), nullptr, nullptr,
     QT_TRANSLATE_NOOP("DovRunAction", "Run"),
     QT_TRANSLATE_NOOP("DovRunAction",
                       "Run the translation. When caching is enabled, objects with an up-to-date "
                       "feature cache are skipped."),
     "F5", nullptr},
    {"FileRerun", QT_TRANSLATE_NOOP("DovRunAction", "Rerun &Entire Workspace"), nullptr, nullptr,
     QT_TRANSLATE_NOOP("DovRunAction", "Rerun"),
     QT_TRANSLATE_NOOP("DovRunAction", "Run the entire translation, clearing existing feature caches."),
     "Shift+F5", nullptr},
};

// The range check leans on RunFrom being the lowest kind and RerunWorkspace the highest, with the
// table rows in the same order. A new kind needs its row at the matching index, or the actions
// after it take the wrong texts. A value outside the range gives null.
const KindTexts* textsFor(int kind)
{
  return kind >= DovRunAction::RunFrom && kind <= DovRunAction::RerunWorkspace ? &kKindTexts[kind] : nullptr;
}

QString translated(const char* text) { return text ? DovRunAction::tr(text) : QString(); }

bool isNetworkNode(const DovObject* object)
{
  const int kind = object ? object->objectType() : 0;
  // A kind passes when it has no bit outside the mask. Zero has none either, so without the first
  // test a null object would count as a node.
  return kind != 0 && (kind & ~DovObjProps::NetworkNodeMask) == 0;
}

bool cachingOn() { return ui::core::SettingsManager::instance()->getRunWithFeatureCaching(); }

DovSuperDoc* activeSuperDoc() { return DovApp::isDocumentReady() ? DovApp::activeDocument() : nullptr; }

// The nodes among the objects, in no particular order.
QList<DovNetworkNode*> nodesAmong(const QSet<DovObject*>& objects)
{
  QList<DovNetworkNode*> nodes;
  for (DovObject* object : objects)
    if (isNetworkNode(object))
      if (auto* node = dynamic_cast<DovNetworkNode*>(object))
        nodes << node;
  return nodes;
}

// The first set is taken by value because QSet::intersect() changes the set it is called on; the
// caller's own set stays whole.
QSet<DovObject*> intersected(QSet<DovObject*> a, const QSet<DovObject*>& b) { return a.intersect(b); }

// The two questions of a partial run: Warning, "Run" and "Cancel", Run first.
bool askPartialRun(const QString& text, const QString& informative)
{
  QVEXButtonLabels labels;
  labels.insert(QMessageBox::Yes, DovRunAction::tr("Run"));
  labels.insert(QMessageBox::No, DovRunAction::tr("Cancel"));
  bool checked = false;
  // Anything but Yes counts as a refusal, so a caller goes on only after an explicit "Run".
  return QVEXMessageBox::showMessageBox(
             DovApp::dialogParent(), QMessageBox::Warning, DovRunAction::tr("Partial Run"), text, informative,
             QString(), QString(), QString(), QString(), QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
             1, &checked, labels, false, false) == QMessageBox::Yes;
}

} // namespace

DovRunAction::DovRunAction(RunKind kind, DovDoc* document, const QList<DovObjectID>& ids, Placement placement,
                           DovMainWindow* mainWindow, QObject* parent)
    : QVEXAbstractTriggeredAction(
          textsFor(kind) ? QString::fromLatin1(textsFor(kind)->id) : QStringLiteral("RunAction"), parent),
      IAddToToolBarAction(true), m_mainWindow(mainWindow), m_kind(kind), m_document(document), m_ids(ids),
      m_placement(placement)
{
  construct();
}

DovRunAction::DovRunAction(RunKind kind, DovDoc* document, const QList<DovObjectID>& ids, Placement placement,
                           QObject* parent)
    : DovRunAction(kind, document, ids, placement, DovApp::mainWindow(), parent)
{}

DovRunAction::DovRunAction(RunKind kind, Placement placement, DovMainWindow* mainWindow, QObject* parent)
    : DovRunAction(kind, nullptr, {}, placement, mainWindow, parent)
{}

DovRunAction::~DovRunAction()
{
  // Its highlighters stay with their widgets, inert; its marks go.
  DovObjectsToRunHighlighter* active = DovObjectsToRunHighlighter::activeHighlighter();
  // The active highlighter may be showing another action's objects; comparing the action leaves
  // those marks alone.
  if (active && active->action() == this)
    active->unhighlight();
}

void DovRunAction::construct()
{
  m_objectsToRunInvalid = true;
  if (const KindTexts* texts = textsFor(m_kind)) {
    QString text;
    // For RunFrom in a context menu, one bookmark id gives "Run From Contained", one id of another
    // kind "Run From This", and two ids "Run From Selected". An id that the document can't resolve
    // falls through to the "This" wording.
    if (m_placement == MainMenu || m_ids.size() > 1 || !texts->contained)
      text = translated(texts->selected);
    else if (m_ids.size() == 1 && m_document && m_document->objectWithID(m_ids.first()) &&
             m_document->objectWithID(m_ids.first())->objectType() == DovObjProps::Bookmark)
      text = translated(texts->contained);
    else
      text = translated(texts->one);
    setText(text);
    setIconText(translated(texts->iconText));
    // The ampersand marks the menu mnemonic and would show up literally in a tool tip: "Run &From
    // Selected" becomes "Run From Selected".
    setToolTip(QString(text).remove(QLatin1Char('&')));
    setStatusTip(translated(texts->statusTip));
    if (texts->iconKey)
      setIcon(QVEXResourceManager::getResourceIcon(
          QStringLiteral(":/images/translation_run_%1.svg").arg(QLatin1String(texts->iconKey))));
    if (m_placement == ContextMenu || m_placement == MainMenu)
      setShortcut(QKeySequence(tr(texts->shortcut)));
  }

  connect(ui::core::SettingsManager::instance()->notifier(), &ui::core::SettingsNotifier::settingChanged,
          this, &DovRunAction::updateState);
  // This plain connection has to be made before refreshDocFromCanvas() runs below. That method
  // connects the same slot with Qt::UniqueConnection, which finds this one and adds no second; the
  // other way round, each batch would be handled twice.
  if (m_document)
    connect(m_document->appNotifier(), &DovDocAppNotifier::objectsModified, this,
            &DovRunAction::onModification);
  if (m_mainWindow) {
    connect(m_mainWindow, &DovMainWindow::translationStateChanged, this, &DovRunAction::updateState);
    connect(m_mainWindow, &DovMainWindow::currentCanvasChanged, this, &DovRunAction::refreshDocFromCanvas);
    // The signal reports only later changes, so the canvas that is already current is taken over
    // by hand.
    refreshDocFromCanvas(m_mainWindow->tabWidget() ? m_mainWindow->tabWidget()->currentCanvas() : nullptr);
  }
  // Needed even after the call above, which returns without touching the state when there is no
  // current canvas.
  updateState();
}

// Following the canvas

DovCanvas* DovRunAction::followedCanvas() const { return m_canvas.data(); }

void DovRunAction::disconnectFollowedDocument()
{
  // With neither signal nor slot named, every connection from that notifier to this action goes at
  // once. The notifier is reached through m_canvas, so this has to run before m_canvas is given
  // its new value.
  if (m_canvas && m_canvas->document())
    disconnect(m_canvas->document()->appNotifier(), nullptr, this, nullptr);
}

void DovRunAction::refreshDocFromCanvas(DovCanvas* canvas)
{
  // Coming back to the same canvas keeps the connections and the cached set of objects.
  if (canvas && canvas == m_canvas)
    return;
  const bool followedExists = !m_canvas.isNull();
  disconnectFollowedDocument();
  if (!canvas) {
    // Going from no canvas to no canvas changes nothing, so the state is left as it is. When a
    // canvas is let go, m_document stays set.
    if (followedExists) {
      m_canvas = nullptr;
      m_objectsToRunInvalid = true;
      updateState();
    }
    return;
  }
  m_canvas = canvas;
  if (DovDoc* doc = canvas->document()) {
    DovDocAppNotifier* notifier = doc->appNotifier();
    connect(notifier, &DovDocAppNotifier::objectsModified, this, &DovRunAction::invalidateObjectsToRun,
            Qt::UniqueConnection);
    connect(notifier, &DovDocAppNotifier::objectsAdded, this, &DovRunAction::invalidateObjectsToRun,
            Qt::UniqueConnection);
    connect(notifier, &DovDocAppNotifier::objectsRemoved, this, &DovRunAction::invalidateObjectsToRun,
            Qt::UniqueConnection);
    connect(notifier, &DovDocAppNotifier::objectsModified, this, &DovRunAction::onModification,
            Qt::UniqueConnection);
    // A canvas on any other kind of document leaves m_document as it was. updateState() keeps the
    // four partial kinds disabled on such a canvas, while the two workspace kinds don't depend on
    // it.
    if (dynamic_cast<DovMainDoc*>(doc))
      m_document = doc;
  }
  m_objectsToRunInvalid = true;
  updateState();
}

// Only sets the flag, so a burst of changes costs nothing here; the set is worked out again at the
// next preview.
void DovRunAction::invalidateObjectsToRun() { m_objectsToRunInvalid = true; }

void DovRunAction::onModification(DovDocAppNotifier::ModificationSet modifications)
{
  // Only a general change or a resize of a node to run matters. A move
  // changes neither, and most batches of changes hold nothing else: the
  // nodes to run (for a workspace run the whole workspace in the order it
  // runs, every bookmark's contents) are worked out only for a batch that
  // holds such a change.
  const auto matters = [](int flags) {
    return (flags & (DovObjProps::ModGeneral | DovObjProps::ModResized)) != 0;
  };
  bool anyMatters = false;
  for (auto it = modifications.cbegin(); it != modifications.cend() && !anyMatters; ++it)
    anyMatters = matters(int(it.value()));
  if (!anyMatters)
    return;
  // The state of a workspace run does not depend on its nodes: it is
  // brought up to date (its highlight of the nodes to run among it).
  if (m_ids.isEmpty() && (m_kind == RunWorkspace || m_kind == RerunWorkspace)) {
    updateState();
    return;
  }
  // Given ids are watched as they stand. Without them the nodes come from the current selection,
  // with the contents of selected bookmarks added.
  QList<DovObjectID> watched = m_ids;
  if (watched.isEmpty())
    for (DovNetworkNode* node : collectRunNodes())
      watched << node->id();
  for (DovObjectID id : std::as_const(watched)) {
    const auto it = modifications.constFind(id);
    if (it != modifications.constEnd() && matters(int(it.value()))) {
      // One hit is enough, since updateState() judges all the nodes afresh.
      updateState();
      return;
    }
  }
}

// State

void DovRunAction::updateState()
{
  // Without caching these three kinds are off whatever is selected. RunTo and the two workspace
  // kinds go on to the checks below.
  if (!cachingOn() && (m_kind == RunFrom || m_kind == RunJust || m_kind == RunBetween)) {
    if (isEnabled())
      setEnabled(false);
    return;
  }
  bool enabled = false;
  if (m_mainWindow && m_mainWindow->isTranslationRunning()) {
    enabled = false;
  } else if (m_kind == RunWorkspace || m_kind == RerunWorkspace) {
    enabled = true;
  } else if (m_canvas && dynamic_cast<DovMainDoc*>(m_canvas->document())) {
    const QList<DovNetworkNode*> nodes = m_ids.isEmpty() ? collectRunNodes() : nodesForIds(m_document, m_ids);
    if (m_kind == RunBetween) {
      // Counts what collectRunNodes() returns, not what was clicked: with no ids given, a single
      // enabled bookmark holding one enabled node already makes two.
      enabled = nodes.size() >= 2;
    } else {
      // One enabled node that offers this kind is enough, so a mixed selection can still be run.
      for (DovNetworkNode* node : nodes)
        if (node->isEnabled() && runKindsFor(node).contains(int(m_kind))) {
          enabled = true;
          break;
        }
    }
  }
  if (enabled != isEnabled())
    setEnabled(enabled);
  // Has to follow setEnabled(), because the highlighter is attached or detached by what
  // isEnabled() says.
  updateRunHighlighter();
}

// Objects to run

QList<DovObjectID> DovRunAction::objectIdsToRun(DovDoc* document)
{
  // The ids come from one of three places: for workspace kinds from the active main document,
  // whatever document was passed; otherwise from the ids given to the action; and failing those
  // from the selection on the current canvas.
  QList<DovObjectID> ids;
  if (m_kind == RunWorkspace || m_kind == RerunWorkspace) {
    DovSuperDoc* superDoc = activeSuperDoc();
    DovMainDoc* mainDoc = superDoc ? superDoc->mainDocument() : nullptr;
    if (!mainDoc)
      return ids;
    QList<DovNetworkNode*> start;
    for (DovNetworkNode* node : mainDoc->sourceNetworkNodes())
      if (node->isEnabled())
        start << node;
    const QList<DovNetworkNode*> sorted = workspaceOrder(start);
    // For a rerun, or with caching off, the whole block in the loop is passed over and every node
    // of the sorted list goes in, hidden ones and bookmarks included.
    const bool skipUpToDate = m_kind == RunWorkspace && cachingOn();
    // Nodes whose output caches are not all up to date, in or out of a
    // collapsed bookmark: what they feed runs with them.
    QSet<const DovNetworkNode*> refreshed;
    // The loop relies on feeders coming before the nodes they feed. A node without outputs looks
    // its sources up in refreshed, and a source that came later would not be there yet.
    for (DovNetworkNode* node : sorted) {
      if (skipUpToDate) {
        const QList<DovFeatPort*> outputs = node->outputs();
        bool needsRun = false;
        if (outputs.isEmpty()) {
          // A node without outputs keeps no cache: it runs when something
          // that feeds it runs, so a workspace whose caches are all up to
          // date runs nothing.
          for (DovFeatPort* input : node->inputs()) {
            for (DovFeatPort* source : input->connectedPorts())
              if (refreshed.contains(source->parentNode())) {
                needsRun = true;
                break;
              }
            if (needsRun)
              break;
          }
        } else {
          // A node with outputs is judged by its own caches alone, and one bad port decides: with
          // three ports of which two are up to date, it runs.
          for (DovFeatPort* port : outputs)
            if (!isCacheUpToDate(port)) {
              needsRun = true;
              break;
            }
        }
        if (!needsRun)
          continue;
        // Recorded before the two skips below. A hidden node is left out of the ids, yet a writer
        // it feeds must still find it here and run.
        refreshed.insert(node);
        if (node->isHiddenInCollapsedBookmark())
          continue;
        // collectRunNodes() adds the contents of each bookmark it is given. Listing an open one
        // would bring back its up-to-date nodes, which this loop has just skipped; the contents
        // that need a run are listed by themselves.
        if (node->objectType() == DovObjProps::Bookmark && !node->isCollapsed())
          continue;
      }
      ids << node->id();
    }
    return ids;
  }
  if (!m_ids.isEmpty() || !m_mainWindow)
    return m_ids;
  DovSuperDocView* view = m_mainWindow->tabWidget();
  DovCanvas* canvas = view ? view->currentCanvas() : nullptr;
  // The caller looks the ids up in the document it passed, so a selection made in a different
  // document must not be mixed in.
  if (!canvas || canvas->document() != document)
    return ids;
  for (const DovObjProps* info : canvas->selectedObjects())
    if (info)
      ids << info->objectId();
  return ids;
}

QList<DovNetworkNode*> DovRunAction::collectRunNodes()
{
  // An action without a document falls back to the primary document of the active super document;
  // with neither, the list is empty.
  DovDoc* document = m_document;
  if (!document)
    if (DovSuperDoc* superDoc = activeSuperDoc())
      document = superDoc->primaryDocument();
  QList<DovNetworkNode*> nodes;
  if (!document)
    return nodes;
  const QList<DovObjectID> ids = objectIdsToRun(document);
  QList<DovNetworkNode*> all;
  QList<DovBookmarkNode*> bookmarks;
  for (DovObjectID id : ids) {
    DovObject* object = document->objectWithID(id);
    // Ids that no longer resolve give a null object, which isNetworkNode() turns down along with
    // objects that are not nodes.
    if (!isNetworkNode(object))
      continue;
    if (auto* node = dynamic_cast<DovNetworkNode*>(object))
      all << node;
    if (object->objectType() == DovObjProps::Bookmark)
      if (auto* bookmark = dynamic_cast<DovBookmarkNode*>(object))
        bookmarks << bookmark;
  }
  // A bookmark runs both itself and its contents.
  for (DovBookmarkNode* bookmark : std::as_const(bookmarks))
    for (DovObject* contained : bookmark->containedObjects())
      if (isNetworkNode(contained))
        if (auto* node = dynamic_cast<DovNetworkNode*>(contained))
          all << node;
  // Filtered last so that bookmark contents are covered too. Each node is judged by itself: a
  // disabled bookmark drops out while its enabled contents stay. A node selected together with its
  // bookmark can appear twice, so the list's size is not a count of distinct nodes.
  for (DovNetworkNode* node : std::as_const(all))
    if (node->isEnabled())
      nodes << node;
  return nodes;
}

QSet<DovObject*> DovRunAction::objectsToRun(int flags)
{
  // Only the EnabledConnections result is cached. A call with other flags is worked out each time
  // and leaves the cache and its flag untouched.
  const bool preview = flags == EnabledConnections;
  if (preview) {
    if (!m_objectsToRunInvalid)
      return m_cachedObjectsToRun;
    m_cachedObjectsToRun.clear();
  }
  const QList<DovNetworkNode*> nodes = collectRunNodes();
  // The invalid flag stays set here, so the next preview looks again instead of returning a
  // remembered empty set.
  if (nodes.isEmpty())
    return {};

  QSet<DovObject*> objects;
  switch (m_kind) {
  case RunFrom:
  case RunWorkspace:
  case RerunWorkspace:
    // The two workspace kinds start from every node that objectIdsToRun() picked, not just from
    // the sources.
    objects = downstreamObjects(nodes, flags);
    break;
  case RunTo: {
    for (DovNetworkNode* node : nodes)
      objects.insert(node);
    const QList<DovNetworkNode*> stale = staleUpstreamNodes(nodes);
    // Keeps only what lies between a stale node and the selected ones. With A feeding B and B
    // feeding C, C selected and B stale, A is not downstream of B and stays out. When nothing is
    // stale, the selected nodes run alone.
    if (!stale.isEmpty())
      objects.unite(intersected(upstreamObjects(nodes, flags), downstreamObjects(stale, flags)));
    break;
  }
  case RunJust:
    for (DovNetworkNode* node : nodes)
      objects.insert(node);
    break;
  case RunBetween:
    // With A, B, C and D in a chain and A and C selected, B is downstream of A and upstream of C,
    // so it runs; D is upstream of neither and stays out.
    objects = intersected(upstreamObjects(nodes, flags), downstreamObjects(nodes, flags));
    break;
  }

  QSet<DovObject*> extra;
  QSet<DovDoc*> visited;
  // A separate list, because the loop inserts links into objects, and a QSet must not grow while
  // it is being iterated.
  const QList<DovNetworkNode*> runNodes = nodesAmong(objects);
  for (DovNetworkNode* node : runNodes) {
    objects.unite(upstreamLinks(node, flags));
    if (!preview)
      objects.unite(downstreamLinks(node, flags));
    // A transformer with a subdocument brings that document's objects along. visited is shared by
    // all the calls in this loop, and a subdocument already in it is passed over.
    if (node->objectType() == DovObjProps::Transformer)
      if (auto* transformer = dynamic_cast<DovTransformerNode*>(node))
        if (DovDoc* sub = transformer->subDocument(); sub && !visited.contains(sub))
          extra.unite(subDocumentObjects(sub, flags, visited));
  }
  objects.unite(extra);
  if (preview) {
    m_cachedObjectsToRun = objects;
    m_objectsToRunInvalid = false;
  }
  return objects;
}

// Running

void DovRunAction::onTriggered()
{
  if (collectRunNodes().isEmpty())
    return;
  // Taken with AllConnections, so this is a fresh set and not the cached preview. Each check below
  // can end the run before anything is handed over.
  QSet<DovObject*> objects = objectsToRun(AllConnections);
  if (!checkUpstreamCaches(objects))
    return;
  if (!m_mainWindow)
    return;
  // Built only after checkUpstreamCaches(), which may have added upstream objects to the set. The
  // list inherits the set's arbitrary order.
  QList<DovObject*> list(objects.cbegin(), objects.cend());
  if (!m_mainWindow->confirmCachingRun(list))
    return;
  // Also looks at the enlarged set: a VariableSetter that came in with the upstream nodes makes
  // the question unnecessary.
  if (!checkPartialRun(objects))
    return;
  m_mainWindow->runTranslation(list);
}

bool DovRunAction::checkUpstreamCaches(QSet<DovObject*>& objects)
{
  const QList<DovNetworkNode*> start = nodesAmong(objects);
  const QList<DovNetworkNode*> stale = staleUpstreamNodes(start);
  if (stale.isEmpty())
    return true;
  // RunWorkspace, and an action with no placement, take the stale nodes in without asking. In the
  // other cases a refusal returns before the set is changed.
  if (m_placement != NoPlacement && m_kind != RunWorkspace) {
    QStringList names;
    for (DovNetworkNode* node : stale)
      names << node->displayName();
    if (!askPartialRun(tr("Caches required to run translation are missing or stale"),
                       tr("The following upstream nodes need to be included in the run. %1 Would you like to "
                          "continue to run with these?")
                           .arg(QVEXCreateLimitedUnorderedList(names, 10))))
      return false;
  }
  // The same meeting of upstream and downstream as for RunTo, here applied to whatever kind is
  // being run.
  objects.unite(
      intersected(upstreamObjects(start, AllConnections), downstreamObjects(stale, AllConnections)));
  // The nodes just added came without their outgoing links, so the links are collected again over
  // the enlarged set.
  for (DovNetworkNode* node : nodesAmong(objects))
    objects.unite(downstreamLinks(node, AllConnections));
  return true;
}

bool DovRunAction::checkPartialRun(const QSet<DovObject*>& objects)
{
  bool setter = false;
  bool retriever = false;
  for (DovObject* object : objects) {
    if (!object || object->objectType() != DovObjProps::Transformer)
      continue;
    auto* transformer = dynamic_cast<DovTransformerNode*>(object);
    if (!transformer)
      continue;
    const QString name = transformer->transformerTypeName();
    setter = setter || name == QLatin1String("VariableSetter");
    retriever = retriever || name == QLatin1String("VariableRetriever");
  }
  // The variable names are not compared: a single setter anywhere in the set settles it, and a set
  // without retrievers never asks.
  if (setter || !retriever)
    return true;
  return askPartialRun(
      tr("VariableRetriever used without corresponding VariableSetter"),
      tr("The variable referenced within the VariableRetriever will have an empty value if the "
         "corresponding VariableSetter is not explicitly included in the run.\nWould you like "
         "to continue to run?"));
}

// Highlighting

void DovRunAction::updateRunHighlighter()
{
  if (isEnabled() && m_canvas && dynamic_cast<DovMainDoc*>(m_canvas->document()))
    DovObjectsToRunHighlighter::attachToAction(m_canvas, this);
  else
    DovObjectsToRunHighlighter::detachFromAction(this);
}

QSet<DovObject*> DovRunAction::visibleObjectsToRun()
{
  QSet<DovObject*> visible;
  if (!m_canvas || !m_canvas->document())
    return visible;
  DovDoc* doc = m_canvas->document();
  for (DovObjectID id : m_canvas->visibleObjects()) {
    DovObject* object = doc->objectWithID(id);
    const int kind = object ? object->objectType() : 0;
    // The same test as in isNetworkNode(), with the wider range of kinds that a canvas can show;
    // zero is ruled out first because it would pass the mask.
    if (kind != 0 && (kind & ~DovObjProps::CanvasMask) == 0)
      visible.insert(object);
  }
  // Uses the preview flags, so repeated calls reuse the cached set until a change marks it
  // invalid, and only the visible part is worked out anew.
  return visible.intersect(objectsToRun(EnabledConnections));
}

bool DovRunAction::hasRunnableContents(DovBookmarkNode* bookmark)
{
  if (!bookmark)
    return false;
  for (DovObject* object : bookmark->containedObjects())
    if (object && (object->objectType() & 0x70))
      return true;
  return false;
}
