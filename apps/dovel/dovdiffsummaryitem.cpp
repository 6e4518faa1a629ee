/*
 * Implements the item tree behind the change summary and the card tree that mirrors it. The base
 * class answers every optional question with a neutral default, so a concrete item overrides just
 * what it has. Cards are proxies that pass most questions to their source item, while their place
 * in the tree, check state and flags set by the model are their own. Facts that hold for a whole
 * comparison are found by walking up the parents: the change type from a change root, the document
 * pair from the combined root. A source tree must therefore outlive the cards made from it.
 */
#include "dovdiffsummaryitem.h"

#include "dovdoc.h"

#include <tmk/exceptions.h>

#include <QCoreApplication>

namespace {

// Registered by name during static initialization, so that queued connections can carry these
// types as signal arguments.
const int kChangeTypeMetaType =
    qRegisterMetaType<DovDiffSummaryItem::ChangeType>("DovDiffSummaryItem::ChangeType");
const int kComponentTypeMetaType =
    qRegisterMetaType<DovDiffSummaryItem::ComponentType>("DovDiffSummaryItem::ComponentType");
const int kComponentTypesMetaType = qRegisterMetaType<std::vector<DovDiffSummaryItem::ComponentType>>(
    "std::vector<DovDiffSummaryItem::ComponentType>");

QString tr(const char* text) { return QCoreApplication::translate("DovDiffSummaryItem", text); }

// Group rows of the card tree and the component type each one lists.
constexpr int kGroupTypes[DovDiffSummaryCardRootItem::kGroupCount] = {7, 9, 8, 10, 4, 5, 1, 13, 12, 11, 2, 6};

} // namespace

void failSummaryCheck(const char* condition, const char* function, const char* file)
{
  // Reduces the path to a form that does not depend on the build directory:
  // C:\\src\\apps\\dovel\\x.cpp becomes apps/dovel/x. Backslashes are replaced first because both
  // searches look for forward slashes.
  QString path = QString::fromUtf8(file);
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  const int root = path.lastIndexOf(QLatin1String("apps/dovel/"));
  if (root >= 0)
    path = path.mid(root);
  const int slash = path.lastIndexOf(QLatin1Char('/'));
  const int dot = path.lastIndexOf(QLatin1Char('.'));
  // A dot counts as the start of an extension only after the last slash, so a dot in a directory
  // name does not cut the path. With neither found, both are -1 and the path stays whole.
  if (dot > slash)
    path.truncate(dot);
  tmk::ex::StackFrame frame;
  frame.function = QString::fromUtf8(function);
  frame.file = path;
  throw tmk::ex::FatalError(
      QStringLiteral("Internal error running translation"),
      QStringLiteral("Assertion: Expression: ") + QString::fromUtf8(condition) + QLatin1Char('\n'), frame);
}

DovDiffSummaryItem::DovDiffSummaryItem(DovDiffSummaryItem* parent) : m_parent(parent)
{
  Q_UNUSED(kChangeTypeMetaType);
  Q_UNUSED(kComponentTypeMetaType);
  Q_UNUSED(kComponentTypesMetaType);
}

// The derived part is already gone when this runs, so a child's destructor must not rely on its
// parent's overrides; combinedRootOf() would no longer find the root there.
DovDiffSummaryItem::~DovDiffSummaryItem()
{
  // Children go first to last, then the item itself.
  for (auto& child : m_children)
    child.reset();
}

