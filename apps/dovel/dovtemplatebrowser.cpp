#include "dovtemplatebrowser.h"

#include "dovtemplatebrowsertreemodel.h"
#include "dovtemplateindexer.h"

#include "qvexext/qvexdocumentpropertiestabwidget.h"
#include "qvexext/qvexpushbutton.h"
#include "qvexext/searchbar.h"
#include "qvexres/qvexresourcemanager.h"
#include "vex/brelk_rest_api/templatelists.h"
#include "vexuicore/safetextdocument.h"
#include "vexuicore/settingsmanager.h"
#include "vexuicore/text.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QMovie>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <utility>

using vex::brelk_rest_api::TemplateInfo;
using vex::brelk_rest_api::TemplateLists;

namespace {

struct LastSelection
{
  QString source;
  QString category;
  QString templateName;
};

LastSelection& lastSelection()
{
  static LastSelection selection;
  return selection;
}

// The browser's layout entries; older releases kept the splitters under
// "/Templates" and the size under "Window States/TemplateBrowser", read once
// when the current entries are missing and then removed.
const QString kSettingsGroup = QStringLiteral("Window States/Templates");
const QString kSizeKey = QStringLiteral("Templates/TemplateBrowserWindowSize");
const QString kVerticalKey = QStringLiteral("TemplateBrowserVerticalSplitterState");
const QString kHorizontalKey = QStringLiteral("TemplateBrowserHorizontalSplitterState");
const QString kOlderGroup = QStringLiteral("/Templates");
const QString kOlderSizeKey = QStringLiteral("Window States/TemplateBrowser");

} // namespace

// ---- Small widgets ---------------------------------------------------------

void QVEXLabelButton::mousePressEvent(QMouseEvent* event)
{
  if (event->button() == Qt::LeftButton)
    emit clicked();
}

DovTemplateOverlayReloadButton::DovTemplateOverlayReloadButton(const QString& imagePath,
                                                               const QString& moviePath, QWidget* parent)
    : QWidget(parent), m_pixmap(imagePath), m_label(new QVEXLabelButton(this)),
      m_movie(new QMovie(moviePath, {}, this))
{
  setObjectName(QStringLiteral("TemplateReloadButton"));
  m_movie->setScaledSize(QSize(16, 16));
  if (m_pixmap.isNull())
    m_pixmap = QVEXResourceManager::getResourceIcon(qvexres::Icon::kGenericRefresh).pixmap(16, 16);
  m_label->setContentsMargins(0, 2, 2, 0);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addStretch(1);
  layout->addWidget(m_label);
  setContentsMargins(0, 0, 0, 0);
  connect(m_label, &QVEXLabelButton::clicked, this, &DovTemplateOverlayReloadButton::buttonClicked);
  setPixmap();
}

