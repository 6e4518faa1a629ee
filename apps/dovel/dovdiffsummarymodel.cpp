/*
 * Presents a comparison result through three stacked Qt item models. The first holds the full tree
 * of change roots, groups and leaves, built once in its constructor. The card model rearranges the
 * rows that are not identical into component groups and maps each card to its source row, through
 * which data and check states pass. The proxy filters and sorts the cards and writes visible and
 * total counts back into the groups. Indexes carry raw item pointers, so the source model must
 * outlive the card model, and the card model the proxy.
 */
#include "dovdiffsummarymodel.h"

#include "dovdiffsummarylinkitems.h"
#include "dovdiffsummaryparameteritems.h"
#include "dovdiffsummaryrecorditems.h"
#include "dovdiffsummarytransformeritems.h"
#include "dovdoc.h"

#include "ui/wksp/diff/maindocument.h"
#include "ui/wksp/diff/subdocument.h"

#include <QStack>

namespace {

// Registers the pair type during static initialisation; counts travel through a QVariant in
// setData.
const int kChangeCountMetaType =
    qRegisterMetaType<DovDiffSummaryCardModel::ChangeCount>("DovDiffSummaryCardModel::ChangeCount");

// Appends an item once its constructor has finished: constructors may walk
// up their parents, which are set, while the tree is still being built.
template <typename Item, typename... Args>
void add(DovDiffSummaryItem* parent, Args&&... args)
{
  // The parent goes last, so an Item constructor must take it as its final argument. Forwarding
  // passes the result lists on as references to the originals, which the leaves go on pointing to.
  parent->appendChild(new Item(std::forward<Args>(args)..., parent));
}

void buildMainDocument(DovDiffSummaryCombinedRootItem* root, const ui::wksp::diff::MainDocument& main)
{
  // Every result is asked for before the first root exists, so that a
  // missing one leaves no partial tree.
  const auto& transformers = main.transformers();
  const auto& junctions = main.junctions();
  const auto& readerDatasets = main.readerDatasets();
  const auto& writerDatasets = main.writerDatasets();
  const auto& readerRecords = main.readerRecords();
  const auto& writerRecords = main.writerRecords();
  const auto& links = main.links();
  const auto& meta = main.metaParameters();
  const auto& user = main.userGlobalParameters();
  const auto& server = main.serverGlobalParameters();

  auto* deleted = new DovDiffSummaryDeletedRootItem(root);
  add<DovDiffSummaryDeletedJunctionsItem>(deleted, junctions);
  add<DovDiffSummaryDeletedLinksItem>(deleted, links);
  // The number has to match the result beside it: 1 goes with the meta, 3 with the server and 4
  // with the user parameters.
  add<DovDiffSummaryDeletedParametersItem>(deleted, 1, meta.deleted);
  add<DovDiffSummaryDeletedParametersItem>(deleted, 3, server.deleted);
  add<DovDiffSummaryDeletedParametersItem>(deleted, 4, user.deleted);
  add<DovDiffSummaryDeletedTransformersItem>(deleted, transformers);
  // The flag is false beside writer results and true beside reader results, for records and
  // datasets alike.
  add<DovDiffSummaryDeletedRecordsItem>(deleted, false, writerRecords);
  add<DovDiffSummaryDeletedDatasetsItem>(deleted, false, writerDatasets);
  add<DovDiffSummaryDeletedRecordsItem>(deleted, true, readerRecords);
  add<DovDiffSummaryDeletedDatasetsItem>(deleted, true, readerDatasets);
  // Hung in once its groups are complete. The order of these calls fixes the top rows: deleted 0,
  // modified 1, added 2, identical 3.
  root->appendChild(deleted);

  auto* modified = new DovDiffSummaryModifiedRootItem(root);
  add<DovDiffSummaryModifiedJunctionsItem>(modified, junctions);
  add<DovDiffSummaryModifiedLinksItem>(modified, links);
  add<DovDiffSummaryModifiedParametersItem>(modified, 1, meta.modified);
  add<DovDiffSummaryModifiedParametersItem>(modified, 3, server.modified);
  add<DovDiffSummaryModifiedUserParametersItem>(modified, user.modified);
  add<DovDiffSummaryModifiedTransformersItem>(modified, transformers);
  add<DovDiffSummaryModifiedRecordsItem>(modified, false, writerRecords);
  add<DovDiffSummaryModifiedDatasetsItem>(modified, false, writerDatasets);
  add<DovDiffSummaryModifiedRecordsItem>(modified, true, readerRecords);
  add<DovDiffSummaryModifiedDatasetsItem>(modified, true, readerDatasets);
  root->appendChild(modified);

  auto* added = new DovDiffSummaryAddedRootItem(root);
  add<DovDiffSummaryAddedJunctionsItem>(added, junctions);
  add<DovDiffSummaryAddedLinksItem>(added, links);
  add<DovDiffSummaryAddedParametersItem>(added, 1, meta.added);
  add<DovDiffSummaryAddedParametersItem>(added, 3, server.added);
  add<DovDiffSummaryAddedParametersItem>(added, 4, user.added);
  add<DovDiffSummaryAddedTransformersItem>(added, transformers);
  add<DovDiffSummaryAddedRecordsItem>(added, false, writerRecords);
  add<DovDiffSummaryAddedDatasetsItem>(added, false, writerDatasets);
  add<DovDiffSummaryAddedRecordsItem>(added, true, readerRecords);
  add<DovDiffSummaryAddedDatasetsItem>(added, true, readerDatasets);
  root->appendChild(added);

  // Unchanged parameters and datasets get no group, so no search of the tree can find them.
  auto* identical = new DovDiffSummaryIdenticalRootItem(root);
  add<DovDiffSummaryIdenticalJunctionsItem>(identical, junctions);
  add<DovDiffSummaryIdenticalLinksItem>(identical, links);
  add<DovDiffSummaryIdenticalTransformersItem>(identical, transformers);
  add<DovDiffSummaryIdenticalRecordsItem>(identical, false, writerRecords);
  add<DovDiffSummaryIdenticalRecordsItem>(identical, true, readerRecords);
  root->appendChild(identical);
}

// Keeps the order of roots of a main document, but IO nodes take the place of records and
// datasets, and there are no server parameters.
void buildSubDocument(DovDiffSummaryCombinedRootItem* root, const ui::wksp::diff::SubDocument& sub)
{
  const auto& ioNodes = sub.ioNodes();
  const auto& transformers = sub.transformers();
  const auto& junctions = sub.junctions();
  const auto& links = sub.links();
  const auto& meta = sub.metaParameters();
  const auto& user = sub.userParameters();

  auto* deleted = new DovDiffSummaryDeletedRootItem(root);
  add<DovDiffSummaryDeletedJunctionsItem>(deleted, junctions);
  add<DovDiffSummaryDeletedLinksItem>(deleted, links);
  add<DovDiffSummaryDeletedParametersItem>(deleted, 1, meta.deleted);
  add<DovDiffSummaryDeletedParametersItem>(deleted, 4, user.deleted);
  add<DovDiffSummaryDeletedTransformersItem>(deleted, transformers);
  add<DovDiffSummaryDeletedIONodesItem>(deleted, ioNodes);
  root->appendChild(deleted);

  auto* modified = new DovDiffSummaryModifiedRootItem(root);
  add<DovDiffSummaryModifiedJunctionsItem>(modified, junctions);
  add<DovDiffSummaryModifiedLinksItem>(modified, links);
  add<DovDiffSummaryModifiedParametersItem>(modified, 1, meta.modified);
  add<DovDiffSummaryModifiedUserParametersItem>(modified, user.modified);
  add<DovDiffSummaryModifiedTransformersItem>(modified, transformers);
  add<DovDiffSummaryModifiedIONodesItem>(modified, ioNodes);
  root->appendChild(modified);

  auto* added = new DovDiffSummaryAddedRootItem(root);
  add<DovDiffSummaryAddedJunctionsItem>(added, junctions);
  add<DovDiffSummaryAddedLinksItem>(added, links);
  add<DovDiffSummaryAddedParametersItem>(added, 1, meta.added);
  add<DovDiffSummaryAddedParametersItem>(added, 4, user.added);
  add<DovDiffSummaryAddedTransformersItem>(added, transformers);
  add<DovDiffSummaryAddedIONodesItem>(added, ioNodes);
  root->appendChild(added);

  auto* identical = new DovDiffSummaryIdenticalRootItem(root);
  add<DovDiffSummaryIdenticalJunctionsItem>(identical, junctions);
  add<DovDiffSummaryIdenticalLinksItem>(identical, links);
  add<DovDiffSummaryIdenticalTransformersItem>(identical, transformers);
  add<DovDiffSummaryIdenticalIONodesItem>(identical, ioNodes);
  root->appendChild(identical);
}

// Accepts the enum itself or a value convertible to a number: the int 2 becomes Qt::Checked, while
// an invalid variant fails the conversion and counts as unchecked.
Qt::CheckState toCheckState(const QVariant& value)
{
  if (value.metaType() == QMetaType::fromType<Qt::CheckState>())
    return value.value<Qt::CheckState>();
  bool ok = false;
  const int state = value.toInt(&ok);
  return ok ? Qt::CheckState(state) : Qt::Unchecked;
}

} // namespace

