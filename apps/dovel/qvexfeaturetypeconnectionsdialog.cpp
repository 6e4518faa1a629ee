/*
 * Shows the output ports, input ports and connections of the current canvas in three lists and
 * turns selections in them into connect, auto connect and disconnect operations. A tracker reports
 * the current canvas; refresh() then refills the lists, but only while the panel is visible and
 * the document's content key has changed. Rows carry object ids, not pointers, and the handlers
 * look the objects up again when a button is clicked. Selection also flows from the canvas into
 * the lists, never back. The click handlers read the history position before they execute an
 * operation, because refreshDocumentPanels() compares it with the position afterwards to decide
 * whether a refresh is still due.
 */
#include "qvexfeaturetypeconnectionsdialog.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovcanvastracker.h"
#include "dovmainwindow.h"
#include "dovsuperdoccompoundoperation.h"
#include "dovsuperdocview.h"
#include "objectdeleteoperation.h"
#include "quickconnectoperation.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovnodes.h"
#include "dovobjprops.h"
#include "dovoperation.h"
#include "dovports.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexitemviews.h"
#include "qvexext/qvexpushbutton.h"
#include "qvexext/qvexutils.h"
#include "qvexres/qvexresourcemanager.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

using Dialog = QVEXFeatureTypeConnectionsDialog;

DovObjectID idOf(const QModelIndex& index)
{
  // An index without data under this role, an invalid one for instance, gives INVALID_ID, which
  // objectIn() turns into null.
  const QVariant value = index.data(Dialog::kObjectRole);
  return value.isValid() ? value.toULongLong() : DovObject::INVALID_ID;
}

template <class T>
T* objectIn(DovDoc* doc, DovObjectID id)
{
  // Null stands for no document, an unset id or an object of another type than T, so callers need
  // one null test for all of these.
  return doc && id != DovObject::INVALID_ID ? dynamic_cast<T*>(doc->objectWithID(id)) : nullptr;
}

// Ports of feature type nodes sort first, then those of transformers, then
// those of custom transformer inputs, outputs and loops.
QString kindDigit(const DovNetworkNode* node)
{
  switch (node ? node->objectType() : 0) {
  case DovObjProps::RecordNode:
    return QStringLiteral("0");
  case DovObjProps::Transformer:
    return QStringLiteral("1");
  case DovObjProps::SubDocIONode:
    return QStringLiteral("2");
  // Other kinds get no digit, so their sort key is the bare name. Keys compare as plain strings:
  // "0Zones" comes before "1Output", and both come before "Roads", since digits sort ahead of
  // letters.
  default:
    return QString();
  }
}

// The feature type's own name where it has one (a port of a transformer or a
// feature type), else the node's.
QString ownerName(const DovFeatPort* port)
{
  // A parent that is itself the top-level object, or that has no name, does not count as an owner
  // of its own. The result is empty when the port has no top-level object either. Auto connect
  // matches on this name, not on the port's display name.
  DovObject* parent = port->parentObject();
  DovObject* top = port->topLevel();
  if (parent && parent != top && !parent->name().isEmpty())
    return parent->name();
  return top ? top->name() : QString();
}

// Icons by key, for one refresh: tens of thousands of ports share a few.
using IconCache = QHash<QString, QIcon>;

QStandardItem* createPortItem(DovFeatPort* port, IconCache& icons)
{
  // The port must not be null, but its node may be: the item then has no icon and no kind digit.
  // The item belongs to nobody until fillRestoringSelection() appends it to a model.
  DovNetworkNode* node = port->parentNode();
  auto* item = new QStandardItem(port->displayName());
  if (node) {
    const QString key = node->iconKey(true);
    auto found = icons.constFind(key);
    // insert() returns an iterator to the new entry, so `found` can be dereferenced below on a hit
    // and on a miss alike.
    if (found == icons.constEnd())
      found = icons.insert(key, QVEXResourceManager::getResourceIcon(key));
    item->setIcon(*found);
  }
  // The sort key differs from the shown text by the kind digit, which is why it has a role of its
  // own.
  item->setData(kindDigit(node) + port->displayName(), Dialog::kSortRole);
  item->setData(QVariant::fromValue<qulonglong>(port->id()), Dialog::kObjectRole);
  item->setData(ownerName(port), Dialog::kOwnerRole);
  item->setEditable(false);
  return item;
}

