#include "dovworkspacedocumenttransformersitem.h"

#include "batchupgradetransformeraction.h"
#include "batchupgradetypedtransformeraction.h"
#include "dovapp.h"
#include "dovdialogeditor.h"
#include "dovsuperdocview.h"
#include "dovworkspacedocumentparameteritem.h"
#include "enabledisableaction.h"
#include "setcreatororderaction.h"
#include "showpackagechangesaction.h"
#include "showtransformerchangesaction.h"
#include "upgradepackageaction.h"
#include "upgradetransformeraction.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "qvexext/qvexhelpengine.h"
#include "qvexext/qvexstockactions.h"
#include "qvexres/qvexresourcemanager.h"
#include "transformercfg.h"
#include "vex/brelk_rest_api/remotepackagemanager.h"
#include "vexpackage/qvexpackagemanager.h"
#include "vexuicore/text.h"

#include <QMenu>
#include <QSet>
#include <algorithm>
#include <iterator>
#include <vector>

namespace {

QString replacementOf(const DovTransformerNode* node)
{
  TransformerCfg* cfg = node->transformerCfg();
  return cfg ? cfg->upgradeTransformerName() : QString();
}

} // namespace

namespace {

using KeyedNodes = std::vector<std::pair<QString, DovTransformerNode*>>;

bool keyLess(const KeyedNodes::value_type& a, const KeyedNodes::value_type& b)
{
  return ui::core::naturalStringCompare(a.first, b.first);
}

// The order the all-transformers group of each document had at its last
// build. The tree is rebuilt after every change, and most changes leave
// nearly all transformers and their texts as they were: those keep their
// order, and only the rest are sorted and merged in. Cached nodes are only
// compared by address with the nodes of now, never followed.
QHash<const DovDoc*, KeyedNodes>& lastOrders()
{
  static QHash<const DovDoc*, KeyedNodes> orders;
  return orders;
}

void sortKeyed(KeyedNodes& keyed) { std::sort(keyed.begin(), keyed.end(), keyLess); }

} // namespace

void sortTransformerNodes(QList<DovTransformerNode*>& nodes)
{
  // Each text is asked once, not at every comparison.
  KeyedNodes keyed;
  keyed.reserve(size_t(nodes.size()));
  for (DovTransformerNode* node : nodes)
    keyed.emplace_back(node->description(), node);
  sortKeyed(keyed);
  for (size_t i = 0; i < keyed.size(); ++i)
    nodes[qsizetype(i)] = keyed[i].second;
}

void sortDocumentTransformerNodes(const DovDoc* document, QList<DovTransformerNode*>& nodes)
{
  QHash<const DovTransformerNode*, QString> texts;
  texts.reserve(nodes.size());
  for (DovTransformerNode* node : nodes)
    texts.insert(node, node->description());
  KeyedNodes& last = lastOrders()[document];
  KeyedNodes kept;
  kept.reserve(size_t(nodes.size()));
  QSet<const DovTransformerNode*> placed;
  for (const auto& entry : last) {
    auto it = texts.constFind(entry.second);
    if (it != texts.constEnd() && *it == entry.first && !placed.contains(entry.second)) {
      kept.push_back(entry);
      placed.insert(entry.second);
    }
  }
  KeyedNodes added;
  for (DovTransformerNode* node : nodes)
    if (!placed.contains(node))
      added.emplace_back(texts.value(node), node);
  sortKeyed(added);
  KeyedNodes merged;
  merged.reserve(kept.size() + added.size());
  std::merge(kept.begin(), kept.end(), added.begin(), added.end(), std::back_inserter(merged), keyLess);
  for (size_t i = 0; i < merged.size(); ++i)
    nodes[qsizetype(i)] = merged[i].second;
  last = std::move(merged);
}