// ---------------------------------------------------------------------------

DovDiffSummaryModel::DovDiffSummaryModel(const ui::wksp::diff::DocumentRef& documentRef,
                                         std::function<DovCanvas*(DovFeatLink*)> viewSource, QObject* parent)
    : QAbstractItemModel(parent), m_documentRef(documentRef)
{
  Q_UNUSED(kChangeCountMetaType);
  // The root receives the address of the member, so m_documentRef has to be set first.
  m_root = std::make_unique<DovDiffSummaryCombinedRootItem>(&m_documentRef, std::move(viewSource));
  // get_if yields a pointer to the stored pointer, hence the double dereference; that stored
  // pointer must not be null. In the other branch std::get throws if the variant does not hold a
  // sub-document.
  if (const auto* main = std::get_if<const ui::wksp::diff::MainDocument*>(&m_documentRef))
    buildMainDocument(m_root.get(), **main);
  else
    buildSubDocument(m_root.get(), *std::get<const ui::wksp::diff::SubDocument*>(m_documentRef));
}

DovDiffSummaryModel::~DovDiffSummaryModel() = default;

QModelIndex DovDiffSummaryModel::index(int row, int column, const QModelIndex& parent) const
{
  // Rejects positions out of range, such as row 4 below the four roots, before child() is asked.
  if (!hasIndex(row, column, parent))
    return {};
  DovDiffSummaryItem* child = itemFromIndex(parent)->child(row);
  return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex DovDiffSummaryModel::parent(const QModelIndex& index) const
{
  if (!index.isValid())
    return {};
  // Items directly below the hidden root are top-level rows, so their parent is the invalid index.
  DovDiffSummaryItem* parentItem = itemFromIndex(index)->parent();
  if (!parentItem || parentItem == m_root.get())
    return {};
  return createIndex(parentItem->row(), 0, parentItem);
}

int DovDiffSummaryModel::rowCount(const QModelIndex& parent) const
{
  const DovDiffSummaryItem* item = itemFromIndex(parent);
  return item ? item->childCount() : 0;
}

int DovDiffSummaryModel::columnCount(const QModelIndex&) const { return 1; }

Qt::ItemFlags DovDiffSummaryModel::flags(const QModelIndex& index) const
{
  if (!index.isValid())
    return Qt::NoItemFlags;
  return itemFromIndex(index)->flags();
}

QVariant DovDiffSummaryModel::data(const QModelIndex& index, int role) const
{
  if (!index.isValid())
    return {};
  const DovDiffSummaryItem* item = itemFromIndex(index);
  if (!item)
    return {};
  switch (role) {
  case Qt::DisplayRole: {
    const QString text = item->text();
    return text.isEmpty() ? QVariant() : QVariant(text);
  }
  case DovDiffSummaryItem::AfterTextRole: {
    const QString text = item->afterText();
    // A modified connection whose two ends read the same yields no value here, though its item
    // stores both texts.
    return text.isEmpty() || text == item->text() ? QVariant() : QVariant(text);
  }
  case DovDiffSummaryItem::ComponentTypeRole:
    return QVariant::fromValue(item->componentType());
  case DovDiffSummaryItem::ChangeTypeRole:
    return QVariant::fromValue(item->changeType());
  case Qt::CheckStateRole:
    return QVariant::fromValue(item->checkState());
  case DovDiffSummaryItem::PropertyChangeCountRole:
    return item->changeCount();
  default:
    return item->data(index.column(), role);
  }
}

bool DovDiffSummaryModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
  if (!index.isValid() || role != Qt::CheckStateRole)
    return false;
  DovDiffSummaryItem* item = itemFromIndex(index);
  if (!item)
    return false;
  // The card model, which sets the states of cards, signals the change.
  item->setCheckState(toCheckState(value));
  return true;
}