void collectSelectedViewTexts(QAbstractItemView* view, QSet<QString>& texts)
{
  for (const QModelIndex& index : view->selectionModel()->selectedIndexes())
    texts.insert(index.data(Qt::DisplayRole).toString());
}

// Puts the items into the view's model in one insertion, ordered by the
// model's sort role (plain string order, ties kept in the order given), and
// selects again every item whose text was selected before.
void fillRestoringSelection(QAbstractItemView* view, QList<QStandardItem*> items, const QSet<QString>& texts)
{
  // The cast holds because the constructor sets a QStandardItemModel directly on each view. A
  // proxy model put in between would break it here and in the canvas selection code.
  auto* model = static_cast<QStandardItemModel*>(view->model());
  const int role = model->sortRole();
  QList<std::pair<QString, QStandardItem*>> keyed;
  // Each key is read once up front, so the sort compares ready strings rather than fetching item
  // data in every comparison.
  keyed.reserve(items.size());
  for (QStandardItem* item : std::as_const(items))
    keyed.append({item->data(role).toString(), item});
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return QString::compare(a.first, b.first) < 0; });
  items.clear();
  for (const auto& entry : std::as_const(keyed))
    items << entry.second;
  // The model owns the items from here on. They also have valid indexes only from here on, so the
  // selection has to be built after this call.
  model->invisibleRootItem()->appendRows(items);
  QItemSelection selection;
  for (QStandardItem* item : std::as_const(items))
    if (texts.contains(item->text()))
      selection.select(item->index(), item->index());
  // One select() call for the whole selection makes the buttons update once, not once per row.
  if (!selection.isEmpty())
    view->selectionModel()->select(selection, QItemSelectionModel::Select);
}

// The lists have one column, so each selected index is one row. The result is a copy that later
// selection changes do not touch.
QModelIndexList selectedRows(QAbstractItemView* view) { return view->selectionModel()->selectedIndexes(); }

} // namespace

