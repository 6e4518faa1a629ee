/*
 * Builds the summary rows for connections and for input, output and loop nodes, together with the
 * read-only forms behind them. A group takes one list of the comparison result and makes a leaf
 * per entry; the leaf supplies row text, answers name searches and creates its form on request.
 * Leaves keep references into the result, so the result has to outlive the tree. A connection's
 * form also depends on the tree: it climbs the parents to the root for the callback that finds a
 * canvas, so the leaf must hang below its root by then.
 */
#include "dovdiffsummarylinkitems.h"

#include "dovdiffhighlight.h"
#include "dovdiffstatusrows.h"
#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovnodes.h"
#include "dovports.h"

#include "qvexinputioview.h"
#include "qvexioloopdetails.h"
#include "qvexlinkdetails.h"
#include "qvexlinkeditorview.h"
#include "qvexoutputioview.h"

#include "qvexext/qvexparameter.h"
#include "qvexext/qvexqueryview.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

QString tr(const char* text) { return QCoreApplication::translate("DovDiffSummaryLinkItems", text); }

// Strips const, because the comparison result hands out const objects while the editors and node()
// take plain pointers. No copy is made: a write through the pointer reaches the compared object
// itself, which is why the forms must stay read-only.
template <typename T>
T& mutableRef(const T& object)
{
  return const_cast<T&>(object);
}

// The row text of a connection; the pattern is translated once.
QString linkRowText(const DovFeatLink& link)
{
  // Filled by the first row, so a translator installed later has no effect on it. arg() returns a
  // new string and leaves the pattern as it is.
  static const QString pattern = tr("Connection Path : %0");
  return QString(pattern).arg(link.displayName());
}

// A missing port, or a port without a parent node, gives an empty name. An empty name contains no
// non-empty filter, so such an end does not match.
QString portNodeName(const DovFeatPort* port)
{
  const DovNetworkNode* node = port ? port->parentNode() : nullptr;
  return node ? node->name() : QString();
}

// One end is enough, and case is ignored: a connection from Reader to Tester is found by the
// filter "test" through its target. The row text itself is not searched.
bool linkNameMatches(const DovFeatLink& link, const QString& filter)
{
  return portNodeName(link.fromPort()).contains(filter, Qt::CaseInsensitive) ||
         portNodeName(link.toPort()).contains(filter, Qt::CaseInsensitive);
}

// Returns the id and, through the reference parameter, the document of the same object, so that
// callers can compare both, as the model's indexOf does.
DovObjPersistentID referenceOf(const DovObject& object, const DovDoc*& document)
{
  document = object.document();
  return object.persistentID();
}

// The read-only connection editor of one connection, for the canvas that
// shows it (which may be null: the editor then describes the connection as
// it was when the view was made).
QWidget* connectionView(const DovDiffSummaryItem& item, const DovFeatLink& link, bool beforeSide,
                        const ui::wksp::diff::ValueChange<qint32>* runtimeOrders)
{
  auto* widget = new QWidget;
  auto* layout = new QVBoxLayout(widget);
  layout->setContentsMargins(0, 0, 0, 0);
  // The order row needs a change that has a value. Added, deleted and identical connections pass
  // null and show the enabled row alone above the editor.
  const bool withOrders = runtimeOrders && runtimeOrders->has_value();
  layout->addLayout(enabledRow(link.isEnabled(), beforeSide, withOrders ? 2 : 1));
  // Each side shows its own number: an order changed from 1 to 3 puts 1 in the left view and 3 in
  // the right one.
  if (withOrders)
    layout->addLayout(runtimeOrderRow(unsigned(beforeSide ? runtimeOrders->before() : runtimeOrders->after()),
                                      beforeSide, 2));
  DovFeatLink* shown = &mutableRef(link);
  // The callback may be empty, and calling an empty std::function throws, so it is tested first.
  const auto& viewSource = viewSrcCallback(item);
  DovCanvas* canvas = viewSource ? viewSource(shown) : nullptr;
  auto* editor = new QVEXLinkEditorView(canvas, {shown});
  editor->setReadOnly(true);
  // The form's own height leaves out the connection line above it: the
  // view takes the room of the column instead.
  editor->setMaximumHeight(QWIDGETSIZE_MAX);
  layout->addWidget(editor, 1);
  return widget;
}

