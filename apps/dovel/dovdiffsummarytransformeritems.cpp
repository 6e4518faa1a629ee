/*
 * Builds the rows that a comparison summary shows for transformers and junctions, and the
 * read-only property widgets those rows open. A group's constructor walks one list of the
 * comparison result and appends one leaf per entry; the leaf keeps a reference to that entry and
 * answers name filters and object lookups from it. When its properties are asked for, a
 * transformer leaf creates a UI context for the node, builds a form view from the node and its
 * definition, and remembers that view weakly so that a properties dialog can be attached later.
 * Junction leaves show just a name and an enabled row.
 */
#include "dovdiffsummarytransformeritems.h"

#include "dovdiffhighlight.h"
#include "dovdiffpropertiesdialog.h"
#include "dovdiffstatusrows.h"
#include "dovdoc.h"
#include "dovnodes.h"
#include "dovtransformeruicontext.h"

#include "qvexext/qvexlabel.h"
#include "qvexext/qvexparameter.h"
#include "qvexext/qvexparametergroup.h"
#include "qvexext/qvexqueryview.h"
#include "transformercfg.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "ui/xform/view/transformer.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Free function because the item classes here share one translation context. The context string is
// part of the lookup key, so changing it detaches these texts from the translations already filed
// under it.
QString tr(const char* text) { return QCoreApplication::translate("DovDiffSummaryTransformerItems", text); }

// The comparison hands out const nodes, while the UI context and DovObject interfaces used below
// take non-const ones. The cast drops const for those calls; code that goes through it should
// still treat the node as read-only.
DovTransformerNode& mutableNode(const DovTransformerNode& node)
{
  return const_cast<DovTransformerNode&>(node);
}

QString definitionName(const DovTransformerNode& node)
{
  const TransformerCfg* cfg = node.transformerCfg();
  return cfg ? cfg->name() : QString();
}

// The two names are matched differently: the node name must begin with the filter, the definition
// name may hold it anywhere. A node "Reader_2" of definition "CsvReader" matches "read" by either
// name, "csv" by its definition alone, and "_2" by neither. An empty filter lets a named node
// through.
bool transformerNameMatches(const DovTransformerNode& node, const QString& filter)
{
  return node.name().startsWith(filter, Qt::CaseInsensitive) ||
         definitionName(node).contains(filter, Qt::CaseInsensitive);
}

// The persistent id is paired with the document it belongs to, because the two sides of a
// comparison are different documents and the id alone does not say which one to search.
DovObjPersistentID referenceOf(const DovTransformerNode& node, const DovDoc*& document)
{
  document = node.document();
  return node.persistentID();
}

// The names already stand in the header label above the form, so the fields that repeat them are
// hidden. Where the form has the whole group, hiding it is enough; otherwise the single name
// parameter is hidden together with its label, which is a widget of its own and would stay
// visible.
void hideTransformerNameFields(QVEXQueryView* view)
{
  if (QVEXParameter* group = view->parameterNamed(QStringLiteral("TRANSFORMER_GROUP"))) {
    group->hide();
  } else if (QVEXParameter* name = view->parameterNamed(QStringLiteral("XFORMER_NAME"))) {
    if (QWidget* label = name->label())
      label->hide();
    name->hide();
  }
}

