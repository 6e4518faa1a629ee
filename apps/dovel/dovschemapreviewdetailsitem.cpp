/*
 * Builds a page with a port chooser, previous and next buttons, a schema tree and a filter line
 * for a set of nodes. The constructor fills the chooser, creates the tree, shows the starting port
 * and only then connects the signals. After that the buttons and the chooser all end in
 * selectPortAt, which stores the port's id in m_currentPort and has showCurrentPort refill the
 * tree. The current port is held as an id and looked up in the document when shown, so no pointer
 * to it is kept between calls.
 */
#include "dovschemapreviewdetailsitem.h"

#include "customfilterproxymodel.h"
#include "schemapreviewtreeview.h"
#include "wordwrapdelegate.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovmaindoc.h"
#include "dovnodes.h"
#include "dovobjprops.h"
#include "dovports.h"
#include "qvexext/qvexcombobox.h"
#include "qvexext/qvexpushbutton.h"
#include "qvexext/searchbar.h"
#include "qvexres/qvexresourcemanager.h"
#include "vexuicore/text.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QStandardItemModel>

#include <algorithm>

namespace {

QIcon schemaPreviewNodeIcon(const DovNetworkNode* node)
{
  if (auto* record = dynamic_cast<const DovRecordNode*>(node))
    return QVEXResourceManager::getResourceIcon(record->isSourceNode() ? qvexres::Icon::kReader
                                                                       : qvexres::Icon::kWriter);
  if (dynamic_cast<const DovTransformerNode*>(node))
    return QVEXResourceManager::getResourceIcon(qvexres::Icon::kTransformer);
  if (dynamic_cast<const DovBookmarkNode*>(node))
    return QVEXResourceManager::getResourceIcon(qvexres::Icon::kGenericBookmark);
  return {};
}

// The word comes from the parent's type, since the feature type of a record node and a port of a
// transformer or bookmark are the same class. It fills the gap in showCurrentPort's message, and
// is empty without a known parent.
QString schemaPreviewObjectKindWord(const DovFeatureType* featureType)
{
  const DovObject* parent = featureType ? featureType->parentObject() : nullptr;
  if (!parent)
    return {};
  if (parent->objectType() == DovObjProps::RecordNode)
    return QObject::tr("feature type");
  if (parent->objectType() == DovObjProps::Transformer || parent->objectType() == DovObjProps::Bookmark)
    return QObject::tr("port");
  return {};
}

struct PortEntry
{
  QIcon icon;
  QString label;
  quint64 id;
};

// The ports of one node, sorted as a block by key so that they stay together in the chooser.
struct PortGroup
{
  QString key;
  QList<PortEntry> entries;
};

} // namespace

