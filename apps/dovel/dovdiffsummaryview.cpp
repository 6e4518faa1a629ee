#include "dovdiffsummaryview.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovdiffmanager.h"
#include "dovdiffmergebuilder.h"
#include "dovdiffpropertiesdialog.h"
#include "dovdiffsummarymodel.h"
#include "dovdifftoolbar.h"
#include "dovdoc.h"
#include "dovgraphicsitem.h"
#include "dovmainwindow.h"
#include "qvexext/qvexhelpengine.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexext/qvexthemesettings.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QVBoxLayout>

// --- One side's list ----------------------------------------------------------

DovDiffSummaryView::DovDiffSummaryView(bool leftSide, bool checkable, QWidget* parent)
    : QTreeWidget(parent), m_leftSide(leftSide), m_checkable(checkable)
{
  setObjectName(leftSide ? QStringLiteral("DiffSummaryLeft") : QStringLiteral("DiffSummaryRight"));
  setHeaderHidden(true);
  setColumnCount(1);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setContextMenuPolicy(Qt::CustomContextMenu);
  setUniformRowHeights(true);
}

void DovDiffSummaryView::showChanges(const QList<DovDiffChange>& changes)
{
  clear();
  m_cards.clear();
  m_groups.clear();
  const QVEXThemeSettings* theme = QVEXThemeSettings::instance();
  for (int i = 0; i < changes.size(); ++i) {
    const DovDiffChange& change = changes[i];
    QTreeWidgetItem* group = m_groups.value(change.componentType);
    if (!group) {
      group = new QTreeWidgetItem(this);
      group->setData(0, kChangeRole, -1);
      group->setData(0, kComponentRole, change.componentType);
      group->setForeground(0, theme->diffGroupCardTextColour().toQColor());
      QFont font = group->font(0);
      font.setBold(true);
      group->setFont(0, font);
      group->setExpanded(true);
      m_groups.insert(change.componentType, group);
    }
    auto* card = new QTreeWidgetItem(group);
    m_cards.insert(i, card);
    card->setData(0, kChangeRole, i);
    card->setData(0, kComponentRole, change.componentType);
    // A component this side lacks shows as an empty card.
    const bool empty = (m_leftSide && change.changeType == DovDiffChange::Added) ||
                       (!m_leftSide && change.changeType == DovDiffChange::Deleted);
    QString text = empty ? QString() : change.name;
    if (!empty) {
      text += QStringLiteral("  \u2014 %1").arg(dovDiffChangeTypeName(change.changeType));
      if (!change.details.isEmpty())
        text += QStringLiteral(": ") + change.details.join(QStringLiteral(", "));
    }
    card->setText(0, text);
    card->setToolTip(0, change.name);
    QColor background = theme->diffEmptyCardBackgroundColour().toQColor();
    if (!empty) {
      if (change.changeType == DovDiffChange::Added)
        background = theme->diffAddedCardBackgroundColour().toQColor();
      else if (change.changeType == DovDiffChange::Modified)
        background = theme->diffModifiedCardBackgroundColour().toQColor();
      else
        background = theme->diffDeletedCardBackgroundColour().toQColor();
      card->setForeground(0, theme->diffCardTextColour().toQColor());
    }
    card->setBackground(0, background);
    if (m_checkable) {
      card->setFlags(card->flags() | Qt::ItemIsUserCheckable);
      card->setCheckState(0, Qt::Unchecked);
    }
  }
  for (QTreeWidgetItem* group : std::as_const(m_groups))
    group->setText(0, QStringLiteral("%1 (%2)")
                          .arg(dovDiffComponentTypeName(group->data(0, kComponentRole).toInt()))
                          .arg(group->childCount()));
}

int DovDiffSummaryView::changeIndexOf(const QTreeWidgetItem* item) const
{
  return item ? item->data(0, kChangeRole).toInt() : -1;
}

// --- Filter -------------------------------------------------------------------

