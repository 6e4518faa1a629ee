/*
 * Shows the details of several selected objects one at a time, under a chooser with previous and
 * next buttons. refillChooser turns the ids in m_ids into sorted rows whose item data names the
 * object, and idsAtIndex reads that data back. Each switch, whether it comes from the chooser, a
 * button or a changed selection, goes through showNodeAtIndex, which replaces the inner item with
 * a new one from the factory. Calls such as apply and validator are passed on to that inner item.
 * The code changes the chooser with its signals blocked, so goToNodeAtIdx answers only to the
 * user's choice.
 */
#include "dovmultinodedetailsitem.h"

#include "dovcanvas.h"
#include "dovnodedetailsitemfactory.h"
#include "dovnoselectiondetailsitem.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovobjprops.h"
#include "qvexext/qvexcombobox.h"
#include "qvexres/qvexresourcemanager.h"
#include "vexuicore/safetextdocument.h"
#include "vexuicore/text.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QTextDocument>

#include <algorithm>
#include <memory>

namespace {

// Item data of the row shared by all selected connections. Other object rows hold a numeric id, so
// the data's type tells the two apart.
const QString kAllLinks = QStringLiteral("ALL_LINKS");

bool isConnectionKind(int kind)
{
  return kind == DovObjProps::FeatureLink || kind == DovObjProps::AttributeLink;
}

QIcon nodeIcon(const DovObject* object)
{
  switch (object->objectType()) {
  case DovObjProps::Bookmark:
  case DovObjProps::Annotation:
  case DovObjProps::SubDocIONode:
  case DovObjProps::RecordNode:
  case DovObjProps::Transformer:
    return QVEXResourceManager::getResourceIcon(object->iconKey(true));
  case DovObjProps::FeatureLink:
  case DovObjProps::AttributeLink:
    return QVEXResourceManager::getResourceIcon(qvexres::Icon::kLinkAttribute);
  default:
    return {};
  }
}

// Whether the factory builds an item for a set of connections.
bool connectionsHaveItem(const QList<DovObjectID>& connections, DovCanvas* canvas)
{
  // The item is built only for the answer and destroyed on return; it gets no parent, so the
  // pointer is its sole owner.
  std::unique_ptr<DovNodeDetailsItem> probe(DovNodeDetailsItemFactory::create(connections, canvas, nullptr));
  return probe != nullptr;
}

} // namespace

// Gives the sort rank of an object in the chooser; a change of rank also starts a new separated
// block. Source record nodes come first with 1, transformers have 3, other record nodes 4, and
// whatever is not recognised goes last with 12.
int DovMultiNodeDetailsItem::nodeGroup(const DovObject* object)
{
  switch (object->objectType()) {
  case DovObjProps::RecordNode:
    return static_cast<const DovRecordNode*>(object)->isSourceNode() ? 1 : 4;
  case DovObjProps::SubDocIONode:
    if (auto* io = dynamic_cast<const DovSubDocIONode*>(object))
      return io->ioType() == 0 ? 2 : io->ioType() == 1 ? 5 : io->ioType() == 2 ? 6 : 12;
    return 12;
  case DovObjProps::Transformer:
    return 3;
  case DovObjProps::Bookmark:
    return 7;
  case DovObjProps::Annotation:
  case DovObjProps::SummaryAnnotation:
    // Free annotations rank before those anchored to an object.
    if (auto* annotation = dynamic_cast<const DovAnnotationNode*>(object))
      return annotation->anchorID() != DovObject::INVALID_ID ? 9 : 8;
    return 12;
  case DovObjProps::FeatureLink:
    return 10;
  case DovObjProps::AttributeLink:
    return 11;
  default:
    return 12;
  }
}