// The read-only parameter view of one transformer node.
QVEXQueryView* parameterView(DovTransformerNode& node, DovTransformerUIContext* context)
{
  // Without a definition there is no form to build. The null result is expected by
  // transformerView, which then leaves out the parameter box and still shows the header and rows.
  const TransformerCfg* cfg = node.transformerCfg();
  if (!cfg)
    return nullptr;
  QVEXQueryView* view = nullptr;
  // Such a definition supplies its form directly, so the node's values are collected into one hash
  // and set in a single call. The other branch asks for a ready query form and overwrites
  // parameters one at a time.
  if (TransformerCfg::isNonQueryViewTransformer(cfg)) {
    auto* form = new ui::param::model::Form(cfg->form(), context);
    QHash<QString, QString> values;
    for (const QString& name : node.parameterNames())
      values.insert(name, node.parameterValue(name, 0));
    form->setValues(values);
    view = new QVEXQueryView(form);
  } else {
    ui::param::model::Form* form = TransformerCfg::getQuery(context, cfg);
    if (!form)
      return nullptr;
    // The definition holds the defaults; the node holds what the user set
    // (an entry it leaves empty shows the default).
    form->beginBatchUpdate();
    // A parameter is touched only when the node has a non-empty value for it and the form knows
    // its name. With a default of "10", a stored "25" shows 25, a stored empty value leaves 10,
    // and a name the form lacks is passed over.
    for (const auto& [name, value] : node.parameterList())
      if (ui::param::model::Parameter* parameter =
              value.isEmpty() ? nullptr : form->parameterByName(name, true))
        parameter->setValue(value);
    form->endBatchUpdate();
    view = ui::xform::view::Transformer::createFormView(form, cfg, 0);
    if (!view)
      return nullptr;
    view->openTopLevelDisclosureGroups();
  }
  // Applied to both kinds of view, after the values are in place, so neither branch can return an
  // editable form.
  view->setReadOnly(true);
  hideTransformerNameFields(view);
  return view;
}

// What the callers need back from a built view: the widget to show, plus the two parts that are
// highlighted or given a dialog later. The parameters pointer stays null when no form could be
// built.
struct TransformerView
{
  QWidget* widget = nullptr;
  QVEXQueryView* parameters = nullptr;
  QVEXLabel* version = nullptr;
};

// Stacks header, enabled row, optional runtime order row and parameter box in a new parentless
// widget, which the caller has to place or delete. A null runtimeOrders, or one without a value,
// means there is no order row. The beforeSide flag selects which of the two orders is shown and is
// passed on to the row builders.
TransformerView transformerView(DovTransformerNode& node, DovTransformerUIContext* context, bool beforeSide,
                                const ui::wksp::diff::ValueChange<qint32>* runtimeOrders)
{
  TransformerView result;
  result.widget = new QWidget;
  auto* layout = new QVBoxLayout(result.widget);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* header = new QHBoxLayout;
  header->setContentsMargins(0, 0, 0, 0);
  const TransformerCfg* cfg = node.transformerCfg();
  // Both names go into one arg() call, which replaces the markers in a single pass, so a node name
  // that itself contains "%1" is left as it is. A node "A" of definition "Sorter" reads "A
  // (Sorter)"; without a definition it reads "A ()".
  auto* name = new QVEXLabel(QStringLiteral("DiffPropsXformerName"),
                             QStringLiteral("%0 (%1)").arg(node.name(), definitionName(node)));
  header->addWidget(name, 0, Qt::AlignLeft);
  // The label is kept in the result because a modified transformer highlights it when the versions
  // differ. A node without a definition shows version 0.
  result.version = new QVEXLabel(QStringLiteral("DiffPropsXformerVersion"),
                                 QStringLiteral("Version %1").arg(cfg ? cfg->version() : 0));
  header->addWidget(result.version, 0, Qt::AlignRight);
  layout->addLayout(header);
  layout->addLayout(enabledRow(node.isEnabled(), beforeSide, 2));
  if (runtimeOrders && runtimeOrders->has_value())
    layout->addLayout(runtimeOrderRow(unsigned(beforeSide ? runtimeOrders->before() : runtimeOrders->after()),
                                      beforeSide, 2));
  result.parameters = parameterView(node, context);
  if (result.parameters) {
    auto* box = new QGroupBox;
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->addWidget(result.parameters, 0, Qt::AlignTop);
    layout->addWidget(box, 2, Qt::AlignTop);
  }
  return result;
}

// The short counterpart of transformerView: it has no version, runtime order or parameters, so it
// needs no UI context and cannot come back without a widget.
QWidget* junctionView(const DovTransformerNode& node, bool beforeSide)
{
  auto* widget = new QWidget;
  auto* layout = new QVBoxLayout(widget);
  auto* header = new QHBoxLayout;
  header->addWidget(new QVEXLabel(QStringLiteral("DiffPropsXformerName"),
                                  QStringLiteral("%0 (%1)").arg(node.name(), definitionName(node))),
                    0, Qt::AlignCenter);
  layout->addLayout(header);
  layout->addLayout(enabledRow(node.isEnabled(), beforeSide, 2));
  return widget;
}

