/*
 * Builds the workspace tree entries for named connections, for the users of a connection or
 * parameter, and for schema readers. The constructors read the document and keep names, keywords
 * and ids instead of pointers to datasets or nodes; createChildren turns these into child items
 * later. A connection group gathers distinct names, each name becomes an entry that checks whether
 * the connection can be used, and that entry may hold one reference list. showsSameAs compares a
 * standing item's kept values with those of a freshly built item.
 */
#include "dovworkspacedocumentconnectionsitem.h"

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovreadersaddreaderasresourceaction.h"
#include "dovworkspacedocumentbookmarksitem.h"
#include "dovworkspacedocumentdatasetitem.h"
#include "dovworkspacedocumentglobalparametersitem.h"
#include "dovworkspacedocumentparameteritem.h"
#include "dovworkspacedocumentrootitem.h"
#include "dovworkspacedocumentshowresourcerefsaction.h"
#include "dovworkspacedocumenttransformersitem.h"
#include "editdatasetparametersaction.h"
#include "editnamedconnectionaction.h"
#include "exposenamedconnectionaction.h"
#include "openworkspacefolderaction.h"
#include "refreshconnectioncacheaction.h"
#include "schemareaderdeleteaction.h"
#include "schemareaderrenameaction.h"
#include "swapnamedconnectionaction.h"
#include "testnamedconnectionaction.h"
#include "visualizeaction.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "qvexext/qvexstockactions.h"
#include "qvexres/qvexresourcemanager.h"
#include "ui/param/def/guitype.h"
#include "ui/param/model/formatutil.h"
#include "ui/param/model/namedconnectionmgr.h"
#include "vexuicore/text.h"
#include "vexuicore/valuetypes.h"

#include <QMenu>
#include <QSet>
#include <algorithm>

namespace {

// The match is on the whole stored value, case included. For the name "A", an entry storing "A" is
// taken, while one storing a reference to a parameter that holds "A" is not; there, the
// parameter's own entry is the match.
QList<DovParameterOwnerEntry> usagesOf(const DovDoc* document, const QString& name)
{
  QList<DovParameterOwnerEntry> usages;
  for (const DovParameterOwnerEntry& e : document->getResourceList(ui::param::def::guitype::kNamedConnection))
    if (document->getNamedConnectionProperties(e).value == name)
      usages.append(e);
  return usages;
}

// The datasets behind a connection's usages, directly or through a user
// parameter; `datasetsOnly` turns false when some usage leads elsewhere.
QStringList datasetKeywordsOf(const DovDoc* document, const QList<DovParameterOwnerEntry>& usages,
                              bool& datasetsOnly)
{
  // Repeats are kept, so a dataset that reaches the connection both directly and through a
  // parameter is listed twice. With no usages the list stays empty and datasetsOnly keeps the
  // value the caller gave it.
  QStringList keywords;
  // May be null. The test for a non-null owner further down keeps a usage without an owner from
  // matching a null manager, so such a usage counts as leading elsewhere.
  GlobalParameterMgr* globals = document->globalParameterMgr();
  for (const DovParameterOwnerEntry& usage : usages) {
    if (auto* dataset = dynamic_cast<DatasetMgr*>(usage.owner)) {
      keywords.append(dataset->keyword);
    } else if (usage.owner && usage.owner == globals) {
      // The user parameter stands between connection and dataset, so its own owners are followed,
      // but one level only: an owner that is not itself a dataset ends the search. A parameter
      // without owners adds nothing and leaves the flag alone.
      for (const DovParameterOwnerEntry& owner : globals->getOwners(usage.parameterName)) {
        auto* dataset = dynamic_cast<DatasetMgr*>(owner.owner);
        if (!dataset) {
          datasetsOnly = false;
          return {};
        }
        keywords.append(dataset->keyword);
      }
    } else {
      // One foreign usage discards what was gathered so far. The usages dataset, dataset,
      // transformer give an empty list and false, not two keywords.
      datasetsOnly = false;
      return {};
    }
  }
  return keywords;
}

// Why a named connection cannot be used: unknown here, or unreadable.
QString connectionProblem(const QString& name)
{
  // Without a manager nothing can be looked up, and the empty result makes the connection count as
  // usable.
  auto* mgr = NamedConnectionMgr::instance();
  if (!mgr)
    return {};
  const QJsonObject record = mgr->record(name);
  // An unknown name has to be caught first: an empty record has no "fails" key, a missing key
  // reads as false, and the name would pass as usable.
  if (record.isEmpty())
    return QObject::tr("No connection named '%1' is defined on this computer.").arg(name);
  if (record.value(QStringLiteral("fails")).toBool())
    return QObject::tr("The connection '%1' could not be read.").arg(name);
  return {};
}

} // namespace