QString DovMultiNodeDetailsItem::nodeLabel(const DovObject* object, DovCanvas* canvas)
{
  switch (object->objectType()) {
  case DovObjProps::Annotation:
  case DovObjProps::SummaryAnnotation: {
    auto* annotation = dynamic_cast<const DovAnnotationNode*>(object);
    if (!annotation)
      return {};
    DovDoc* doc = canvas ? canvas->document() : nullptr;
    // An annotation anchored to a transformer or record node is named after it, so its own text is
    // not looked at. An anchor of another type, or one no longer in the document, falls through to
    // the text.
    if (const DovObject* anchor = doc && annotation->anchorID() != DovObject::INVALID_ID
                                      ? doc->objectWithID(annotation->anchorID())
                                      : nullptr;
        anchor &&
        (anchor->objectType() == DovObjProps::Transformer || anchor->objectType() == DovObjProps::RecordNode))
      return QObject::tr("%0 Annotation").arg(anchor->name());
    ui::core::SafeTextDocument text;
    text.setHtml(annotation->text());
    QString plain = text.toPlainText();
    if (plain.contains(QLatin1Char('\n'))) {
      const QStringList lines = plain.split(QLatin1Char('\n'));
      // The first line that is not blank becomes the label: a plain text of "\n  \nRoads" gives
      // "Roads". If every line is blank, the placeholder below is used.
      const auto first = std::find_if(lines.cbegin(), lines.cend(),
                                      [](const QString& line) { return !line.trimmed().isEmpty(); });
      plain = first != lines.cend() ? *first : QString();
    }
    return plain.trimmed().isEmpty() ? QObject::tr("<Empty Annotation>") : plain;
  }
  case DovObjProps::Bookmark:
  case DovObjProps::SubDocIONode:
  case DovObjProps::RecordNode:
  case DovObjProps::Transformer:
  case DovObjProps::FeatureLink:
  case DovObjProps::AttributeLink:
    return object->name();
  default:
    return {};
  }
}

DovMultiNodeDetailsItem::DovMultiNodeDetailsItem(const QList<DovObjectID>& targets, DovCanvas* canvas,
                                                 QObject* parent)
    : DovNodeDetailsItem(targets, parent), m_outerBox(std::make_unique<QGroupBox>()), m_canvas(canvas)
{
  auto* navigation = new QGroupBox(m_outerBox.get());
  m_widget = navigation;
  m_next = new QPushButton(QVEXResourceManager::getResourceIcon(qvexres::Icon::kToolbarNext), QString(),
                           navigation);
  m_next->setObjectName(QStringLiteral("multi_next"));
  m_next->setFlat(true);
  m_previous = new QPushButton(QVEXResourceManager::getResourceIcon(qvexres::Icon::kToolbarPrev), QString(),
                               navigation);
  m_previous->setObjectName(QStringLiteral("multi_prev"));
  m_previous->setFlat(true);
  auto* row = new QWidget(navigation);
  auto* rowLayout = new QHBoxLayout(row);
  rowLayout->addWidget(new QLabel(QObject::tr("Viewing:"), row));
  rowLayout->addSpacerItem(new QSpacerItem(5, 5, QSizePolicy::Minimum, QSizePolicy::Minimum));
  m_chooser = new QVEXComboBox(QStringLiteral("multiChooser"), row);
  m_chooser->setEditable(false);
  // With this policy the width follows the minimum length of 12 characters plus the icon, so a
  // long label does not widen the box; the full label is in the row's tool tip.
  m_chooser->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  m_chooser->setMinimumContentsLength(12);
  rowLayout->addWidget(m_chooser, 1);
  rowLayout->setSpacing(0);
  rowLayout->setContentsMargins(0, 0, 0, 0);
  rowLayout->setAlignment(Qt::AlignVCenter);
  // With no inner item yet this only fills the rows. Filling is silent, so the first object has to
  // be shown by the explicit call at the end, which also needs m_outerLayout.
  refillChooser();
  auto* navigationLayout = new QGridLayout(navigation);
  navigationLayout->addWidget(m_previous, 0, 0);
  navigationLayout->addWidget(row, 0, 1);
  navigationLayout->addWidget(m_next, 0, 2);
  navigationLayout->setContentsMargins(0, 0, 0, 0);
  navigationLayout->setSpacing(1);
  navigationLayout->setColumnStretch(1, 1);
  m_outerLayout = new QGridLayout(m_outerBox.get());
  connect(m_previous, &QPushButton::clicked, this, &DovMultiNodeDetailsItem::goToPrevNode);
  connect(m_next, &QPushButton::clicked, this, &DovMultiNodeDetailsItem::goToNextNode);
  connect(m_chooser, &QComboBox::currentIndexChanged, this, &DovMultiNodeDetailsItem::goToNodeAtIdx);
  m_outerLayout->addWidget(navigation, 0, 0);
  m_outerLayout->setRowStretch(1, 1);
  showNodeAtIndex(0);
}

