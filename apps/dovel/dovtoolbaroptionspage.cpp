/*
 * Edits a tool-bar layout in a list widget and hands it to the manager only on apply(). The
 * constructor fills a tree of commands by category and a list with the current layout; the buttons
 * then change that list alone. The list rows are the only copy of the edited layout: layout()
 * reads the identifiers back from them, and both adding and applying rely on it. Slots that change
 * the list end with updateButtons(), which keeps the buttons in step.
 */
#include "dovtoolbaroptionspage.h"

#include "dovapp.h"
#include "dovmainwindow.h"
#include "dovtoolbarmanager.h"

#include "qvexext/showdoveloptions.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Rows of both widgets carry the action identifier here. An empty one means a category heading in
// the tree and a separator in the list.
constexpr int kIdRole = Qt::UserRole;
constexpr int kOptionsPage = 2;

// Strips the menu decoration from an action's text: "Save &As..." becomes "Save As".
QString plainText(const QAction* action)
{
  QString text = action->text();
  text.remove(QLatin1Char('&'));
  if (text.endsWith(QLatin1String("...")))
    text.chop(3);
  return text;
}

} // namespace

DovToolBarOptionsPage::DovToolBarOptionsPage(DovToolBarManager* manager, QWidget* parent)
    : QVEXOptionsPage(parent), m_manager(manager)
{
  setObjectName(QStringLiteral("toolBarOptionsPage"));
  // Room for a tool bar's worth of commands on both sides.
  setMinimumSize(560, 340);
  m_available = new QTreeWidget(this);
  m_available->setObjectName(QStringLiteral("toolBarAvailable"));
  m_available->setHeaderHidden(true);
  m_available->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_layout = new QListWidget(this);
  m_layout->setObjectName(QStringLiteral("toolBarLayout"));

  auto makeButton = [this](const QString& text, const char* name) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(QString::fromLatin1(name));
    return button;
  };
  m_add = makeButton(tr("&Add >"), "toolBarAdd");
  m_remove = makeButton(tr("< &Remove"), "toolBarRemove");
  m_separator = makeButton(tr("Add &Separator"), "toolBarSeparator");
  m_up = makeButton(tr("Move &Up"), "toolBarUp");
  m_down = makeButton(tr("Move &Down"), "toolBarDown");
  m_reset = makeButton(tr("Reset to &Default"), "toolBarReset");

  if (m_manager) {
    for (const QString& category : m_manager->categories()) {
      auto* group = new QTreeWidgetItem(m_available, {category});
      // Without the selectable flag a heading cannot be chosen as if it were a command.
      group->setFlags(Qt::ItemIsEnabled);
      for (QAction* action : m_manager->actions(category)) {
        // The object name is the identifier a layout stores; an empty one would read back as a
        // separator.
        if (!action || action->objectName().isEmpty())
          continue;
        auto* item = new QTreeWidgetItem(group, {plainText(action)});
        item->setIcon(0, action->icon());
        item->setData(0, kIdRole, action->objectName());
        item->setToolTip(0, action->statusTip());
      }
    }
    m_available->expandAll();
    showLayout(m_manager->toolBarLayout());
  }

  auto* buttons = new QVBoxLayout;
  buttons->addStretch();
  for (QPushButton* button : {m_add, m_remove, m_separator, m_up, m_down})
    buttons->addWidget(button);
  buttons->addStretch();
  buttons->addWidget(m_reset);

  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(tr("Available commands:"), this), 0, 0);
  grid->addWidget(new QLabel(tr("Toolbar:"), this), 0, 2);
  grid->addWidget(m_available, 1, 0);
  grid->addLayout(buttons, 1, 1);
  grid->addWidget(m_layout, 1, 2);

  // Connected after both widgets are filled, so the filling runs none of these slots; the
  // updateButtons() call at the end sets the first button states.
  connect(m_add, &QPushButton::clicked, this, &DovToolBarOptionsPage::addChosen);
  connect(m_available, &QTreeWidget::itemDoubleClicked, this, &DovToolBarOptionsPage::addChosen);
  connect(m_remove, &QPushButton::clicked, this, &DovToolBarOptionsPage::removeChosen);
  connect(m_separator, &QPushButton::clicked, this, &DovToolBarOptionsPage::addSeparator);
  connect(m_up, &QPushButton::clicked, this, &DovToolBarOptionsPage::moveUp);
  connect(m_down, &QPushButton::clicked, this, &DovToolBarOptionsPage::moveDown);
  connect(m_reset, &QPushButton::clicked, this, &DovToolBarOptionsPage::resetToDefault);
  connect(m_available, &QTreeWidget::itemSelectionChanged, this, &DovToolBarOptionsPage::updateButtons);
  connect(m_layout, &QListWidget::currentRowChanged, this, &DovToolBarOptionsPage::updateButtons);
  updateButtons();
}

void DovToolBarOptionsPage::registerPage()
{
  static bool registered = false;
  if (registered)
    return;
  registered = true;
  // The window is looked up when a page is created, not at registration, so registering does not
  // need the window to exist. Without a manager the factory returns null.
  registerDovelOptionsPage(kOptionsPage, tr("Toolbar"), [](QWidget* parent) -> QVEXOptionsPage* {
    DovMainWindow* window = DovApp::mainWindow();
    DovToolBarManager* manager = window ? window->dovToolBarManager() : nullptr;
    return manager ? new DovToolBarOptionsPage(manager, parent) : nullptr;
  });
}

