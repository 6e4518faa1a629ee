/*
 * Builds and drives a panel for editing attribute connections along one chosen feature connection.
 * Control runs in one direction: a change of canvas or a show leads to refresh, which rebuilds the
 * combo box, and the box's current entry decides what fillLists puts in the three lists. The lists
 * in turn decide which buttons updateButtonStatuses enables and which text updateHint shows. The
 * box and the lists hold only names and object ids, so the button handlers look each object up
 * again before they build an undoable operation. A selection on the canvas takes the same path,
 * through selectLink.
 */
#include "qvexattributeconnectionsdialog.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovcanvastracker.h"
#include "dovmainwindow.h"
#include "dovsuperdoccompoundoperation.h"
#include "dovsuperdocscopedoperation.h"
#include "dovsuperdocview.h"
#include "objectdeleteoperation.h"
#include "quickconnectoperation.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovnodes.h"
#include "dovobjprops.h"
#include "dovports.h"
#include "qvexext/qvexcombobox.h"
#include "qvexext/qvexitemviews.h"
#include "qvexext/qvexpushbutton.h"
#include "qvexext/qvexutils.h"
#include "qvexres/qvexresourcemanager.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Items carry the object id of what they stand for under this role.
constexpr int kIdRole = Qt::UserRole;

// An item without a stored id reads as INVALID_ID, not as the 0 that toULongLong returns for an
// invalid variant.
DovObjectID idOf(const QVariant& value)
{
  return value.isValid() ? value.toULongLong() : DovObject::INVALID_ID;
}

// Gives null for a null document, an invalid id, an id the document no longer resolves and an
// object of another type, so callers need only one null test.
template <class T>
T* objectIn(DovDoc* doc, DovObjectID id)
{
  return doc && id != DovObject::INVALID_ID ? dynamic_cast<T*>(doc->objectWithID(id)) : nullptr;
}

// The text is also the key by which refresh finds the earlier entry again. A source port shown as
// "Roads" and a feature type named "Parcels" give "Roads -> Parcels"; without a source port the
// text is " -> Parcels", so it is never empty.
QString entryText(const DovFeatLink* link, const DovRecordNode* featureType)
{
  const DovFeatPort* from = link->fromPort();
  return (from ? from->displayName() : QString()) + QStringLiteral(" -> ") + featureType->name();
}

} // namespace