// The style fields that differ between the two editors, and the end of a
// connection that was moved to another port.
void highlightConnectionDifferences(const ui::wksp::diff::ModifiedLinkProperties& change, QWidget* before,
                                    QWidget* after)
{
  // Each view is a wrapper made by connectionView, so the editor is searched for among its
  // children.
  auto* editorBefore = before ? before->findChild<QVEXLinkEditorView*>() : nullptr;
  auto* editorAfter = after ? after->findChild<QVEXLinkEditorView*>() : nullptr;
  if (!editorBefore || !editorAfter)
    return;
  const QColor colour = diffModifiedColour();
  for (const QString& name : {QStringLiteral("LINK_STYLE"), QStringLiteral("COLOUR"),
                              QStringLiteral("PEN_WIDTH"), QStringLiteral("PEN_STYLE")}) {
    QVEXParameter* fieldBefore = editorBefore->parameterNamed(name);
    QVEXParameter* fieldAfter = editorAfter->parameterNamed(name);
    // The values in the forms decide here, not the change record: a pen width of 1 against 2 is
    // coloured on both sides. A field that either editor lacks is passed over.
    if (fieldBefore && fieldAfter && fieldBefore->value() != fieldAfter->value()) {
      fieldBefore->styleValue(colour);
      fieldAfter->styleValue(colour);
    }
  }
  const QString sheet = QStringLiteral("QLabel { background-color: %0 }").arg(colour.name());
  for (QVEXLinkEditorView* editor : {editorBefore, editorAfter}) {
    QVEXLink* line = editor->details() ? editor->details()->linkWidget() : nullptr;
    if (!line)
      continue;
    // A moved end is coloured in both editors, so the old and the new port label stand out
    // together.
    if (change.fromPort)
      line->sourceText()->setStyleSheet(sheet);
    if (change.toPort)
      line->destText()->setStyleSheet(sheet);
  }
}

// The list entries of the attributes that differ: modified ones on both
// sides, those of one side only in the deleted or added colour.
void highlightAttributeEntries(QListWidget* list, const QStringList& names, const QColor& colour)
{
  // Loop node forms supply no attribute list, so null is expected. The match below is exact and
  // case-sensitive, so an entry must show the bare attribute name to be found.
  if (!list)
    return;
  for (int i = 0; i < list->count(); ++i)
    if (names.contains(list->item(i)->text()))
      list->item(i)->setBackground(colour);
}

void highlightIONodeAttributes(const ui::wksp::diff::Attributes& attributes, QListWidget* before,
                               QListWidget* after)
{
  QStringList deleted, added, modified;
  for (const DovAttribute* attribute : attributes.deleted)
    deleted << attribute->name();
  for (const DovAttribute* attribute : attributes.added)
    added << attribute->name();
  // Both names of a pair go into one list. An attribute renamed from id to key adds id and key;
  // the left list then finds id and the right list finds key.
  for (const auto& change : attributes.modified) {
    if (change.before)
      modified << change.before->name();
    if (change.after)
      modified << change.after->name();
  }
  highlightAttributeEntries(before, deleted, diffDeletedColour());
  highlightAttributeEntries(after, added, diffAddedColour());
  // Modified names come last, so their colour wins for an entry that is also named in the deleted
  // or added list: setBackground replaces the earlier colour.
  highlightAttributeEntries(before, modified, diffModifiedColour());
  highlightAttributeEntries(after, modified, diffModifiedColour());
}

// The form the custom transformer's editor shows for an input, output or
// loop node, read-only; null for any other kind.
QWidget* ioNodeForm(const DovSubDocIONode& node)
{
  // The form is made anew for each call and not kept here, so it is the caller's to place and
  // delete. Callers must also cope with the null of the default case.
  auto* shown = &mutableRef(node);
  switch (node.ioType()) {
  // The forms limit their height to their fields, which leaves their
  // attribute lists no room in the comparison's columns.
  case 0: {
    auto* view = new QVEXInputIOView(shown, true);
    view->setReadOnly(true);
    view->setMaximumHeight(QWIDGETSIZE_MAX);
    return view;
  }
  case 1: {
    auto* view = new QVEXOutputIOView(shown);
    view->setReadOnly(true);
    view->setMaximumHeight(QWIDGETSIZE_MAX);
    return view;
  }
  case 2: {
    auto* details = new QVEXIOLoopDetails(shown);
    details->setReadOnly(true);
    return details;
  }
  default:
    return nullptr;
  }
}

