/*
 * Builds the tree branch of one dataset, from its connection, fan-out, coordinate system and
 * parameters down to its feature types and their attributes. The dataset item's constructor
 * records what is shown and which optional rows exist; childCount adds these up, and
 * createChildren has to append the same rows. The dataset item keeps the document and a keyword,
 * and feature type and attribute items keep the document and an id, so each looks its object up
 * again and finds null once it has gone. Menus and deletion pass the actual change on to actions,
 * operations or the document controller.
 */
#include "dovworkspacedocumentdatasetitem.h"

#include "attributedeleteoperation.h"
#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovdialogeditor.h"
#include "dovsuperdocview.h"
#include "dovworkspacedocumentparameteritem.h"
#include "dovworkspacedocumentsearchitem.h"
#include "editdatasetparametersaction.h"
#include "enabledisabledatasetaction.h"
#include "exposenamedconnectionaction.h"
#include "movedatasetupdownaction.h"
#include "openworkspacefolderaction.h"
#include "removedatasetaction.h"
#include "renamedatasetaction.h"
#include "updatedatasetaction.h"
#include "visualizeaction.h"

#include "dovfeaturetype.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexapplication.h"
#include "qvexext/qvexstockactions.h"
#include "qvexres/qvexresourcemanager.h"
#include "ui/param/model/formatutil.h"
#include "ui/param/model/parameter.h"
#include "vexuicore/text.h"

#include <QMenu>
#include <algorithm>

namespace {

// The combined case is tested first, since a writer with both zip and fan-out has an icon of its
// own. Testing zip alone first would hide the fan-out.
qvexres::Icon datasetIconKey(const DatasetMgr* dataset)
{
  const bool zip = dataset->zipMode();
  if (dataset->isWriter()) {
    const bool fanout = dataset->fanoutMode() != 0;
    if (zip && fanout)
      return qvexres::Icon::kWriterFanoutZip;
    if (zip)
      return qvexres::Icon::kWriterZip;
    return fanout ? qvexres::Icon::kWriterFanout : qvexres::Icon::kWriter;
  }
  const DovSuperDoc* super = dataset->mainDoc ? dataset->mainDoc->parent() : nullptr;
  // A non-null parent document implies a main document, which is why it can be used in the same
  // condition. Being the primary reader outranks zip mode: a primary reader with zip on still gets
  // the primary icon.
  if (super && super->documentType() == 1 && dataset->keyword == dataset->mainDoc->primaryReader())
    return qvexres::Icon::kReaderPrimary;
  return zip ? qvexres::Icon::kReaderZip : qvexres::Icon::kReader;
}

// Database-like datasets keep their connection in a database connection;
// everything else (web services, an unknown type) in a web connection.
qvexres::Icon connectionParametersIconKey(const DatasetMgr* dataset)
{
  // A format without this property yields the empty default and ends up with the web icon. The
  // comparison is exact, so "FILE" gives the database icon and "File" would not.
  const QString type = ui::param::model::getFormatProperty(dataset->getFormatName(),
                                                           QStringLiteral("DATASET_TYPE"), QString());
  if (type == QLatin1String("DATABASE") || type == QLatin1String("FILE") ||
      type == QLatin1String("GEODATABASE"))
    return qvexres::Icon::kDatabaseConnections;
  return qvexres::Icon::kWebConnections;
}

QString datasetToolTip(const DovMainDoc* doc, const QString& keyword, const QString& name)
{
  const QString format = doc->keywordFormat(keyword);
  // An empty result makes toolTip fall back to the text of the base class.
  if (format.isEmpty())
    return {};
  QString text = name.toHtmlEscaped();
  text += QStringLiteral("<br>") +
          ui::param::model::getFormatProperty(format, QStringLiteral("FORMAT_LONG_NAME"), {})
              .trimmed()
              .toHtmlEscaped();
  const int build = doc->generateBuildNum(keyword);
  QString version = QVEXVersionNameFromBuild(build);
  // A build number that has no version name still gets a readable line, with the product name in
  // place of the version.
  if (version.isEmpty())
    version = QStringLiteral("VEX");
  text += QStringLiteral("<br>") + QObject::tr("Version Added: %1 (Build %2)").arg(version).arg(build);
  // Keeps the lines from wrapping at spaces. It has to come after the escaping, which would turn
  // the "&" of the inserted entities into text. It also touches markup, so only tags without
  // spaces, such as the line break above, can be used in this text.
  text.replace(QLatin1Char(' '), QLatin1String("&nbsp;"));
  return text;
}

} // namespace