DovDiffSummaryFilterWidget::DovDiffSummaryFilterWidget(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("DiffSummaryFilter"));
  m_types = new QListWidget(this);
  m_types->setObjectName(QStringLiteral("DiffFilterTypes"));
  for (int type : dovDiffComponentTypes()) {
    auto* item = new QListWidgetItem(dovDiffComponentTypeName(type), m_types);
    item->setData(Qt::UserRole, type);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
  }
  m_name = new QLineEdit(this);
  m_name->setObjectName(QStringLiteral("DiffFilterName"));
  m_name->setPlaceholderText(tr("Filter by name"));
  m_name->setClearButtonEnabled(true);
  m_nameTimer.setSingleShot(true);
  m_nameTimer.setInterval(100);
  connect(m_name, &QLineEdit::textChanged, &m_nameTimer, qOverload<>(&QTimer::start));
  connect(&m_nameTimer, &QTimer::timeout, this, [this] { emit nameFilterChanged(m_name->text()); });
  connect(m_types, &QListWidget::itemChanged, this, [this] {
    const QSet<int> accepted = acceptedComponentTypes();
    emit componentTypeFilterChanged(accepted);
    emit numSelectedFiltersChanged(int(dovDiffComponentTypes().size() - accepted.size()));
  });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(tr("Show changes of:"), this));
  layout->addWidget(m_types);
  layout->addWidget(m_name);
}

QSet<int> DovDiffSummaryFilterWidget::acceptedComponentTypes() const
{
  QSet<int> accepted;
  for (int i = 0; i < m_types->count(); ++i)
    if (m_types->item(i)->checkState() == Qt::Checked)
      accepted.insert(m_types->item(i)->data(Qt::UserRole).toInt());
  return accepted;
}

QString DovDiffSummaryFilterWidget::nameFilter() const { return m_name->text(); }

void DovDiffSummaryFilterWidget::setComponentTypeAccepted(int componentType, bool accepted)
{
  for (int i = 0; i < m_types->count(); ++i)
    if (m_types->item(i)->data(Qt::UserRole).toInt() == componentType)
      m_types->item(i)->setCheckState(accepted ? Qt::Checked : Qt::Unchecked);
}

void DovDiffSummaryFilterWidget::setNameFilter(const QString& text) { m_name->setText(text); }

// --- Both sides ---------------------------------------------------------------

DovDiffSplitSummaryView::DovDiffSplitSummaryView(const QList<DovDiffPair>& pairs, const QString& leftName,
                                                 const QString& rightName, QWidget* filterDialog,
                                                 bool leftReadOnly, QWidget* parent)
    : QWidget(parent), m_pairs(pairs), m_leftName(leftName), m_rightName(rightName),
      m_leftReadOnly(leftReadOnly)
{
  setObjectName(QStringLiteral("DiffSplitSummaryView"));
  m_left = new DovDiffSummaryView(true, !leftReadOnly, this);
  m_right = new DovDiffSummaryView(false, false, this);
  m_toolBar = new DovDiffToolBar(DovDiffToolBar::SummaryToolBar, this);
  m_copyToLeft =
      new QAction(QIcon(QVEXResourceManager::getResource(qvexres::Icon::kBack)), tr("Copy to Left"), this);
  m_copyToLeft->setObjectName(QStringLiteral("DiffCopyToLeft"));
  m_toolBar->addSpacer();
  m_toolBar->addAction(m_copyToLeft);
  m_toolBar->addSpacer();
  connect(m_copyToLeft, &QAction::triggered, this, [this] { merge(-1); });

  m_noChanges = new QLabel(this);
  m_noChanges->setObjectName(QStringLiteral("SummaryIdenticalLeftLabel"));
  m_noChanges->setOpenExternalLinks(true);
  m_noChanges->setWordWrap(true);

  auto* leftTitle = new QLabel(leftName, this);
  auto* rightTitle = new QLabel(rightName, this);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(leftTitle, 0, 0);
  grid->addWidget(rightTitle, 0, 2);
  grid->addWidget(m_left, 1, 0);
  grid->addWidget(m_toolBar, 1, 1);
  grid->addWidget(m_right, 1, 2);
  grid->addWidget(m_noChanges, 2, 0, 1, 3);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(2, 1);

  m_filter = new DovDiffSummaryFilterWidget(filterDialog);
  if (filterDialog && filterDialog->layout())
    filterDialog->layout()->addWidget(m_filter);
  connect(m_filter, &DovDiffSummaryFilterWidget::componentTypeFilterChanged, this, [this] { applyFilter(); });
  connect(m_filter, &DovDiffSummaryFilterWidget::nameFilterChanged, this, [this] { applyFilter(); });
  connect(m_filter, &DovDiffSummaryFilterWidget::numSelectedFiltersChanged, this,
          &DovDiffSplitSummaryView::numSelectedFiltersChanged);

  for (auto [from, to] : {std::pair{m_left, m_right}, std::pair{m_right, m_left}}) {
    DovDiffSummaryView* source = from;
    DovDiffSummaryView* target = to;
    connect(source, &QTreeWidget::itemSelectionChanged, this,
            [this, source, target] { syncFrom(source, target); });
    connect(source, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { onCardActivated(item, true); });
    connect(source, &QTreeWidget::itemExpanded, this, [this, target, source](QTreeWidgetItem* item) {
      if (!m_syncing)
        if (QTreeWidgetItem* twin = target->topLevelItem(source->indexOfTopLevelItem(item)))
          twin->setExpanded(true);
    });
    connect(source, &QTreeWidget::itemCollapsed, this, [this, target, source](QTreeWidgetItem* item) {
      if (!m_syncing)
        if (QTreeWidgetItem* twin = target->topLevelItem(source->indexOfTopLevelItem(item)))
          twin->setExpanded(false);
    });
    connect(source->verticalScrollBar(), &QScrollBar::valueChanged, target->verticalScrollBar(),
            [target](int value) {
              if (target->verticalScrollBar()->value() != value)
                target->verticalScrollBar()->setValue(value);
            });
    connect(source, &QTreeWidget::itemDoubleClicked, this, [this, source](QTreeWidgetItem* item) {
      const int index = source->changeIndexOf(item);
      if (index >= 0)
        showPropertyView(index);
    });
    connect(source, &QWidget::customContextMenuRequested, this,
            [this, source](const QPoint& position) { showCardMenu(source, position); });
  }
  connect(m_left, &QTreeWidget::itemChanged, this, [this] { updateCopyToLeftState(); });
  if (!m_pairs.isEmpty())
    onActiveDocChanged(m_pairs.first().title);
}