// Loop nodes have no component type of their own here: isSourceNode decides whether they count as
// inputs or outputs.
DovDiffSummaryItem::ComponentType ioComponentType(const DovSubDocIONode& node)
{
  return node.isSourceNode() ? DovDiffSummaryItem::InputComponent : DovDiffSummaryItem::OutputComponent;
}

// The leaf keeps a reference to the entry it is given, so the loop must bind by reference; a copy
// would die at the end of the pass and leave the leaf dangling. For the same reason the list must
// not be changed afterwards. An empty list leaves the group without children.
template <typename Leaf, typename List>
void appendLeaves(DovDiffSummaryItem* group, const List& list)
{
  for (const auto& entry : list)
    group->appendChild(new Leaf(entry, group));
}

} // namespace

// Climbs from leaf to group, to change root, to combined root. The depth is fixed: with another
// level in between, the dynamic_cast would yield null and the last check would fail.
const std::function<DovCanvas*(DovFeatLink*)>& viewSrcCallback(const DovDiffSummaryItem& item)
{
  const DovDiffSummaryItem* itemGroup = item.parent();
  DOV_SUMMARY_CHECK(itemGroup != nullptr);
  const DovDiffSummaryItem* groupType = itemGroup->parent();
  DOV_SUMMARY_CHECK(groupType != nullptr);
  const auto* root = dynamic_cast<const DovDiffSummaryCombinedRootItem*>(groupType->parent());
  DOV_SUMMARY_CHECK(root != nullptr);
  return root->viewSourceCallback();
}

// --- connections

DovDiffSummaryAddDeleteLinkItem::DovDiffSummaryAddDeleteLinkItem(
    const ui::wksp::diff::ItemRef<DovFeatLink>& link, DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent), m_text(linkRowText(link.get())), m_link(link)
{}

bool DovDiffSummaryAddDeleteLinkItem::matchesName(const QString& filter) const
{
  return linkNameMatches(m_link.get(), filter);
}

QWidget* DovDiffSummaryAddDeleteLinkItem::createPropertyView()
{
  // An added or deleted connection has no partner to compare with, so either one is built as a
  // before side without a run-time order change.
  return connectionView(*this, m_link.get(), true, nullptr);
}
DovObject* DovDiffSummaryAddDeleteLinkItem::node() const { return &mutableRef(m_link.get()); }

DovObjPersistentID DovDiffSummaryAddDeleteLinkItem::computeObjectReference(const DovDoc*& document) const
{
  return referenceOf(m_link.get(), document);
}

DovDiffSummaryIdenticalLinkItem::DovDiffSummaryIdenticalLinkItem(const Pair& pair, DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent), m_pair(pair)
{}

QString DovDiffSummaryIdenticalLinkItem::text() const
{
  // A separate flag marks the text as made, so even an empty text would not be built again.
  if (!m_textMade) {
    m_text = linkRowText(m_pair.second.get());
    m_textMade = true;
  }
  return m_text;
}

bool DovDiffSummaryIdenticalLinkItem::matchesName(const QString& filter) const
{
  return linkNameMatches(m_pair.second.get(), filter);
}

QWidget* DovDiffSummaryIdenticalLinkItem::createPropertyView()
{
  return connectionView(*this, m_pair.second.get(), true, nullptr);
}

DovObjPersistentID DovDiffSummaryIdenticalLinkItem::computeObjectReference(const DovDoc*& document) const
{
  return referenceOf(m_pair.second.get(), document);
}