QVEXFeatureTypeConnectionsDialog::QVEXFeatureTypeConnectionsDialog(QWidget* parent, QObject* follow)
    : QVEXDialog({{QStringLiteral("dov_ft_connections"), QString()}}, parent, {})
{
  setObjectName(QStringLiteral("FeatureTypeConnections"));
  setWindowTitle(tr("Feature Type Connections"));
  m_tracker = new DovDocTracker(follow, this);
  m_disconnect = new QVEXPushButton(QStringLiteral("disconnect"), tr("<< Disco&nnect"), this);
  m_connect = new QVEXPushButton(QStringLiteral("connect"), tr("&Connect >>"), this);
  m_autoConnect = new QVEXPushButton(QStringLiteral("autoconnect"), tr("A&uto Connect"), this);
  for (QVEXPushButton* button : {m_disconnect, m_connect, m_autoConnect}) {
    // Inside a dock Enter must not press a button the user did not choose.
    button->setAutoDefault(false);
    // Nothing is selected yet; updateButtonStatuses() enables the buttons once the lists allow it.
    button->setEnabled(false);
  }
  m_sources = new QStandardItemModel(this);
  // The sort role is set for fillRestoringSelection(), which reads it back to order the items
  // before it inserts them. The models themselves are never told to sort.
  m_sources->setSortRole(kSortRole);
  m_destinations = new QStandardItemModel(this);
  m_destinations->setSortRole(kSortRole);
  m_connections = new QStandardItemModel(this);
  // Connections carry no sort key of their own and are ordered by their visible text.
  m_connections->setSortRole(Qt::DisplayRole);
  m_sourcesView = new QVEXListView(QStringLiteral("sourceObjects"), this);
  m_destinationsView = new QVEXListView(QStringLiteral("destObjects"), this);
  m_connectionsView = new QVEXListView(QStringLiteral("connections"), this);
  const std::pair<QVEXListView*, QStandardItemModel*> views[] = {
      {m_sourcesView, m_sources}, {m_destinationsView, m_destinations}, {m_connectionsView, m_connections}};
  for (const auto& [view, model] : views) {
    // The model must be set before the selection model is connected below, because setModel()
    // gives the view a new selection model.
    view->setModel(model);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One line per row: the view lays out tens of thousands without asking
    // each for its size.
    view->setUniformItemSizes(true);
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &QVEXFeatureTypeConnectionsDialog::updateButtonStatuses);
  }
  connect(m_connect, &QPushButton::clicked, this, &QVEXFeatureTypeConnectionsDialog::onConnectClicked);
  connect(m_disconnect, &QPushButton::clicked, this, &QVEXFeatureTypeConnectionsDialog::onDisconnectClicked);
  connect(m_autoConnect, &QPushButton::clicked, this,
          &QVEXFeatureTypeConnectionsDialog::onAutoConnectClicked);
  // Both slots hang on the same signal: one refills the lists for the new canvas, the other moves
  // the selection link to its scene.
  connect(m_tracker, &DovCanvasTracker::currentCanvasChanged, this,
          &QVEXFeatureTypeConnectionsDialog::refresh);
  connect(m_tracker, &DovCanvasTracker::currentCanvasChanged, this,
          &QVEXFeatureTypeConnectionsDialog::followCanvas);

  auto* layout = new QVBoxLayout(this);
  m_hint = new QLabel(this);
  m_hint->setObjectName(QStringLiteral("hint"));
  m_hint->setWordWrap(true);
  layout->addWidget(m_hint);
  auto* lists = new QHBoxLayout();
  lists->addWidget(QVEXCreateGroupBoxWithWidget(tr("&Sources"), m_sourcesView));
  lists->addWidget(QVEXCreateGroupBoxWithWidget(tr("&Destinations"), m_destinationsView));
  auto* buttons = new QVBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(m_connect);
  buttons->addWidget(m_disconnect);
  buttons->addSpacing(10);
  buttons->addWidget(m_autoConnect);
  buttons->addStretch(1);
  lists->addLayout(buttons);
  lists->addWidget(QVEXCreateGroupBoxWithWidget(tr("C&onnections"), m_connectionsView));
  layout->addLayout(lists, 1);
  QPushButton* help = addHelpButton();
  // This takes the button out of the layout only. It stays a child of the dialog and goes into the
  // bottom row instead.
  layout->removeWidget(help);
  auto* bottom = new QHBoxLayout();
  bottom->addWidget(help);
  bottom->addStretch(1);
  layout->addLayout(bottom);
  // The canvas that is current already may send no further change signal, so it is followed by
  // hand. The lists stay empty until showEvent() fills them.
  followCanvas(m_tracker->currentCanvas());
  updateHint();
}

// Cuts the link to the scene controller while this object is still whole; QObject's own destructor
// would do so only after the members here are gone.
QVEXFeatureTypeConnectionsDialog::~QVEXFeatureTypeConnectionsDialog() { disconnect(m_selectionConnection); }

DovDoc* QVEXFeatureTypeConnectionsDialog::currentDocument() const { return m_tracker->currentDocument(); }

void QVEXFeatureTypeConnectionsDialog::showEvent(QShowEvent* event)
{
  QVEXDialog::showEvent(event);
  // A spontaneous event comes from the window system, as when a window is restored, and needs no
  // refresh. For the others Qt has already marked the widget visible, so refresh() gets past its
  // visibility test.
  if (!event->spontaneous())
    refresh();
}