// Passes the dialog to the parameter groups of a view; other parameters are skipped by the cast. A
// null view is accepted, since the form may never have been built or may be gone, and a null
// dialog makes the groups let go of the previous one.
void handDialogToGroups(QVEXQueryView* view, DovDiffPropertiesDialog* dialog)
{
  if (!view)
    return;
  for (QVEXParameter* p : view->parameters())
    if (auto* group = qobject_cast<QVEXParameterGroup*>(p))
      group->setPropertiesDialog(dialog);
}

} // namespace

// --- bases

DovDiffSummaryAddDeleteTransformerItemBase::DovDiffSummaryAddDeleteTransformerItemBase(
    const ui::wksp::diff::ItemRef<DovTransformerNode>& node, DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent), m_text(node.get().name()), m_node(node)
{}

DovTransformerNode& DovDiffSummaryAddDeleteTransformerItemBase::nodeRef() const
{
  return mutableNode(m_node.get());
}

bool DovDiffSummaryAddDeleteTransformerItemBase::matchesName(const QString& filter) const
{
  return transformerNameMatches(m_node.get(), filter);
}

DovObjPersistentID
DovDiffSummaryAddDeleteTransformerItemBase::computeObjectReference(const DovDoc*& document) const
{
  return referenceOf(m_node.get(), document);
}

// An identical pair is represented by its second node, here and in the filter and the object
// reference below, so the document reported for it is that of the second node. The modified base
// uses the before node instead.
DovDiffSummaryIdenticalTransformerItemBase::DovDiffSummaryIdenticalTransformerItemBase(
    const Pair& pair, DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent), m_text(pair.second.get().name()), m_pair(pair)
{}

DovTransformerNode& DovDiffSummaryIdenticalTransformerItemBase::afterNode() const
{
  return mutableNode(m_pair.second.get());
}

bool DovDiffSummaryIdenticalTransformerItemBase::matchesName(const QString& filter) const
{
  return transformerNameMatches(m_pair.second.get(), filter);
}

DovObjPersistentID
DovDiffSummaryIdenticalTransformerItemBase::computeObjectReference(const DovDoc*& document) const
{
  return referenceOf(m_pair.second.get(), document);
}

// Name, filter match and object reference all come from the before node. A transformer renamed
// from "A" to "B" is therefore listed as "A" and is not found by typing "B", unless its definition
// name contains it.
template <typename Properties>
DovDiffSummaryModifiedTransformerItemBase<Properties>::DovDiffSummaryModifiedTransformerItemBase(
    const Change& change, DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent), m_text(change.before.get().name()), m_change(change)
{}

template <typename Properties>
DovTransformerNode& DovDiffSummaryModifiedTransformerItemBase<Properties>::beforeNode() const
{
  return mutableNode(m_change.before.get());
}

template <typename Properties>
DovTransformerNode& DovDiffSummaryModifiedTransformerItemBase<Properties>::afterNode() const
{
  return mutableNode(m_change.after.get());
}

template <typename Properties>
bool DovDiffSummaryModifiedTransformerItemBase<Properties>::matchesName(const QString& filter) const
{
  return transformerNameMatches(m_change.before.get(), filter);
}

template <typename Properties>
DovObjPersistentID
DovDiffSummaryModifiedTransformerItemBase<Properties>::computeObjectReference(const DovDoc*& document) const
{
  return referenceOf(m_change.before.get(), document);
}

// The member definitions of the template live in this source file, so other translation units can
// link only against the instantiations listed here. A further Properties type needs its own line.
template class DovDiffSummaryModifiedTransformerItemBase<ui::wksp::diff::ModifiedTransformerProperties>;
template class DovDiffSummaryModifiedTransformerItemBase<ui::wksp::diff::ModifiedJunctionProperties>;

// --- transformer leaves

DovDiffSummaryAddDeleteTransformerItem::~DovDiffSummaryAddDeleteTransformerItem() = default;