// Both texts are made from the parameter, not from m_change: members are initialised in
// declaration order, and that reference comes last.
DovDiffSummaryModifiedLinkItem::DovDiffSummaryModifiedLinkItem(
    const ui::wksp::diff::ModifiedLinkProperties& change, DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent), m_text(linkRowText(change.before.get())),
      m_afterText(linkRowText(change.after.get())), m_change(change)
{}

bool DovDiffSummaryModifiedLinkItem::matchesName(const QString& filter) const
{
  // Found by the nodes it joins on either side.
  return linkNameMatches(m_change.before.get(), filter) || linkNameMatches(m_change.after.get(), filter);
}

void DovDiffSummaryModifiedLinkItem::createPropertyViews(QWidget*& before, QWidget*& after)
{
  // Both views must exist before any colouring, since the helpers change finished widgets. The
  // order labels are coloured under the same condition under which connectionView adds their rows.
  before = connectionView(*this, m_change.before.get(), true, &m_change.runTimeOrder);
  after = connectionView(*this, m_change.after.get(), false, &m_change.runTimeOrder);
  if (m_change.enabled)
    highlightEnabledLabels(before, after);
  if (m_change.runTimeOrder)
    highlightRuntimeOrderLabels(before, after);
  highlightConnectionDifferences(m_change, before, after);
}

DovObject* DovDiffSummaryModifiedLinkItem::node() const { return &mutableRef(m_change.before.get()); }

DovObjPersistentID DovDiffSummaryModifiedLinkItem::computeObjectReference(const DovDoc*& document) const
{
  return referenceOf(m_change.before.get(), document);
}

DovDiffSummaryAddedLinksItem::DovDiffSummaryAddedLinksItem(const ui::wksp::diff::Links& result,
                                                           DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent)
{
  appendLeaves<DovDiffSummaryAddDeleteLinkItem>(this, result.added);
}

QString DovDiffSummaryAddedLinksItem::text() const { return tr("Connections"); }

DovDiffSummaryDeletedLinksItem::DovDiffSummaryDeletedLinksItem(const ui::wksp::diff::Links& result,
                                                               DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent)
{
  appendLeaves<DovDiffSummaryAddDeleteLinkItem>(this, result.deleted);
}

QString DovDiffSummaryDeletedLinksItem::text() const { return tr("Connections"); }

DovDiffSummaryModifiedLinksItem::DovDiffSummaryModifiedLinksItem(const ui::wksp::diff::Links& result,
                                                                 DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent)
{
  appendLeaves<DovDiffSummaryModifiedLinkItem>(this, result.modified);
}

QString DovDiffSummaryModifiedLinksItem::text() const { return tr("Connections"); }

DovDiffSummaryIdenticalLinksItem::DovDiffSummaryIdenticalLinksItem(const ui::wksp::diff::Links& result,
                                                                   DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent)
{
  appendLeaves<DovDiffSummaryIdenticalLinkItem>(this, result.identical);
}

// --- input, output and loop nodes

DovDiffSummaryAddDeleteIONodeItem::DovDiffSummaryAddDeleteIONodeItem(
    const ui::wksp::diff::ItemRef<DovSubDocIONode>& node, DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent), m_text(node.get().name()), m_node(node)
{}

bool DovDiffSummaryAddDeleteIONodeItem::matchesName(const QString& filter) const
{
  return m_node.get().name().contains(filter, Qt::CaseInsensitive);
}

DovDiffSummaryItem::ComponentType DovDiffSummaryAddDeleteIONodeItem::componentType() const
{
  return ioComponentType(m_node.get());
}

QWidget* DovDiffSummaryAddDeleteIONodeItem::createPropertyView() { return ioNodeForm(m_node.get()); }
DovObject* DovDiffSummaryAddDeleteIONodeItem::node() const { return &mutableRef(m_node.get()); }

DovObjPersistentID DovDiffSummaryAddDeleteIONodeItem::computeObjectReference(const DovDoc*& document) const
{
  return referenceOf(m_node.get(), document);
}

DovDiffSummaryIdenticalIONodeItem::DovDiffSummaryIdenticalIONodeItem(const Pair& pair,
                                                                     DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent), m_text(pair.second.get().name()), m_pair(pair)
{}