void QVEXFeatureTypeConnectionsDialog::keyPressEvent(QKeyEvent* event)
{
  // The base class never sees Escape, so it cannot close the panel as a dialog normally would. The
  // ignored event goes on to the parent widget.
  if (event->key() == Qt::Key_Escape) {
    event->ignore();
    return;
  }
  QVEXDialog::keyPressEvent(event);
}

size_t QVEXFeatureTypeConnectionsDialog::contentKey(const DovDoc* doc)
{
  // Everything the lists show: each port's node, kind and name (its text,
  // icon, sort key and owner follow from them) and each connection's ends.
  size_t key = qHash(quintptr(doc));
  // No document hashes as a null pointer, a stable key, so an emptied panel is not cleared again
  // at each refresh. A real document's address is part of its key, so switching documents refills
  // the lists even if their contents agree.
  if (!doc)
    return key;
  for (const DovNetworkNode* node : doc->networkNodes()) {
    key = qHashMulti(key, node->id(), node->objectType(), node->name());
    // The constants 2 and 1 tell outputs from inputs. Port 7 enters as (7, 2, name) here and as
    // (7, 1, name) below, so a port that changes sides changes the key.
    for (const DovFeatPort* port : node->outputs())
      key = qHashMulti(key, port->id(), 2, port->name());
    for (const DovFeatPort* port : node->inputs())
      key = qHashMulti(key, port->id(), 1, port->name());
  }
  // An end without a port counts as 0, so attaching or losing an end changes the key as well.
  for (const DovFeatLink* link : doc->featureLinks())
    key = qHashMulti(key, link->id(), link->fromPort() ? link->fromPort()->id() : 0,
                     link->toPort() ? link->toPort()->id() : 0);
  return key;
}

void QVEXFeatureTypeConnectionsDialog::rebuild()
{
  // Forgetting that the lists are filled makes refresh() ignore an equal key. If the panel is
  // hidden, the flag stays false and the refill happens when it is next shown.
  m_filled = false;
  refresh();
}

void QVEXFeatureTypeConnectionsDialog::refresh()
{
  // A hidden panel does no list work. The old key is kept, so the refresh on showing refills only
  // if the content has changed meanwhile.
  if (!isVisible()) {
    updateHint();
    return;
  }
  // Most changes of the history (a parameter, a position) leave every port
  // and connection as it was: the lists, and the user's selection in them,
  // stay. Rebuilding them is what is felt on a large workspace.
  const size_t key = contentKey(currentDocument());
  if (m_filled && key == m_contentKey) {
    updateButtonStatuses();
    updateHint();
    return;
  }
  m_filled = true;
  m_contentKey = key;
  QSet<QString> sourceTexts;
  QSet<QString> destinationTexts;
  QSet<QString> connectionTexts;
  // The selected texts must be collected before the models are cleared, since a model reset
  // empties the selection of its view.
  collectSelectedViewTexts(m_sourcesView, sourceTexts);
  collectSelectedViewTexts(m_destinationsView, destinationTexts);
  collectSelectedViewTexts(m_connectionsView, connectionTexts);
  m_sources->clear();
  m_destinations->clear();
  m_connections->clear();
  if (DovDoc* doc = currentDocument()) {
    IconCache icons;
    QList<QStandardItem*> sources;
    QList<QStandardItem*> destinations;
    for (DovNetworkNode* node : doc->networkNodes()) {
      for (DovFeatPort* port : node->outputs())
        sources << createPortItem(port, icons);
      for (DovFeatPort* port : node->inputs())
        destinations << createPortItem(port, icons);
    }
    // All connections share one icon, so it is fetched once outside the loop.
    const QIcon linkIcon = QVEXResourceManager::getResourceIcon(qvexres::Icon::kLink);
    QList<QStandardItem*> connections;
    for (DovFeatLink* link : doc->featureLinks()) {
      auto* item = new QStandardItem(linkIcon, link->text());
      // Connections use the same role for their id as ports do, so idOf() works for all three
      // lists.
      item->setData(QVariant::fromValue<qulonglong>(link->id()), kObjectRole);
      item->setEditable(false);
      connections << item;
    }
    fillRestoringSelection(m_sourcesView, sources, sourceTexts);
    fillRestoringSelection(m_destinationsView, destinations, destinationTexts);
    fillRestoringSelection(m_connectionsView, connections, connectionTexts);
  }
  // Clearing a model drops the selection without a selectionChanged signal, so the buttons have to
  // be brought up to date by hand.
  updateButtonStatuses();
  updateHint();
}