// The lists and buttons are created before the signals are connected, because the slots use them
// without null tests. The box is not filled here: that waits for showEvent, since refresh does
// nothing for a hidden panel with a main workspace.
QVEXAttributeConnectionsDialog::QVEXAttributeConnectionsDialog(QWidget* parent, QObject* follow)
    : QVEXDialog({{QStringLiteral("dov_attr_connections"), QString()}}, parent, {})
{
  setObjectName(QStringLiteral("AttributeConnections"));
  setWindowTitle(tr("Attribute Connections"));
  m_tracker = new DovDocTracker(follow, this);

  m_box = new QVEXComboBox(QStringLiteral("featureConnection"), this);
  m_box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  m_sources = new QVEXListWidget(QStringLiteral("sourceAttrs"), this);
  m_destinations = new QVEXListWidget(QStringLiteral("destAttrs"), this);
  m_connections = new QVEXListWidget(QStringLiteral("connections"), this);
  m_disconnect = new QVEXPushButton(QStringLiteral("disconnect"), tr("<< Disco&nnect"), this);
  m_connect = new QVEXPushButton(QStringLiteral("connect"), tr("&Connect >>"), this);
  m_autoConnect = new QVEXPushButton(QStringLiteral("autoconnect"), tr("A&uto Connect"), this);
  for (QVEXListWidget* list : {m_sources, m_destinations, m_connections}) {
    list->setIconSize(QSize(16, 16));
    connect(list, &QListWidget::itemSelectionChanged, this,
            &QVEXAttributeConnectionsDialog::updateButtonStatuses);
  }
  // Inside a dock Enter must not press a button the user did not choose.
  for (QVEXPushButton* button : {m_disconnect, m_connect, m_autoConnect})
    button->setAutoDefault(false);
  // At most one source can be chosen but several destinations, so one click on Connect can fan a
  // source out to many attributes but cannot feed one destination from two sources.
  m_sources->setSelectionMode(QAbstractItemView::SingleSelection);
  m_destinations->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_connections->setSelectionMode(QAbstractItemView::ExtendedSelection);

  connect(m_box, &QComboBox::currentIndexChanged, this, &QVEXAttributeConnectionsDialog::onComboBoxChanged);
  connect(m_connect, &QPushButton::clicked, this, &QVEXAttributeConnectionsDialog::onConnectClicked);
  connect(m_disconnect, &QPushButton::clicked, this, &QVEXAttributeConnectionsDialog::onDisconnectClicked);
  connect(m_autoConnect, &QPushButton::clicked, this, &QVEXAttributeConnectionsDialog::onAutoConnectClicked);
  connect(m_tracker, &DovCanvasTracker::currentCanvasChanged, this, &QVEXAttributeConnectionsDialog::refresh);
  connect(m_tracker, &DovCanvasTracker::currentCanvasChanged, this,
          &QVEXAttributeConnectionsDialog::followCanvas);

  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout();
  auto* label = new QLabel(tr("Feature T&ype Connection:"), this);
  // The buddy gives the label's mnemonic a target: Alt+Y moves the focus to the box.
  label->setBuddy(m_box);
  top->addWidget(label);
  top->addWidget(m_box);
  top->addStretch(1);
  layout->addLayout(top);
  m_hint = new QLabel(this);
  m_hint->setObjectName(QStringLiteral("hint"));
  m_hint->setWordWrap(true);
  layout->addWidget(m_hint);
  layout->addSpacing(10);
  auto* lists = new QHBoxLayout();
  lists->addWidget(QVEXCreateGroupBoxWithWidget(tr("&Source Attributes"), m_sources));
  lists->addWidget(QVEXCreateGroupBoxWithWidget(tr("&Destination Attributes"), m_destinations));
  auto* buttons = new QVBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(m_connect);
  buttons->addWidget(m_disconnect);
  buttons->addSpacing(10);
  buttons->addWidget(m_autoConnect);
  buttons->addStretch(1);
  lists->addLayout(buttons);
  lists->addWidget(QVEXCreateGroupBoxWithWidget(tr("&Attribute Connections"), m_connections));
  layout->addLayout(lists, 1);
  layout->addSpacing(10);
  QPushButton* help = addHelpButton();
  // Takes the button out of the outer layout first, so that it is managed only by the bottom row
  // it is added to next.
  layout->removeWidget(help);
  auto* bottom = new QHBoxLayout();
  bottom->addWidget(help);
  bottom->addStretch(1);
  layout->addLayout(bottom);

  for (QVEXPushButton* button : {m_disconnect, m_connect, m_autoConnect})
    button->setEnabled(false);
  // The tracker's signal reports later changes only, so the canvas that is already current has to
  // be followed by hand.
  followCanvas(m_tracker->currentCanvas());
  updateHint();
}

QVEXAttributeConnectionsDialog::~QVEXAttributeConnectionsDialog() { disconnect(m_selectionConnection); }

// A null current document fails the cast too, so null covers both "no document" and "a document
// that is not a main workspace". The edit handlers rely on this to do nothing in either case.
DovDoc* QVEXAttributeConnectionsDialog::mainDocument() const
{
  DovDoc* doc = m_tracker->currentDocument();
  return dynamic_cast<DovMainDoc*>(doc) ? doc : nullptr;
}

DovObjectID QVEXAttributeConnectionsDialog::currentLinkId() const
{
  return m_box->currentIndex() < 0 ? DovObject::INVALID_ID : idOf(m_box->currentData(kIdRole));
}

// Null when the box has no current entry, and also when the entry's connection has since gone from
// the document.
DovFeatLink* QVEXAttributeConnectionsDialog::currentLink() const
{
  return objectIn<DovFeatLink>(mainDocument(), currentLinkId());
}

void QVEXAttributeConnectionsDialog::followCanvas(DovCanvas* canvas)
{
  // Drops the previous canvas, so that only the current one drives the box. On the first call the
  // handle is still empty, and disconnecting that does nothing.
  disconnect(m_selectionConnection);
  if (canvas && canvas->sceneController())
    m_selectionConnection =
        connect(canvas->sceneController(), &DovCanvasSceneController::selectionChanged, this,
                &QVEXAttributeConnectionsDialog::onCanvasSelectionChanged, Qt::QueuedConnection);
}