bool DovDiffSummaryIdenticalIONodeItem::matchesName(const QString& filter) const
{
  return m_pair.second.get().name().contains(filter, Qt::CaseInsensitive);
}

QWidget* DovDiffSummaryIdenticalIONodeItem::createPropertyView() { return ioNodeForm(m_pair.second.get()); }

DovObjPersistentID DovDiffSummaryIdenticalIONodeItem::computeObjectReference(const DovDoc*& document) const
{
  return referenceOf(m_pair.second.get(), document);
}

DovDiffSummaryModifiedIONodeItem::DovDiffSummaryModifiedIONodeItem(
    const ui::wksp::diff::ModifiedIONodeProperties& change, DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent), m_text(change.after.get().name()), m_change(change)
{}

bool DovDiffSummaryModifiedIONodeItem::matchesName(const QString& filter) const
{
  return m_change.before.get().name().contains(filter, Qt::CaseInsensitive);
}

DovDiffSummaryItem::ComponentType DovDiffSummaryModifiedIONodeItem::componentType() const
{
  return ioComponentType(m_change.before.get());
}

void DovDiffSummaryModifiedIONodeItem::createPropertyViews(QWidget*& before, QWidget*& after)
{
  before = ioNodeForm(m_change.before.get());
  after = ioNodeForm(m_change.after.get());
  highlightIONodeDifferences(m_change, before, after);
  // Without an attribute change there is nothing to colour, and the member must not be
  // dereferenced below.
  if (!m_change.attributes)
    return;
  QListWidget* listBefore = nullptr;
  QListWidget* listAfter = nullptr;
  // The type of the form tells where its list is. A loop form matches neither cast, and
  // qobject_cast turns a null form into null, so the list pointer stays null and the colouring
  // skips it.
  if (auto* input = qobject_cast<QVEXInputIOView*>(before))
    listBefore = input->attributeList();
  else if (auto* output = qobject_cast<QVEXOutputIOView*>(before))
    listBefore = output->attributeList();
  if (auto* input = qobject_cast<QVEXInputIOView*>(after))
    listAfter = input->attributeList();
  else if (auto* output = qobject_cast<QVEXOutputIOView*>(after))
    listAfter = output->attributeList();
  highlightIONodeAttributes(*m_change.attributes, listBefore, listAfter);
}

DovObject* DovDiffSummaryModifiedIONodeItem::node() const { return &mutableRef(m_change.before.get()); }

DovObjPersistentID DovDiffSummaryModifiedIONodeItem::computeObjectReference(const DovDoc*& document) const
{
  return referenceOf(m_change.before.get(), document);
}

DovDiffSummaryAddedIONodesItem::DovDiffSummaryAddedIONodesItem(const ui::wksp::diff::IONodes& result,
                                                               DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent)
{
  appendLeaves<DovDiffSummaryAddDeleteIONodeItem>(this, result.added);
}

QString DovDiffSummaryAddedIONodesItem::text() const { return tr("IO Nodes"); }

DovDiffSummaryDeletedIONodesItem::DovDiffSummaryDeletedIONodesItem(const ui::wksp::diff::IONodes& result,
                                                                   DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent)
{
  appendLeaves<DovDiffSummaryAddDeleteIONodeItem>(this, result.deleted);
}

QString DovDiffSummaryDeletedIONodesItem::text() const { return tr("IO Nodes"); }

DovDiffSummaryModifiedIONodesItem::DovDiffSummaryModifiedIONodesItem(const ui::wksp::diff::IONodes& result,
                                                                     DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent)
{
  // The modified list holds change records with two nodes each, hence a leaf class that builds two
  // forms.
  appendLeaves<DovDiffSummaryModifiedIONodeItem>(this, result.modified);
}

QString DovDiffSummaryModifiedIONodesItem::text() const { return tr("IO Nodes"); }

DovDiffSummaryIdenticalIONodesItem::DovDiffSummaryIdenticalIONodesItem(const ui::wksp::diff::IONodes& result,
                                                                       DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent)
{
  // Unlike the connection leaves for unchanged pairs, these read their name at once, when the
  // group is built.
  appendLeaves<DovDiffSummaryIdenticalIONodeItem>(this, result.identical);
}