void DovTemplateOverlayReloadButton::setPixmap()
{
  m_busy = false;
  m_movie->stop();
  m_label->clear();
  m_label->setPixmap(m_pixmap.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  m_label->setToolTip(tr("Refresh"));
}

void DovTemplateOverlayReloadButton::setMovie()
{
  m_busy = true;
  m_label->clear();
  m_label->setMovie(m_movie);
  m_movie->start();
  m_label->setToolTip(QString());
}

void DovTemplateOverlayReloadButton::setToolTip(const QString& text) { m_label->setToolTip(text); }

// ---- Dialog ----------------------------------------------------------------

DovTemplateBrowser::DovTemplateBrowser(QWidget* parent)
    : QVEXDialog(QVEXStringPairList{{QStringLiteral("dov_template_browser"), QString()}}, parent)
{
  setObjectName(QStringLiteral("DovTemplateBrowser"));
  m_catalogue = new TemplateLists(this);
  setWindowTitle(tr("Create Workspace from Template"));

  m_treeModel = new DovTemplateBrowserTreeModel(m_catalogue, this);
  m_proxy = new DovTemplateBrowserFilterProxyModel(m_catalogue,
                                                   DovTemplateBrowserTreeModel::newWorkspaceEntries(), this);
  m_proxy->setSourceModel(m_treeModel);
  m_tree = new QTreeView(this);
  m_tree->setObjectName(QStringLiteral("TemplateTree"));
  m_tree->setModel(m_proxy);
  m_tree->header()->hide();
  m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
  m_tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  m_listModel = new QStandardItemModel(this);
  m_list = new QListView(this);
  m_list->setObjectName(QStringLiteral("TemplateList"));
  m_list->setModel(m_listModel);
  m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_list->setIconSize(QSize(24, 24));

  m_description = new QTextEdit(this);
  // Descriptions come from template files: they read no picture from outside.
  m_description->setDocument(new ui::core::SafeTextDocument(m_description));
  m_description->setReadOnly(true);
  m_description->setFrameShape(QFrame::NoFrame);
  m_properties = new QVEXDocumentPropertiesTabWidget(false, this);
  m_reload =
      new DovTemplateOverlayReloadButton(QVEXResourceManager::getResource(qvexres::Icon::kGenericRefresh),
                                         QVEXResourceManager::getResource(qvexres::Icon::kBusyGif), this);
  m_details = new QStackedWidget(this);
  auto* frame = new QFrame(m_details);
  frame->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->setContentsMargins(0, 0, 0, 0);
  frameLayout->addWidget(m_description);
  m_details->addWidget(frame);
  m_details->addWidget(m_properties);

  setupTreeViewData();

  m_vertical = new QSplitter(Qt::Vertical, this);
  m_vertical->addWidget(m_list);
  m_vertical->addWidget(m_details);
  m_vertical->setChildrenCollapsible(false);
  m_horizontal = new QSplitter(Qt::Horizontal, this);
  m_horizontal->addWidget(m_tree);
  m_horizontal->addWidget(m_vertical);
  m_horizontal->setChildrenCollapsible(false);
  m_horizontal->setStretchFactor(1, 1);

  m_searchBar = new ui::ext::SearchBar(QStringLiteral("filter"), QString(), this);
  m_searchBar->lineEdit()->setMinimumWidth(200);
  m_searchBar->lineEdit()->setPlaceholderText(tr("Filter"));
  m_filterTimer = new QTimer(this);
  m_filterTimer->setSingleShot(true);
  m_filterTimer->setInterval(50);
  connect(m_searchBar->lineEdit(), &QLineEdit::textChanged, m_filterTimer, qOverload<>(&QTimer::start));
  connect(m_filterTimer, &QTimer::timeout, this, &DovTemplateBrowser::applyFilter);

  m_choose = new QVEXPushButton(QStringLiteral("chooseButton"), tr("Choose"), this);
  auto* cancel = new QVEXPushButton(QStringLiteral("cancel"), tr("Cancel"), this);
  auto* buttons = new QDialogButtonBox(Qt::Horizontal, this);
  buttons->addButton(m_choose, QDialogButtonBox::AcceptRole);
  buttons->addButton(cancel, QDialogButtonBox::RejectRole);
  connect(m_choose, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(addHelpButton());
  bottom->addStretch(1);
  bottom->addWidget(m_searchBar);
  bottom->addSpacing(10);
  bottom->addWidget(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_horizontal, 1);
  layout->addLayout(bottom);

  m_tree->expandAll();
  m_tree->setRootIsDecorated(false);

  connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &DovTemplateBrowser::updateTemplateListView);
  connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &DovTemplateBrowser::setTemplateDetailView);
  connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &DovTemplateBrowser::updateChooseButton);
  connect(m_listModel, &QAbstractItemModel::modelReset, this, &DovTemplateBrowser::updateChooseButton);
  connect(m_listModel, &QAbstractItemModel::rowsRemoved, this, &DovTemplateBrowser::updateChooseButton);

  m_recentLimit = ui::core::SettingsManager::instance()->getSettingInt(QStringLiteral("Max MRU"), 10,
                                                                       ui::core::VEXStatValType(1));

  m_tree->setCurrentIndex(m_proxy->index(0, 0));
  updateChooseButton();

  m_list->installEventFilter(this);
  m_list->viewport()->installEventFilter(this);
  m_tree->installEventFilter(this);

  int widest = 0;
  for (int row = 0; row < m_treeModel->rowCount(); ++row) {
    QStandardItem* item = m_treeModel->item(row);
    const QFont font = item->data(Qt::FontRole).value<QFont>();
    widest = std::max(widest, QFontMetrics(font).horizontalAdvance(item->text()));
  }
  const int scrollBar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  m_tree->setMinimumWidth(widest + scrollBar + 24);

  restoreLayoutSettings();
  m_choose->setDefault(true);
  m_proxy->indexer()->start();
}