DovWorkspaceDocumentTransformersItem::DovWorkspaceDocumentTransformersItem(
    DovWorkspaceDocumentTransformerType type, const QList<DovTransformerNode*>& transformers,
    DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_type(type)
{
  if (type == UpgradeableTransformers)
    return;
  m_transformers = transformers;
  if (type == AllTransformers && !transformers.isEmpty())
    sortDocumentTransformerNodes(transformers.first()->document(), m_transformers);
  else
    sortTransformerNodes(m_transformers);
  m_objectIds.reserve(m_transformers.size());
  for (DovTransformerNode* node : m_transformers)
    m_objectIds.append(node->id());
  if (!transformers.isEmpty())
    m_document = transformers.first()->document();
  switch (type) {
  case AllTransformers:
    m_label = DovTransformerNode::getContext();
    m_groupIcon = QVEXResourceManager::getResourceIcon(qvexres::Icon::kTransformer);
    break;
  case IncompleteTransformers:
    m_label = QObject::tr("Incomplete Transformers");
    m_groupIcon = QVEXResourceManager::getResourceIcon(qvexres::Icon::kTransformerIncomplete);
    break;
  default:
    m_label = QObject::tr("Disabled Transformers");
    m_groupIcon = QVEXResourceManager::getDisabledResourceIcon(qvexres::Icon::kTransformer);
    break;
  }
}

DovWorkspaceDocumentTransformersItem*
DovWorkspaceDocumentTransformersItem::makeUpgradeableGroup(const QList<DovTransformerNode*>& transformers,
                                                           DovWorkspaceDocumentItem* parent)
{
  auto* group = new DovWorkspaceDocumentTransformersItem(UpgradeableTransformers, {}, parent);
  group->m_label = QObject::tr("Upgradeable Transformers");
  group->m_groupIcon = QVEXResourceManager::getResourceIcon(qvexres::Icon::kTransformerUpgradable);
  if (!transformers.isEmpty())
    group->m_document = transformers.first()->document();
  for (DovTransformerNode* node : transformers) {
    const QString name = node->transformerTypeName();
    QString text;
    if (node->deprecated()) {
      text = QObject::tr("[Version %1 - Replaced by: %2]").arg(node->version(false)).arg(replacementOf(node));
    } else {
      text = QObject::tr("[Version %1 - Latest Version is %2]")
                 .arg(node->version(false))
                 .arg(node->version(true));
    }
    group->m_upgradeableByLabel[name + QLatin1Char(' ') + text].append(node);
  }
  return group;
}

int DovWorkspaceDocumentTransformersItem::childCount() const
{
  return m_type == UpgradeableTransformers ? int(m_upgradeableByLabel.size()) : int(m_transformers.size());
}

void DovWorkspaceDocumentTransformersItem::createChildren()
{
  if (m_type != UpgradeableTransformers) {
    for (DovTransformerNode* node : m_transformers)
      appendChild(new DovWorkspaceDocumentTransformerItem(node, this));
    return;
  }
  QStringList labels = m_upgradeableByLabel.keys();
  ui::core::sortStringList(labels, 0);
  for (const QString& label : labels)
    appendChild(
        new DovWorkspaceDocumentUpgradeableTransformerItem(label, m_upgradeableByLabel.value(label), this));
}

QString DovWorkspaceDocumentTransformersItem::countSuffix() const
{
  if (m_type != UpgradeableTransformers)
    return DovWorkspaceDocumentItem::countSuffix();
  int total = 0;
  for (const auto& list : m_upgradeableByLabel)
    total += int(list.size());
  return QStringLiteral(" (%1)").arg(total);
}

QMenu* DovWorkspaceDocumentTransformersItem::contextMenu()
{
  auto* menu = new QMenu;
  if (m_type == AllTransformers && m_document) {
    menu->addAction(new SetCreatorOrderAction(m_document, menu));
  } else if (m_type == DisabledTransformers) {
    DovSuperDocView* view = superDocView();
    if (DovCanvas* canvas = view ? view->currentCanvas() : nullptr) {
      auto* action = new EnableDisableAction(canvas, m_objectIds, DovObjProps::Transformer, true, menu);
      action->setText(QObject::tr("Enable All Transformers"));
      action->setShortcut(QKeySequence());
      menu->addAction(action);
    }
  } else if (m_type == UpgradeableTransformers && m_document) {
    menu->addAction(new BatchUpgradeTransformerAction(m_document, menu));
  }
  return menu;
}

DovWorkspaceDocumentTransformerItem::DovWorkspaceDocumentTransformerItem(DovTransformerNode* node,
                                                                         DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_document(node->document()), m_node(node),
      m_label(node->description()), m_id(node->id())
{
  qvexres::Icon key = qvexres::Icon::kTransformer;
  switch (node->transformerType()) {
  case 1:
    key = qvexres::Icon::kTransformerLinked;
    break;
  case 2:
    key = qvexres::Icon::kTransformerEmbedded;
    break;
  default:
    break;
  }
  m_icon = node->isEnabled() ? QVEXResourceManager::getResourceIcon(key)
                             : QVEXResourceManager::getDisabledResourceIcon(key);
}

void DovWorkspaceDocumentTransformerItem::createChildren()
{
  appendChild(new DovWorkspaceDocumentCategorizedParametersItem(m_node, m_node->parameterNames(), QString(),
                                                                qvexres::Icon::kParameter, this));
}

bool DovWorkspaceDocumentTransformerItem::openEditor()
{
  DovObject* object = m_document ? m_document->objectWithID(m_id) : nullptr;
  if (!object)
    return false;
  DovDialogEditor editor(DovApp::dialogParent());
  object->edit(&editor);
  return true;
}

QMenu* DovWorkspaceDocumentTransformerItem::contextMenu()
{
  auto* menu = new QMenu;
  menu->addAction(new UpgradeTransformerAction(m_document, m_id, menu));
  return menu;
}

DovWorkspaceDocumentUpgradeableTransformerItem::DovWorkspaceDocumentUpgradeableTransformerItem(
    const QString& label, const QList<DovTransformerNode*>& transformers, DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_firstTransformerId(transformers.first()->id()),
      m_document(transformers.first()->document()), m_label(label), m_transformers(transformers)
{
  sortTransformerNodes(m_transformers);
}

void DovWorkspaceDocumentUpgradeableTransformerItem::createChildren()
{
  for (DovTransformerNode* node : m_transformers)
    appendChild(new DovWorkspaceDocumentTransformerItem(node, this));
}

QIcon DovWorkspaceDocumentUpgradeableTransformerItem::icon() const
{
  return QVEXResourceManager::getResourceIcon(qvexres::Icon::kTransformerUpgradable);
}

QMenu* DovWorkspaceDocumentUpgradeableTransformerItem::contextMenu()
{
  auto* menu = new QMenu;
  menu->addAction(
      new BatchUpgradeTypedTransformerAction(m_document, m_transformers.first()->id(), true, menu));
  menu->addAction(new ShowTransformerChangesAction(m_document, m_firstTransformerId, menu));
  return menu;
}

QString DovWorkspaceDocumentUpgradeableTransformerItem::helpTopic() const
{
  // The item's help is what the newer version changes.
  const QString key = QStringLiteral("vxtchanges_") + m_label;
  ShowTransformerChangesAction changes(m_document, m_firstTransformerId);
  QVEXHelpEngine::instance()->addKeywordForHtml(key, changes.changeLog());
  return key;
}

namespace {

class PackageItem : public DovWorkspaceDocumentItem
{
public:
  PackageItem(const vex::internal::_v0::pkg::PackageInfo& package, DovWorkspaceDocumentItem* parent)
      : DovWorkspaceDocumentItem(parent)
  {
    const QString name = package.packageName().toQString();
    QVEXPackageManager* packages = QVEXPackageManager::instance();
    m_label =
        QObject::tr("%1 [Version %2 - Latest Version %3]")
            .arg(package.displayName().toQString(), packages ? packages->packageVersion(name) : QString(),
                 packages ? packages->currentVersion(name) : QString());
    m_help = QStringLiteral("vpkg_") + name;
    m_packageName = name;
  }
  int childCount() const override { return 0; }
  void createChildren() override {}
  QString name() const override { return m_label; }
  QIcon icon() const override { return QVEXResourceManager::getResourceIcon(qvexres::Icon::kVexPackage); }
  QString helpTopic() const override { return m_help; }
  QMenu* contextMenu() override
  {
    // Without the exchange there is nothing to compare or download.
    if (!vex::brelk_rest_api::RemotePackageFetcher::instance())
      return nullptr;
    auto* menu = new QMenu;
    menu->addAction(new ShowPackageChangesAction(document(), m_packageName, menu));
    menu->addAction(new UpgradePackageAction(document(), m_packageName, menu));
    if (!m_help.isEmpty()) {
      menu->addSeparator();
      menu->addAction(new QVEXHelpAction(QObject::tr("&Help"), QString(), m_help, menu));
    }
    return menu;
  }

private:
  DovDoc* document() const
  {
    auto* group = static_cast<const DovWorkspaceDocumentUpgradeablePackagesItem*>(parent());
    return group ? group->document() : nullptr;
  }

  QString m_label;
  QString m_help;
  QString m_packageName;
};

} // namespace

DovWorkspaceDocumentUpgradeablePackagesItem::DovWorkspaceDocumentUpgradeablePackagesItem(
    DovDoc* document, const QList<vex::internal::_v0::pkg::PackageInfo>& packages,
    DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_document(document), m_packages(packages)
{}

void DovWorkspaceDocumentUpgradeablePackagesItem::createChildren()
{
  for (const auto& package : m_packages)
    appendChild(new PackageItem(package, this));
}

QIcon DovWorkspaceDocumentUpgradeablePackagesItem::icon() const
{
  return QVEXResourceManager::getResourceIcon(qvexres::Icon::kVexPackage);
}