void QVEXFeatureTypeConnectionsDialog::updateHint()
{
  // The hint about missing ports needs a visible panel: while hidden the lists may not have been
  // filled, and empty lists then say nothing about the canvas.
  QString text;
  if (!currentDocument())
    text = tr("Open a workspace to edit its feature connections.");
  else if (isVisible() && m_sources->rowCount() == 0 && m_destinations->rowCount() == 0)
    text = tr("This canvas has no ports to connect yet.");
  m_hint->setText(text);
  m_hint->setVisible(!text.isEmpty());
}

void QVEXFeatureTypeConnectionsDialog::followCanvas(DovCanvas* canvas)
{
  // The old scene's link goes first, so at most one canvas drives the lists. Without a canvas or a
  // scene controller none does. The new link is queued, so the handler runs from the event loop,
  // after the scene has finished its own change.
  disconnect(m_selectionConnection);
  if (canvas && canvas->sceneController())
    m_selectionConnection =
        connect(canvas->sceneController(), &DovCanvasSceneController::selectionChanged, this,
                &QVEXFeatureTypeConnectionsDialog::onCanvasSelectionChanged, Qt::QueuedConnection);
}

void QVEXFeatureTypeConnectionsDialog::onCanvasSelectionChanged()
{
  // What is selected on the canvas is selected in the lists: the selected
  // connections, and the output and input ports of the selected nodes.
  DovCanvas* canvas = m_tracker->currentCanvas();
  DovDoc* doc = currentDocument();
  // The call was queued, so the canvas may have changed or the panel may have been hidden since
  // the signal.
  if (!isVisible() || !canvas || !doc)
    return;
  QSet<DovObjectID> ports;
  QSet<DovObjectID> links;
  for (const DovObjProps* info : canvas->selectedObjects()) {
    DovObject* object = info ? doc->objectWithID(info->objectId()) : nullptr;
    if (auto* link = dynamic_cast<DovFeatLink*>(object)) {
      links.insert(link->id());
    } else if (auto* node = dynamic_cast<DovNetworkNode*>(object)) {
      for (DovFeatPort* port : node->outputs())
        ports.insert(port->id());
      for (DovFeatPort* port : node->inputs())
        ports.insert(port->id());
    } else if (auto* port = dynamic_cast<DovFeatPort*>(object)) {
      ports.insert(port->id());
    }
  }
  // A canvas selection that yields no ports or connections, such as a click on empty space, leaves
  // the user's selection in the lists alone.
  if (ports.isEmpty() && links.isEmpty())
    return;
  // Each list picks its own rows out of the ids. If a node with output 11 and inputs 12 and 13 is
  // selected, sources marks 11, destinations marks 12 and 13, and the connections list is cleared
  // because its set is empty.
  auto mark = [](QAbstractItemView* view, const QSet<DovObjectID>& ids) {
    auto* model = static_cast<QStandardItemModel*>(view->model());
    QItemSelection selection;
    QModelIndex first;
    for (int row = 0; row < model->rowCount(); ++row) {
      const QModelIndex index = model->index(row, 0);
      if (!ids.contains(idOf(index)))
        continue;
      selection.select(index, index);
      // Rows are visited from the top, so the view scrolls to the uppermost match.
      if (!first.isValid())
        first = index;
    }
    view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (first.isValid())
      view->scrollTo(first);
  };
  mark(m_sourcesView, ports);
  mark(m_destinationsView, ports);
  mark(m_connectionsView, links);
}