QVariant DovDiffSummaryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (orientation == Qt::Horizontal)
    return m_root->data(section, role);
  return {};
}

DovDiffSummaryItem* DovDiffSummaryModel::itemFromIndex(const QModelIndex& index) const
{
  // The invalid index stands for the root, so the top level needs no special case in index and
  // rowCount. A valid index must come from this model, because its pointer is cast without a
  // check.
  if (!index.isValid())
    return m_root.get();
  return static_cast<DovDiffSummaryItem*>(index.internalPointer());
}

// Depth-first search: a row is visited before its children, and the first row for which visit
// returns true ends it. The stack gives back what was pushed last, so siblings are visited from
// last to first. With the roots pushed as 0 to 3, identical is searched first, then added,
// modified and deleted, which decides the winner when several rows match.
template <typename Visit>
QModelIndex DovDiffSummaryModel::walk(Visit visit) const
{
  QStack<QModelIndex> stack;
  stack.push(QModelIndex());
  while (!stack.isEmpty()) {
    const QModelIndex current = stack.pop();
    if (current.isValid() && visit(current, itemFromIndex(current)))
      return current;
    const int rows = rowCount(current);
    for (int row = 0; row < rows; ++row)
      stack.push(index(row, 0, current));
  }
  return {};
}

QModelIndex DovDiffSummaryModel::indexOf(const DovObjPersistentID& id, const DovDoc* document) const
{
  // Earlier walks leave the references they passed in this map, so a known id needs no new walk.
  // The stored indexes rely on the tree keeping its rows after construction.
  if (m_objectIndexes && !m_objectIndexes->isEmpty()) {
    const auto it = m_objectIndexes->constFind(id);
    if (it != m_objectIndexes->cend())
      return *it;
  }
  // A miss starts over with an empty map. The walk stops at its match, so the map then covers the
  // rows up to that one, and an id beyond it causes another walk.
  m_objectIndexes.emplace();
  return walk([&](const QModelIndex& index, const DovDiffSummaryItem* item) {
    if (!item->hasObjectReference())
      return false;
    const DovDoc* referenceDocument = nullptr;
    const DovObjPersistentID reference = item->objectReference(referenceDocument);
    // Stored before the comparison, so that rows which do not match are remembered too.
    m_objectIndexes->insert(reference, index);
    return document && referenceDocument && referenceDocument->title() == document->title() &&
           reference == id;
  });
}