DovSchemaPreviewDetailsItem::DovSchemaPreviewDetailsItem(const QList<DovNetworkNode*>& nodes,
                                                         DovDoc* document, QWidget* parent, quint64 startPort,
                                                         quint64 focusNode)
    : QObject(parent), m_nodes(nodes), m_focusNode(focusNode), m_document(document)
{
  // Only an output port is taken as the start. Any other id, even that of an input feature type
  // the chooser may list for a record node, becomes INVALID_ID, which leaves the choice to
  // fillPortList.
  m_currentPort = isOutputFeatureType(startPort) ? startPort : DovObject::INVALID_ID;
  m_page = new QWidget(parent);
  m_page->setObjectName(QStringLiteral("SchemaPreviewPage"));
  auto* box = new QGroupBox(m_page);
  m_forward =
      new QVEXPushButton(QStringLiteral("nav_next"),
                         QVEXResourceManager::getResourceIcon(qvexres::Icon::kToolbarNext), QString(), box);
  m_forward->setFlat(true);
  m_back =
      new QVEXPushButton(QStringLiteral("nav_prev"),
                         QVEXResourceManager::getResourceIcon(qvexres::Icon::kToolbarPrev), QString(), box);
  m_back->setFlat(true);
  auto* label = new QLabel(QObject::tr("Viewing:"), box);
  m_portList = new QVEXComboBox(QStringLiteral("spCombo"), box);
  m_portList->setObjectName(QStringLiteral("spCombo"));
  m_portList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  m_portList->setMinimumContentsLength(12);
  fillPortList();
  auto* row = new QHBoxLayout(box);
  row->setAlignment(Qt::AlignVCenter);
  row->setSpacing(0);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(m_back);
  row->addWidget(label);
  row->addSpacerItem(new QSpacerItem(5, 5));
  row->addWidget(m_portList, 1);
  row->addWidget(m_forward);

  auto* layout = new QGridLayout(m_page);
  layout->addWidget(box, 0, 0);
  createTree();
  // Needs the tree and its models from createTree, and m_currentPort from fillPortList.
  showCurrentPort();
  layout->addWidget(m_treeView, 1, 0);
  auto* search = new ui::ext::SearchBar(QStringLiteral("filter"), QString(), m_page);
  m_filterLine = search->lineEdit();
  m_filterLine->setPlaceholderText(tr("Filter"));
  layout->addWidget(search, 2, 0);

  connect(m_filterLine, &QLineEdit::textChanged, m_filter, &QSortFilterProxyModel::setFilterFixedString);
  connect(m_back, &QPushButton::clicked, this, &DovSchemaPreviewDetailsItem::goToPrevNode);
  connect(m_forward, &QPushButton::clicked, this, &DovSchemaPreviewDetailsItem::goToNextNode);
  connect(m_portList, &QComboBox::currentIndexChanged, this, &DovSchemaPreviewDetailsItem::goToNodeAtIdx);
}

// The page is a child of the parent widget and not of this object, so it would stay behind if not
// deleted here.
DovSchemaPreviewDetailsItem::~DovSchemaPreviewDetailsItem() { delete m_page.data(); }

bool DovSchemaPreviewDetailsItem::isOutputFeatureType(quint64 id) const
{
  auto* featureType = m_document && id != DovObject::INVALID_ID
                          ? dynamic_cast<DovFeatureType*>(m_document->objectWithID(id))
                          : nullptr;
  return featureType && featureType->direction() == DovObjProps::OutputPort;
}

void DovSchemaPreviewDetailsItem::fillPortList()
{
  QList<PortGroup> groups;
  groups.reserve(m_nodes.size());
  for (DovNetworkNode* node : std::as_const(m_nodes)) {
    if (!node)
      continue;
    const QString name = node->name();
    const QIcon icon = schemaPreviewNodeIcon(node);
    const bool focus = node->id() == m_focusNode;
    QList<DovFeatureType*> featureTypes;
    QString description;
    if (auto* record = dynamic_cast<DovRecordNode*>(node)) {
      DovFeatureType* own = record->featureType();
      // A record node whose own feature type reports 1 is listed by its input feature types;
      // without one of its own, or with another value, by its outputs.
      featureTypes = own && own->inputOutput() == 1 ? node->inputFeatureTypes() : node->outputFeatureTypes();
      if (DovMainDoc* mainDoc = record->mainDocument())
        description = mainDoc->keywordDescription(record->keyword(), true, -1);
    } else {
      featureTypes = node->outputFeatureTypes();
    }
    PortGroup group{description.isEmpty() ? name : description, {}};
    for (DovFeatureType* featureType : std::as_const(featureTypes)) {
      // With the description "City data" a record node named roads reads "City data: roads"; a
      // transformer Tester with a port Passed reads "Tester: Passed".
      const QString label = !description.isEmpty() ? description + QStringLiteral(": ") + name
                                                   : name + QStringLiteral(": ") + featureType->name();
      // Without a usable start port, the focus node's first port is chosen. Its position is looked
      // up by id later, since the sort below can move it.
      if (focus && m_currentPort == DovObject::INVALID_ID && group.entries.isEmpty())
        m_currentPort = featureType->id();
      group.entries.append({icon, label, featureType->id()});
    }
    groups.append(group);
  }
  // Stable, so nodes with equal keys keep their order in m_nodes; the ports inside a group are not
  // sorted.
  std::stable_sort(groups.begin(), groups.end(), [](const PortGroup& a, const PortGroup& b) {
    return ui::core::naturalStringCompare(a.key, b.key);
  });
  const QSignalBlocker blocker(m_portList);
  for (const PortGroup& group : std::as_const(groups))
    for (const PortEntry& entry : group.entries)
      m_portList->addItem(entry.icon, entry.label, QVariant::fromValue<qulonglong>(entry.id));
  int index = 0;
  if (m_currentPort == DovObject::INVALID_ID) {
    m_currentPort = m_portList->count() > 0 ? m_portList->itemData(0).toULongLong() : DovObject::INVALID_ID;
  } else {
    index = std::max(0, m_portList->findData(QVariant::fromValue<qulonglong>(m_currentPort)));
  }
  m_portList->setCurrentIndex(m_portList->count() > 0 ? index : -1);
  // Of three entries, index 0 enables only forward and index 2 only back. An empty list has index
  // 0 and count - 1 = -1, so both are disabled.
  m_forward->setEnabled(index < m_portList->count() - 1);
  m_back->setEnabled(index > 0);
}

