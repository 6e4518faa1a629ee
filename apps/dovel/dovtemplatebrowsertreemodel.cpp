/*
 * Builds the template browser's tree of sources and turns catalogue records into list rows. The
 * top items ask the shared TemplateLists for their records on each call, and a category row passes
 * the request on to its parent. The exchange branch is filled in two steps: setupModel or
 * refreshRemoteItem shows a placeholder and starts a fetch, then finishedRemoteFetch runs
 * updateModel, which puts in the categories and emits itemAdded. setupModel has to come first,
 * because it creates the exchange item the other two work on.
 */
#include "dovtemplatebrowsertreemodel.h"

#include "qvexres/qvexresourcemanager.h"
#include "vex/brelk_rest_api/templatelists.h"
#include "vexuicore/safetextdocument.h"

#include <QCoreApplication>
#include <QFont>

using vex::brelk_rest_api::TemplateInfo;
using vex::brelk_rest_api::TemplateLists;

namespace {
QString tr(const char* text) { return QCoreApplication::translate("DovTemplateBrowser", text); }
} // namespace

// ---- Tree items --------------------------------------------------------

DovTemplateTreeItem::DovTemplateTreeItem(const QString& text, QStandardItem* parent)
    : QStandardItem(text), m_parentItem(dynamic_cast<DovTemplateTreeItem*>(parent))
{
  setEditable(false);
}
DovTemplateTreeItem::~DovTemplateTreeItem() = default;

DovTemplateTypeTreeItem::DovTemplateTypeTreeItem(const QString& text, TemplateLists* catalogue)
    : DovTemplateTreeItem(text, nullptr), m_catalogue(catalogue)
{
  // A new item has no font role yet, so the heading starts from the default font; 10 points become
  // 12, in bold.
  QFont font = data(Qt::FontRole).isValid() ? data(Qt::FontRole).value<QFont>() : QFont();
  font.setWeight(QFont::Bold);
  font.setPointSizeF(font.pointSizeF() * 1.2);
  setData(font, Qt::FontRole);
}
DovTemplateTypeTreeItem::~DovTemplateTypeTreeItem() = default;

DovTemplateTypeRecentTreeItem::DovTemplateTypeRecentTreeItem(TemplateLists* catalogue)
    : DovTemplateTypeTreeItem(tr("Recent Templates"), catalogue)
{}
DovTemplateTypeRecentTreeItem::~DovTemplateTypeRecentTreeItem() = default;

QList<TemplateInfo> DovTemplateTypeRecentTreeItem::templates() const
{
  QList<TemplateInfo> list = DovTemplateBrowserTreeModel::newWorkspaceEntries();
  list += m_catalogue->templates(vex::brelk_rest_api::Recent);
  for (TemplateInfo info : m_catalogue->templates(vex::brelk_rest_api::BuiltIn)) {
    // The loop variable is a copy, so the catalogue's own records keep their kind. With BuiltIn
    // left in place, DovTemplateListItem would take the row for an entry that starts a blank
    // workspace and skip the check for a newer build.
    info.type = kShippedTemplateKind;
    info.keyType = vex::brelk_rest_api::Recent;
    list << info;
  }
  return list;
}

QList<TemplateInfo> DovTemplateTypeRecentTreeItem::categoryTemplates(const QString& category) const
{
  return m_catalogue->templates(vex::brelk_rest_api::Recent, category);
}

DovTemplateTypeRemoteTreeItem::DovTemplateTypeRemoteTreeItem(TemplateLists* catalogue)
    : DovTemplateTypeTreeItem(tr("Brelk Templates"), catalogue)
{}
DovTemplateTypeRemoteTreeItem::~DovTemplateTypeRemoteTreeItem() = default;

QList<TemplateInfo> DovTemplateTypeRemoteTreeItem::templates() const
{
  return m_catalogue->templates(vex::brelk_rest_api::Exchange);
}

QList<TemplateInfo> DovTemplateTypeRemoteTreeItem::categoryTemplates(const QString& category) const
{
  return m_catalogue->templates(vex::brelk_rest_api::Exchange, category);
}

DovTemplateCategoryTreeItem::DovTemplateCategoryTreeItem(const QString& text, QStandardItem* parent)
    : DovTemplateTreeItem(text, parent)
{}
DovTemplateCategoryTreeItem::~DovTemplateCategoryTreeItem() = default;

QList<TemplateInfo> DovTemplateCategoryTreeItem::templates() const
{
  // The row's text doubles as the lookup name, so changing how a category is displayed also
  // changes which records it finds.
  return parentTreeItem() ? parentTreeItem()->categoryTemplates(text()) : QList<TemplateInfo>();
}

QString DovTemplateCategoryTreeItem::key() const
{
  // The source's key comes first, so equal category names under different sources stay distinct:
  // "Roads" below the exchange gives "4Roads".
  return parentTreeItem() ? parentTreeItem()->key() + text() : text();
}

// ---- Tree model ----------------------------------------------------------