QModelIndex DovDiffSummaryModel::findIndex(const QString& searchKey,
                                           DovDiffSummaryItem::ComponentType type) const
{
  return walk([&](const QModelIndex&, const DovDiffSummaryItem* item) {
    // The type is compared first, so the search key is requested just for rows of the wanted type.
    return item->componentType() == type && item->searchKey() == searchKey;
  });
}

int DovDiffSummaryModel::documentKind() const
{
  return std::holds_alternative<const ui::wksp::diff::SubDocument*>(m_documentRef) ? 2 : 1;
}

// ---------------------------------------------------------------------------

DovDiffSummaryCardModel::DovDiffSummaryCardModel(DovDiffSummaryModel* source)
    : m_source(source), m_rootPointer(&m_root)
{
  // The source tree must be complete by now, as the cards are built this once. m_rootPointer gives
  // const methods such as itemFromIndex a non-const pointer to the member m_root.
  buildCards();
}

DovDiffSummaryCardModel::~DovDiffSummaryCardModel() = default;

// Visits the whole source tree and splits its rows three ways: those with component type 0 are
// passed through, identical ones go into a list, and the others become cards. Siblings come off
// the stack in reverse, so cards do not arrive in source order; sorting is left to the proxy.
void DovDiffSummaryCardModel::buildCards()
{
  QStack<QModelIndex> stack;
  stack.push(QModelIndex());
  while (!stack.isEmpty()) {
    const QModelIndex current = stack.pop();
    DovDiffSummaryItem* item = m_source->itemFromIndex(current);
    const int changeType = item->changeType();
    const int componentType = item->componentType();
    if (componentType != 0 && changeType != DovDiffSummaryItem::Identical) {
      const int groupRow = DovDiffSummaryCardRootItem::groupRow(componentType);
      // A negative group row means that the type has no card group. The row gets no card then, but
      // its children are still visited.
      if (DovDiffSummaryItem* group = groupRow >= 0 ? m_root.child(groupRow) : nullptr) {
        auto* card = new DovDiffSummaryProxyItem(item, group);
        group->appendChild(card);
        // The key has to equal the index that index() makes later: same row, column and pointer.
        // The row is the count after appending, minus one, so the first card of a group gets 0 and
        // the third gets 2. Inserting or removing cards afterwards would make the keys stale.
        m_cardMap.insert(createIndex(group->childCount() - 1, 0, card), current);
      }
    } else if (componentType != 0) {
      m_identicalItems << item;
    }
    const int rows = m_source->rowCount(current);
    for (int row = 0; row < rows; ++row)
      stack.push(m_source->index(row, 0, current));
  }
}