void QVEXFeatureTypeConnectionsDialog::updateButtonStatuses()
{
  // Without a main window or a tab widget the canvas counts as unlocked.
  bool locked = false;
  if (DovMainWindow* window = DovApp::mainWindow())
    if (DovSuperDocView* view = window->tabWidget())
      locked = view->isCurrentCanvasLocked();
  const bool sources = m_sourcesView->selectionModel()->hasSelection();
  m_connect->setEnabled(sources && m_destinationsView->selectionModel()->hasSelection() && !locked);
  m_disconnect->setEnabled(m_connectionsView->selectionModel()->hasSelection() && !locked);
  // Auto connect picks the destinations itself, so it needs selected sources and at least one
  // destination row, selected or not.
  m_autoConnect->setEnabled(sources && m_destinations->rowCount() > 0 && !locked);
}

void QVEXFeatureTypeConnectionsDialog::refreshDocumentPanels(int historyBefore)
{
  // `historyBefore` must be read before the operation executes. If the index goes from 4 to 5 in
  // the followed history, there is nothing left to do. If it stays at 4, or the window follows
  // another history, the panels are refreshed here; without a window only this one is.
  DovMainWindow* window = DovApp::mainWindow();
  DovSuperDoc* superDoc = DovApp::activeDocument();
  DovSuperDocOperationStack* stack = superDoc ? superDoc->operationStack : nullptr;
  // A new entry in the history the window follows has refreshed every
  // document panel already; on a large workspace a second rebuild is felt.
  if (window && stack && window->followedOperationStack() == stack && stack->currentIndex() != historyBefore)
    return;
  if (window)
    window->refreshDocumentPanels();
  else
    refresh();
}

int QVEXFeatureTypeConnectionsDialog::historyIndex()
{
  DovSuperDoc* superDoc = DovApp::activeDocument();
  return superDoc && superDoc->operationStack ? superDoc->operationStack->currentIndex() : -1;
}

namespace {

// Whether joining the two ports would close a loop or repeat a connection.
bool cannotJoin(DovFeatPort* source, DovFeatPort* destination)
{
  // If either port has no node, the loop test is skipped and only the test for a repeated
  // connection applies.
  DovNetworkNode* from = source->parentNode();
  DovNetworkNode* to = destination->parentNode();
  if (from && to && DovNetworkNode::isDownstream(from, to))
    return true;
  return source->connectedPorts().contains(destination);
}

} // namespace

void QVEXFeatureTypeConnectionsDialog::onConnectClicked()
{
  DovDoc* doc = currentDocument();
  DovSuperDoc* superDoc = DovApp::activeDocument();
  if (!doc || !superDoc)
    return;
  const int before = historyIndex();
  auto* compound = new DovSuperDocCompoundOperation(superDoc);
  // Every selected source is paired with every selected destination: 2 sources and 3 destinations
  // give up to 6 connections, all in one compound operation.
  const QModelIndexList destinations = selectedRows(m_destinationsView);
  for (const QModelIndex& sourceIndex : selectedRows(m_sourcesView)) {
    auto* source = objectIn<DovFeatPort>(doc, idOf(sourceIndex));
    for (const QModelIndex& destinationIndex : destinations) {
      auto* destination = objectIn<DovFeatPort>(doc, idOf(destinationIndex));
      // Rows whose port can no longer be found are passed over, as are pairs that must not be
      // joined; the other pairs still go ahead.
      if (!source || !destination || cannotJoin(source, destination))
        continue;
      compound->addOperation(new QuickConnectOperation(doc, source, destination));
    }
  }
  compound->execute(tr("Feature Connections: Connect"), false);
  refreshDocumentPanels(before);
}