DovTemplateBrowser::~DovTemplateBrowser()
{
  saveLayoutSettings();
  m_proxy->indexer()->wait();
}

QLineEdit* DovTemplateBrowser::filterField() const { return m_searchBar->lineEdit(); }
QPushButton* DovTemplateBrowser::chooseButton() const { return m_choose; }

void DovTemplateBrowser::forgetLastSelection() { lastSelection() = LastSelection(); }

void DovTemplateBrowser::setupTreeViewData()
{
  connect(m_treeModel, &DovTemplateBrowserTreeModel::itemAdded, this,
          [this](const QModelIndex& source) { m_tree->expand(m_proxy->mapFromSource(source)); });
  connect(m_catalogue, &TemplateLists::startedRemoteFetch, m_reload,
          &DovTemplateOverlayReloadButton::setMovie);
  const QModelIndex remote = m_treeModel->setupModel();
  m_tree->setIndexWidget(m_proxy->mapFromSource(remote), m_reload);
  connect(m_treeModel, &DovTemplateBrowserTreeModel::itemAdded, m_reload,
          &DovTemplateOverlayReloadButton::setPixmap);
  connect(m_reload, &DovTemplateOverlayReloadButton::buttonClicked, this,
          &DovTemplateBrowser::reloadRemoteItems);
  connect(m_treeModel, &DovTemplateBrowserTreeModel::itemAdded, this,
          &DovTemplateBrowser::restoreTreeSelection);
  connect(m_treeModel, &DovTemplateBrowserTreeModel::itemAdded, this, &DovTemplateBrowser::updateSearchIndex);
}

void DovTemplateBrowser::updateTemplateListView(const QModelIndex& index)
{
  if (index != m_tree->currentIndex())
    return;
  fillList(index);
}

void DovTemplateBrowser::fillList(const QModelIndex& index)
{
  auto* row = dynamic_cast<DovTemplateTreeItem*>(m_treeModel->itemFromIndex(m_proxy->mapToSource(index)));
  if (!row)
    return;
  m_tree->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Current);
  m_listModel->clear();
  m_description->clear();
  m_properties->clear();

  bool isNumber = false;
  const int number = row->key().toInt(&isNumber);
  const bool recent = isNumber && number == vex::brelk_rest_api::Recent;
  const QString filter = m_proxy->filterText();
  QList<TemplateInfo> records =
      filter.isEmpty() ? row->templates() : m_proxy->indexer()->search(row->key(), filter);
  if (!recent)
    std::stable_sort(records.begin(), records.end(), [](const TemplateInfo& a, const TemplateInfo& b) {
      return ui::core::naturalStringCompare(a.name, b.name);
    });
  int recentCount = 0;
  for (const TemplateInfo& info : std::as_const(records)) {
    // Only the recent templates themselves count against the limit.
    if (recent && info.type == vex::brelk_rest_api::Recent) {
      if (recentCount == m_recentLimit)
        continue;
      ++recentCount;
    }
    m_listModel->appendRow(new DovTemplateListItem(info));
  }
  if (m_listModel->rowCount() > row->defaultRow())
    m_list->setCurrentIndex(m_listModel->index(row->defaultRow(), 0));
  restoreListSelection();
  if (m_focusListOnNextFill) {
    m_list->setFocus();
    m_focusListOnNextFill = false;
  }
  updateChooseButton();
}