Qt::ItemFlags DovDiffSummaryItem::flags() const
{
  if (m_checkable)
    return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
  return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

QVariant DovDiffSummaryItem::data(int, int) const { return {}; }
QString DovDiffSummaryItem::displayText(int) const { return text(); }
QString DovDiffSummaryItem::afterText() const { return text(); }
// Items without a name test of their own pass every name filter.
bool DovDiffSummaryItem::matchesName(const QString&) const { return true; }

DovDiffSummaryItem::ChangeType DovDiffSummaryItem::changeType() const
{
  // The nearest ancestor that overrides this decides, so an item below the added root reports
  // Added without storing it.
  return m_parent ? m_parent->changeType() : NoChange;
}

DovDiffSummaryItem::ComponentType DovDiffSummaryItem::componentType() const { return NoComponent; }
QWidget* DovDiffSummaryItem::createPropertyView() { return nullptr; }
// Leaves both pointers untouched, so callers must set them to null beforehand.
void DovDiffSummaryItem::createPropertyViews(QWidget*&, QWidget*&) {}
int DovDiffSummaryItem::changeCount() const { return 0; }
void DovDiffSummaryItem::setChangeCounts(int, int) {}
void DovDiffSummaryItem::setPropertiesDialog(DovDiffPropertiesDialog*) {}
DovObject* DovDiffSummaryItem::node() const { return nullptr; }
DatasetMgr* DovDiffSummaryItem::dataset() const { return nullptr; }
QString DovDiffSummaryItem::parameterName() const { return {}; }
GlobalParameterMgr* DovDiffSummaryItem::parameterManager() const { return nullptr; }
QString DovDiffSummaryItem::searchKey() const { return {}; }
bool DovDiffSummaryItem::hasRuntimeOrderChange() const { return false; }

DovObjPersistentID DovDiffSummaryItem::computeObjectReference(const DovDoc*& document) const
{
  document = nullptr;
  return {QString(), 0};
}

// Takes ownership but does not set the child's parent. The child must have been constructed with
// this item as parent, and be appended only once.
void DovDiffSummaryItem::appendChild(DovDiffSummaryItem* child) { m_children.emplace_back(child); }

DovDiffSummaryItem* DovDiffSummaryItem::child(int row) const
{
  if (row < 0 || row >= int(m_children.size()))
    return nullptr;
  return m_children[std::size_t(row)].get();
}

int DovDiffSummaryItem::childCount() const { return int(m_children.size()); }

// A linear search among the siblings; an item constructed with a parent but not yet appended gives
// -1.
int DovDiffSummaryItem::row() const
{
  if (!m_parent)
    return 0;
  const auto& siblings = m_parent->m_children;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this)
      return int(i);
  return -1;
}

void DovDiffSummaryItem::fillObjectReference() const
{
  if (m_reference)
    return;
  const DovDoc* document = nullptr;
  // Computed into a local first: if this throws, nothing is cached and the next call tries again.
  // An empty result is cached like any other.
  m_reference = computeObjectReference(document);
  m_referenceDocument = document;
}

DovObjPersistentID DovDiffSummaryItem::objectReference(const DovDoc*& document) const
{
  fillObjectReference();
  document = m_referenceDocument;
  return *m_reference;
}

bool DovDiffSummaryItem::hasObjectReference() const
{
  fillObjectReference();
  return m_referenceDocument && m_reference->type != 0;
}

QString DovDiffSummaryItem::componentTypeLabel(int componentType, int documentKind)
{
  switch (componentType) {
  case TransformerComponent:
    return tr("Transformers");
  case JunctionComponent:
    return tr("Junctions");
  case InputComponent:
    return tr("Inputs");
  case OutputComponent:
    return tr("Outputs");
  case ConnectionComponent:
    return tr("Connection Paths");
  case ReaderComponent:
    return tr("Readers");
  case WriterComponent:
    return tr("Writers");
  case ReaderFeatureTypeComponent:
    return tr("Reader Feature Types");
  case WriterFeatureTypeComponent:
    return tr("Writer Feature Types");
  case DocumentParameterComponent:
    // Any kind but 1 gets the custom transformer label, matching the choice the filter panel
    // makes.
    return documentKind == 1 ? tr("Workspace Parameters") : tr("Custom Transformer Parameters");
  case ServerParameterComponent:
    return tr("Vessen Parameters");
  case UserParameterComponent:
    return tr("User Parameters");
  default:
    return {};
  }
}

DovDiffSummaryItem::ComponentType DovDiffSummaryItem::parameterComponentType(int parameterKind)
{
  switch (parameterKind) {
  case 1:
  case 2:
    // Both document parameter kinds share one component type; only the document kind tells their
    // labels apart later.
    return DocumentParameterComponent;
  case 3:
    return ServerParameterComponent;
  case 4:
    return UserParameterComponent;
  default:
    return NoComponent;
  }
}

// ---------------------------------------------------------------------------

Qt::ItemFlags DovDiffSummaryChangeCountItem::flags() const
{
  Qt::ItemFlags f = DovDiffSummaryItem::flags();
  // Emptiness goes by children, not by the count shown, so a group whose children are all filtered
  // out can still be checked.
  if (isEmpty())
    f &= ~Qt::ItemIsUserCheckable;
  return f;
}

void DovDiffSummaryChangeCountItem::setChangeCounts(int count, int total)
{
  m_count = count;
  m_total = total;
}

DovDiffSummaryComponentTypeGroupItem::DovDiffSummaryComponentTypeGroupItem(int componentType,
                                                                           DovDiffSummaryItem* parent)
    : DovDiffSummaryChangeCountItem(parent), m_componentType(componentType)
{}

QString DovDiffSummaryComponentTypeGroupItem::displayText(int documentKind) const
{
  const QString label = componentTypeLabel(m_componentType, documentKind);
  // A negative total means unknown: count 3 gives "Transformers (3)", and with total 10
  // "Transformers (3/10)".
  if (total() < 0)
    return QStringLiteral("%1 (%2)").arg(label).arg(count());
  return QStringLiteral("%1 (%2/%3)").arg(label).arg(count()).arg(total());
}

