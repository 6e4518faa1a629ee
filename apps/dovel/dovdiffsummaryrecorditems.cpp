/*
 * Turns the feature type and dataset results of a comparison into tree items and builds the
 * widgets that show them. A group's constructor walks one result list and appends a leaf per
 * entry; the leaf later answers caption, filter and reference queries and makes its view on
 * demand. Shared helpers build the view of one side, and modified items call them twice and then
 * mark the differences on the finished pair. Items refer to the comparison's entries rather than
 * copying them, so the result lists must outlive the tree.
 */
#include "dovdiffsummaryrecorditems.h"

#include "dovapp.h"
#include "dovdialogeditor.h"
#include "dovdiffhighlight.h"
#include "dovdiffstatusrows.h"
#include "dovfeaturetype.h"
#include "dovmaindoc.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovvexformat.h"
#include "dovvexschema.h"
#include "featuretypecontext.h"
#include "userattributestab.h"

#include "featuretypegeneraltab.h"
#include "featuretypeproperties.h"
#include "qvexext/qvexlabel.h"
#include "qvexext/qvexqueryview.h"
#include "ui/param/model/form.h"
#include "ui/param/model/formatutil.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

// These are free functions and items without a translation context of their own, so the context is
// spelled out. It is part of the lookup key: if it is changed without the translation catalogues,
// the captions fall back to the source text.
QString tr(const char* text) { return QCoreApplication::translate("DovDiffSummaryRecordItems", text); }

// Comparison results give const access, while the view classes and the node() and dataset()
// accessors need non-const objects. The cast is valid for writing only if the object itself was
// not created const.
template <typename T>
T& mutableRef(const T& object)
{
  return const_cast<T&>(object);
}

// Yields null when the node's document is not a main document, so callers must check the result.
DovMainDoc* mainDocumentOf(const DovRecordNode& node) { return dynamic_cast<DovMainDoc*>(node.document()); }

QString addDeleteRecordText(const DovRecordNode& node)
{
  // The two-argument arg() fills both places in one pass, so a description or name that itself
  // contains "%1" or "%2" is left as it is. A description "Shape" and a feature type "Roads" give
  // "Shape: Roads"; without a main document the caption is just "Roads".
  if (DovMainDoc* main = mainDocumentOf(node))
    return QStringLiteral("%1: %2").arg(main->keywordDescription(node.keyword(), true, -1),
                                        node.featureTypeName());
  return node.featureTypeName();
}

// Substring match on either the long format name or the node's name, ignoring case: "road" finds a
// node named "Roads". An empty filter matches every node.
bool recordMatches(const DovRecordNode& node, const QString& filter)
{
  return formatLongName(node.format()).contains(filter, Qt::CaseInsensitive) ||
         node.name().contains(filter, Qt::CaseInsensitive);
}

// Returns the reference in two parts, the ID as the result and the document through the parameter.
// Both are taken from the same node because the ID has to be used together with its document.
DovObjPersistentID referenceOf(const DovRecordNode& node, const DovDoc*& document)
{
  document = node.document();
  return node.persistentID();
}

// The wrapper is what callers show; properties is a child inside it, kept at hand for
// highlighting. Deleting the wrapper deletes both.
struct FeatureTypeView
{
  QWidget* wrapper = nullptr;
  FeatureTypeProperties* properties = nullptr;
};

