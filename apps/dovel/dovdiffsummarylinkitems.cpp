#include "dovdiffsummarylinkitems.h"

#include "dovdiffhighlight.h"
#include "dovdiffstatusrows.h"
#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovnodes.h"
#include "dovports.h"

#include "qvexext/qvexparameter.h"
#include "qvexext/qvexqueryview.h"
#include "ui/param/model/form.h"

#include <QCoreApplication>
#include <QVBoxLayout>

namespace {

QString tr(const char* text) { return QCoreApplication::translate("DovDiffSummaryLinkItems", text); }

template <typename T>
T& mutableRef(const T& object)
{
  return const_cast<T&>(object);
}

// The row text of a connection; the pattern is translated once.
QString linkRowText(const DovFeatLink& link)
{
  static const QString pattern = tr("Connection Path : %0");
  return QString(pattern).arg(link.displayName());
}

QString portNodeName(const DovFeatPort* port)
{
  const DovNetworkNode* node = port ? port->parentNode() : nullptr;
  return node ? node->name() : QString();
}

QString portText(const DovFeatPort* port)
{
  if (!port)
    return {};
  return QStringLiteral("%1 : %2").arg(portNodeName(port), port->name());
}

bool linkNameMatches(const DovFeatLink& link, const QString& filter)
{
  return portNodeName(link.fromPort()).contains(filter, Qt::CaseInsensitive) ||
         portNodeName(link.toPort()).contains(filter, Qt::CaseInsensitive);
}

DovObjPersistentID referenceOf(const DovObject& object, const DovDoc*& document)
{
  document = object.document();
  return object.persistentID();
}

// A read-only form of text fields, one per (name, caption, value).
QVEXQueryView* readOnlyForm(const QList<std::tuple<QString, QString, QString>>& fields)
{
  QStringList lines;
  QHash<QString, QString> values;
  for (const auto& [name, caption, value] : fields) {
    lines << QStringLiteral("GUI TEXT %1 %2").arg(name, caption);
    values.insert(name, value);
  }
  auto* form = new ui::param::model::Form(lines);
  form->setValues(values);
  auto* view = new QVEXQueryView(form);
  view->setReadOnly(true);
  return view;
}

QVEXQueryView* connectionForm(const DovFeatLink& link)
{
  QStringList attributes;
  for (const auto& [from, to] : link.attributeConnections())
    attributes << QStringLiteral("%1 -> %2").arg(from, to);
  attributes.sort();
  return readOnlyForm({{QStringLiteral("FROM_PORT"), tr("From:"), portText(link.fromPort())},
                       {QStringLiteral("TO_PORT"), tr("To:"), portText(link.toPort())},
                       {QStringLiteral("LINK_STYLE"), tr("Connection Style:"), link.linkStyleName()},
                       {QStringLiteral("ATTRIBUTE_LINKS"), tr("Attribute Connections:"),
                        attributes.join(QStringLiteral(", "))}});
}

QWidget* connectionView(const DovFeatLink& link, bool beforeSide,
                        const ui::wksp::diff::ValueChange<qint32>* runtimeOrders)
{
  auto* widget = new QWidget;
  auto* layout = new QVBoxLayout(widget);
  layout->setContentsMargins(0, 0, 0, 0);
  const bool withOrders = runtimeOrders && runtimeOrders->has_value();
  layout->addLayout(enabledRow(link.isEnabled(), beforeSide, withOrders ? 2 : 1));
  if (withOrders)
    layout->addLayout(runtimeOrderRow(unsigned(beforeSide ? runtimeOrders->before() : runtimeOrders->after()),
                                      beforeSide, 2));
  layout->addWidget(connectionForm(link));
  return widget;
}

QString attributeList(const DovSubDocIONode& node)
{
  QStringList names;
  if (const DovFeatureType* type = node.featureType())
    for (const DovAttribute* attribute : type->attributes())
      names << attribute->name();
  return names.join(QStringLiteral(", "));
}

// The read-only form of an input, output or loop node; null for any other
// kind.
QWidget* ioNodeForm(const DovSubDocIONode& node)
{
  switch (node.ioType()) {
  case 0:
    return readOnlyForm({{QStringLiteral("NAME"), tr("Input Name:"), node.name()},
                         {QStringLiteral("PUBLISH"), tr("Published:"),
                          node.published() ? QStringLiteral("Yes") : QStringLiteral("No")},
                         {QStringLiteral("ATTR_GROUP"), tr("Attributes:"), attributeList(node)}});
  case 1:
    return readOnlyForm({{QStringLiteral("NAME"), tr("Output Name:"), node.name()},
                         {QStringLiteral("ATTR_GROUP"), tr("Attributes:"), attributeList(node)}});
  case 2: {
    // Loop details: where the loop returns to, which is not a parameter form.
    auto* view = readOnlyForm({{QStringLiteral("LOOP_TO"), tr("Loop to:"), node.name()}});
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    return widget;
  }
  default:
    return nullptr;
  }
}

DovDiffSummaryItem::ComponentType ioComponentType(const DovSubDocIONode& node)
{
  return node.isSourceNode() ? DovDiffSummaryItem::InputComponent : DovDiffSummaryItem::OutputComponent;
}

template <typename Leaf, typename List>
void appendLeaves(DovDiffSummaryItem* group, const List& list)
{
  for (const auto& entry : list)
    group->appendChild(new Leaf(entry, group));
}

} // namespace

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
  return connectionView(m_link.get(), true, nullptr);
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
  return connectionView(m_pair.second.get(), true, nullptr);
}

DovObjPersistentID DovDiffSummaryIdenticalLinkItem::computeObjectReference(const DovDoc*& document) const
{
  return referenceOf(m_pair.second.get(), document);
}

DovDiffSummaryModifiedLinkItem::DovDiffSummaryModifiedLinkItem(
    const ui::wksp::diff::ModifiedLinkProperties& change, DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent), m_text(linkRowText(change.before.get())), m_change(change)
{}

bool DovDiffSummaryModifiedLinkItem::matchesName(const QString& filter) const
{
  return linkNameMatches(m_change.before.get(), filter);
}

void DovDiffSummaryModifiedLinkItem::createPropertyViews(QWidget*& before, QWidget*& after)
{
  before = connectionView(m_change.before.get(), true, &m_change.runTimeOrder);
  after = connectionView(m_change.after.get(), false, &m_change.runTimeOrder);
  if (m_change.enabled)
    highlightEnabledLabels(before, after);
  if (m_change.runTimeOrder)
    highlightRuntimeOrderLabels(before, after);
  // A moved end: the port field of that end on both sides.
  const QColor colour = diffModifiedColour();
  for (const auto& [moved, name] : {std::pair{bool(m_change.fromPort), QStringLiteral("FROM_PORT")},
                                    std::pair{bool(m_change.toPort), QStringLiteral("TO_PORT")}})
    if (moved)
      for (QWidget* side : {before, after})
        if (auto* form = side ? side->findChild<QVEXQueryView*>() : nullptr)
          if (QVEXParameter* field = form->parameterNamed(name))
            field->styleValue(colour);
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
  appendLeaves<DovDiffSummaryModifiedIONodeItem>(this, result.modified);
}

QString DovDiffSummaryModifiedIONodesItem::text() const { return tr("IO Nodes"); }

DovDiffSummaryIdenticalIONodesItem::DovDiffSummaryIdenticalIONodesItem(const ui::wksp::diff::IONodes& result,
                                                                       DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent)
{
  appendLeaves<DovDiffSummaryIdenticalIONodeItem>(this, result.identical);
}