void QVEXAttributeConnectionsDialog::onCanvasSelectionChanged()
{
  // The call is queued and can still arrive after the canvas has changed, so the canvas and
  // document are asked for afresh.
  DovCanvas* canvas = m_tracker->currentCanvas();
  DovDoc* doc = mainDocument();
  if (!canvas || !doc)
    return;
  // The first connection among the selection: a feature connection, or the
  // one an attribute connection travels along.
  for (const DovObjProps* info : canvas->selectedObjects()) {
    if (!info)
      continue;
    // The object may be null if the id no longer resolves; both casts below then give null and the
    // loop moves on.
    DovObject* object = doc->objectWithID(info->objectId());
    if (auto* link = dynamic_cast<DovFeatLink*>(object)) {
      onLinkSelected(link);
      return;
    }
    if (auto* attributeLink = dynamic_cast<DovAttLink*>(object);
        attributeLink && attributeLink->featureLink()) {
      onLinkSelected(attributeLink->featureLink());
      return;
    }
  }
}

void QVEXAttributeConnectionsDialog::selectLink(DovObjectID linkId)
{
  // The search value must be a qulonglong like the data stored by refresh, since an exact match
  // compares variants.
  const int index = m_box->findData(QVariant::fromValue<qulonglong>(linkId), kIdRole, Qt::MatchExactly);
  if (index >= 0) {
    // A change of entry refills the lists through onComboBoxChanged.
    m_box->setCurrentIndex(index);
  } else {
    // This is the usual path while the panel is hidden: refresh leaves the box unfilled then, but
    // canvas selections still arrive.
    m_rememberedLink = linkId;
  }
}

void QVEXAttributeConnectionsDialog::onLinkSelected(DovFeatLink* link)
{
  if (link)
    selectLink(link->id());
}

// Spontaneous events come from the window system, for example when a minimised window is restored,
// and need no refill. The refresh has to come before selectLink, which can only find an entry in a
// filled box. The widget already counts as visible here, so refresh does not return early.
void QVEXAttributeConnectionsDialog::showEvent(QShowEvent* event)
{
  QVEXDialog::showEvent(event);
  if (event->spontaneous())
    return;
  refresh();
  if (m_rememberedLink != DovObject::INVALID_ID)
    selectLink(m_rememberedLink);
}

void QVEXAttributeConnectionsDialog::keyPressEvent(QKeyEvent* event)
{
  if (event->key() == Qt::Key_Escape) {
    // The base dialog would treat Escape as a rejection and close. Ignoring the event passes the
    // key on to the parent widget instead.
    event->ignore();
    return;
  }
  QVEXDialog::keyPressEvent(event);
}

// Clearing for a missing main workspace comes before the visibility test, so even a hidden panel
// drops entries of the former workspace. Filling is skipped while hidden, because showEvent calls
// this again.
void QVEXAttributeConnectionsDialog::refresh()
{
  DovDoc* doc = mainDocument();
  if (!doc) {
    m_box->clear();
    m_sources->clear();
    m_destinations->clear();
    m_connections->clear();
    updateButtonStatuses();
    updateHint();
    return;
  }
  if (!isVisible())
    return;
  const QString previous = m_box->currentText();
  // Unblocked, the changes of current entry below would run fillLists(false) and lose the list
  // selections that the final fillLists(true) is meant to keep.
  const bool wasBlocked = m_box->blockSignals(true);
  m_box->clear();
  int current = -1;
  for (DovRecordNode* featureType : doc->recordNodes()) {
    // The emptiness test also guards the call to first() below, which needs a non-empty list.
    if (featureType->isSourceNode() || featureType->inputs().isEmpty())
      continue;
    for (DovFeatLink* link : featureType->inputs().first()->connectedFeatureLinks()) {
      const QString text = entryText(link, featureType);
      // addItem stores its data under Qt::UserRole, which is kIdRole, so currentLinkId and
      // selectLink can read it back.
      m_box->addItem(text, QVariant::fromValue<qulonglong>(link->id()));
      // The first entry wins when several share a text. With no earlier entry, previous is empty
      // and matches nothing.
      if (current < 0 && text == previous)
        current = m_box->count() - 1;
    }
  }
  // Needed even when current is -1: a combo box makes the first item added to an empty box current
  // by itself, and the user would then see a connection nobody chose.
  m_box->setCurrentIndex(current);
  // The current entry stays current through the sort.
  m_box->model()->sort(0, Qt::AscendingOrder);
  m_box->blockSignals(wasBlocked);
  fillLists(true);
}