// Makes new widgets on each call but reuses the helper objects stored in objects. Those are bound
// to the node of the first call, so one holder must serve one node only: with a second node the
// view would still get the first node's schema, format and context. The widgets receive raw
// pointers to the schema and context, whose ownership stays with the holder.
FeatureTypeView featureTypeView(DovRecordNode& node, DovDiffFeatureTypeViewObjects& objects, bool beforeSide)
{
  if (!objects.schema)
    objects.schema = std::make_unique<DovVEXSchema>(&node);
  if (!objects.format)
    objects.format = std::make_unique<DovVEXFormat>(node.mainDocument(), node.keyword());
  if (!objects.context)
    objects.context = std::make_unique<FeatureTypeContext>(&node);
  FeatureTypeView view;
  view.properties =
      new FeatureTypeProperties(objects.schema.get(), objects.format->formatName(), node.isSourceNode(),
                                objects.context.get(), DovApp::session(), true);
  view.properties->conserveHorizontalSpace();
  // The general tab shows the feature type's parameters as they were
  // compared, so that their differences can be marked by name.
  if (const ui::param::model::Form* compared = node.diffForm(); compared && compared->count() > 0) {
    // Rebuilds the compared form as a separate one, first its definitions and then its values, so
    // that the view does not work on the node's const form. With a missing or empty compared form
    // the general tab keeps the content it was constructed with.
    auto* form = new ui::param::model::Form(compared->toStringList(true));
    form->setValues(compared->toDict(true));
    auto* parameters = new QVEXQueryView(form);
    // Object names serve findChild() lookups and style sheet selectors; search for the string
    // before renaming it.
    parameters->setObjectName(QStringLiteral("featureTypeParameters"));
    view.properties->currentGeneralTab()->setQueryView(parameters);
  }
  // The view was given the compared node itself, as a non-const object, so it is set to display
  // only.
  view.properties->setReadOnly(true);
  view.properties->setObjectName(QStringLiteral("featureTypeProperties"));
  view.wrapper = new QWidget;
  auto* layout = new QVBoxLayout(view.wrapper);
  layout->setContentsMargins(0, 0, 0, 0);
  // The enabled row sits in the wrapper, outside the properties widget. This is why
  // highlightEnabledLabels() is later given the wrappers and not the properties pages.
  layout->addLayout(enabledRow(node.isEnabled(), beforeSide, 1));
  // Adding the widget to the wrapper's layout also makes the wrapper its parent; until here it had
  // none.
  layout->addWidget(view.properties);
  return view;
}

// A dataset without a main document has nothing to translate its keyword, so the bare keyword
// stands in as the description.
QString datasetDescription(const DatasetMgr& dataset)
{
  return dataset.mainDoc ? dataset.mainDoc->keywordDescription(dataset.keyword, true, -1) : dataset.keyword;
}

bool datasetMatches(const DatasetMgr& dataset, const QString& filter)
{
  const QString format = dataset.mainDoc ? dataset.mainDoc->keywordFormat(dataset.keyword) : QString();
  return formatLongName(format).contains(filter, Qt::CaseInsensitive) ||
         datasetDescription(dataset).contains(filter, Qt::CaseInsensitive);
}

// The widget and description are set by datasetView() in every case, but parameters stays null
// when no parameter view could be made, so check it before use.
struct DatasetView
{
  QWidget* widget = nullptr;
  QVEXLabel* description = nullptr;
  QVEXQueryView* parameters = nullptr;
};

// Builds one side from top to bottom: description, enabled row, optional runtime order row,
// optional parameters. The caller owns the returned widget, which has no parent yet.
DatasetView datasetView(DatasetMgr& dataset, bool beforeSide,
                        const ui::wksp::diff::ValueChange<qint32>* orders)
{
  DatasetView view;
  view.widget = new QWidget;
  auto* layout = new QVBoxLayout(view.widget);
  layout->setContentsMargins(0, 0, 0, 0);
  view.description = new QVEXLabel(QString(), datasetDescription(dataset));
  layout->addWidget(view.description, 0, Qt::AlignLeft);
  layout->addLayout(enabledRow(dataset.isEnabled(), beforeSide, 2));
  // A null pointer means there is no pair to compare, as for added or deleted datasets; a change
  // without a value means the order is the same on both sides. Neither gets a row. For a change
  // from 2 to 5 the before side shows 2 and the after side 5.
  if (orders && orders->has_value())
    layout->addLayout(
        runtimeOrderRow(unsigned(beforeSide ? orders->before() : orders->after()), beforeSide, 2));
  // These three only satisfy the parameters of the call below; they go in empty and are not read
  // afterwards.
  QHash<QString, QString> oldValues;
  QHash<QString, int> flags;
  bool grouped = false;
  // Prefers the manager that the main document holds for this keyword. The dataset itself is used
  // when there is no main document, and again in the call below when the document returns null for
  // the keyword.
  DatasetMgr* manager = dataset.mainDoc ? dataset.mainDoc->datasetMgr(dataset.keyword) : &dataset;
  view.parameters = DovDialogEditor::createDatasetParameterView(manager ? manager : &dataset, QString(),
                                                                oldValues, flags, grouped);
  if (view.parameters) {
    view.parameters->setReadOnly(true);
    view.parameters->openTopLevelDisclosureGroups();
    auto* box = new QGroupBox;
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->addWidget(view.parameters, 0, Qt::AlignTop);
    // The box is the only entry with a stretch factor, so spare height goes to it and the rows
    // above keep their natural size.
    layout->addWidget(box, 2, Qt::AlignTop);
  }
  return view;
}

} // namespace