DovTemplateBrowserTreeModel::DovTemplateBrowserTreeModel(TemplateLists* catalogue, QObject* parent)
    : QStandardItemModel(parent), m_catalogue(catalogue)
{}

QList<TemplateInfo> DovTemplateBrowserTreeModel::newWorkspaceEntries()
{
  TemplateInfo blank;
  blank.type = vex::brelk_rest_api::BuiltIn;
  blank.keyType = vex::brelk_rest_api::Recent;
  blank.name = tr("Blank Workspace");
  blank.path = QStringLiteral("__blank__workspace__");
  blank.description = tr("<b>Blank Workspace</b><p>Creates an empty workspace.</p>");
  // The copy keeps type and keyType, so the list item tells the two entries apart by path alone,
  // which here is a marker and not a file.
  TemplateInfo generate = blank;
  generate.name = tr("Generate Workspace");
  generate.path = QStringLiteral("__generate__");
  generate.description =
      tr("<b>Generate Workspace</b><p>Shows the workspace generation dialog, which builds a "
         "workspace from a source and a destination format.</p>");
  return {blank, generate};
}

void DovTemplateBrowserTreeModel::appendLoadingRow()
{
  auto* loading = new DovTemplateCategoryTreeItem(tr("Loading..."), m_remote);
  QFont font = m_remote->data(Qt::FontRole).value<QFont>();
  font.setWeight(QFont::Light);
  font.setItalic(true);
  loading->setData(font, Qt::FontRole);
  m_remote->appendRow(loading);
}

QModelIndex DovTemplateBrowserTreeModel::setupModel()
{
  appendRow(new DovTemplateTypeRecentTreeItem(m_catalogue));
  m_remote = new DovTemplateTypeRemoteTreeItem(m_catalogue);
  appendRow(m_remote);
  // The placeholder and the connection have to be in place before the fetch starts; otherwise a
  // fetch that finishes at once would leave the loading row behind the categories or go unnoticed.
  appendLoadingRow();
  connect(m_catalogue, &TemplateLists::finishedRemoteFetch, this, &DovTemplateBrowserTreeModel::updateModel);
  m_catalogue->startRemoteFetch(TemplateLists::FirstFetch);
  return m_remote->index();
}

void DovTemplateBrowserTreeModel::updateModel()
{
  if (!m_remote)
    return;
  // Row 0 is the placeholder, which setupModel and refreshRemoteItem leave as the only child
  // before they start a fetch.
  if (m_remote->rowCount() > 0)
    m_remote->removeRow(0);
  QStringList names = m_catalogue->categories(vex::brelk_rest_api::Exchange);
  // QString's operator< compares code units and ignores the locale, so "Zoo" sorts before "air".
  std::sort(names.begin(), names.end());
  for (const QString& name : names)
    m_remote->appendRow(new DovTemplateCategoryTreeItem(name, m_remote));
  emit itemAdded(m_remote->index());
}

void DovTemplateBrowserTreeModel::refreshRemoteItem()
{
  if (!m_remote)
    return;
  m_remote->removeRows(0, m_remote->rowCount());
  appendLoadingRow();
  m_catalogue->startRemoteFetch(TemplateLists::Refresh);
}

// ---- List item -----------------------------------------------------------

bool isNewerTemplateBuild(const QString& buildNumber)
{
  bool ok = false;
  // The division drops the last three digits, so only the major part counts: against 24627,
  // "24999" gives 24 and is not newer, while "25000" gives 25 and is. Empty or non-numeric text
  // fails the conversion and counts as not newer.
  const int build = buildNumber.toInt(&ok);
  return ok && build / 1000 > kDovelBuildNumber / 1000;
}

DovTemplateListItem::DovTemplateListItem(const TemplateInfo& info) : QStandardItem(info.name), m_info(info)
{
  setEditable(false);
  const bool isNewEntry = info.type == vex::brelk_rest_api::BuiltIn;
  const bool generate = info.path == QLatin1String("__generate__");
  // Entries of type BuiltIn are never flagged; for the others the flag selects the icon and puts
  // the warning before the path in the tooltip.
  m_newerVersion = !isNewEntry && isNewerTemplateBuild(info.buildNumber);
  if (isNewEntry) {
    setToolTip(generate ? tr("Show workspace generation dialog") : tr("Create a blank workspace"));
    setIcon(QVEXResourceManager::getResourceIcon(generate ? qvexres::Icon::kWorkspaceGenerate
                                                          : qvexres::Icon::kGenericNew));
  } else {
    QString tip = info.path;
    if (m_newerVersion)
      tip.prepend(tr("This template was saved with a newer version of VEX Dovel than\nthe current version. "
                     "Template may not work as expected.\n\n"));
    setToolTip(ui::core::plainToolTip(tip));
    setIcon(QVEXResourceManager::getResourceIcon(m_newerVersion ? qvexres::Icon::kVxwtNew
                                                                : qvexres::Icon::kVxwt));
  }
}
DovTemplateListItem::~DovTemplateListItem() = default;