void QVEXAttributeConnectionsDialog::collectSelectedTexts(QListWidget* list, QSet<QString>& texts)
{
  for (QListWidgetItem* item : list->selectedItems())
    texts.insert(item->text());
}

// Selections are carried over by text because the items are destroyed and made anew, so the texts
// must be collected before the lists are cleared. Without a usable connection the lists stay
// empty, and the buttons and hint are still updated.
void QVEXAttributeConnectionsDialog::fillLists(bool keepSelection)
{
  QSet<QString> sourceTexts;
  QSet<QString> destinationTexts;
  QSet<QString> connectionTexts;
  if (keepSelection) {
    collectSelectedTexts(m_sources, sourceTexts);
    collectSelectedTexts(m_destinations, destinationTexts);
    collectSelectedTexts(m_connections, connectionTexts);
  }
  m_sources->clear();
  m_destinations->clear();
  m_connections->clear();

  DovFeatLink* link = currentLink();
  DovFeatPort* to = link ? link->toPort() : nullptr;
  DovFeatPort* from = link ? link->fromPort() : nullptr;
  DovNetworkNode* destinationNode = to ? to->parentNode() : nullptr;
  auto* writerFeatureType = dynamic_cast<DovRecordNode*>(destinationNode);
  // The cast alone would also accept classes derived from DovRecordNode; the type test narrows it
  // to plain record nodes.
  if (!writerFeatureType || writerFeatureType->objectType() != DovObjProps::RecordNode || !from ||
      !from->parentNode()) {
    updateButtonStatuses();
    updateHint();
    return;
  }
  const QIcon attributeIcon = QVEXResourceManager::getResourceIcon(qvexres::Icon::kAttribute);
  const QIcon connectedIcon = QVEXResourceManager::getResourceIcon(qvexres::Icon::kLinkAttribute);
  auto add = [](QListWidget* list, const QIcon& icon, const QString& text, DovObjectID id,
                const QSet<QString>& selected) {
    // The item joins its list on construction, which must happen before setSelected, as an item
    // outside a list has no selection to change.
    auto* item = new QListWidgetItem(icon, text, list);
    item->setData(kIdRole, QVariant::fromValue<qulonglong>(id));
    if (selected.contains(text))
      item->setSelected(true);
  };

  if (DovFeatureType* source = from->featureType())
    for (DovAttribute* attribute : source->attributes())
      // Only an exposed attribute has a port to connect from.
      if (DovAttPort* port = attribute->port())
        add(m_sources, attributeIcon, attribute->name(), port->id(), sourceTexts);

  if (DovFeatureType* destination = writerFeatureType->featureType())
    for (DovAttribute* attribute : destination->attributes()) {
      DovAttPort* port = attribute->port();
      if (!port)
        continue;
      // Whether anything feeds the port decides the list: an unfed attribute is offered as a
      // destination, a fed one appears as a connection. If "id" feeds "name", the entry reads "id
      // -> name".
      const QList<DovAttPort*> feeding = port->connectedPorts();
      if (feeding.isEmpty()) {
        add(m_destinations, attributeIcon, attribute->name(), port->id(), destinationTexts);
        continue;
      }
      const QList<DovLink*> links = port->connections();
      DovLink* first = links.isEmpty() ? nullptr : links.first();
      // Only an attribute connection's id is stored. Another kind of feed is still listed, but
      // with INVALID_ID, so onDisconnectClicked passes over it.
      const DovObjectID linkId =
          first && first->objectType() == DovObjProps::AttributeLink ? first->id() : DovObject::INVALID_ID;
      const QString feeder = feeding.first()->attribute() ? feeding.first()->attribute()->name() : QString();
      add(m_connections, connectedIcon, feeder + QStringLiteral(" -> ") + attribute->name(), linkId,
          connectionTexts);
    }

  for (QVEXListWidget* list : {m_sources, m_destinations, m_connections})
    list->sortItems(Qt::AscendingOrder);
  updateButtonStatuses();
  updateHint();
}