QString formatLongName(const QString& format)
{
  ui::param::model::FormatUtil* util = ui::param::model::FormatUtil::instance();
  // The registry is loaded by the first lookup that needs it, so that call can take longer than
  // later ones.
  if (!util->loaded())
    util->loadFormats();
  // The upper-case retry happens only if the format has no properties at all: "shape" would be
  // tried again as "SHAPE". An entry that is found but has no long name gives an empty string
  // without a second lookup.
  QHash<QString, QString> properties = util->properties(format);
  if (properties.isEmpty())
    properties = util->properties(format.toUpper());
  return properties.value(QStringLiteral("FORMAT_LONG_NAME")).trimmed();
}

// Defined here, where the schema, format and context types are complete; the header only
// forward-declares them.
DovDiffFeatureTypeViewObjects::DovDiffFeatureTypeViewObjects() = default;
DovDiffFeatureTypeViewObjects::~DovDiffFeatureTypeViewObjects()
{
  // Releases in the reverse of the order in which featureTypeView() creates them. Implicit member
  // destruction would do the same, but written out, the order survives a rearrangement of the
  // members.
  context.reset();
  format.reset();
  schema.reset();
}

// --- feature types

DovDiffSummaryAddDeleteRecordItem::DovDiffSummaryAddDeleteRecordItem(
    const ui::wksp::diff::ItemRef<DovRecordNode>& node, bool reader, DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent), m_text(addDeleteRecordText(node.get())), m_reader(reader), m_node(node)
{}

DovDiffSummaryAddDeleteRecordItem::~DovDiffSummaryAddDeleteRecordItem() = default;

bool DovDiffSummaryAddDeleteRecordItem::matchesName(const QString& filter) const
{
  return recordMatches(m_node.get(), filter);
}

DovDiffSummaryItem::ComponentType DovDiffSummaryAddDeleteRecordItem::componentType() const
{
  // Counts down from the writer's value: a reader gives 9 and a writer 10. This relies on the
  // numeric values of ComponentType, so renumbering that enumeration breaks it without a compile
  // error.
  return ComponentType(10 - int(m_reader));
}

QWidget* DovDiffSummaryAddDeleteRecordItem::createPropertyView()
{
  // Added and deleted nodes are both drawn as the before side, as there is no counterpart to set
  // them against.
  return featureTypeView(mutableRef(m_node.get()), m_objects, true).wrapper;
}

DovObject* DovDiffSummaryAddDeleteRecordItem::node() const { return &mutableRef(m_node.get()); }

DovObjPersistentID DovDiffSummaryAddDeleteRecordItem::computeObjectReference(const DovDoc*& document) const
{
  return referenceOf(m_node.get(), document);
}

DovDiffSummaryIdenticalRecordItem::DovDiffSummaryIdenticalRecordItem(const Pair& pair, bool reader,
                                                                     DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent), m_text(pair.second.get().featureTypeName()), m_reader(reader), m_pair(pair)
{}

DovDiffSummaryIdenticalRecordItem::~DovDiffSummaryIdenticalRecordItem() = default;

bool DovDiffSummaryIdenticalRecordItem::matchesName(const QString& filter) const
{
  return recordMatches(m_pair.second.get(), filter);
}