const DovDiffPair* DovDiffSplitSummaryView::activePair() const
{
  for (const DovDiffPair& pair : m_pairs)
    if (pair.title == m_activeTitle)
      return &pair;
  return nullptr;
}

void DovDiffSplitSummaryView::onActiveDocChanged(const QString& title)
{
  if (title == m_activeTitle && m_left->topLevelItemCount() > 0)
    return;
  m_activeTitle = title;
  rebuild();
}

void DovDiffSplitSummaryView::rebuild()
{
  const DovDiffPair* pair = activePair();
  const QList<DovDiffChange> changes = pair ? pair->changes : QList<DovDiffChange>();
  {
    QScopedValueRollback<bool> guard(m_syncing, true);
    m_left->showChanges(changes);
    m_right->showChanges(changes);
  }
  m_total = int(changes.size());
  if (m_total == 0) {
    const QString link =
        QVEXHelpEngine::instance()->keywordData(QStringLiteral("dov_compare_ws_essentials"), false, true);
    m_noChanges->setText(
        QStringLiteral("%1<a href=\"%2\">%3</a>.")
            .arg(tr("No changes found. For more information on what is compared, see "), link, tr("Help")));
    m_noChanges->show();
  } else {
    m_noChanges->clear();
    m_noChanges->hide();
  }
  applyFilter();
  updateCopyToLeftState();
}

bool DovDiffSplitSummaryView::passesFilter(const DovDiffChange& change) const
{
  if (!m_filter->acceptedComponentTypes().contains(change.componentType))
    return false;
  const QString name = m_filter->nameFilter().trimmed();
  return name.isEmpty() || change.name.contains(name, Qt::CaseInsensitive);
}

void DovDiffSplitSummaryView::applyFilter()
{
  const DovDiffPair* pair = activePair();
  QHash<QString, QSet<DovObjProps::PersistentID>> hidden;
  m_shown = 0;
  if (pair) {
    QSet<DovObjProps::PersistentID>& hiddenOfPair = hidden[pair->title];
    for (int i = 0; i < pair->changes.size(); ++i) {
      const DovDiffChange& change = pair->changes[i];
      QTreeWidgetItem* leftCard = m_left->cardOf(i);
      // A ticked card stays in view whatever the filter says.
      const bool ticked = leftCard && leftCard->checkState(0) == Qt::Checked;
      const bool shown = ticked || passesFilter(change);
      for (DovDiffSummaryView* view : {m_left, m_right})
        if (QTreeWidgetItem* card = view->cardOf(i))
          card->setHidden(!shown);
      if (shown) {
        ++m_shown;
      } else {
        if (change.leftObject)
          hiddenOfPair.insert(*change.leftObject);
        if (change.rightObject)
          hiddenOfPair.insert(*change.rightObject);
      }
    }
    for (DovDiffSummaryView* view : {m_left, m_right})
      for (QTreeWidgetItem* group : view->groupCards()) {
        bool any = false;
        for (int c = 0; c < group->childCount(); ++c)
          any = any || !group->child(c)->isHidden();
        group->setHidden(!any);
      }
  }
  emit filteredObjectsChanged(hidden);
  emit updateTotalCount(m_total, m_shown);
}