// The explicit resets keep the order of destruction independent of the order in which the members
// are declared.
DovMultiNodeDetailsItem::~DovMultiNodeDetailsItem()
{
  // The inner item deletes its own widget; take it out of the box first so
  // it is deleted once.
  m_inner.reset();
  m_outerBox.reset();
}

// Rebuilds the rows from m_ids and selects the one for the item now shown. Returns false if
// nothing is shown or the shown object has no row any more; the buttons are then left as they were
// and the caller decides what to show.
bool DovMultiNodeDetailsItem::refillChooser()
{
  // Clearing and adding rows changes the current index, which would otherwise call goToNodeAtIdx
  // and switch the inner item in the middle of the refill.
  const QSignalBlocker blocker(m_chooser);
  m_chooser->clear();
  m_connections.clear();
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  struct Entry
  {
    DovObject* object;
    int group;
    QString label;
  };
  QList<Entry> entries;
  entries.reserve(m_ids.size());
  for (DovObjectID id : std::as_const(m_ids))
    if (DovObject* object = doc && id != DovObject::INVALID_ID ? doc->objectWithID(id) : nullptr)
      entries.append({object, nodeGroup(object), nodeLabel(object, m_canvas)});
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.group != b.group)
      return a.group < b.group;
    return ui::core::naturalStringCompare(a.label, b.label);
  });
  // Starting from the first entry's group keeps a separator from being put before that entry.
  int group = entries.isEmpty() ? 0 : entries.first().group;
  for (const Entry& entry : std::as_const(entries)) {
    if (entry.group != group)
      m_chooser->insertSeparator(m_chooser->count());
    if (isConnectionKind(entry.object->objectType())) {
      // Connections get no row of their own; they are gathered in sorted order, feature links
      // before attribute links.
      m_connections << entry.object->id();
    } else {
      m_chooser->addItem(nodeIcon(entry.object), entry.label,
                         QVariant::fromValue<qulonglong>(entry.object->id()));
      m_chooser->setItemData(m_chooser->count() - 1, ui::core::plainToolTip(entry.label), Qt::ToolTipRole);
    }
    group = entry.group;
  }
  // The selected connections share one entry once an item can show them
  // together; until then they are left out rather than offered empty.
  if (!m_connections.isEmpty() && connectionsHaveItem(m_connections, m_canvas)) {
    m_chooser->addItem(QVEXResourceManager::getResourceIcon(qvexres::Icon::kLinkAttribute),
                       QObject::tr("<Connections>"), kAllLinks);
    m_chooser->setItemData(m_chooser->count() - 1, QObject::tr("View selected connections"), Qt::ToolTipRole);
  }
  int found = -1;
  const QList<DovObjectID> shown = m_inner ? m_inner->objectIds() : QList<DovObjectID>();
  if (shown.size() == 1)
    found = m_chooser->findData(QVariant::fromValue<qulonglong>(shown.first()));
  // A shown connection, alone or with others, is not found by id, so its first id decides whether
  // the shared row is the one to select.
  if (found < 0 && !shown.isEmpty() && doc)
    if (DovObject* first = doc->objectWithID(shown.first()); first && isConnectionKind(first->objectType()))
      found = m_chooser->findData(kAllLinks);
  if (found < 0)
    return false;
  m_chooser->setCurrentIndex(found);
  // The blocked signal cannot bring the buttons up to date, so it is done by hand.
  updateButtons(found);
  return true;
}