DovDiffSummaryItem::ComponentType DovDiffSummaryIdenticalRecordItem::componentType() const
{
  return ComponentType(10 - int(m_reader));
}

QWidget* DovDiffSummaryIdenticalRecordItem::createPropertyView()
{
  // The second node of the pair stands for both, here as well as in the caption, filter and
  // reference.
  return featureTypeView(mutableRef(m_pair.second.get()), m_objects, true).wrapper;
}

DovObjPersistentID DovDiffSummaryIdenticalRecordItem::computeObjectReference(const DovDoc*& document) const
{
  return referenceOf(m_pair.second.get(), document);
}

DovDiffSummaryModifiedRecordItem::DovDiffSummaryModifiedRecordItem(
    const ui::wksp::diff::Records::Change& change, bool reader, DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent), m_text(change.before.get().name()), m_reader(reader), m_change(change)
{}

DovDiffSummaryModifiedRecordItem::~DovDiffSummaryModifiedRecordItem() = default;

// The before node identifies a modified item: caption, filter, node() and reference come from it,
// so a feature type that was renamed is found under its old name. The after node is used for its
// view only.
bool DovDiffSummaryModifiedRecordItem::matchesName(const QString& filter) const
{
  return recordMatches(m_change.before.get(), filter);
}

DovDiffSummaryItem::ComponentType DovDiffSummaryModifiedRecordItem::componentType() const
{
  return ComponentType(10 - int(m_reader));
}

void DovDiffSummaryModifiedRecordItem::createPropertyViews(QWidget*& before, QWidget*& after)
{
  // Both views have to be complete before any marking starts, since the highlight functions work
  // on the two sides together. Each side has its own helper objects because the nodes differ.
  const FeatureTypeView viewBefore = featureTypeView(mutableRef(m_change.before.get()), m_before, true);
  const FeatureTypeView viewAfter = featureTypeView(mutableRef(m_change.after.get()), m_after, false);
  m_lastBefore = viewBefore.properties;
  m_lastAfter = viewAfter.properties;
  before = viewBefore.wrapper;
  after = viewAfter.wrapper;
  const auto& properties = m_change.properties;
  if (properties.enabled)
    highlightEnabledLabels(before, after);
  FeatureTypeProperties* pageBefore = viewBefore.properties;
  FeatureTypeProperties* pageAfter = viewAfter.properties;
  // Called without a check, unlike the neighbouring steps: the parameter and property differences
  // are passed on as they are, set or not.
  highlightFeatureTypeDifferences(properties.parameters, properties.properties, pageBefore, pageAfter);
  if (properties.attributes) {
    // Each differing attribute's row, and the header of the tab that lists them.
    QStringList deleted, added, modified;
    for (const DovAttribute* attribute : properties.attributes->deleted)
      deleted << attribute->name();
    for (const DovAttribute* attribute : properties.attributes->added)
      added << attribute->name();
    // Both names of a change go into one list, which is applied to both pages. For an attribute
    // renamed from "ID" to "Key", each page gets both names and so can mark the one it shows. A
    // missing side contributes an empty name.
    for (const auto& change : properties.attributes->modified)
      modified << (change.before ? change.before->name() : QString())
               << (change.after ? change.after->name() : QString());
    // Deleted attributes exist only on the before page and added ones only on the after page, so
    // each list goes to one side.
    pageBefore->userAttributesTab()->styleAttributes(deleted, diffDeletedColour());
    pageAfter->userAttributesTab()->styleAttributes(added, diffAddedColour());
    pageBefore->userAttributesTab()->styleAttributes(modified, diffModifiedColour());
    pageAfter->userAttributesTab()->styleAttributes(modified, diffModifiedColour());
    // The tab header gets the modified colour on both pages even if attributes were only added or
    // only deleted, since the list as a whole differs.
    pageBefore->styleFeatureTypePropertiesTab(diffModifiedColour(), 1);
    pageAfter->styleFeatureTypePropertiesTab(diffModifiedColour(), 1);
  }
  // The outer test must come first, because the inner ones dereference the property differences.
  // Other property changes alone do not lead to this call.
  if (properties.properties &&
      (properties.properties->attributeDefinition || properties.properties->attributesToRead))
    highlightUserAttributes(pageBefore->userAttributesTab(), pageAfter->userAttributesTab(),
                            *properties.properties);
  // Runs for every modified feature type and receives no comparison result, only the two tabs.
  highlightFeatureTypeTable(pageBefore->formatAttributesTab(), pageAfter->formatAttributesTab());
}