QWidget* DovDiffSummaryAddDeleteTransformerItem::createPropertyView()
{
  // Created on first use and then reused when the properties are opened again. The form receives
  // the raw pointer, so the context is a member of the item instead of a local that would end with
  // this call.
  if (!m_context)
    m_context = std::make_unique<DovTransformerUIContext>(&nodeRef());
  // A component present on one side has no second value to compare with, so it is drawn as the
  // before side and without a runtime order row.
  const TransformerView view = transformerView(nodeRef(), m_context.get(), true, nullptr);
  // Remembered for setPropertiesDialog, which has to be called after this method to reach the
  // groups of the view just built.
  m_lastView = view.parameters;
  return view.widget;
}

void DovDiffSummaryAddDeleteTransformerItem::setPropertiesDialog(DovDiffPropertiesDialog* dialog)
{
  handDialogToGroups(m_lastView, dialog);
}

DovObject* DovDiffSummaryAddDeleteTransformerItem::node() const { return &nodeRef(); }

DovDiffSummaryIdenticalTransformerItem::~DovDiffSummaryIdenticalTransformerItem() = default;

QWidget* DovDiffSummaryIdenticalTransformerItem::createPropertyView()
{
  if (!m_context)
    m_context = std::make_unique<DovTransformerUIContext>(&afterNode());
  return transformerView(afterNode(), m_context.get(), true, nullptr).widget;
}

DovDiffSummaryModifiedTransformerItem::~DovDiffSummaryModifiedTransformerItem() = default;

// Builds both sides completely before highlighting anything, since each highlighter works on a
// pair. Each side has its own context, because a context is bound to one node. The runtime order
// change is passed to both calls, and each side picks its own value from it.
void DovDiffSummaryModifiedTransformerItem::createPropertyViews(QWidget*& before, QWidget*& after)
{
  if (!m_contextBefore)
    m_contextBefore = std::make_unique<DovTransformerUIContext>(&beforeNode());
  if (!m_contextAfter)
    m_contextAfter = std::make_unique<DovTransformerUIContext>(&afterNode());
  const auto& properties = m_change.properties;
  const TransformerView viewBefore =
      transformerView(beforeNode(), m_contextBefore.get(), true, &properties.runtimeOrder);
  const TransformerView viewAfter =
      transformerView(afterNode(), m_contextAfter.get(), false, &properties.runtimeOrder);
  m_lastBefore = viewBefore.parameters;
  m_lastAfter = viewAfter.parameters;
  before = viewBefore.widget;
  after = viewAfter.widget;
  // A difference is marked only if both sides have the part and the comparison recorded a change
  // in it. If one definition is missing, for example, that side has no form and the parameter
  // highlighting is skipped while the version labels can still be marked.
  if (viewBefore.version && viewAfter.version && properties.version)
    highlightLabels(viewBefore.version, viewAfter.version);
  if (viewBefore.parameters && viewAfter.parameters && properties.parameters)
    highlightFormDifferences(*properties.parameters, viewBefore.parameters, viewAfter.parameters);
  if (before && after) {
    if (properties.enabled)
      highlightEnabledLabels(before, after);
    if (properties.runtimeOrder)
      highlightRuntimeOrderLabels(before, after);
  }
}

int DovDiffSummaryModifiedTransformerItem::changeCount() const
{
  return int(m_change.properties.changeCount(7));
}

// Both forms must exist. If either was never built or has been destroyed, neither side is touched.
void DovDiffSummaryModifiedTransformerItem::setPropertiesDialog(DovDiffPropertiesDialog* dialog)
{
  if (!m_lastBefore || !m_lastAfter)
    return;
  handDialogToGroups(m_lastBefore, dialog);
  handDialogToGroups(m_lastAfter, dialog);
}

// As with the name and the object reference, the before node stands for the change.
DovObject* DovDiffSummaryModifiedTransformerItem::node() const { return &beforeNode(); }

bool DovDiffSummaryModifiedTransformerItem::hasRuntimeOrderChange() const
{
  return m_change.properties.runtimeOrder.has_value();
}

// --- junction leaves