void DovSchemaPreviewDetailsItem::createTree()
{
  m_schemaModel = new DovSchemaPreviewModel({}, {}, m_page);
  m_filter = new CustomFilterProxyModel(m_page);
  m_filter->setSourceModel(m_schemaModel);
  // -1 makes the filter match text in any column, so a type is found as well as a name.
  m_filter->setFilterKeyColumn(-1);
  m_filter->setFilterCaseSensitivity(Qt::CaseInsensitive);
  m_treeView = new SchemaPreviewTreeView(this, m_page);
  m_treeView->setObjectName(QStringLiteral("SchemaPreviewTree"));
  m_treeView->setModel(m_filter);
  m_treeView->setAnimated(true);
  m_treeView->setSelectionBehavior(QAbstractItemView::SelectItems);
  m_treeView->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_treeView->setContentsMargins(0, 0, 0, 0);
  m_treeView->setHeaderHidden(false);
  m_treeView->setAlternatingRowColors(true);
  m_treeView->setAutoScroll(true);
  m_treeView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_treeView->setUniformRowHeights(true);
  m_treeView->setAllColumnsShowFocus(true);
  m_treeView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

SchemaRows DovSchemaPreviewDetailsItem::attributeRows(const DovFeatureType* featureType)
{
  SchemaRows rows;
  if (!featureType)
    return rows;
  const QList<DovAttribute*> attributes = featureType->attributes();
  rows.reserve(attributes.size());
  for (const DovAttribute* attribute : attributes) {
    const vxw::AttributeDef def = attribute->attributeDef();
    rows.append({def.name, def.type});
  }
  return rows;
}

// Gives at most one row: none without geometries, the name for a single one, or "<no name>" if
// that is empty, and "<geometry>" for two or more, whose names are not shown.
SchemaRows DovSchemaPreviewDetailsItem::geometryRows(const DovFeatureType* featureType)
{
  const QStringList geometries = featureType ? featureType->namedGeometries() : QStringList();
  if (geometries.isEmpty())
    return {};
  QString label;
  if (geometries.size() >= 2)
    label = tr("<geometry>");
  else
    label = geometries.first().isEmpty() ? tr("<no name>") : geometries.first();
  return {{label, tr("spatial")}};
}

// Switches the one view between two set-ups: the filtered schema, or a single word-wrapped message
// when there is neither attribute nor geometry. An id that does not lead to a feature type returns
// early and leaves the tree as it was.
void DovSchemaPreviewDetailsItem::showCurrentPort()
{
  auto* featureType = m_document && m_currentPort != DovObject::INVALID_ID
                          ? dynamic_cast<DovFeatureType*>(m_document->objectWithID(m_currentPort))
                          : nullptr;
  if (!featureType)
    return;
  const SchemaRows attributes = attributeRows(featureType);
  const SchemaRows geometry = geometryRows(featureType);
  QAbstractItemModel* oldModel = m_treeView->model();
  QAbstractItemDelegate* oldDelegate = m_treeView->itemDelegate();
  if (!attributes.isEmpty() || !geometry.isEmpty()) {
    m_treeView->setItemDelegate(new QStyledItemDelegate(m_treeView));
    m_treeView->setHeaderHidden(false);
    m_schemaModel->setSchema(attributes, geometry);
    m_treeView->setIndentation(20);
    if (m_treeView->model() != m_filter)
      m_treeView->setModel(m_filter);
    m_treeView->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  } else {
    m_treeView->setItemDelegate(new WordWrapDelegate(m_treeView));
    m_treeView->setHeaderHidden(true);
    m_schemaModel->clear();
    auto* message = new QStandardItemModel(1, 1, m_page);
    auto* item =
        new QStandardItem(tr("<b>The selected %1 does not have any attribute or geometry on the schema</b>")
                              .arg(schemaPreviewObjectKindWord(featureType)));
    item->setEditable(false);
    message->setItem(0, 0, item);
    m_treeView->setModel(message);
    m_treeView->setIndentation(0);
    m_treeView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  m_treeView->expandAll();
  // A view does not own its delegate, so without this the replaced ones would pile up with every
  // port shown. deleteLater waits until control is back in the event loop.
  if (oldDelegate && oldDelegate != m_treeView->itemDelegate())
    oldDelegate->deleteLater();
  // Only a former message model is deleted; m_filter is kept, as the filter line and the next port
  // with a schema need it.
  if (oldModel && oldModel != m_filter && oldModel != m_treeView->model())
    oldModel->deleteLater();
}

quint64 DovSchemaPreviewDetailsItem::currentPortId() const
{
  const int index = m_portList->currentIndex();
  if (index < 0)
    return DovObject::INVALID_ID;
  bool ok = false;
  const qulonglong id = m_portList->itemData(index).toULongLong(&ok);
  return ok ? id : DovObject::INVALID_ID;
}

// The one place that changes the port after construction. A bad index or an entry without an id
// returns before m_currentPort, the buttons or the tree are touched, so they stay in step.
void DovSchemaPreviewDetailsItem::selectPortAt(int index)
{
  if (index < 0 || index >= m_portList->count())
    return;
  bool ok = false;
  const qulonglong id = m_portList->itemData(index).toULongLong(&ok);
  if (!ok)
    return;
  m_currentPort = id;
  m_forward->setEnabled(index < m_portList->count() - 1);
  m_back->setEnabled(index > 0);
  {
    // When a button moved the port, the index change would otherwise come back through
    // goToNodeAtIdx and show the same port a second time.
    const QSignalBlocker blocker(m_portList);
    m_portList->setCurrentIndex(index);
  }
  showCurrentPort();
}

void DovSchemaPreviewDetailsItem::goToNodeAtIdx(int index)
{
  if (index >= 0 && index < m_portList->count())
    selectPortAt(index);
}

void DovSchemaPreviewDetailsItem::goToPrevNode()
{
  if (m_nodes.isEmpty() || m_portList->currentIndex() < 0)
    return;
  // From index 2 it tries 1, then 0, passing over entries without data. At index 0 the loop does
  // not run, so there is no wrapping round.
  for (int i = m_portList->currentIndex() - 1; i >= 0; --i)
    if (m_portList->itemData(i).isValid()) {
      selectPortAt(i);
      return;
    }
}

void DovSchemaPreviewDetailsItem::goToNextNode()
{
  if (m_nodes.isEmpty() || m_portList->currentIndex() < 0)
    return;
  // Stops at the last entry in the same way: with three entries, index 2 starts at 3 and finds
  // nothing.
  for (int i = m_portList->currentIndex() + 1; i < m_portList->count(); ++i)
    if (m_portList->itemData(i).isValid()) {
      selectPortAt(i);
      return;
    }
}