QModelIndex DovDiffSummaryCardModel::index(int row, int column, const QModelIndex& parent) const
{
  if (!hasIndex(row, column, parent))
    return {};
  DovDiffSummaryItem* parentItem = itemFromIndex(parent);
  if (!parentItem)
    return {};
  DovDiffSummaryItem* child = parentItem->child(row);
  return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex DovDiffSummaryCardModel::parent(const QModelIndex& index) const
{
  if (!index.isValid())
    return {};
  DovDiffSummaryItem* parentItem = itemFromIndex(index)->parent();
  if (!parentItem || parentItem == m_rootPointer)
    return {};
  return createIndex(parentItem->row(), 0, parentItem);
}

int DovDiffSummaryCardModel::rowCount(const QModelIndex& parent) const
{
  if (parent.column() > 0)
    return 0;
  // The number of groups is fixed, so a group without cards is a row too.
  if (!parent.isValid())
    return DovDiffSummaryCardRootItem::kGroupCount;
  const DovDiffSummaryItem* item = itemFromIndex(parent);
  return item ? item->childCount() : 0;
}

int DovDiffSummaryCardModel::columnCount(const QModelIndex&) const { return 1; }

Qt::ItemFlags DovDiffSummaryCardModel::flags(const QModelIndex& index) const
{
  if (!index.isValid())
    return Qt::NoItemFlags;
  return itemFromIndex(index)->flags();
}

QVariant DovDiffSummaryCardModel::data(const QModelIndex& index, int role) const
{
  if (!index.isValid())
    return {};
  const DovDiffSummaryItem* item = itemFromIndex(index);
  // Groups, whose parent is the root, answer for themselves below; cards pass the request to their
  // source row. The map keys were made with column 0, hence siblingAtColumn.
  if (item->parent() != m_rootPointer) {
    const auto it = m_cardMap.constFind(index.siblingAtColumn(0));
    return it == m_cardMap.cend() ? QVariant() : m_source->data(*it, role);
  }
  switch (role) {
  case Qt::DisplayRole: {
    const QString text = item->displayText(m_source->documentKind());
    return text.isEmpty() ? QVariant() : QVariant(text);
  }
  case DovDiffSummaryItem::ComponentTypeRole:
    return QVariant::fromValue(item->componentType());
  case DovDiffSummaryItem::ChangeTypeRole:
    return QVariant::fromValue(item->changeType());
  case Qt::CheckStateRole:
    // Without checkboxes a group gives no value instead of unchecked; the proxy's filter reads
    // that as 0.
    return m_checkable ? QVariant::fromValue(item->checkState()) : QVariant();
  default:
    return {};
  }
}

bool DovDiffSummaryCardModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
  if (!index.isValid())
    return false;
  DovDiffSummaryItem* item = itemFromIndex(index);
  if (item->parent() == m_rootPointer) {
    if (role == Qt::CheckStateRole) {
      const Qt::CheckState state = toCheckState(value);
      // An unchanged state ends here, so no needless signal reaches the views.
      if (state == item->checkState())
        return false;
      item->setCheckState(state);
    } else if (role == DovDiffSummaryItem::ChangeCountRole) {
      // Visible cards come first and all cards second, as refreshChangeCounts packs them.
      const auto counts = value.value<ChangeCount>();
      item->setChangeCounts(counts.first, counts.second);
    } else {
      return false;
    }
  } else {
    const auto it = m_cardMap.constFind(index.siblingAtColumn(0));
    // A card's state lives in the source item, and the source takes the check state role alone, so
    // other roles fail here. The source sends no signal itself, which makes the one below
    // necessary.
    if (it == m_cardMap.cend() || !m_source->setData(*it, value, role))
      return false;
  }
  emit dataChanged(index, index, {role});
  return true;
}