DovDiffSummaryCombinedRootItem::DovDiffSummaryCombinedRootItem(const ui::wksp::diff::DocumentRef* documentRef,
                                                               ViewSourceCallback callback)
    : DovDiffSummaryItem(nullptr), m_documentRef(documentRef), m_viewSourceCallback(std::move(callback))
{}

QString DovDiffSummaryCombinedRootItem::text() const { return tr("All Changes"); }

DovDiffSummaryCardRootItem::DovDiffSummaryCardRootItem() : DovDiffSummaryItem(nullptr)
{
  // All groups are created up front, empty or not, so a row from groupRow() is directly the child
  // row here.
  for (int type : kGroupTypes)
    appendChild(new DovDiffSummaryComponentTypeGroupItem(type, this));
}

int DovDiffSummaryCardRootItem::groupRow(int componentType)
{
  // TransformerComponent (1) is found at row 6, and groupComponentType(6) leads back to 1;
  // IdenticalIONodeComponent has no group and gives -1.
  for (int row = 0; row < kGroupCount; ++row)
    if (kGroupTypes[row] == componentType)
      return row;
  return -1;
}

int DovDiffSummaryCardRootItem::groupComponentType(int row)
{
  return row >= 0 && row < kGroupCount ? kGroupTypes[row] : 0;
}

// ---------------------------------------------------------------------------

DovDiffSummaryProxyItem::DovDiffSummaryProxyItem(DovDiffSummaryItem* source, DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent), m_source(source)
{}

// Whether a card can be checked follows the source's checkable flag, not the card's own. The
// source is dereferenced without a test, so it must not be null.
Qt::ItemFlags DovDiffSummaryProxyItem::flags() const { return m_source->flags(); }
QVariant DovDiffSummaryProxyItem::data(int column, int role) const { return m_source->data(column, role); }
QString DovDiffSummaryProxyItem::text() const { return m_source->text(); }
bool DovDiffSummaryProxyItem::matchesName(const QString& filter) const
{
  return m_source->matchesName(filter);
}
// Asked of the source because a card's own ancestors are a type group and the card root, which
// know no change type.
DovDiffSummaryItem::ChangeType DovDiffSummaryProxyItem::changeType() const { return m_source->changeType(); }

DovDiffSummaryItem::ComponentType DovDiffSummaryProxyItem::componentType() const
{
  return m_source->componentType();
}

QWidget* DovDiffSummaryProxyItem::createPropertyView() { return m_source->createPropertyView(); }

void DovDiffSummaryProxyItem::createPropertyViews(QWidget*& before, QWidget*& after)
{
  m_source->createPropertyViews(before, after);
}

void DovDiffSummaryProxyItem::setPropertiesDialog(DovDiffPropertiesDialog* dialog)
{
  m_source->setPropertiesDialog(dialog);
}

DovObject* DovDiffSummaryProxyItem::node() const { return m_source->node(); }
DatasetMgr* DovDiffSummaryProxyItem::dataset() const { return m_source->dataset(); }
QString DovDiffSummaryProxyItem::parameterName() const { return m_source->parameterName(); }
GlobalParameterMgr* DovDiffSummaryProxyItem::parameterManager() const { return m_source->parameterManager(); }
QString DovDiffSummaryProxyItem::searchKey() const { return m_source->searchKey(); }
bool DovDiffSummaryProxyItem::hasRuntimeOrderChange() const { return m_source->hasRuntimeOrderChange(); }

DovObjPersistentID DovDiffSummaryProxyItem::computeObjectReference(const DovDoc*& document) const
{
  // Goes through the source's cached reference, so several cards of one item share a single
  // computation.
  return m_source->objectReference(document);
}

// ---------------------------------------------------------------------------

const DovDiffSummaryCombinedRootItem* combinedRootOf(const DovDiffSummaryItem* item)
{
  // Starts at the item itself and accepts null. A card's parents end at the card root, so for a
  // card this gives null; pass its source() instead.
  for (const DovDiffSummaryItem* i = item; i; i = i->parent())
    if (const auto* root = dynamic_cast<const DovDiffSummaryCombinedRootItem*>(i))
      return root;
  return nullptr;
}

const ui::wksp::diff::DocumentRef& docDiff(const DovDiffSummaryItem* item)
{
  const DovDiffSummaryCombinedRootItem* paramItem = combinedRootOf(item);
  // The condition's text becomes part of the error message, so renaming the variable changes what
  // is reported.
  DOV_SUMMARY_CHECK(paramItem != nullptr);
  return paramItem->documentRef();
}