void DovToolBarOptionsPage::apply()
{
  // The manager is held by a QPointer, so this does nothing once it has been destroyed.
  if (m_manager)
    m_manager->storeUserLayout(layout());
}

QStringList DovToolBarOptionsPage::layout() const
{
  QStringList ids;
  for (int row = 0; row < m_layout->count(); ++row)
    ids << m_layout->item(row)->data(kIdRole).toString();
  return ids;
}

// The item has no owner until the caller puts it in the list. An identifier without an action is
// shown as its raw text and kept in the row, so applying the page does not lose it.
QListWidgetItem* DovToolBarOptionsPage::makeItem(const QString& id) const
{
  auto* item = new QListWidgetItem;
  item->setData(kIdRole, id);
  if (id.isEmpty()) {
    item->setText(tr("--- Separator ---"));
    item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
    return item;
  }
  const QAction* action = m_manager ? m_manager->action(id) : nullptr;
  item->setText(action ? plainText(action) : id);
  if (action)
    item->setIcon(action->icon());
  return item;
}

void DovToolBarOptionsPage::showLayout(const QStringList& layout)
{
  m_layout->clear();
  for (const QString& id : layout)
    m_layout->addItem(makeItem(id));
}

void DovToolBarOptionsPage::addChosen()
{
  // Each command sits on the bar once: one already there is not added
  // again.
  const QStringList present = layout();
  // New rows go below the current one, or at the end when there is none. Advancing the row keeps
  // the chosen commands in sequence: with B current in A, B, C, adding X and Y gives A, B, X, Y,
  // C.
  int row = m_layout->currentRow() < 0 ? m_layout->count() : m_layout->currentRow() + 1;
  for (QTreeWidgetItem* chosen : m_available->selectedItems()) {
    const QString id = chosen->data(0, kIdRole).toString();
    if (id.isEmpty() || present.contains(id))
      continue;
    m_layout->insertItem(row, makeItem(id));
    m_layout->setCurrentRow(row);
    ++row;
  }
  updateButtons();
}

void DovToolBarOptionsPage::removeChosen()
{
  const int row = m_layout->currentRow();
  if (row < 0)
    return;
  // takeItem() gives up ownership, so the row must be deleted here.
  delete m_layout->takeItem(row);
  // Selects the row that moved up, or the new last one: removing row 2 of three selects row 1. An
  // emptied list gives -1, no current row.
  m_layout->setCurrentRow(qMin(row, m_layout->count() - 1));
  updateButtons();
}

void DovToolBarOptionsPage::addSeparator()
{
  const int row = m_layout->currentRow() < 0 ? m_layout->count() : m_layout->currentRow() + 1;
  m_layout->insertItem(row, makeItem(QString()));
  m_layout->setCurrentRow(row);
  updateButtons();
}

// Moves the current row by one place up (-1) or down (1), and does nothing at either end.
void DovToolBarOptionsPage::moveCurrent(int by)
{
  const int row = m_layout->currentRow();
  const int target = row + by;
  // The test on row is needed by itself: with no current row, moving down would give -1 + 1 = 0, a
  // valid target.
  if (row < 0 || target < 0 || target >= m_layout->count())
    return;
  QListWidgetItem* item = m_layout->takeItem(row);
  // The target counts rows as they are after the take: moving A down in A, B, C leaves B, C, and
  // inserting at 1 gives B, A, C.
  m_layout->insertItem(target, item);
  m_layout->setCurrentRow(target);
  updateButtons();
}

void DovToolBarOptionsPage::moveUp() { moveCurrent(-1); }
void DovToolBarOptionsPage::moveDown() { moveCurrent(1); }

// Changes only the page's list; the tool bar and the saved layout follow on apply().
void DovToolBarOptionsPage::resetToDefault()
{
  if (!m_manager)
    return;
  // The bar as a new user sees it: commands this program does not offer
  // are left out, as the tool bar leaves them out.
  QStringList layout;
  for (const QString& id : m_manager->defaultToolBarLayout())
    if (id.isEmpty() || m_manager->action(id))
      layout << id;
  showLayout(layout);
  updateButtons();
}

// Also called directly after edits, because currentRowChanged does not report a change in the rows
// around an unchanged current row. Add is enabled when at least one selected command is not yet in
// the list.
void DovToolBarOptionsPage::updateButtons()
{
  bool addable = false;
  const QStringList present = layout();
  for (QTreeWidgetItem* chosen : m_available->selectedItems()) {
    const QString id = chosen->data(0, kIdRole).toString();
    addable = addable || (!id.isEmpty() && !present.contains(id));
  }
  const int row = m_layout->currentRow();
  m_add->setEnabled(addable);
  m_remove->setEnabled(row >= 0);
  m_up->setEnabled(row > 0);
  // With three rows, row 1 can move down (2 < 3) but row 2 cannot.
  m_down->setEnabled(row >= 0 && row + 1 < m_layout->count());
}