DovDiffSummaryItem* DovDiffSummaryCardModel::itemFromIndex(const QModelIndex& index) const
{
  if (!index.isValid())
    return m_rootPointer;
  return static_cast<DovDiffSummaryItem*>(index.internalPointer());
}

QModelIndex DovDiffSummaryCardModel::mapToSource(const QModelIndex& cardIndex) const
{
  return m_cardMap.value(cardIndex);
}

QModelIndex DovDiffSummaryCardModel::cardIndexOf(const QModelIndex& sourceIndex) const
{
  // The map runs from card to source, so the way back is a search through the cards. Groups and
  // identical rows of the source have no card and give an invalid index.
  for (auto it = m_cardMap.cbegin(); it != m_cardMap.cend(); ++it)
    if (it.value() == sourceIndex)
      return it.key();
  return {};
}

QModelIndex DovDiffSummaryCardModel::findObjectIndex(const DovObjPersistentID& id,
                                                     const DovDoc* document) const
{
  // An object that turns up as an unchanged row has no card, so the result is invalid;
  // findIdenticalItem searches those rows.
  return cardIndexOf(m_source->indexOf(id, document));
}

QModelIndex DovDiffSummaryCardModel::findCardIndex(const QString& searchKey,
                                                   DovDiffSummaryItem::ComponentType type) const
{
  return cardIndexOf(m_source->findIndex(searchKey, type));
}

DovDiffSummaryItem* DovDiffSummaryCardModel::findIdenticalItem(const DovObjPersistentID& id,
                                                               const DovDoc* document) const
{
  if (!document)
    return nullptr;
  for (DovDiffSummaryItem* item : m_identicalItems) {
    const DovDoc* referenceDocument = nullptr;
    if (item->objectReference(referenceDocument) == id)
      return item;
  }
  return nullptr;
}

void DovDiffSummaryCardModel::setCheckable(bool checkable)
{
  m_checkable = checkable;
  if (!checkable)
    setCheckableBelow(m_rootPointer);
}

// Covers the given item as well as what lies below it, so a call with the root reaches root,
// groups and cards.
void DovDiffSummaryCardModel::setCheckableBelow(DovDiffSummaryItem* item)
{
  item->setCheckable(false);
  for (int row = 0; row < item->childCount(); ++row)
    setCheckableBelow(item->child(row));
}

// ---------------------------------------------------------------------------

DovDiffSummaryCardProxyModel::DovDiffSummaryCardProxyModel(DovDiffSummaryCardModel* cardModel,
                                                           QObject* parent)
    : QVEXNaturalSortProxyModel(parent), m_cardModel(cardModel)
{
  // This constructor sets no source model, so the call sums up the total and leaves the filtered
  // count at 0. The source model set later has to be m_cardModel itself, since the filter makes
  // its indexes there.
  refreshChangeCounts();
}