DovObject* DovDiffSummaryModifiedRecordItem::node() const { return &mutableRef(m_change.before.get()); }

DovObjPersistentID DovDiffSummaryModifiedRecordItem::computeObjectReference(const DovDoc*& document) const
{
  return referenceOf(m_change.before.get(), document);
}

namespace {

QString recordsText(bool reader) { return reader ? tr("Reader Feature Types") : tr("Writer Feature Types"); }
QString datasetsText(bool reader) { return reader ? tr("Reader Datasets") : tr("Writer Datasets"); }

template <typename Leaf, typename List>
void appendLeaves(DovDiffSummaryItem* group, const List& list, bool reader)
{
  // The loop variable must stay a reference: leaves store a reference to their entry, and a copy
  // would die at the end of each pass. For the same reason the list must not be changed or
  // reallocated once the leaves exist. An empty list leaves the group without children.
  for (const auto& entry : list)
    group->appendChild(new Leaf(entry, reader, group));
}

} // namespace

DovDiffSummaryAddedRecordsItem::DovDiffSummaryAddedRecordsItem(bool reader,
                                                               const ui::wksp::diff::Records& result,
                                                               DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent), m_reader(reader)
{
  appendLeaves<DovDiffSummaryAddDeleteRecordItem>(this, result.added, reader);
}

QString DovDiffSummaryAddedRecordsItem::text() const { return recordsText(m_reader); }

DovDiffSummaryDeletedRecordsItem::DovDiffSummaryDeletedRecordsItem(bool reader,
                                                                   const ui::wksp::diff::Records& result,
                                                                   DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent), m_reader(reader)
{
  // Uses the same leaf type as the added group; only the source list tells the two apart.
  appendLeaves<DovDiffSummaryAddDeleteRecordItem>(this, result.deleted, reader);
}

QString DovDiffSummaryDeletedRecordsItem::text() const { return recordsText(m_reader); }

DovDiffSummaryModifiedRecordsItem::DovDiffSummaryModifiedRecordsItem(bool reader,
                                                                     const ui::wksp::diff::Records& result,
                                                                     DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent), m_reader(reader)
{
  appendLeaves<DovDiffSummaryModifiedRecordItem>(this, result.modified, reader);
}

QString DovDiffSummaryModifiedRecordsItem::text() const { return recordsText(m_reader); }

DovDiffSummaryIdenticalRecordsItem::DovDiffSummaryIdenticalRecordsItem(bool reader,
                                                                       const ui::wksp::diff::Records& result,
                                                                       DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent)
{
  // The reader flag is handed to the leaves and not stored, as this group has no caption that
  // would need it.
  appendLeaves<DovDiffSummaryIdenticalRecordItem>(this, result.identical, reader);
}

// --- datasets

DovDiffSummaryAddDeleteDatasetItem::DovDiffSummaryAddDeleteDatasetItem(
    const ui::wksp::diff::ItemRef<DatasetMgr>& dataset, bool reader, DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent), m_text(datasetDescription(dataset.get())), m_reader(reader),
      m_dataset(dataset)
{}

bool DovDiffSummaryAddDeleteDatasetItem::matchesName(const QString& filter) const
{
  return datasetMatches(m_dataset.get(), filter);
}

QWidget* DovDiffSummaryAddDeleteDatasetItem::createPropertyView()
{
  // No runtime orders are passed, because a dataset on one side only has no order change to show.
  return datasetView(mutableRef(m_dataset.get()), true, nullptr).widget;
}

