#include "dovtemplatebrowser.h"

#include "vex/brelk_rest_api/templateinfo.h"
#include "vex/brelk_rest_api/templatelists.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <utility>

using vex::brelk_rest_api::TemplateInfo;
using vex::brelk_rest_api::TemplateLists;

namespace {
constexpr int kInfoIndexRole = Qt::UserRole + 1;
// Templates that ship with the program are template files on disk; they are
// handed out under this kind so that opening them reads the file (kind 1 is
// kept for the entries of the "New" group).
constexpr int kShippedTemplateKind = 3;
} // namespace

DovTemplateBrowser::DovTemplateBrowser(QWidget* parent) : QVEXDialog(parent)
{
  setObjectName("DovTemplateBrowser");
  setWindowTitle(tr("Create Workspace from Template"));
  setModal(true);

  m_lists = new TemplateLists(this);

  auto* layout = new QVBoxLayout(this);
  m_tree = new QTreeWidget(this);
  m_tree->setObjectName("TemplateTree");
  m_tree->setHeaderHidden(true);
  m_tree->setColumnCount(1);
  m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
  layout->addWidget(m_tree, 1);

  m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  QPushButton* refresh = m_buttons->addButton(tr("Refresh"), QDialogButtonBox::ActionRole);
  refresh->setObjectName("RefreshButton");
  layout->addWidget(m_buttons);

  connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(refresh, &QPushButton::clicked, this, &DovTemplateBrowser::refreshRemoteItems);
  connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &DovTemplateBrowser::updateOkButton);
  connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    if (infoOf(item))
      accept();
  });
  connect(m_lists, &TemplateLists::finishedRemoteFetch, this, &DovTemplateBrowser::onRemoteFetchFinished);

  fillLocalGroups();
  m_remoteGroup = addGroup(tr("Brelk Templates"), "BrelkTemplatesGroup");
  updateOkButton();
  m_lists->startRemoteFetch(TemplateLists::FirstFetch);
}

DovTemplateBrowser::~DovTemplateBrowser() { qDeleteAll(m_infos); }

QTreeWidgetItem* DovTemplateBrowser::addGroup(const QString& title, const QString& objectName)
{
  auto* group = new QTreeWidgetItem(m_tree, QStringList{title});
  group->setData(0, Qt::AccessibleDescriptionRole, objectName);
  group->setFlags(Qt::ItemIsEnabled);
  group->setExpanded(true);
  return group;
}

void DovTemplateBrowser::addTemplateItem(QTreeWidgetItem* group, const TemplateInfo& info,
                                         const QString& toolTip)
{
  const QString title = info.name.isEmpty() ? info.path : info.name;
  auto* item = new QTreeWidgetItem(group, QStringList{title});
  item->setToolTip(0, toolTip.isEmpty() ? info.description : toolTip);
  item->setData(0, kInfoIndexRole, int(m_infos.size()));
  m_infos.append(new TemplateInfo(info));
}

void DovTemplateBrowser::fillLocalGroups()
{
  QTreeWidgetItem* newGroup = addGroup(tr("New"), "NewGroup");
  TemplateInfo blank;
  blank.type = blank.keyType = vex::brelk_rest_api::BuiltIn;
  blank.name = tr("Blank Workspace");
  blank.path = QStringLiteral("__blank__workspace__");
  addTemplateItem(newGroup, blank, tr("Create a blank workspace"));
  TemplateInfo generate = blank;
  generate.name = tr("Generate Workspace");
  generate.path = QStringLiteral("__generate__");
  addTemplateItem(newGroup, generate, tr("Show workspace generation dialog"));

  QTreeWidgetItem* recentGroup = addGroup(tr("Recent Templates"), "RecentTemplatesGroup");
  for (const TemplateInfo& info : m_lists->templates(vex::brelk_rest_api::Recent))
    addTemplateItem(recentGroup, info);

  const QList<TemplateInfo> shipped = m_lists->templates(vex::brelk_rest_api::BuiltIn);
  if (!shipped.isEmpty()) {
    QTreeWidgetItem* shippedGroup = addGroup(tr("Templates"), "TemplatesGroup");
    for (TemplateInfo info : shipped) {
      info.type = kShippedTemplateKind;
      addTemplateItem(shippedGroup, info);
    }
  }
}

void DovTemplateBrowser::fillRemoteGroup()
{
  const auto children = m_remoteGroup->takeChildren();
  // Their records stay in m_infos (indexes must not move); only the items go.
  qDeleteAll(children);
  for (const TemplateInfo& info : m_lists->templates(vex::brelk_rest_api::Exchange))
    addTemplateItem(m_remoteGroup, info);
  m_remoteGroup->setExpanded(true);
}

void DovTemplateBrowser::refreshRemoteItems() { m_lists->startRemoteFetch(TemplateLists::Refresh); }

void DovTemplateBrowser::onRemoteFetchFinished()
{
  fillRemoteGroup();
  m_remoteItemsReloaded = true;
  updateOkButton();
}

const TemplateInfo* DovTemplateBrowser::infoOf(const QTreeWidgetItem* item) const
{
  if (!item)
    return nullptr;
  const QVariant index = item->data(0, kInfoIndexRole);
  if (!index.isValid())
    return nullptr;
  return m_infos.value(index.toInt(), nullptr);
}

TemplateInfo DovTemplateBrowser::selectedTemplate() const
{
  const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
  const TemplateInfo* info = selected.isEmpty() ? nullptr : infoOf(selected.first());
  return info ? *info : TemplateInfo();
}

bool DovTemplateBrowser::takeRemoteItemsReloaded() { return std::exchange(m_remoteItemsReloaded, false); }

bool DovTemplateBrowser::selectTemplate(int kind, const QString& path)
{
  for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
    const TemplateInfo* info = infoOf(*it);
    if (info && info->type == kind && info->path == path) {
      m_tree->clearSelection();
      (*it)->setSelected(true);
      m_tree->setCurrentItem(*it);
      return true;
    }
  }
  return false;
}

void DovTemplateBrowser::updateOkButton()
{
  if (QPushButton* ok = m_buttons->button(QDialogButtonBox::Ok))
    ok->setEnabled(!selectedTemplate().isEmpty());
}