// The cases run from the widest obstacle to the narrowest, and the first that applies wins. Those
// that read the box or lists also require visibility, because a hidden panel may not have been
// filled and its emptiness means nothing. If none applies, the text stays empty and the label is
// hidden.
void QVEXAttributeConnectionsDialog::updateHint()
{
  QString text;
  DovDoc* doc = m_tracker->currentDocument();
  if (!doc)
    text = tr("Open a workspace to edit the attribute connections of its writers.");
  else if (!mainDocument())
    text = tr("Attribute connections into writers are edited on the main workspace's canvas.");
  else if (m_box->count() == 0 && isVisible())
    text = tr("No feature connection ends at a writer's feature type in this workspace.");
  else if (m_box->currentIndex() < 0 && isVisible())
    text = tr("Choose a connection above, or select one on the canvas.");
  else if (DovFeatLink* link = currentLink(); link && isVisible()) {
    if (m_sources->count() == 0 && link->fromPort())
      text = tr("%1 has no exposed attributes to connect from.").arg(link->fromPort()->displayName());
    else if (m_destinations->count() == 0 && m_connections->count() == 0 && link->toPort())
      text = tr("%1 has no exposed attributes to connect to.").arg(link->toPort()->displayName());
  }
  m_hint->setText(text);
  m_hint->setVisible(!text.isEmpty());
}

// Auto Connect depends on the number of items, not on a selection, so no selection signal reports
// its changes; fillLists therefore calls this at its end. Without a main window or document view
// the canvas counts as unlocked.
void QVEXAttributeConnectionsDialog::updateButtonStatuses()
{
  bool locked = false;
  if (DovMainWindow* window = DovApp::mainWindow())
    if (DovSuperDocView* view = window->tabWidget())
      locked = view->isCurrentCanvasLocked();
  const bool sourceChosen = !m_sources->selectedItems().isEmpty();
  m_connect->setEnabled(sourceChosen && !m_destinations->selectedItems().isEmpty() && !locked);
  m_disconnect->setEnabled(!m_connections->selectedItems().isEmpty() && !locked);
  m_autoConnect->setEnabled(m_sources->count() > 0 && m_destinations->count() > 0 && !locked);
}

// Selections are dropped here, since an equal attribute name under another connection is not what
// the user picked.
void QVEXAttributeConnectionsDialog::onComboBoxChanged() { fillLists(false); }

void QVEXAttributeConnectionsDialog::onConnectClicked()
{
  DovDoc* doc = mainDocument();
  DovSuperDoc* superDoc = DovApp::activeDocument();
  if (!doc || !superDoc)
    return;
  // Each source and destination pair becomes one step of the compound: one source with three
  // destinations gives three steps under a single history entry. A pair with an end that can no
  // longer be found is skipped.
  auto* compound = new DovSuperDocCompoundOperation(superDoc);
  for (QListWidgetItem* sourceItem : m_sources->selectedItems()) {
    auto* source = objectIn<DovAttPort>(doc, idOf(sourceItem->data(kIdRole)));
    for (QListWidgetItem* destinationItem : m_destinations->selectedItems()) {
      auto* destination = objectIn<DovAttPort>(doc, idOf(destinationItem->data(kIdRole)));
      if (source && destination)
        compound->addOperation(new QuickConnectOperation(doc, source, destination));
    }
  }
  compound->execute(tr("Attribute Connections: Connect"), false);
  // Keeps the source selected for a further connection, while destinations that are now fed move
  // to the connections list.
  fillLists(true);
}

void QVEXAttributeConnectionsDialog::onDisconnectClicked()
{
  DovDoc* doc = mainDocument();
  if (!doc)
    return;
  QList<DovObjectID> ids;
  for (QListWidgetItem* item : m_connections->selectedItems())
    // An item whose destination is fed by something other than an attribute
    // connection has nothing of its own to take away.
    if (const DovObjectID id = idOf(item->data(kIdRole)); objectIn<DovAttLink>(doc, id))
      ids << id;
  // Leaves before an operation is created, so a click with nothing to delete adds no history
  // entry.
  if (ids.isEmpty())
    return;
  (new ObjectDeleteOperation(doc, ids, true, true))->execute(tr("Attribute Connections: Disconnect"), false);
}

void QVEXAttributeConnectionsDialog::onAutoConnectClicked()
{
  DovDoc* doc = mainDocument();
  DovFeatLink* link = currentLink();
  if (!doc || !link)
    return;
  // The scope must be a named object: it lives to the end of the function, so the connecting call
  // below runs inside it.
  DovSuperDocScopedOperation scope(DovApp::activeDocument(), doc, tr("Attribute Connections: AutoConnect"));
  doc->connectMatchingAttributes(link, QHash<QString, QString>());
}