DatasetMgr* DovDiffSummaryAddDeleteDatasetItem::dataset() const { return &mutableRef(m_dataset.get()); }
// Searches use the dataset's comparison key, which is obtained separately from the caption and
// from the plain keyword.
QString DovDiffSummaryAddDeleteDatasetItem::searchKey() const { return m_dataset.get().diffComparisonKey(); }
QString DovDiffSummaryAddDeleteDatasetItem::datasetKeyword() const { return m_dataset.get().keyword; }

DovDiffSummaryModifiedDatasetItem::DovDiffSummaryModifiedDatasetItem(
    const ui::wksp::diff::ModifiedDatasetProperties& change, bool reader, DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent), m_text(datasetDescription(change.before.get())), m_reader(reader),
      m_change(change)
{}

bool DovDiffSummaryModifiedDatasetItem::matchesName(const QString& filter) const
{
  return datasetMatches(m_change.before.get(), filter);
}

void DovDiffSummaryModifiedDatasetItem::createPropertyViews(QWidget*& before, QWidget*& after)
{
  // Both calls get the same runtime order change, so either both views contain an order row or
  // neither does.
  const DatasetView viewBefore = datasetView(mutableRef(m_change.before.get()), true, &m_change.runTimeOrder);
  const DatasetView viewAfter = datasetView(mutableRef(m_change.after.get()), false, &m_change.runTimeOrder);
  before = viewBefore.widget;
  after = viewAfter.widget;
  if (viewBefore.description && viewAfter.description && m_change.description)
    highlightLabels(viewBefore.description, viewAfter.description);
  // Needs all three: a view can be null on either side, and without a recorded parameter change
  // there is nothing to mark.
  if (viewBefore.parameters && viewAfter.parameters && m_change.parameters)
    highlightFormDifferences(*m_change.parameters, viewBefore.parameters, viewAfter.parameters);
  if (m_change.enabled)
    highlightEnabledLabels(before, after);
  // Tests the same condition that made datasetView() add the order rows, so the labels exist
  // whenever this runs.
  if (m_change.runTimeOrder)
    highlightRuntimeOrderLabels(before, after);
}

DatasetMgr* DovDiffSummaryModifiedDatasetItem::dataset() const { return &mutableRef(m_change.before.get()); }
QString DovDiffSummaryModifiedDatasetItem::searchKey() const
{
  return m_change.before.get().diffComparisonKey();
}
// Reads the after side, whereas the caption, filter, dataset() and searchKey() use the before
// side. The results can therefore belong to different keywords.
QString DovDiffSummaryModifiedDatasetItem::datasetKeyword() const { return m_change.after.get().keyword; }

DovDiffSummaryAddedDatasetsItem::DovDiffSummaryAddedDatasetsItem(bool reader,
                                                                 const ui::wksp::diff::Datasets& result,
                                                                 DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent), m_reader(reader)
{
  // The leaves refer to entries of result, so the caller has to keep the comparison result alive
  // for as long as this group.
  appendLeaves<DovDiffSummaryAddDeleteDatasetItem>(this, result.added, reader);
}

QString DovDiffSummaryAddedDatasetsItem::text() const { return datasetsText(m_reader); }

DovDiffSummaryDeletedDatasetsItem::DovDiffSummaryDeletedDatasetsItem(bool reader,
                                                                     const ui::wksp::diff::Datasets& result,
                                                                     DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent), m_reader(reader)
{
  appendLeaves<DovDiffSummaryAddDeleteDatasetItem>(this, result.deleted, reader);
}

QString DovDiffSummaryDeletedDatasetsItem::text() const { return datasetsText(m_reader); }

DovDiffSummaryModifiedDatasetsItem::DovDiffSummaryModifiedDatasetsItem(bool reader,
                                                                       const ui::wksp::diff::Datasets& result,
                                                                       DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent), m_reader(reader)
{
  // Modified datasets get the leaf type that builds a before and after pair, not the single view
  // of the added and deleted groups.
  appendLeaves<DovDiffSummaryModifiedDatasetItem>(this, result.modified, reader);
}

QString DovDiffSummaryModifiedDatasetsItem::text() const { return datasetsText(m_reader); }