QWidget* DovDiffSummaryAddDeleteJunctionItem::createPropertyView()
{
  return junctionView(m_node.get(), true);
}

QWidget* DovDiffSummaryIdenticalJunctionItem::createPropertyView()
{
  return junctionView(m_pair.second.get(), true);
}

QWidget* DovDiffSummaryModifiedJunctionItem::createPropertyView()
{
  // A junction's two sides are small enough to share one widget, so this leaf answers
  // createPropertyView, whereas a modified transformer fills two separate widgets through
  // createPropertyViews.
  auto* widget = new QWidget;
  auto* layout = new QHBoxLayout(widget);
  QWidget* before = junctionView(m_change.before.get(), true);
  QWidget* after = junctionView(m_change.after.get(), false);
  layout->addWidget(before);
  layout->addWidget(after);
  if (m_change.properties.enabled)
    highlightEnabledLabels(before, after);
  return widget;
}

// --- groups

namespace {

// Adds one leaf per entry, in list order. Entries are taken by reference because the leaves keep a
// reference to what they are given: the comparison result has to outlive the group, and its lists
// must not be changed while the items exist.
template <typename Leaf, typename List>
void appendLeaves(DovDiffSummaryItem* group, const List& list)
{
  for (const auto& entry : list)
    group->appendChild(new Leaf(entry, group));
}

} // namespace

DovDiffSummaryAddedTransformersItem::DovDiffSummaryAddedTransformersItem(
    const ui::wksp::diff::Transformers& result, DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent)
{
  appendLeaves<DovDiffSummaryAddDeleteTransformerItem>(this, result.added);
}

QString DovDiffSummaryAddedTransformersItem::text() const { return tr("Transformers"); }

DovDiffSummaryDeletedTransformersItem::DovDiffSummaryDeletedTransformersItem(
    const ui::wksp::diff::Transformers& result, DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent)
{
  appendLeaves<DovDiffSummaryAddDeleteTransformerItem>(this, result.deleted);
}

QString DovDiffSummaryDeletedTransformersItem::text() const { return tr("Transformers"); }

DovDiffSummaryModifiedTransformersItem::DovDiffSummaryModifiedTransformersItem(
    const ui::wksp::diff::Transformers& result, DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent)
{
  appendLeaves<DovDiffSummaryModifiedTransformerItem>(this, result.modified);
}

QString DovDiffSummaryModifiedTransformersItem::text() const { return tr("Transformers"); }

DovDiffSummaryIdenticalTransformersItem::DovDiffSummaryIdenticalTransformersItem(
    const ui::wksp::diff::Transformers& result, DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent)
{
  appendLeaves<DovDiffSummaryIdenticalTransformerItem>(this, result.identical);
}

DovDiffSummaryAddedJunctionsItem::DovDiffSummaryAddedJunctionsItem(const ui::wksp::diff::Junctions& result,
                                                                   DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent)
{
  appendLeaves<DovDiffSummaryAddDeleteJunctionItem>(this, result.added);
}

QString DovDiffSummaryAddedJunctionsItem::text() const { return tr("Junctions"); }

DovDiffSummaryDeletedJunctionsItem::DovDiffSummaryDeletedJunctionsItem(
    const ui::wksp::diff::Junctions& result, DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent)
{
  appendLeaves<DovDiffSummaryAddDeleteJunctionItem>(this, result.deleted);
}

QString DovDiffSummaryDeletedJunctionsItem::text() const { return tr("Junctions"); }

DovDiffSummaryModifiedJunctionsItem::DovDiffSummaryModifiedJunctionsItem(
    const ui::wksp::diff::Junctions& result, DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent)
{
  appendLeaves<DovDiffSummaryModifiedJunctionItem>(this, result.modified);
}

QString DovDiffSummaryModifiedJunctionsItem::text() const { return tr("Junctions"); }

DovDiffSummaryIdenticalJunctionsItem::DovDiffSummaryIdenticalJunctionsItem(
    const ui::wksp::diff::Junctions& result, DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent)
{
  appendLeaves<DovDiffSummaryIdenticalJunctionItem>(this, result.identical);
}