void DovTemplateBrowser::setTemplateDetailView(const QModelIndex& index)
{
  auto* item = dynamic_cast<DovTemplateListItem*>(m_listModel->itemFromIndex(index));
  if (!item)
    return;
  const TemplateInfo& info = item->info();
  if (info.type == vex::brelk_rest_api::BuiltIn) {
    m_details->setCurrentIndex(0);
    m_description->setHtml(info.description);
    return;
  }
  m_details->setCurrentIndex(1);
  QHash<QString, QString> values = info.properties;
  if (values.isEmpty()) {
    // A recent template or an exchange record: what the record itself says.
    values.insert(QStringLiteral("TITLE"), info.name);
    if (!info.category.isEmpty())
      values.insert(QStringLiteral("CATEGORY"), info.category);
    if (!info.description.isEmpty())
      values.insert(QStringLiteral("DESCRIPTION"), info.description);
  }
  m_properties->setValues(values, false);
  const QString filter = m_proxy->filterText();
  if (!filter.isEmpty()) {
    m_properties->setHighlightText(filter);
    m_properties->highlight();
  }
}

void DovTemplateBrowser::clearListView()
{
  auto* row = m_treeModel->itemFromIndex(m_proxy->mapToSource(m_tree->currentIndex()));
  if (!dynamic_cast<DovTemplateTypeRemoteTreeItem*>(row))
    return;
  m_listModel->clear();
  m_description->clear();
  m_properties->clear();
}

void DovTemplateBrowser::reloadRemoteItems()
{
  m_remoteItemsReloaded = true;
  clearListView();
  m_treeModel->refreshRemoteItem();
}

void DovTemplateBrowser::applyFilter()
{
  m_proxy->setFilterText(m_searchBar->lineEdit()->text());
  m_tree->expandAll();
  QModelIndex current = m_tree->currentIndex();
  if (!current.isValid())
    current = m_proxy->index(0, 0);
  m_tree->setCurrentIndex(current);
  fillList(current);
}

void DovTemplateBrowser::updateSearchIndex()
{
  m_proxy->indexer()->update(m_catalogue->templateInfoDict(vex::brelk_rest_api::Exchange));
  if (!m_proxy->filterText().isEmpty())
    applyFilter();
}

void DovTemplateBrowser::updateChooseButton() { m_choose->setEnabled(m_list->currentIndex().isValid()); }

void DovTemplateBrowser::rememberSelection()
{
  QStandardItem* row = m_treeModel->itemFromIndex(m_proxy->mapToSource(m_tree->currentIndex()));
  if (!row)
    return;
  LastSelection& last = lastSelection();
  last = LastSelection();
  if (row->parent()) {
    last.category = row->text();
    last.source = row->parent()->text();
  } else {
    last.source = row->text();
  }
  const QModelIndex current = m_list->currentIndex();
  if (current.isValid())
    last.templateName = current.data().toString();
}

void DovTemplateBrowser::restoreTreeSelection()
{
  const LastSelection& last = lastSelection();
  if (last.source.isEmpty())
    return;
  QStandardItem* target = nullptr;
  for (int row = 0; row < m_treeModel->rowCount() && !target; ++row) {
    QStandardItem* source = m_treeModel->item(row);
    if (source->text() != last.source)
      continue;
    if (last.category.isEmpty()) {
      target = source;
    } else {
      for (int child = 0; child < source->rowCount(); ++child)
        if (source->child(child)->text() == last.category) {
          target = source->child(child);
          break;
        }
      if (!target)
        return;
    }
  }
  if (!target)
    return;
  const QModelIndex index = m_proxy->mapFromSource(target->index());
  if (!index.isValid())
    return;
  m_tree->setCurrentIndex(index);
  fillList(index);
}

void DovTemplateBrowser::restoreListSelection()
{
  const QString name = lastSelection().templateName;
  if (name.isEmpty())
    return;
  for (int row = 0; row < m_listModel->rowCount(); ++row)
    if (m_listModel->item(row)->text() == name) {
      m_list->setCurrentIndex(m_listModel->index(row, 0));
      return;
    }
}