// Takes the index as an argument because showNodeAtIndex calls this before it moves the chooser.
void DovMultiNodeDetailsItem::updateButtons(int index)
{
  m_next->setEnabled(index < m_chooser->count() - 1);
  m_previous->setEnabled(index > 0);
}

// Returns what a row stands for: all connections for the shared row, one id for an object row, and
// an empty list for a separator or an index out of range. Callers take an empty list as nothing to
// show.
QList<DovObjectID> DovMultiNodeDetailsItem::idsAtIndex(int index) const
{
  if (index < 0 || index >= m_chooser->count())
    return {};
  const QVariant data = m_chooser->itemData(index);
  if (data.typeId() == QMetaType::QString && data.toString() == kAllLinks)
    return m_connections;
  bool ok = false;
  const qulonglong id = data.toULongLong(&ok);
  if (!data.isValid() || !ok)
    return {};
  return {DovObjectID(id)};
}

// Replaces the inner item by one for the given row. Nothing happens if the row has no ids or its
// ids are already shown.
void DovMultiNodeDetailsItem::showNodeAtIndex(int index)
{
  const QList<DovObjectID> ids = idsAtIndex(index);
  if (ids.isEmpty())
    return;
  if (m_inner) {
    if (m_inner->objectIds() == ids)
      return;
    // m_proceed is read right after the signal, so a receiver that wants to hold the switch must
    // clear it during the emit; a queued connection would come too late.
    emit movingFromItem();
    if (!m_proceed) {
      // Set back at once, so a refusal holds for this one switch only.
      m_proceed = true;
      // The chooser goes back to the entry still shown.
      refillChooser();
      return;
    }
    // The old widget leaves the layout before the reset destroys the item it belongs to.
    if (QWidget* old = m_inner->view(m_readOnly))
      m_outerLayout->removeWidget(old);
    m_inner.reset();
  }
  DovNodeDetailsItem* inner = DovNodeDetailsItemFactory::create(ids, m_canvas, m_outerBox.get());
  // When the factory has nothing for these ids, the no-selection item fills the space. Without a
  // document not even that is possible, and m_inner stays empty, which the forwarding methods
  // allow for.
  if (!inner && m_canvas && m_canvas->document())
    inner = new DovNoSelectionDetailsItem(m_canvas->document(), nullptr);
  if (!inner)
    return;
  // The inner item is owned here, whatever parent the factory gave it.
  inner->setParent(nullptr);
  m_inner.reset(inner);
  connect(inner, &DovNodeDetailsItem::viewModified, this, &DovNodeDetailsItem::viewModified);
  if (QWidget* w = inner->view(m_readOnly))
    m_outerLayout->addWidget(w, 1, 0);
  emit newDisplayItem();
  if (index != -1) {
    updateButtons(index);
    // After a button press the chooser still stands on the old row. Moving it unblocked would call
    // back into this method through goToNodeAtIdx.
    const QSignalBlocker blocker(m_chooser);
    m_chooser->setCurrentIndex(index);
  }
}

void DovMultiNodeDetailsItem::goToNodeAtIdx(int index)
{
  if (index >= 0 && index < m_chooser->count())
    showNodeAtIndex(index);
}

void DovMultiNodeDetailsItem::goToPrevNode()
{
  if (!m_inner || m_chooser->currentIndex() < 0)
    return;
  // Separators carry no data and are stepped over: with an object in row 0, a separator in row 1
  // and an object in row 2, going back from row 2 shows row 0.
  for (int i = m_chooser->currentIndex() - 1; i >= 0; --i)
    if (m_chooser->itemData(i).isValid()) {
      showNodeAtIndex(i);
      return;
    }
}