QList<DovDiffChange> DovDiffSplitSummaryView::checkedChanges() const
{
  QList<DovDiffChange> chosen;
  const DovDiffPair* pair = activePair();
  if (!pair || !m_left->isCheckable())
    return chosen;
  for (int i = 0; i < pair->changes.size(); ++i)
    if (QTreeWidgetItem* card = m_left->cardOf(i); card && card->checkState(0) == Qt::Checked)
      chosen << pair->changes[i];
  return chosen;
}

QString DovDiffSplitSummaryView::copyToLeftToolTip() const
{
  if (m_leftReadOnly)
    return tr("\"Copy to Left\" is not available when the left side is read-only.");
  const DovDiffPair* pair = activePair();
  const bool oneSided = pair && (!pair->left || !pair->right);
  if (oneSided)
    return tr("Cannot copy components of a custom transformer definition that only exists on one side.");
  if (checkedChanges().isEmpty())
    return tr("Select at least one change to perform \"Copy to Left\".");
  return tr(
      "Replace the selected components on the left side with their corresponding components on the right "
      "side");
}

void DovDiffSplitSummaryView::updateCopyToLeftState()
{
  const DovDiffPair* pair = activePair();
  const bool oneSided = pair && (!pair->left || !pair->right);
  m_copyToLeft->setEnabled(!m_leftReadOnly && pair && !oneSided && !checkedChanges().isEmpty());
  m_copyToLeft->setToolTip(copyToLeftToolTip());
}

bool DovDiffSplitSummaryView::merge(int changeIndex)
{
  const DovDiffPair* pair = activePair();
  if (m_merging || m_leftReadOnly || !pair || !pair->left || !pair->right)
    return false;
  QList<DovDiffChange> chosen;
  if (changeIndex >= 0 && changeIndex < pair->changes.size())
    chosen << pair->changes[changeIndex];
  else
    chosen = checkedChanges();
  if (chosen.isEmpty())
    return false;
  const QString title = tr("Compare Workspaces");
  if (!QVEXMessageBox::showWarning(this, tr("Replace selected components on the left side?"),
                                   tr("This action replaces the selected components on the left side with "
                                      "their corresponding components "
                                      "on the right side that have the exact same names. If you select a "
                                      "component that only exists on "
                                      "the left side, it is removed."),
                                   QString(), title, true, true))
    return false;
  const QString leftEncoding = pair->left->parameterValue(QStringLiteral("VEX_NAMES_ENCODING"), 2);
  const QString rightEncoding = pair->right->parameterValue(QStringLiteral("VEX_NAMES_ENCODING"), 2);
  if (leftEncoding != rightEncoding &&
      !QVEXMessageBox::showWarning(
          this, tr("Workspaces being compared have mismatched encoding."),
          tr("Replacing the selected components on the left side with their corresponding components on the "
             "right side may cause issues when running the left workspace due to text in the workspaces "
             "having "
             "different encodings."),
          QString(), title, true, true))
    return false;
  bool runtimeOrder = false;
  for (const DovDiffChange& change : std::as_const(chosen))
    runtimeOrder = runtimeOrder || change.runtimeOrderChange;

  QScopedValueRollback<bool> guard(m_merging, true);
  DovDiffManager* manager = DovApp::mainWindow() ? DovApp::mainWindow()->diffManager() : nullptr;
  // One re-comparison after the whole merge, not one per step of it.
  if (manager)
    manager->disableAutoRecompare();
  DovDiffMergeBuilder builder(pair->left, pair->right);
  const bool merged = builder.merge(chosen);
  if (manager) {
    manager->enableAutoRecompare();
    if (merged)
      manager->recompareNow();
  }
  if (runtimeOrder)
    QVEXMessageBox::showWarning(
        this, tr("Runtime Order differences detected"),
        tr("Copy to Left does not reconcile differences in Runtime Order. Please adjust "
           "the Runtime Order manually on the left side as desired."),
        QString(), title, false, false);
  return merged;
}