DovWorkspaceDocumentDatasetItem::DovWorkspaceDocumentDatasetItem(DatasetMgr* dataset,
                                                                 DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentDatasetItem(dataset, true, parent)
{}

// For callers that already know which feature types to show. Passing false skips the search
// through the document's nodes.
DovWorkspaceDocumentDatasetItem::DovWorkspaceDocumentDatasetItem(DatasetMgr* dataset,
                                                                 const QList<DovObjectID>& featureTypes,
                                                                 DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentDatasetItem(dataset, false, parent)
{
  // The constructor called first left this list empty; createChildren and showsSameAs read it from
  // here.
  m_source.featureTypes = featureTypes;
}

// Gathers in one value what the display of a dataset is derived from, so that two states can be
// compared without building items.
DovWorkspaceDocumentDatasetItem::Source
DovWorkspaceDocumentDatasetItem::sourceOf(DatasetMgr* dataset, const QList<DovObjectID>& featureTypes)
{
  Source s;
  s.doc = dataset->mainDoc;
  s.keyword = dataset->keyword;
  s.role = dataset->role;
  s.format = dataset->format;
  s.datasetName = dataset->datasetName;
  s.enabled = dataset->enabled;
  s.generateBuild = dataset->generateBuild;
  s.parameters = dataset->parameters;
  // The fan-out fields are filled for writers only; a reader's keep what Source starts with.
  if (dataset->isWriter()) {
    // Resolved: a user parameter may decide the fan-out.
    s.fanoutGroup = dataset->parameterValue(QStringLiteral("FANOUT_GROUP"), 2);
    s.fanoutMode = dataset->fanoutMode();
    s.featureTypeFanout = s.doc && s.doc->supportsFeatureTypeFanout(s.keyword);
  }
  const DovSuperDoc* super = s.doc ? s.doc->parent() : nullptr;
  // A dataset without a parent document is recorded as document type 0.
  s.documentType = super ? super->documentType() : 0;
  s.primary = s.doc && s.keyword == s.doc->primaryReader();
  s.featureTypes = featureTypes;
  return s;
}

bool DovWorkspaceDocumentDatasetItem::Source::operator==(const Source& o) const
{
  // Covers each field that sourceOf fills. A field added there has to be added here as well, or a
  // change in it would go unnoticed. Feature types are compared in order, so the same ids in
  // another order count as a difference.
  return doc == o.doc && keyword == o.keyword && role == o.role && format == o.format &&
         datasetName == o.datasetName && enabled == o.enabled && generateBuild == o.generateBuild &&
         parameters == o.parameters && fanoutGroup == o.fanoutGroup && fanoutMode == o.fanoutMode &&
         featureTypeFanout == o.featureTypeFanout && primary == o.primary && documentType == o.documentType &&
         featureTypes == o.featureTypes;
}

// Does the work for the other two constructors. Without a main document the item still gets a name
// and an icon, but no tool tip and no help topic.
DovWorkspaceDocumentDatasetItem::DovWorkspaceDocumentDatasetItem(DatasetMgr* dataset, bool withFeatureTypes,
                                                                 DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_doc(dataset->mainDoc), m_keyword(dataset->keyword),
      m_reader(!dataset->isWriter())
{
  DovMainDoc* doc = dataset->mainDoc;
  const QString& keyword = dataset->keyword;
  // At most one of the two is set, and embedded connection parameters win. They are counters, not
  // flags, so that childCount can add them up.
  if (!dataset->embeddedConnectionParameters().isEmpty())
    m_connectionParameters = 1;
  else if (!dataset->getDatasetParameterName().isEmpty())
    m_datasetParameter = 1;
  if (dataset->isWriter() && dataset->supportsDatasetFanout()) {
    // A writer that supports fan-out gets exactly one row for it: "YES" leads to the expression,
    // while "NO" or an empty value leads to the group setting itself.
    if (dataset->parameterValue(QStringLiteral("FANOUT_GROUP"), 2) == QLatin1String("YES"))
      m_fanoutExpression = 1;
    else
      m_fanoutGroup = 1;
  }
  QList<DovObjectID> featureTypes;
  // The keyword alone does not decide: source nodes are taken for a reader and the others for a
  // writer, so a node on the opposite side with the same keyword stays out.
  if (withFeatureTypes && doc)
    for (DovRecordNode* node : doc->recordNodes())
      if (node->isSourceNode() == !dataset->isWriter() && node->keyword() == keyword)
        featureTypes.append(node->id());
  m_source = sourceOf(dataset, featureTypes);
  m_name = doc ? doc->keywordDescription(keyword, true, -1) : dataset->name();
  if (doc)
    m_toolTip = datasetToolTip(doc, keyword, m_name);
  const DovSuperDoc* super = doc ? doc->parent() : nullptr;
  // Holds only for writers inside a document of type 1; name then shows a fixed label while the
  // tool tip keeps the dataset's own name.
  m_customFormatOutput = dataset->isWriter() && super && super->documentType() == 1;
  const qvexres::Icon key = datasetIconKey(dataset);
  m_icon = dataset->isEnabled() ? QVEXResourceManager::getResourceIcon(key)
                                : QVEXResourceManager::getDisabledResourceIcon(key);
  if (doc) {
    const QString format = doc->keywordFormat(keyword);
    m_helpTopic =
        ui::param::model::FormatUtil::instance()->helpContext(format, doc->isReader(keyword) ? 0 : 1);
    // The second choice, asked for only if the context for a reader or for a writer has no topic.
    if (m_helpTopic.isEmpty())
      m_helpTopic = ui::param::model::FormatUtil::instance()->helpContext(format, 2);
  }
}

bool DovWorkspaceDocumentDatasetItem::showsSameAs(const DovWorkspaceDocumentItem& fresh) const
{
  // Compares what is visible and the row counters, not the whole Source; only the feature type
  // list is taken from it. An item with built children is never reported as the same, so it does
  // not stay in place with old rows.
  const auto& f = static_cast<const DovWorkspaceDocumentDatasetItem&>(fresh);
  // Built children hold the dataset itself, which may have been made anew.
  return builtChildCount() == 0 && m_doc == f.m_doc && m_keyword == f.m_keyword && m_reader == f.m_reader &&
         m_name == f.m_name && m_toolTip == f.m_toolTip && m_icon.cacheKey() == f.m_icon.cacheKey() &&
         m_customFormatOutput == f.m_customFormatOutput && m_helpTopic == f.m_helpTopic &&
         m_connectionParameters == f.m_connectionParameters && m_datasetParameter == f.m_datasetParameter &&
         m_fanoutExpression == f.m_fanoutExpression && m_fanoutGroup == f.m_fanoutGroup &&
         m_source.featureTypes == f.m_source.featureTypes;
}

DatasetMgr* DovWorkspaceDocumentDatasetItem::dataset() const
{
  // Looked up on each call, because the dataset can be removed or made anew under the same keyword
  // while the item exists.
  return m_doc ? m_doc->datasetMgr(m_keyword) : nullptr;
}

int DovWorkspaceDocumentDatasetItem::childCount() const
{
  // A removed dataset leaves the item without children. Otherwise a reader with neither connection
  // nor dataset parameter has 3, and a writer with connection parameters and fan-out has 1 + 1 + 3
  // = 5.
  if (!dataset())
    return 0;
  // Connection parameters or dataset parameter, fan-out, then always the
  // coordinate system, the parameters and the feature types.
  return m_connectionParameters + m_datasetParameter + m_fanoutExpression + m_fanoutGroup + 3;
}

void DovWorkspaceDocumentDatasetItem::createChildren()
{
  DatasetMgr* current = dataset();
  if (!current)
    return;
  // Follows the counters set by the constructor and not the dataset's present state, so the rows
  // agree with childCount.
  if (m_connectionParameters)
    appendChild(new DovWorkspaceDocumentDatasetConnectionParametersItem(current, this));
  else if (m_datasetParameter)
    appendChild(new DovWorkspaceDocumentDatasetParameterItem(current, current->getDatasetParameterName(),
                                                             qvexres::Icon::kParameter, this));
  if (m_fanoutExpression || m_fanoutGroup)
    appendChild(new DovWorkspaceDocumentParameterItem(
        current, m_fanoutExpression ? QStringLiteral("FANOUT_EXPRESSION") : QStringLiteral("FANOUT_GROUP"),
        qvexres::Icon::kParameter, this));
  appendChild(new DovWorkspaceDocumentParameterItem(current, QStringLiteral("COORDSYS"),
                                                    qvexres::Icon::kCoordinateSystems, this));
  appendChild(new DovWorkspaceDocumentDatasetParametersItem(current, qvexres::Icon::kParameter, this));
  QList<DovRecordNode*> featureTypes;
  // Ids whose node was deleted since, or is no longer a record node, are passed over. The document
  // is known to be non-null here, because the dataset was found through it.
  for (DovObjectID id : std::as_const(m_source.featureTypes))
    if (auto* node = dynamic_cast<DovRecordNode*>(m_doc->objectWithID(id)))
      featureTypes.append(node);
  // Added even when the list is empty, as childCount includes the group unconditionally.
  m_featureTypesGroup = new DovWorkspaceDocumentRecordsItem(featureTypes, this);
  appendChild(m_featureTypesGroup);
}

QString DovWorkspaceDocumentDatasetItem::name() const
{
  return m_customFormatOutput ? QObject::tr("Custom Format Output") : m_name;
}

QString DovWorkspaceDocumentDatasetItem::toolTip() const
{
  return m_toolTip.isEmpty() ? DovWorkspaceDocumentItem::toolTip() : m_toolTip;
}

QString DovWorkspaceDocumentDatasetItem::datasetKeyword() const { return m_keyword; }

QList<DovWorkspaceDocumentRecordItem*> DovWorkspaceDocumentDatasetItem::featureTypeItems()
{
  QList<DovWorkspaceDocumentRecordItem*> items;
  const int count = childCount();
  for (int i = 0; i < count; ++i) {
    // The group is recognised by its type because its position shifts: index 2 without optional
    // rows, index 4 with a connection row and a fan-out row.
    auto* group = dynamic_cast<DovWorkspaceDocumentRecordsItem*>(child(i));
    if (!group)
      continue;
    const int n = group->childCount();
    for (int j = 0; j < n; ++j)
      if (auto* record = dynamic_cast<DovWorkspaceDocumentRecordItem*>(group->child(j)))
        items.append(record);
  }
  return items;
}

void DovWorkspaceDocumentDatasetItem::rename()
{
  DovMainDoc* doc = dataset() ? m_doc : nullptr;
  if (isReadOnly() || !doc)
    return;
  // F2 follows the menu entry's rules (locked canvas, datasets that cannot
  // be renamed).
  RenameDatasetAction action(doc, m_keyword, nullptr);
  // Calling onTriggered directly goes past the check Qt makes before triggering an action, so the
  // enabled state has to be asked for by hand.
  if (action.isEnabled())
    action.onTriggered();
}

// The editing entries need a writable item whose dataset still exists; help does not depend on
// either. A read-only item without a help topic therefore gets an empty menu, not a null one.
QMenu* DovWorkspaceDocumentDatasetItem::contextMenu()
{
  auto* menu = new QMenu;
  DovMainDoc* doc = dataset() ? m_doc : nullptr;
  const QString keyword = m_keyword;
  if (!isReadOnly() && doc) {
    menu->addAction(new RemoveDatasetAction(doc, keyword, menu));
    auto* rename = new RenameDatasetAction(doc, keyword, menu);
    // The key the tree answers, shown beside the entry.
    rename->setShortcut(QKeySequence(Qt::Key_F2));
    menu->addAction(rename);
    auto* update = new UpdateDatasetAction(doc->isReader(keyword), keyword, menu);
    // The rows below stay greyed while the update's run is going.
    addConnection(QObject::connect(
        update, &UpdateDatasetAction::beginUpdate, update, [this] { disableChildren(); },
        Qt::DirectConnection));
    addConnection(QObject::connect(
        update, &UpdateDatasetAction::endUpdate, update, [this] { enableChildren(); }, Qt::DirectConnection));
    menu->addAction(update);
    menu->addAction(new EnableDisableDatasetAction(doc, keyword, menu));

    const bool reader = isReader();
    bool inSearch = false;
    // Searches the whole chain of parents, since a search result may lie several levels up. Below
    // one, the entries for moving the dataset are left out.
    for (DovWorkspaceDocumentItem* p = parent(); p; p = p->parent())
      inSearch = inSearch || dynamic_cast<DovWorkspaceDocumentResultSearchItem*>(p);
    // The flags are opposites, so a dataset is measured only against its own side, readers or
    // writers. With the peers A, B and C, A can only move down, C only up and B both ways; a
    // single dataset gets no move entries.
    const QStringList peers = doc->keywords(reader, !reader);
    if (!inSearch && peers.size() > 1) {
      auto* up = new MoveDatasetUpDownAction(doc, keyword, true, menu);
      if (keyword == peers.first())
        up->setEnabled(false);
      menu->addAction(up);
      auto* down = new MoveDatasetUpDownAction(doc, keyword, false, menu);
      if (keyword == peers.last())
        down->setEnabled(false);
      menu->addAction(down);
    }
    menu->addAction(VisualizeAction::createForDataset(doc, keyword, {}, menu));
    menu->addAction(new OpenWorkspaceFolderAction(doc, keyword, menu));
    menu->addSeparator();
    menu->addAction(new ExposeNamedConnectionAction(doc, {keyword}, menu));
    menu->addAction(new EditDataSetParametersAction(doc, keyword, menu));
    menu->addSeparator();
  }
  if (!m_helpTopic.isEmpty()) {
    menu->addSeparator();
    menu->addAction(new QVEXHelpAction(QObject::tr("&Help"), QString(), m_helpTopic, menu));
  }
  return menu;
}

void DovWorkspaceDocumentDatasetItem::deleteObject()
{
  DovMainDoc* doc = dataset() ? m_doc : nullptr;
  DocumentController* controller = DovApp::activeDocumentController();
  if (!doc || !controller)
    return;
  // A copy of its own, so the keyword stays valid even if deleting the dataset takes this item out
  // of the tree.
  const QString keyword = m_keyword;
  QString reason;
  // A refusal is explained to the user with the reason filled in by this call. Without a
  // controller there is neither a deletion nor a message.
  if (doc->canRemoveDataset(keyword, &reason))
    controller->deleteDataset(doc, keyword, true, true);
  else
    controller->showInformationMessage(QObject::tr("Cannot delete dataset"), reason,
                                       QObject::tr("Delete Dataset"));
}

// Asks about the canvas now being shown, not about the item's own document. Without a view, a
// canvas or a main document on it, the answer is false.
bool DovWorkspaceDocumentDatasetItem::isInCollapsedBookmark() const
{
  DovSuperDocView* view = superDocView();
  DovCanvas* canvas = view ? view->currentCanvas() : nullptr;
  auto* doc = canvas ? dynamic_cast<DovMainDoc*>(canvas->document()) : nullptr;
  if (!doc || !doc->recordNodeMgr())
    return false;
  for (DovRecordNode* node : doc->recordNodeMgr()->getList(m_keyword))
    if (canvas->lacksItemFor(node->id()))
      return true;
  return false;
}

// Keeps the dataset pointer itself rather than a keyword, so this row must not outlive the
// dataset. That is the reason the dataset item does not count as unchanged once its children are
// built.
DovWorkspaceDocumentDatasetConnectionParametersItem::DovWorkspaceDocumentDatasetConnectionParametersItem(
    DatasetMgr* dataset, DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentParametersItem(dataset, QObject::tr("Connection Parameters"),
                                         dataset->embeddedConnectionParameters(),
                                         connectionParametersIconKey(dataset), parent),
      m_dataset(dataset)
{}

QMenu* DovWorkspaceDocumentDatasetConnectionParametersItem::contextMenu()
{
  auto* menu = new QMenu;
  // Without a main document there is nothing to expose, and the menu comes back empty.
  if (m_dataset->mainDoc)
    menu->addAction(new ExposeNamedConnectionAction(m_dataset->mainDoc, {m_dataset->keyword}, menu));
  return menu;
}

DovWorkspaceDocumentDatasetParameterItem::DovWorkspaceDocumentDatasetParameterItem(
    DatasetMgr* dataset, const QString& parameterName, qvexres::Icon iconKey,
    DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentParameterItem(dataset, parameterName, iconKey, parent), m_dataset(dataset)
{}

QMenu* DovWorkspaceDocumentDatasetParameterItem::contextMenu()
{
  // The base class may return null, which is passed on as it is; the extra entry only extends a
  // menu that exists.
  QMenu* menu = DovWorkspaceDocumentParameterItem::contextMenu();
  // The dataset can hand its connection over from here as well.
  if (menu && m_dataset->mainDoc) {
    menu->addSeparator();
    menu->addAction(new ExposeNamedConnectionAction(m_dataset->mainDoc, {m_dataset->keyword}, menu));
  }
  return menu;
}

// shownNames runs before the base class is constructed, so it must work from the dataset alone and
// not use this object.
DovWorkspaceDocumentDatasetParametersItem::DovWorkspaceDocumentDatasetParametersItem(
    DatasetMgr* dataset, qvexres::Icon iconKey, DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentCategorizedParametersItem(dataset, shownNames(dataset), QString(), iconKey, parent)
{}

QStringList DovWorkspaceDocumentDatasetParametersItem::shownNames(const DatasetMgr* dataset)
{
  // Those shown by the entries above the group are left out; the fan-out
  // parameters stay.
  QStringList names = dataset->parameterNames();
  // With the parameters A, COORDSYS and FANOUT_GROUP, and A embedded in the connection, only
  // FANOUT_GROUP is left, provided it is not the dataset parameter itself.
  for (const QString& embedded : dataset->embeddedConnectionParameters())
    names.removeAll(embedded);
  names.removeAll(dataset->getDatasetParameterName());
  names.removeAll(QStringLiteral("COORDSYS"));
  return names;
}

// The document is taken from the first feature type, so all of them have to belong to the same
// one. An empty list leaves it null, and the later lookups test for that.
DovWorkspaceDocumentRecordsItem::DovWorkspaceDocumentRecordsItem(const QList<DovRecordNode*>& featureTypes,
                                                                 DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent),
      m_doc(featureTypes.isEmpty() ? nullptr : featureTypes.first()->document())
{
  // A copy is sorted because the caller's list is const. The pointers are needed only for the
  // descriptions; afterwards the ids are what is kept.
  QList<DovRecordNode*> sorted = featureTypes;
  std::sort(sorted.begin(), sorted.end(), [](const DovRecordNode* a, const DovRecordNode* b) {
    return ui::core::naturalStringCompare(a->description(), b->description());
  });
  for (const DovRecordNode* node : std::as_const(sorted))
    m_featureTypes.append(node->id());
}

int DovWorkspaceDocumentRecordsItem::childCount() const
{
  // Once rows exist, their number is the answer, even if a feature type has been deleted since.
  // Before that, the ids that can still be found are counted: of five with one deleted, four.
  if (builtChildCount() > 0)
    return builtChildCount();
  return int(std::count_if(m_featureTypes.cbegin(), m_featureTypes.cend(), [this](DovObjectID id) {
    return m_doc && dynamic_cast<DovRecordNode*>(m_doc->objectWithID(id));
  }));
}

void DovWorkspaceDocumentRecordsItem::createChildren()
{
  // Uses the same test as childCount, so the number announced beforehand matches the rows that are
  // made.
  for (DovObjectID id : std::as_const(m_featureTypes))
    if (auto* node = m_doc ? dynamic_cast<DovRecordNode*>(m_doc->objectWithID(id)) : nullptr)
      appendChild(new DovWorkspaceDocumentRecordItem(node, this));
}

QString DovWorkspaceDocumentRecordsItem::name() const { return DovRecordNode::getContext(); }

QIcon DovWorkspaceDocumentRecordsItem::icon() const
{
  return QVEXResourceManager::getResourceIcon(qvexres::Icon::kFeatureTypeEnabled);
}

// Name, icon, parameter names and attribute ids are taken once, here. The node is not kept; later
// calls look it up by its id.
DovWorkspaceDocumentRecordItem::DovWorkspaceDocumentRecordItem(DovRecordNode* node,
                                                               DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_doc(node->document()), m_name(node->name()),
      m_icon(QVEXResourceManager::getResourceIcon(node->iconKey(node->isEnabled()))), m_id(node->id()),
      m_parameterNames(node->parameterNames())
{
  // A node without a feature type is accepted and simply has no attributes.
  if (DovFeatureType* ft = node->featureType())
    for (const DovAttribute* attribute : ft->attributes())
      m_attributes.append(attribute->id());
}

int DovWorkspaceDocumentRecordItem::childCount() const
{
  if (builtChildCount() > 0)
    return builtChildCount();
  // The two rows are the parameter group and the attribute group. The conditional applies to the
  // whole condition before it, so a missing document or node gives 0, matching createChildren,
  // which then adds nothing.
  return m_doc && dynamic_cast<DovRecordNode*>(m_doc->objectWithID(m_id)) ? 2 : 0;
}

void DovWorkspaceDocumentRecordItem::createChildren()
{
  auto* node = m_doc ? dynamic_cast<DovRecordNode*>(m_doc->objectWithID(m_id)) : nullptr;
  if (!node)
    return;
  appendChild(new DovWorkspaceDocumentCategorizedParametersItem(node, m_parameterNames, QString(),
                                                                qvexres::Icon::kParameter, this));
  appendChild(new DovWorkspaceDocumentAttributesItem(m_doc, m_attributes, this));
}

bool DovWorkspaceDocumentRecordItem::openEditor()
{
  // False tells the caller that the node has gone and no editor was opened. True says only that
  // the editor ran, not that the user changed something.
  auto* node = m_doc ? dynamic_cast<DovRecordNode*>(m_doc->objectWithID(m_id)) : nullptr;
  if (!node)
    return false;
  DovDialogEditor editor(DovApp::dialogParent());
  editor.editFeatureType(node, false, QString(), QString());
  return true;
}

DovWorkspaceDocumentAttributesItem::DovWorkspaceDocumentAttributesItem(DovDoc* doc,
                                                                       const QList<DovObjectID>& attributes,
                                                                       DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_doc(doc), m_attributes(attributes)
{}

int DovWorkspaceDocumentAttributesItem::childCount() const
{
  if (builtChildCount() > 0)
    return builtChildCount();
  // Counts what createChildren would make now: ids that no longer lead to an attribute are left
  // out.
  return int(std::count_if(m_attributes.cbegin(), m_attributes.cend(), [this](DovObjectID id) {
    return m_doc && dynamic_cast<DovAttribute*>(m_doc->objectWithID(id));
  }));
}

void DovWorkspaceDocumentAttributesItem::createChildren()
{
  for (DovObjectID id : std::as_const(m_attributes))
    if (auto* attribute = m_doc ? dynamic_cast<DovAttribute*>(m_doc->objectWithID(id)) : nullptr)
      appendChild(new DovWorkspaceDocumentAttributeItem(attribute, this));
}

QIcon DovWorkspaceDocumentAttributesItem::icon() const
{
  return QVEXResourceManager::getResourceIcon(qvexres::Icon::kAttribute);
}

// An attribute with a value is shown with its first value only, so the name "id" with the display
// text "7" reads "id: 7"; one without a value shows its display name. The owner's id is INVALID_ID
// when the attribute has no top-level object.
DovWorkspaceDocumentAttributeItem::DovWorkspaceDocumentAttributeItem(DovAttribute* attribute,
                                                                     DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_doc(attribute->document()),
      m_text(attribute->hasValue()
                 ? attribute->name() + QStringLiteral(": ") +
                       ui::param::model::Parameter::getValueAsDisplayString(attribute->value(0), true)
                 : attribute->displayName()),
      m_icon(attribute->isEnabled()
                 ? QVEXResourceManager::getResourceIcon(qvexres::Icon::kAttribute)
                 : QVEXResourceManager::getDisabledResourceIcon(qvexres::Icon::kAttribute)),
      m_id(attribute->id()),
      m_ownerId(attribute->topLevelObject() ? attribute->topLevelObject()->id() : DovObject::INVALID_ID)
{}

DovAttribute* DovWorkspaceDocumentAttributeItem::attribute() const
{
  return m_doc ? dynamic_cast<DovAttribute*>(m_doc->objectWithID(m_id)) : nullptr;
}

// Opens the owning object on demand, and only if it is collapsed; a deleted attribute or one
// without an owner changes nothing.
void DovWorkspaceDocumentAttributeItem::reveal()
{
  DovAttribute* shown = attribute();
  DovObject* owner = shown ? shown->topLevelObject() : nullptr;
  if (owner && owner->isCollapsed())
    owner->setCollapsed(false);
}

void DovWorkspaceDocumentAttributeItem::deleteObject()
{
  DovAttribute* shown = attribute();
  DovObject* owner = shown ? shown->topLevelObject() : nullptr;
  if (!owner)
    return;
  // Starts as refused, so owners other than the two kinds tested below keep their attributes. A
  // refusal ends the method without a message.
  bool allowed = false;
  // Attributes of source nodes cannot be deleted here, and those of other feature types only while
  // the node is editable.
  if (auto* record = dynamic_cast<DovRecordNode*>(owner))
    allowed = !record->isSourceNode() && record->editable;
  else if (auto* io = dynamic_cast<DovSubDocIONode*>(owner)) {
    // An exposure bar, or a definition that exposes no input attributes,
    // keeps the node's attribute list as it is.
    auto* subDoc = dynamic_cast<DovSubDoc*>(io->document());
    // A node outside a subdocument has no network, and then the exposure bar alone decides. With a
    // network, both conditions must allow the change.
    const SubDocNetwork* network = subDoc ? subDoc->network() : nullptr;
    allowed = !io->exposureBar && !(network && network->noInputAttributeExposure);
  }
  if (!allowed)
    return;
  (new AttributeDeleteOperation(shown->featureType(), m_id))->execute(QObject::tr("Delete Attribute"), false);
}