void DovDiffSummaryCardProxyModel::setNameFilter(const QString& text)
{
  // The order matters: the filter reads the stored text, the counts read the rows that the new
  // filter lets through, and the expansion signal follows when both are settled.
  m_nameFilter = text;
  invalidateFilter();
  refreshChangeCounts();
  emit restoreExpandedGroups();
}

void DovDiffSummaryCardProxyModel::setComponentTypeFilter(
    const std::vector<DovDiffSummaryItem::ComponentType>& types)
{
  // Replaces the accepted types as a whole. With an empty list, a row with a type passes just when
  // it is checked.
  m_acceptedTypes = types;
  invalidateFilter();
  refreshChangeCounts();
  emit restoreExpandedGroups();
}

bool DovDiffSummaryCardProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
  const QModelIndex index = m_cardModel->index(sourceRow, 0, sourceParent);
  bool ok = false;
  const int componentType = index.data(DovDiffSummaryItem::ComponentTypeRole).toInt(&ok);
  const int type = ok ? componentType : 0;
  const bool typePasses =
      type == 0 || std::find(m_acceptedTypes.begin(), m_acceptedTypes.end(),
                             DovDiffSummaryItem::ComponentType(type)) != m_acceptedTypes.end();
  DovDiffSummaryItem* item = m_cardModel->itemFromIndex(index);
  DOV_SUMMARY_CHECK(item != nullptr);
  const bool namePasses = m_nameFilter.isEmpty() || item->matchesName(m_nameFilter);
  const QVariant checkValue = index.data(Qt::CheckStateRole);
  const int check = checkValue.isValid() ? checkValue.toInt() : 0;
  // A checked or partly checked row is accepted whatever the filters say. With the name filter
  // "road", an unchecked card River is hidden, while a checked one passes.
  const bool checkPasses = check == Qt::PartiallyChecked || check == Qt::Checked;
  if ((typePasses && namePasses) || checkPasses) {
    // The verdict is also stored in the item, on both paths, so that the mark follows the latest
    // run of the filter.
    item->setFilteredOut(false);
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
  }
  item->setFilteredOut(true);
  return false;
}

bool DovDiffSummaryCardProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
  const int changeType = left.data(DovDiffSummaryItem::ChangeTypeRole).toInt();
  const int componentType = left.data(DovDiffSummaryItem::ComponentTypeRole).toInt();
  // True when exactly one of the two values is 0, as for a row with a component type but no change
  // type. Such rows follow the fixed order of groupRow if neither type exceeds 13; otherwise
  // natural sorting decides.
  if ((changeType == 0) != (componentType == 0)) {
    const int rightType = right.data(DovDiffSummaryItem::ComponentTypeRole).toInt();
    if (componentType <= 13 && rightType <= 13)
      return DovDiffSummaryCardRootItem::groupRow(componentType) <
             DovDiffSummaryCardRootItem::groupRow(rightType);
  }
  return QVEXNaturalSortProxyModel::lessThan(left, right);
}

void DovDiffSummaryCardProxyModel::refreshChangeCounts()
{
  // The total ignores the filter. Groups with 3 and 2 cards, of which the filter leaves 2 and 0,
  // give a total of 5 and a filtered count of 2, and the first group receives the pair (2, 3).
  int total = 0;
  for (int row = 0; row < DovDiffSummaryCardRootItem::kGroupCount; ++row)
    total += m_cardModel->rowCount(m_cardModel->index(row, 0));
  int filtered = 0;
  if (sourceModel()) {
    for (int row = 0; row < rowCount(); ++row) {
      const QModelIndex group = index(row, 0);
      // Proxy rows are filtered and sorted, so a row number here need not be the group's row in
      // the card model; the index is mapped before it is used there.
      const QModelIndex sourceGroup = mapToSource(group);
      const int visible = rowCount(group);
      const int all = m_cardModel->rowCount(sourceGroup);
      filtered += visible;
      m_cardModel->setData(sourceGroup,
                           QVariant::fromValue(DovDiffSummaryCardModel::ChangeCount(visible, all)),
                           DovDiffSummaryItem::ChangeCountRole);
    }
  }
  emit updateTotalCount(total, filtered);
  emit dataChanged(QModelIndex(), QModelIndex(), {DovDiffSummaryItem::ChangeCountRole});
}