void DovMultiNodeDetailsItem::goToNextNode()
{
  if (!m_inner || m_chooser->currentIndex() < 0)
    return;
  for (int i = m_chooser->currentIndex() + 1; i < m_chooser->count(); ++i)
    if (m_chooser->itemData(i).isValid()) {
      showNodeAtIndex(i);
      return;
    }
}

// Reports only what is shown now, one object or the connections, and not the whole selection,
// which is in m_ids.
QList<DovObjectID> DovMultiNodeDetailsItem::objectIds() const
{
  return m_inner ? m_inner->objectIds() : QList<DovObjectID>();
}

// Remembers the mode for inner items created later and returns the outer box, which this object
// keeps owning.
QWidget* DovMultiNodeDetailsItem::view(bool readOnly)
{
  m_readOnly = readOnly;
  if (m_inner)
    if (QWidget* w = m_inner->view(readOnly)) {
      // Removing the widget first keeps it from being in the layout twice when it was already
      // placed.
      m_outerLayout->removeWidget(w);
      m_outerLayout->addWidget(w, 1, 0);
    }
  return m_outerBox.get();
}

ui::param::model::ValidateFields* DovMultiNodeDetailsItem::validator()
{
  return m_inner ? m_inner->validator() : nullptr;
}

QList<QAction*> DovMultiNodeDetailsItem::toolBarActions(bool readOnly)
{
  return m_inner ? m_inner->toolBarActions(readOnly) : QList<QAction*>();
}

// Only the shown item is applied. Edits in an item being left have their turn at movingFromItem,
// before it is destroyed.
void DovMultiNodeDetailsItem::apply()
{
  if (m_inner)
    m_inner->apply();
}

bool DovMultiNodeDetailsItem::canApply() { return m_inner && m_inner->canApply(); }

bool DovMultiNodeDetailsItem::canReset() { return m_inner && m_inner->canReset(); }

void DovMultiNodeDetailsItem::onObjectsModified(bool hasPendingEdits,
                                                const DovDocAppNotifier::ModificationSet& changes,
                                                bool* rebuild)
{
  // A general change can alter names and so the labels and their order. One such change is enough
  // for a full refill, hence the break.
  for (auto it = changes.cbegin(); it != changes.cend(); ++it)
    if (it.value() & DovObjProps::ModGeneral) {
      refillChooser();
      break;
    }
  if (m_inner)
    m_inner->onObjectsModified(hasPendingEdits, changes, rebuild);
}

// Takes over a new selection without rebuilding this object. Returns false for fewer than two
// distinct ids, so a list of 5 and 5 is refused; the same set in another order is accepted with
// nothing to do.
bool DovMultiNodeDetailsItem::acceptsSelection(const QList<DovObjectID>& targets)
{
  const QSet<DovObjectID> wanted(targets.cbegin(), targets.cend());
  if (wanted.size() <= 1)
    return false;
  if (wanted == QSet<DovObjectID>(m_ids.cbegin(), m_ids.cend()))
    return true;
  // The set gives the ids in no particular order; the chooser does its own sorting.
  m_ids = QList<DovObjectID>(wanted.cbegin(), wanted.cend());
  if (refillChooser()) {
    // A connections page takes the changed set of connections itself.
    QList<DovObjectID> connections = m_ids;
    keepOnlyConnections(connections, m_canvas);
    // Applies only when several connections are on show. If 7 and 8 are shown and the selection
    // becomes 3, 7, 8 and 9, with 3 a node, the page is handed 7, 8 and 9; a page for a single
    // object stays as it is.
    if (m_inner && m_inner->objectIds().size() > 1 && allConnections(m_inner->objectIds(), m_canvas) &&
        connections != m_inner->objectIds())
      m_inner->acceptsSelection(connections);
  } else {
    // The object shown before is no longer in the selection, so the display starts again at the
    // first row.
    showNodeAtIndex(0);
  }
  return true;
}