TemplateInfo DovTemplateBrowser::selectedTemplate()
{
  rememberSelection();
  auto* item = dynamic_cast<DovTemplateListItem*>(m_listModel->itemFromIndex(m_list->currentIndex()));
  return item ? item->info() : TemplateInfo();
}

bool DovTemplateBrowser::takeRemoteItemsReloaded() { return std::exchange(m_remoteItemsReloaded, false); }

bool DovTemplateBrowser::selectTemplate(int kind, const QString& path)
{
  QList<QModelIndex> rows;
  for (int r = 0; r < m_proxy->rowCount(); ++r) {
    const QModelIndex source = m_proxy->index(r, 0);
    rows << source;
    for (int c = 0; c < m_proxy->rowCount(source); ++c)
      rows << m_proxy->index(c, 0, source);
  }
  for (const QModelIndex& index : std::as_const(rows)) {
    m_tree->setCurrentIndex(index);
    fillList(index);
    for (int row = 0; row < m_listModel->rowCount(); ++row) {
      auto* item = dynamic_cast<DovTemplateListItem*>(m_listModel->item(row));
      if (item && item->info().type == kind && item->info().path == path) {
        m_list->setCurrentIndex(m_listModel->index(row, 0));
        return true;
      }
    }
  }
  return false;
}

bool DovTemplateBrowser::eventFilter(QObject* watched, QEvent* event)
{
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == m_tree && key->key() == Qt::Key_Right) {
      m_list->setFocus();
      return true;
    }
    if (watched == m_tree && key->key() == Qt::Key_Left)
      return true;
    if (watched == m_list && key->key() == Qt::Key_Left) {
      m_tree->setFocus();
      return true;
    }
    if (watched == m_list && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        m_list->currentIndex().isValid()) {
      accept();
      return true;
    }
  } else if (event->type() == QEvent::MouseButtonDblClick && watched == m_list->viewport()) {
    accept();
    return true;
  }
  return QVEXDialog::eventFilter(watched, event);
}

void DovTemplateBrowser::loadSettings()
{
  {
    std::unique_ptr<QSettings> settings(ui::core::SettingsManager::instance()->getDovelSettings());
    const QVariant older = settings->value(kOlderSizeKey);
    if (older.isValid()) {
      if (!settings->contains(QStringLiteral("Window States/") + kSizeKey))
        settings->setValue(QStringLiteral("Window States/") + kSizeKey, older);
      settings->remove(kOlderSizeKey);
    }
  }
  loadSizeSettings(kSizeKey);
}

void DovTemplateBrowser::saveSettings() { saveSizeSettings(kSizeKey); }

void DovTemplateBrowser::restoreLayoutSettings()
{
  std::unique_ptr<QSettings> settings(ui::core::SettingsManager::instance()->getDovelSettings());
  QByteArray horizontal = settings->value(kSettingsGroup + QLatin1Char('/') + kHorizontalKey).toByteArray();
  QByteArray vertical = settings->value(kSettingsGroup + QLatin1Char('/') + kVerticalKey).toByteArray();
  settings->beginGroup(kOlderGroup);
  if (horizontal.isEmpty())
    horizontal = settings->value(QStringLiteral("HorizontalSplitter")).toByteArray();
  if (vertical.isEmpty())
    vertical = settings->value(QStringLiteral("VerticalSplitter")).toByteArray();
  settings->remove(QStringLiteral("HorizontalSplitter"));
  settings->remove(QStringLiteral("VerticalSplitter"));
  settings->endGroup();
  if (!horizontal.isEmpty())
    m_horizontal->restoreState(horizontal);
  if (!vertical.isEmpty())
    m_vertical->restoreState(vertical);
}

void DovTemplateBrowser::saveLayoutSettings()
{
  std::unique_ptr<QSettings> settings(ui::core::SettingsManager::instance()->getDovelSettings());
  settings->beginGroup(kSettingsGroup);
  settings->setValue(kHorizontalKey, m_horizontal->saveState());
  settings->setValue(kVerticalKey, m_vertical->saveState());
  settings->setValue(QStringLiteral("TemplateBrowserWindowSize"), size());
}