void DovDiffSplitSummaryView::showPropertyView(int changeIndex)
{
  const DovDiffPair* pair = activePair();
  if (!pair || !pair->result || changeIndex < 0 || changeIndex >= pair->changes.size())
    return;
  const DovDiffChange change = pair->changes[changeIndex];
  DovDiffSummaryModel model(*pair->result, [](DovFeatLink*) -> DovCanvas* { return nullptr; });
  QModelIndex index;
  if (change.leftObject)
    index = model.indexOf(*change.leftObject, pair->left);
  if (!index.isValid() && change.rightObject)
    index = model.indexOf(*change.rightObject, pair->right);
  if (!index.isValid())
    index = model.findIndex(change.isDataset() ? change.datasetKey : change.parameterName,
                            DovDiffSummaryItem::ComponentType(change.componentType));
  DovDiffSummaryItem* item = index.isValid() ? model.itemFromIndex(index) : nullptr;
  if (!item)
    return;
  // Editing from the comparison opens the left component's own editor,
  // which objects on the left canvas have.
  const bool editable = !m_leftReadOnly && change.leftObject.has_value();
  DovDiffPropertiesDialog dialog(m_leftName, m_rightName, item, !editable, this);
  item->setPropertiesDialog(&dialog);
  bool edit = false;
  connect(&dialog, &DovDiffPropertiesDialog::editProperties, &dialog, [&] {
    edit = true;
    dialog.accept();
  });
  dialog.exec();
  if (!edit || !pair->left)
    return;
  DovMainWindow* window = DovApp::mainWindow();
  DovCanvas* canvas = window ? window->currentCanvas() : nullptr;
  if (!canvas || canvas->document() != pair->left)
    return;
  if (DovObjectID id = pair->left->toObjectID(*change.leftObject))
    if (DovGraphicsItem* graphics = canvas->sceneController()->itemForObject(id))
      canvas->sceneController()->editProperties(graphics);
}

void DovDiffSplitSummaryView::showCardMenu(DovDiffSummaryView* view, const QPoint& position)
{
  QTreeWidgetItem* item = view->itemAt(position);
  const int index = view->changeIndexOf(item);
  const DovDiffPair* pair = activePair();
  if (index < 0 || !pair)
    return;
  QMenu menu(this);
  QAction* copy = menu.addAction(tr("Copy to Left"));
  copy->setObjectName(QStringLiteral("DiffCardCopyToLeft"));
  copy->setEnabled(!m_leftReadOnly && pair->left && pair->right);
  QAction* properties = menu.addAction(tr("Compare Properties..."));
  properties->setObjectName(QStringLiteral("DiffCardProperties"));
  properties->setEnabled(pair->result.has_value());
  QAction* chosen = menu.exec(view->viewport()->mapToGlobal(position));
  if (chosen == copy)
    merge(index);
  else if (chosen == properties)
    showPropertyView(index);
}

void DovDiffSplitSummaryView::syncFrom(DovDiffSummaryView* from, DovDiffSummaryView* to)
{
  if (m_syncing)
    return;
  QScopedValueRollback<bool> guard(m_syncing, true);
  to->clearSelection();
  for (QTreeWidgetItem* item : from->selectedItems()) {
    const int index = from->changeIndexOf(item);
    if (QTreeWidgetItem* twin = index >= 0 ? to->cardOf(index) : nullptr)
      twin->setSelected(true);
  }
}

void DovDiffSplitSummaryView::onCardActivated(QTreeWidgetItem* item, bool zoom)
{
  const DovDiffPair* pair = activePair();
  if (!pair || !item)
    return;
  QList<DovObjProps::PersistentID> left;
  QList<DovObjProps::PersistentID> right;
  for (QTreeWidgetItem* selected : item->treeWidget()->selectedItems()) {
    const int index = m_left->changeIndexOf(selected);
    if (index < 0 || index >= pair->changes.size())
      continue;
    const DovDiffChange& change = pair->changes[index];
    if (change.leftObject)
      left << *change.leftObject;
    if (change.rightObject)
      right << *change.rightObject;
  }
  emit diffSelectionChanged(left, right, zoom);
}

void DovDiffSplitSummaryView::onObjectSelectionChanged(const DovObjPersistentIDSet& selected,
                                                       const DovDoc* document, bool leftSide)
{
  const DovDiffPair* pair = activePair();
  if (!pair || !document || (document != pair->left && document != pair->right))
    return;
  QScopedValueRollback<bool> guard(m_syncing, true);
  m_left->clearSelection();
  m_right->clearSelection();
  QTreeWidgetItem* first = nullptr;
  for (int i = 0; i < pair->changes.size(); ++i) {
    const DovDiffChange& change = pair->changes[i];
    const auto& id = leftSide ? change.leftObject : change.rightObject;
    if (!id || !selected.contains(*id))
      continue;
    for (DovDiffSummaryView* view : {m_left, m_right})
      if (QTreeWidgetItem* card = view->cardOf(i)) {
        card->setSelected(true);
        if (!first && view == m_left)
          first = card;
      }
  }
  if (first) {
    m_left->scrollToItem(first);
    m_right->scrollToItem(first);
  }
}