// Filters the document's connection entries down to the names this group shows. Entries are
// dropped when they name no connection, when they depend on parameters other than deployment
// parameters, or when they belong to the other group; what remains is kept once and sorted.
DovWorkspaceDocumentNamedConnectionsItem::DovWorkspaceDocumentNamedConnectionsItem(
    DovDoc* document, bool database, const DovWorkspaceDocumentRootOptions* options,
    DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_document(document), m_database(database), m_options(options)
{
  GlobalParameterMgr* globals = document->globalParameterMgr();
  for (const DovParameterOwnerEntry& e :
       document->getResourceList(ui::param::def::guitype::kNamedConnection)) {
    const NamedConnectionProperties props = document->getNamedConnectionProperties(e);
    const QString value = props.value;
    // An inactive choice names no connection.
    if (value.isEmpty() || value == ui::core::Core::kInactiveString)
      continue;
    // A value made of other parameters names no connection of its own; one
    // taken from a deployment parameter is listed under that parameter's
    // value.
    const QStringList references = globals ? globals->getGlobalParameterReferences(value) : QStringList();
    QString deployed;
    bool otherReference = false;
    for (const QString& reference : references) {
      // The loop body runs only with a manager present, because the reference list is empty
      // without one.
      if (globals->getParameterKind(reference) == 2) {
        // The first deployment parameter with a non-empty value decides. With two of them holding
        // "" and "Main", the name becomes "Main"; a third value would no longer be asked for.
        if (deployed.isEmpty())
          deployed = globals->value(reference, 2);
      } else {
        // A single reference of another kind rules the entry out, even if a deployment value was
        // found as well.
        otherReference = true;
      }
    }
    if (otherReference)
      continue;
    // Variable expressions are dropped only when the lowest option bit is set. Missing options
    // count as 0, so the value then stays in.
    if ((props.options.value_or(0) & 1) && ui::core::isVariableExpression(value, false))
      continue;
    // A deployment parameter's own choice is listed through its users.
    if (globals && e.owner == globals && globals->getParameterKind(e.parameterName) == 2)
      continue;
    // Type kind 4 belongs to the group built with database true, while other kinds, and a missing
    // one read as 0, belong to the web group. A name already in the list is skipped, so ten users
    // of one connection give one entry.
    const QString name = deployed.isEmpty() ? value : deployed;
    if (name.isEmpty() || (props.typeKind.value_or(0) == 4) != database || m_names.contains(name))
      continue;
    m_names.append(name);
  }
  // The order must not depend on how the document lists its entries, since showsSameAs compares
  // the two lists position by position.
  std::sort(m_names.begin(), m_names.end(), ui::core::naturalStringCompare);
}

void DovWorkspaceDocumentNamedConnectionsItem::createChildren()
{
  // childCount answers from the same list before any child exists, so exactly one child has to be
  // added for each name.
  for (const QString& n : m_names)
    appendChild(new DovWorkspaceDocumentNamedConnectionItem(m_document, m_database, n, m_options, this));
}

QString DovWorkspaceDocumentNamedConnectionsItem::name() const
{
  return m_database ? QObject::tr("Database Connections") : QObject::tr("Web Connections");
}

QMenu* DovWorkspaceDocumentNamedConnectionsItem::contextMenu()
{
  // A null result stands for no menu. Otherwise the menu is created without a parent, so the
  // caller has to take care of its lifetime.
  if (isReadOnly() || !NamedConnectionMgr::instance()->showVisibilityOptions())
    return nullptr;
  auto* menu = new QMenu;
  menu->addAction(new RefreshConnectionCacheAction(menu));
  return menu;
}

QIcon DovWorkspaceDocumentNamedConnectionsItem::icon() const
{
  return QVEXResourceManager::getResourceIcon(m_database ? qvexres::Icon::kDatabaseConnections
                                                         : qvexres::Icon::kWebConnections);
}

// Validity is settled in two stages. The connection's record is checked in the initialiser list,
// and only if that finds nothing are the users of the connection asked to validate their
// parameters.
DovWorkspaceDocumentNamedConnectionItem::DovWorkspaceDocumentNamedConnectionItem(
    DovDoc* document, bool database, const QString& name, const DovWorkspaceDocumentRootOptions* options,
    DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_document(document), m_database(database), m_name(name),
      m_problem(connectionProblem(name))
{
  if (m_problem.isEmpty()) {
    QString message;
    // One failing user marks the whole connection, and its message is the one shown; the search
    // stops there. Usages without an owner cannot be validated and are passed over.
    for (const DovParameterOwnerEntry& usage : usagesOf(document, name))
      if (usage.owner && !usage.owner->validateParameter(usage.parameterName, message)) {
        m_problem = message;
        break;
      }
  }
  // Picked after both checks because the icon depends on the final problem text. Moved further up,
  // it would show a valid connection even when a user's parameter fails.
  if (m_problem.isEmpty())
    m_icon = QVEXResourceManager::getResourceIcon(database ? qvexres::Icon::kDatabaseConnections
                                                           : qvexres::Icon::kWebConnections);
  else
    m_icon = QVEXResourceManager::getResourceIcon(database ? qvexres::Icon::kDatabaseConnectionsInvalid
                                                           : qvexres::Icon::kWebConnectionsInvalid);
  // Missing options or suppressed references leave the list off. childCount and createChildren
  // both go by this flag, so the promised count of 0 or 1 matches the rows.
  m_showReferences =
      options && !options->referencesSuppressed && options->shownConnectionReferences.contains(name);
}

void DovWorkspaceDocumentNamedConnectionItem::createChildren()
{
  // Kind 2 makes the child look for users of a connection; it searches the document itself, so no
  // usages are handed over.
  if (m_showReferences)
    appendChild(new DovWorkspaceDocumentReferenceResourceItem(m_document, m_name, 2, this));
}

QString DovWorkspaceDocumentNamedConnectionItem::toolTip() const
{
  // This condition has to stay the same as the one in toolTipIsHtml, or markup would be announced
  // for plain text or the other way round.
  if (m_problem.isEmpty())
    return DovWorkspaceDocumentItem::toolTip();
  // Both texts are escaped, since a "<" in a name would otherwise be read as markup. They go in
  // through one arg call, which fills both places at once, so a name containing "%2" is not itself
  // replaced.
  return QStringLiteral("%1<br>%2").arg(m_name.toHtmlEscaped(), m_problem.toHtmlEscaped());
}

QMenu* DovWorkspaceDocumentNamedConnectionItem::contextMenu()
{
  auto* menu = new QMenu;
  menu->setSeparatorsCollapsible(true);
  if (!m_problem.isEmpty()) {
    // The problem is shown as a disabled entry, so it can be read but not chosen.
    QAction* why = menu->addAction(m_problem);
    why->setEnabled(false);
    menu->addSeparator();
  }
  const QString name = m_name;
  auto* refs = new DovWorkspaceDocumentShowResourceRefsAction(m_showReferences, name, std::nullopt, menu);
  // The action is the context object, so Qt ends the connection when the action is destroyed. The
  // lambda also holds a bare pointer to this item, whose lifetime the connect call does not watch;
  // the handle is therefore given to addConnection.
  addConnection(QObject::connect(
      refs, &DovWorkspaceDocumentShowResourceRefsAction::showConnRefs, refs,
      [this](bool shown, const QString& n) { updateShowConnRef(shown, n); }, Qt::DirectConnection));
  menu->addAction(refs);
  menu->addSeparator();
  // Searched again each time the menu is built, so the swap, expose and edit entries work on the
  // present users and not on those seen at construction.
  const QList<DovParameterOwnerEntry> usages = usagesOf(m_document, name);
  menu->addAction(new SwapNamedConnectionAction(m_document, usages, m_database, name, menu));
  auto* main = dynamic_cast<DovMainDoc*>(m_document);
  if (m_database && main) {
    // Has to start as true, because the helper only ever lowers it. The expose entry then appears
    // only in a main document and only if no user of the connection lies outside the datasets.
    bool datasetsOnly = true;
    const QStringList keywords = datasetKeywordsOf(m_document, usages, datasetsOnly);
    if (datasetsOnly)
      menu->addAction(new ExposeNamedConnectionAction(main, keywords, menu));
  }
  menu->addSeparator();
  menu->addAction(new EditNamedConnectionAction(m_document, usages, name, menu));
  if (m_database)
    menu->addAction(new TestNamedConnectionAction(name, menu));
  return menu;
}

// Collects the owners first and then reduces them to references that can be looked up later. Kinds
// other than 5 and 2 search for nothing and leave the list empty.
DovWorkspaceDocumentReferenceResourceItem::DovWorkspaceDocumentReferenceResourceItem(
    DovDoc* document, const QString& name, int kind, DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_document(document), m_name(name), m_kind(kind)
{
  GlobalParameterMgr* globals = document ? document->globalParameterMgr() : nullptr;
  QList<DovParameterOwnerEntry> owners;
  if (kind == 5 && globals) {
    owners = globals->getOwners(name);
  } else if (kind == 2) {
    // A deployment parameter naming the connection that nothing uses is no
    // user of its own.
    for (const DovParameterOwnerEntry& e : usagesOf(document, name))
      if (!(globals && e.owner == globals && globals->getParameterKind(e.parameterName) == 2 &&
            globals->getOwners(e.parameterName).isEmpty()))
        owners.append(e);
  }
  // Each owner once; the workspace's parameters each time; a service
  // feature type not again after its transformer.
  QSet<const DovParameterOwner*> seen;
  for (const DovParameterOwnerEntry& e : owners) {
    Reference reference;
    // Handled ahead of the check for repeats because the workspace's parameters share one owner,
    // the manager. Checked by owner, parameters P1 and P2 would shrink to a single entry.
    if (globals && e.owner == globals) {
      reference.kind = Reference::Parameter;
      reference.name = e.parameterName;
      m_references.append(reference);
      continue;
    }
    const DovParameterOwner* owner = e.owner;
    if (auto* service = dynamic_cast<const DovServiceFeat*>(owner)) {
      DovTransformerNode* node = service->node();
      if (node && seen.contains(node))
        continue;
      // The transformer takes the feature type's place as the remembered owner, so the order of
      // the two does not matter. If the service feature type comes first and its transformer
      // second, the transformer is found in the set and one entry remains.
      owner = node ? static_cast<const DovParameterOwner*>(node) : owner;
      reference.kind = node ? Reference::Transformer : Reference::Other;
      reference.id = node ? node->id() : DovObject::INVALID_ID;
    } else if (auto* dataset = dynamic_cast<const DatasetMgr*>(owner)) {
      reference.kind = Reference::Dataset;
      reference.name = dataset->keyword;
    } else if (auto* transformer = dynamic_cast<const DovTransformerNode*>(owner)) {
      reference.kind = Reference::Transformer;
      reference.id = transformer->id();
    } else if (auto* io = dynamic_cast<const IOFeatureType*>(owner)) {
      // The entry points to the node, but the remembered owner is still the feature type, so two
      // feature types of one node are not merged here.
      DovObject* node = io->owner();
      reference.kind = node ? Reference::IONode : Reference::Other;
      reference.id = node ? node->id() : DovObject::INVALID_ID;
    } else if (auto* record = dynamic_cast<const DovRecordNode*>(owner)) {
      reference.kind = Reference::FeatureType;
      reference.id = record->id();
    }
    // An owner that uses the name in several parameters comes up once for each of them; the first
    // entry stands for all.
    if (seen.contains(owner))
      continue;
    seen.insert(owner);
    m_references.append(reference);
  }
}

// Looks each user up again by keyword, name or id. One that has gone, or is now of another type,
// gets no row, although childCount still includes its reference.
void DovWorkspaceDocumentReferenceResourceItem::createChildren()
{
  auto* main = dynamic_cast<DovMainDoc*>(m_document);
  GlobalParameterMgr* globals = m_document ? m_document->globalParameterMgr() : nullptr;
  for (const Reference& reference : std::as_const(m_references)) {
    switch (reference.kind) {
    case Reference::Parameter:
      // A negative kind is raised to 0 before the cast: -1 becomes 0, while 2 stays 2.
      if (globals)
        appendChild(new DovWorkspaceDocumentGlobalParameterItem(
            m_document, GlobalParameterKind(std::max(0, globals->getParameterKind(reference.name))),
            reference.name, nullptr, this));
      break;
    case Reference::Dataset:
      // Keywords can be resolved only in a main document. The false argument keeps the dataset
      // item from gathering feature types, so its feature type group stays empty.
      if (DatasetMgr* dataset = main ? main->datasetMgr(reference.name) : nullptr)
        appendChild(new DovWorkspaceDocumentDatasetItem(dataset, false, this));
      break;
    case Reference::Transformer:
      if (auto* node = dynamic_cast<DovTransformerNode*>(m_document->objectWithID(reference.id)))
        appendChild(new DovWorkspaceDocumentTransformerItem(node, this));
      break;
    case Reference::IONode:
      if (auto* node = dynamic_cast<DovSubDocIONode*>(m_document->objectWithID(reference.id)))
        appendChild(new DovWorkspaceDocumentIONodeItem(node, this));
      break;
    case Reference::FeatureType:
      if (auto* node = dynamic_cast<DovRecordNode*>(m_document->objectWithID(reference.id)))
        appendChild(new DovWorkspaceDocumentRecordItem(node, this));
      break;
    case Reference::Other:
      break;
    }
  }
}

QString DovWorkspaceDocumentReferenceResourceItem::name() const
{
  // A negative kind turns the item into a plain label that shows the name it was given, as the
  // constructor collects nothing for it.
  if (m_kind < 0)
    return m_name;
  return m_references.isEmpty() ? QObject::tr("No References Found") : QObject::tr("Referenced By");
}

QIcon DovWorkspaceDocumentReferenceResourceItem::icon() const
{
  return QVEXResourceManager::getResourceIcon(qvexres::Icon::kLink);
}

DovWorkspaceDocumentResourcesItem::DovWorkspaceDocumentResourcesItem(DovMainDoc* document,
                                                                     DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_document(document),
      m_label(DovApp::isEtlToolMode() ? QObject::tr("Tool Resources") : QObject::tr("Workspace Resources")),
      m_keywords(document->schemaReaders())
{
  // A reader listed twice is one entry.
  m_keywords.removeDuplicates();
  // Sorts by description, asked for with the same arguments the child entries use for their names,
  // so the order follows the visible text and not the keywords.
  std::sort(m_keywords.begin(), m_keywords.end(), [document](const QString& a, const QString& b) {
    return ui::core::naturalStringCompare(document->keywordDescription(a, true, -1),
                                          document->keywordDescription(b, true, -1));
  });
}

void DovWorkspaceDocumentResourcesItem::createChildren()
{
  for (const QString& k : m_keywords)
    appendChild(new DovWorkspaceDocumentReaderResourceItem(m_document, k, this));
}

QMenu* DovWorkspaceDocumentResourcesItem::contextMenu()
{
  if (isReadOnly())
    return nullptr;
  auto* menu = new QMenu;
  auto* add = new DovReadersAddReaderAsResourceAction(menu);
  add->updateState();
  menu->addAction(add);
  return menu;
}

QIcon DovWorkspaceDocumentResourcesItem::icon() const
{
  return QVEXResourceManager::getResourceIcon(qvexres::Icon::kResourceFolder);
}

// Each matching parameter replaces the one before. With "A_SourceDataset_X" followed by
// "B_DestDataset_Y", the second is kept. If the keyword has no dataset the name stays empty, and
// childCount answers 1 instead of 2.
DovWorkspaceDocumentReaderResourceItem::DovWorkspaceDocumentReaderResourceItem(
    DovMainDoc* document, const QString& keyword, DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_document(document), m_keyword(keyword),
      m_name(document->keywordDescription(keyword, true, -1))
{
  // The reader's source: the last of its parameters that names a dataset.
  if (DatasetMgr* dataset = document->datasetMgr(keyword))
    for (const QString& name : dataset->parameterNames())
      if (name.contains(QLatin1String("DestDataset_")) || name.contains(QLatin1String("SourceDataset_")))
        m_datasetParameter = name;
}

void DovWorkspaceDocumentReaderResourceItem::createChildren()
{
  DatasetMgr* dataset = m_document->datasetMgr(m_keyword);
  if (!m_datasetParameter.isEmpty())
    appendChild(
        new DovWorkspaceDocumentParameterItem(dataset, m_datasetParameter, qvexres::Icon::kParameter, this));
  // Without a dataset an empty parameter group takes this place, since childCount counts the row
  // in either case.
  if (dataset)
    appendChild(new DovWorkspaceDocumentDatasetParametersItem(dataset, qvexres::Icon::kParameter, this));
  else
    appendChild(new DovWorkspaceDocumentCategorizedParametersItem(nullptr, {}, QString(),
                                                                  qvexres::Icon::kParameter, this));
}

QIcon DovWorkspaceDocumentReaderResourceItem::icon() const
{
  return QVEXResourceManager::getResourceIcon(qvexres::Icon::kSchemaReader);
}

QMenu* DovWorkspaceDocumentReaderResourceItem::contextMenu()
{
  auto* menu = new QMenu;
  // The delete entry is left out altogether when the dataset may not be removed; the null argument
  // means the reason is not asked for.
  if (m_document->canRemoveDataset(m_keyword, nullptr))
    menu->addAction(new SchemaReaderDeleteAction(m_document, m_keyword, menu));
  menu->addAction(new SchemaReaderRenameAction(m_document, m_keyword, menu));
  menu->addSeparator();
  menu->addAction(VisualizeAction::createForDataset(m_document, m_keyword, {}, menu));
  menu->addAction(new OpenWorkspaceFolderAction(m_document, m_keyword, menu));
  menu->addAction(new EditDataSetParametersAction(m_document, m_keyword, menu));
  if (const QString topic = helpTopic(); !topic.isEmpty()) {
    menu->addSeparator();
    menu->addAction(new QVEXHelpAction(QObject::tr("&Help"), QString(), topic, menu));
  }
  return menu;
}

QString DovWorkspaceDocumentReaderResourceItem::helpTopic() const
{
  ui::param::model::FormatUtil* formats = ui::param::model::FormatUtil::instance();
  const QString format = m_document->keywordFormat(m_keyword);
  // The second context is used only if the first gives no topic. If both are empty the result is
  // empty, and contextMenu then adds no help entry.
  const QString topic = formats->helpContext(format, 0);
  return topic.isEmpty() ? formats->helpContext(format, 2) : topic;
}

void DovWorkspaceDocumentReaderResourceItem::deleteObject()
{
  // Without an active document controller the call does nothing.
  if (DocumentController* controller = DovApp::activeDocumentController())
    controller->deleteDataset(m_document, m_keyword, true, true);
}

bool DovWorkspaceDocumentNamedConnectionsItem::showsSameAs(const DovWorkspaceDocumentItem& fresh) const
{
  // The cast is unchecked, so the caller must pass an item of this same class; the other overrides
  // of this method rely on that too. Options are compared by address, and a change inside them
  // shows up in the child entries through their reference flag.
  const auto& f = static_cast<const DovWorkspaceDocumentNamedConnectionsItem&>(fresh);
  return m_document == f.m_document && m_database == f.m_database && m_options == f.m_options &&
         m_names == f.m_names;
}

bool DovWorkspaceDocumentNamedConnectionItem::showsSameAs(const DovWorkspaceDocumentItem& fresh) const
{
  const auto& f = static_cast<const DovWorkspaceDocumentNamedConnectionItem&>(fresh);
  // QIcon has no equality operator, so the cache keys stand in for it; copies of one icon share a
  // key.
  return m_document == f.m_document && m_database == f.m_database && m_name == f.m_name &&
         m_icon.cacheKey() == f.m_icon.cacheKey() && m_problem == f.m_problem &&
         m_showReferences == f.m_showReferences;
}

bool DovWorkspaceDocumentResourcesItem::showsSameAs(const DovWorkspaceDocumentItem& fresh) const
{
  const auto& f = static_cast<const DovWorkspaceDocumentResourcesItem&>(fresh);
  // Only keywords and their order count here. A reader renamed without changing its position is
  // noticed by its own entry, which compares the name.
  return m_document == f.m_document && m_label == f.m_label && m_keywords == f.m_keywords;
}

bool DovWorkspaceDocumentReaderResourceItem::showsSameAs(const DovWorkspaceDocumentItem& fresh) const
{
  const auto& f = static_cast<const DovWorkspaceDocumentReaderResourceItem&>(fresh);
  // The dataset parameter is included because it decides whether the entry has one child or two.
  return m_document == f.m_document && m_keyword == f.m_keyword && m_name == f.m_name &&
         m_datasetParameter == f.m_datasetParameter;
}