int QVEXFeatureTypeConnectionsDialog::matchingDestinationRow(const QStandardItemModel* destinations,
                                                             const QString& sourceOwner)
{
  // Used by the third rule, which stays case-sensitive: "Main Roads" matches "Main_Roads" but not
  // "main_roads".
  auto blanksToUnderscores = [](QString name) { return name.replace(QLatin1Char(' '), QLatin1Char('_')); };
  const std::function<bool(const QString&)> rules[] = {
      [&](const QString& name) { return name == sourceOwner; },
      [&](const QString& name) { return name.compare(sourceOwner, Qt::CaseInsensitive) == 0; },
      [&](const QString& name) { return blanksToUnderscores(name) == blanksToUnderscores(sourceOwner); },
      [&](const QString& name) {
        // Drops the last two characters of the destination name, whatever they are: "ROADS_2"
        // becomes "ROADS" and matches "Roads". The length test keeps a two-character name from
        // shrinking to nothing.
        return name.size() > 2 && name.chopped(2).compare(sourceOwner, Qt::CaseInsensitive) == 0;
      },
      [&](const QString& name) { return sourceOwner.contains(name, Qt::CaseInsensitive); },
  };
  // Rules run from strict to loose, and each one tries all rows before the next gets a turn. For
  // source "Roads" and rows "roads", "Roads" the result is row 1, because the exact rule finds it
  // before the case-insensitive rule could take row 0. Swapping the loops would let a loose early
  // match win. The last rule accepts a destination name contained in the source's: "MainRoads"
  // matches "Roads".
  for (const auto& rule : rules)
    for (int row = 0; row < destinations->rowCount(); ++row)
      if (rule(destinations->index(row, 0).data(kOwnerRole).toString()))
        return row;
  return -1;
}

void QVEXFeatureTypeConnectionsDialog::onAutoConnectClicked()
{
  DovDoc* doc = currentDocument();
  DovSuperDoc* superDoc = DovApp::activeDocument();
  if (!doc || !superDoc)
    return;
  auto* compound = new DovSuperDocCompoundOperation(superDoc);
  for (const QModelIndex& sourceIndex : selectedRows(m_sourcesView)) {
    auto* source = objectIn<DovFeatPort>(doc, idOf(sourceIndex));
    if (!source)
      continue;
    // Each source gets at most one destination. If that one is refused below, no second candidate
    // is tried. Several sources may end up at the same destination.
    const int row = matchingDestinationRow(m_destinations, sourceIndex.data(kOwnerRole).toString());
    if (row < 0)
      continue;
    auto* destination = objectIn<DovFeatPort>(doc, idOf(m_destinations->index(row, 0)));
    if (!destination)
      continue;
    DovNetworkNode* from = source->parentNode();
    DovNetworkNode* to = destination->parentNode();
    if ((from && to && DovNetworkNode::isUpstream(to, from)) ||
        source->connectedPorts().contains(destination))
      continue;
    compound->addOperation(new QuickConnectOperation(doc, source, destination));
  }
  // With nothing to connect, the compound is deleted here instead of being executed, and neither
  // the history nor the panels are touched.
  if (compound->operationCount() == 0) {
    delete compound;
    return;
  }
  const int before = historyIndex();
  compound->execute(tr("Feature Connections: AutoConnect"), false);
  refreshDocumentPanels(before);
}

void QVEXFeatureTypeConnectionsDialog::onDisconnectClicked()
{
  DovDoc* doc = currentDocument();
  if (!doc)
    return;
  // Ids are gathered first and handed over together, so one operation removes all the selected
  // connections. Rows whose id no longer names a connection are left out.
  QList<DovObjectID> ids;
  for (const QModelIndex& index : selectedRows(m_connectionsView))
    if (objectIn<DovFeatLink>(doc, idOf(index)))
      ids << idOf(index);
  if (ids.isEmpty())
    return;
  // Read after the early returns but before the deletion, so that refreshDocumentPanels() can tell
  // whether the history moved.
  const int before = historyIndex();
  (new ObjectDeleteOperation(doc, ids, true, true))->execute(tr("Feature Connections: Disconnect"), false);
  refreshDocumentPanels(before);
}
