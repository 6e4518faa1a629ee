/*
 * Shows the transformer catalogue as a tree over a QVEXTgItemModel, with a search box and a reload
 * button below it. User input goes from the widgets to the model, which searches, inserts, deletes
 * and supplies the actions for a row; signals from QVEXTgNotifier come back and rebuild the whole
 * model or one folder. A reload is a round trip: the slots here call
 * QVEXTgUtilities::reloadTransformers(), and only its transformersReloaded signal makes the tree
 * rebuild. The recent and search lists live in the application settings, so they outlast the
 * widget and can be read through static methods without one.
 */
#include "qvextransformergallery.h"

#include "dovapp.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"
#include "dovtoolsrefreshaction.h"
#include "qvextgitemmodel.h"
#include "qvextgnotifier.h"
#include "qvextgutilities.h"
#include "transformergalleryhelpaction.h"

#include "dovsubdoc.h"
#include "qvexext/qvexaction.h"
#include "qvexext/qvexcombobox.h"
#include "qvexext/qvextoolbutton.h"
#include "qvexext/qvextreeviewstaterecorder.h"
#include "qvexres/qvexresourcemanager.h"
#include "vex/brelk_rest_api/cache.h"
#include "vex/brelk_rest_api/documentmanager.h"
#include "vex/brelk_rest_api/remotetransformermanager.h"
#include "vexuicore/settingsmanager.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QScopedPointer>
#include <QSettings>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Group names and key patterns are the stored format of both lists: changing one leaves the
// entries users already have unread. The index replaces %1, so the newest recent entry is under
// "recent0".
const QString kRecentGroup = QStringLiteral("Xform Recently Used");
const QString kRecentKey = QStringLiteral("recent%1");
const QString kSearchGroup = QStringLiteral("Xform Search List");
const QString kSearchKey = QStringLiteral("search%1");

// Reads slots 0 to 9 in order, so the newest value comes first. A missing slot is skipped and does
// not end the list: with only slots 0 and 2 present the result has two values.
QStringList readHistory(const QString& group, const QString& pattern)
{
  QScopedPointer<QSettings> settings(ui::core::SettingsManager::instance()->getDovelSettings());
  settings->beginGroup(group);
  QStringList values;
  for (int i = 0; i < 10; ++i) {
    const QString key = pattern.arg(i);
    if (settings->contains(key))
      values << settings->value(key).toString();
  }
  return values;
}

// Moves or inserts the value at the front and rewrites the group. Adding C to A, B, C stores C, A,
// B; adding a new value to ten stored ones makes eleven, of which the loop writes the first ten
// and the oldest drops out.
void addToHistory(const QString& value, const QString& group, const QString& pattern)
{
  QStringList values = readHistory(group, pattern);
  // The comparison is exact, so values that differ only in case remain separate entries.
  values.removeAll(value);
  values.prepend(value);
  QScopedPointer<QSettings> settings(ui::core::SettingsManager::instance()->getDovelSettings());
  settings->beginGroup(group);
  // An empty key removes every key of the open group. It needs the beginGroup() above, which
  // limits the removal to this one list.
  settings->remove(QString());
  for (int i = 0; i < qMin(int(values.size()), 10); ++i)
    settings->setValue(pattern.arg(i), values.at(i));
  settings->endGroup();
}

} // namespace

QStringList QVEXTransformerGallery::recentTransformerHistory()
{
  return readHistory(kRecentGroup, kRecentKey);
}
QStringList QVEXTransformerGallery::searchHistory() { return readHistory(kSearchGroup, kSearchKey); }
void QVEXTransformerGallery::addRecentTransformer(const QString& name)
{
  addToHistory(name, kRecentGroup, kRecentKey);
}
void QVEXTransformerGallery::addSearchText(const QString& text)
{
  addToHistory(text, kSearchGroup, kSearchKey);
}

QVEXTransformerGallery::QVEXTransformerGallery(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("TransformerGallery"));
  m_model = new QVEXTgItemModel(QVEXTgItem::OptCatAddFunc(), this);
  setWindowTitle(tr("Transformer Gallery"));

  m_treeView = new QTreeView(this);
  m_treeView->setObjectName(QStringLiteral("TransformerGalleryTree"));
  // The model has to be set before selectionModel() is connected further down, because setModel()
  // gives the view a new selection model.
  m_treeView->setModel(m_model);
  m_treeView->setAnimated(true);
  m_treeView->setHeaderHidden(true);
  m_treeView->setDragEnabled(true);
  m_treeView->setDragDropMode(QAbstractItemView::DragOnly);
  m_treeView->setSelectionMode(QAbstractItemView::SingleSelection);
  m_treeView->setIconSize(QSize(32, 16));

  m_searchCombo = new QVEXComboBox(tr("Search"), nullptr);
  m_searchCombo->setObjectName(QStringLiteral("TransformerGallerySearch"));
  m_searchCombo->setEditable(true);
  m_searchCombo->lineEdit()->addAction(QVEXResourceManager::getResourceIcon(qvexres::Icon::kGenericSearch),
                                       QLineEdit::LeadingPosition);
  m_refreshButton =
      QVEXToolButton::createToolButton(QStringLiteral("TransformerGalleryRefresh"),
                                       QVEXResourceManager::getResourceIcon(qvexres::Icon::kGenericRefresh),
                                       tr("Reload the transformers"), this);

  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(2);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(m_treeView);
  auto* searchRow = new QHBoxLayout();
  searchRow->setSpacing(2);
  searchRow->addWidget(m_searchCombo, 1);
  searchRow->addWidget(m_refreshButton);
  // Adding the row to the outer layout also makes the combo box, created without a parent, a child
  // of the gallery, which then deletes it.
  layout->addLayout(searchRow);

  connect(m_searchCombo, &QVEXComboBox::textOrIndexChanged, this, &QVEXTransformerGallery::onTextChanged);
  // Every edit searches; what the user confirms (Return, or a pick from the
  // list) goes into the history, not each half-typed prefix.
  m_searchCombo->setInsertPolicy(QComboBox::NoInsert);
  connect(m_searchCombo->lineEdit(), &QLineEdit::returnPressed, this,
          &QVEXTransformerGallery::recordSearchText);
  connect(m_searchCombo, &QComboBox::activated, this, &QVEXTransformerGallery::recordSearchText);
  connect(m_refreshButton, &QAbstractButton::clicked, this, &QVEXTransformerGallery::onRefreshClicked);
  connect(m_treeView, &QAbstractItemView::activated, this, &QVEXTransformerGallery::onActivated);
  // A reset of the model gives the view a new selection model only when the
  // model changes; this one stays for the gallery's life.
  connect(m_treeView->selectionModel(), &QItemSelectionModel::currentChanged, m_model,
          &QVEXTgItemModel::onCurrentChanged);
  connect(m_model, &QVEXTgItemModel::searchUpdated, this, &QVEXTransformerGallery::onSearchUpdated);
  QVEXTgNotifier* notifier = QVEXTgNotifier::instance();
  connect(notifier, &QVEXTgNotifier::currentDocumentChanged, m_model,
          &QVEXTgItemModel::rebuildEmbeddedFolder);
  connect(notifier, &QVEXTgNotifier::rebuildEmbeddedFolder, m_model, &QVEXTgItemModel::rebuildEmbeddedFolder);
  connect(notifier, &QVEXTgNotifier::transformersReloaded, this,
          &QVEXTransformerGallery::onTransformersReloaded);
  connect(notifier, &QVEXTgNotifier::transformerDefinitionDeleted, this,
          &QVEXTransformerGallery::onTransformerDefinitionDeleted);
  connect(notifier, &QVEXTgNotifier::transformerUsed, this, &QVEXTransformerGallery::onTransformerUsed);
  connect(notifier, &QVEXTgNotifier::transformerReloadRequested, this,
          &QVEXTransformerGallery::onTransformerReloadRequested);
  connect(notifier, &QVEXTgNotifier::brelkTransformerDownloaded, this,
          &QVEXTransformerGallery::onReloadBrelkTransformers);
  connect(m_treeView, &QAbstractItemView::clicked, this, &QVEXTransformerGallery::onItemClicked);
  // The exchange's signal is connected only when its manager exists. The queued connection lets
  // documentsChanged finish its emission before the folder is rebuilt from the event loop.
  if (vex::brelk_rest_api::RemoteTransformerManager::instance())
    connect(vex::brelk_rest_api::DocumentManager::instance(),
            &vex::brelk_rest_api::DocumentManager::documentsChanged, this,
            &QVEXTransformerGallery::onReloadBrelkTransformers, Qt::QueuedConnection);
  // The idle check runs only when the direct parent is the main window; a gallery placed in
  // another widget does not get these ticks.
  if (auto* window = qobject_cast<DovMainWindow*>(parent))
    connect(window, &DovMainWindow::idleTick, this, &QVEXTransformerGallery::checkEmbeddedTransformers);

  // Both objects need the filter: keys and the keyboard's menu request arrive at the tree, a right
  // click at its viewport.
  m_treeView->installEventFilter(this);
  m_treeView->viewport()->installEventFilter(this);

  // Without this the editable combo box would complete typed text from its history, and the search
  // would run on the completed text.
  m_searchCombo->setCompleter(nullptr);
  {
    // Filling an empty combo box selects its first entry. The blocker keeps that from starting a
    // search, and the edit text is then emptied so the gallery opens with no query.
    const QSignalBlocker block(m_searchCombo);
    m_searchCombo->addItems(searchHistory());
    m_searchCombo->setEditText(QString());
  }
}

// Takes the wait cursor as the sign of a running reload, since reloadTransformers() works under
// one. Any other code that sets an override wait cursor makes this true as well.
bool QVEXTransformerGallery::isRefreshing() const
{
  const QCursor* cursor = QApplication::overrideCursor();
  return cursor && cursor->shape() == Qt::WaitCursor;
}

// Without a main window or tab widget the answer is false, so insertion and deletion are passed on
// to the model.
bool QVEXTransformerGallery::isCurrentCanvasLocked() const
{
  DovMainWindow* window = DovApp::mainWindow();
  return window && window->tabWidget() && window->tabWidget()->isCurrentCanvasLocked();
}

void QVEXTransformerGallery::onTextChanged()
{
  const QString text = m_searchCombo->currentText();
  m_model->search(text);
  // An empty text has already reached the model, but it does not set the flag that lets
  // onSearchUpdated() move the tree.
  if (text.isEmpty())
    return;
  m_searchActive = true;
}

void QVEXTransformerGallery::recordSearchText()
{
  const QString text = m_searchCombo->currentText();
  if (text.isEmpty())
    return;
  addSearchText(text);
  // clear() also empties the edit field, so the text was copied first and is put back last.
  // Blocked signals keep these steps from searching for an empty text and then for the same text
  // again.
  const QSignalBlocker block(m_searchCombo);
  m_searchCombo->clear();
  m_searchCombo->addItems(searchHistory());
  m_searchCombo->setEditText(text);
}

void QVEXTransformerGallery::onRefreshClicked()
{
  // Until the next non-empty edit, search updates no longer expand the search folder or scroll to
  // it.
  m_searchActive = false;
  QScopedPointer<DovToolsRefreshAction> refresh(new DovToolsRefreshAction(nullptr));
  refresh->onTriggered();
}

void QVEXTransformerGallery::onItemClicked(const QModelIndex& i)
{
  const QVEXTgItem* row = m_model->item(i);
  if (row && row->type() == QVEXTgItem::BrelkBrowseLink)
    if (DovMainWindow* window = DovApp::mainWindow())
      QMetaObject::invokeMethod(window, "showBrelkBrowser", Q_ARG(bool, true), Q_ARG(int, 5));
}

// `pos` is in viewport coordinates, as indexAt() expects; `globalPos` only places the menu.
void QVEXTransformerGallery::onContextMenuRequested(const QPoint& pos, const QPoint& globalPos)
{
  const QList<QAction*> actions = m_model->actions(m_treeView->indexAt(pos));
  if (actions.isEmpty())
    return;
  auto* menu = new QMenu();
  menu->setObjectName(QStringLiteral("TransformerGalleryContextMenu"));
  for (QAction* action : actions) {
    if (auto* vexAction = qobject_cast<QVEXAction*>(action))
      vexAction->updateState();
    // The actions come from the model for this one call and belong to the caller. Parenting them
    // to the menu means deleting the menu after exec() frees them too.
    action->setParent(menu);
    menu->addAction(action);
  }
  menu->exec(globalPos);
  delete menu;
}

void QVEXTransformerGallery::onActivated(const QModelIndex& index)
{
  if (!isCurrentCanvasLocked())
    m_model->onActionTriggered(index, QVEXTgItem::Insert);
}

void QVEXTransformerGallery::onDeleteKeyPressed()
{
  if (!isCurrentCanvasLocked())
    m_model->onActionTriggered(m_treeView->currentIndex(), QVEXTgItem::Delete);
}

// The name is not needed, since the whole catalogue is reloaded; the tree follows through
// onTransformersReloaded().
void QVEXTransformerGallery::onTransformerDefinitionDeleted(const QString&)
{
  QVEXTgUtilities::instance()->reloadTransformers();
}

// The name is stored before the folder is rebuilt, so the rebuild can already find it at the front
// of the recent list.
void QVEXTransformerGallery::onTransformerUsed(const QString& name)
{
  addRecentTransformer(name);
  m_model->rebuildRecentFolder();
}

void QVEXTransformerGallery::onTransformerReloadRequested()
{
  QVEXTgUtilities::instance()->reloadTransformers();
}

void QVEXTransformerGallery::onTransformersReloaded()
{
  // The view's state is saved before the rebuild and restored after it, because the rebuild
  // replaces the rows that state refers to.
  QVEXTreeViewStateRecorder state(m_treeView);
  state.save();
  m_model->rebuild();
  state.restore();
}

// Serves both a finished download and a change in the exchange's documents, and leaves the other
// folders as they are.
void QVEXTransformerGallery::onReloadBrelkTransformers()
{
  QVEXTreeViewStateRecorder state(m_treeView);
  state.save();
  m_model->rebuildBrelkFolder();
  state.restore();
}

void QVEXTransformerGallery::onSearchUpdated()
{
  if (!m_searchActive)
    return;
  const QModelIndex folder = m_model->searchFolderIndex();
  m_treeView->expand(folder);
  m_treeView->scrollTo(folder, QAbstractItemView::PositionAtTop);
}

// Returning true ends the handling of an event here; false lets the tree or viewport process it as
// usual.
bool QVEXTransformerGallery::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == m_treeView->viewport() && event->type() == QEvent::ContextMenu) {
    auto* menuEvent = static_cast<QContextMenuEvent*>(event);
    onContextMenuRequested(menuEvent->pos(), menuEvent->globalPos());
    return true;
  }
  if (watched != m_treeView)
    return false;
  if (event->type() == QEvent::ContextMenu) {
    auto* menuEvent = static_cast<QContextMenuEvent*>(event);
    // This position is relative to the tree, not its viewport, so it is mapped first. With a
    // one-pixel frame, (10, 10) becomes (9, 9).
    onContextMenuRequested(m_treeView->viewport()->mapFrom(m_treeView, menuEvent->pos()),
                           menuEvent->globalPos());
    return true;
  }
  if (event->type() == QEvent::ShortcutOverride) {
    // Delete and F1 belong to the gallery while its tree has the focus, not
    // to the window's Edit > Delete and help shortcuts.
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Delete || key->matches(QKeySequence::HelpContents)) {
      // Accepting the override makes Qt deliver the key as an ordinary KeyPress instead of firing
      // a shortcut; the branch below then acts on it.
      event->accept();
      return true;
    }
  }
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Delete) {
      onDeleteKeyPressed();
      return true;
    }
    if (key->matches(QKeySequence::HelpContents)) {
      showCurrentItemHelp();
      return true;
    }
  }
  return false;
}

// Runs the first help action of the current row without opening a menu, then deletes all the
// actions, which nothing else owns here. A row with actions but no help action shows nothing; a
// row without any actions is treated as a category.
void QVEXTransformerGallery::showCurrentItemHelp()
{
  const QModelIndex current = m_treeView->selectionModel()->currentIndex();
  const QList<QAction*> actions = m_model->actions(current);
  if (!actions.isEmpty()) {
    for (QAction* action : actions)
      if (auto* help = qobject_cast<TransformerGalleryHelpAction*>(action)) {
        help->onTriggered();
        break;
      }
    qDeleteAll(actions);
    return;
  }
  QString text = m_model->data(current, Qt::DisplayRole).toString();
  // Strips the count from the displayed text to get the category name: "Readers (12)" becomes
  // "Readers".
  static const QRegularExpression count(QStringLiteral("\\s*\\([0-9]*\\)"));
  text.remove(count);
  QVEXTgUtilities::instance()->showCategoryHelp(text, true);
}

// Polled on idle ticks, so it compares titles first and rebuilds only on a difference. An added,
// removed, renamed or reordered custom transformer counts as one; a change that keeps the titles
// does not.
void QVEXTransformerGallery::checkEmbeddedTransformers()
{
  QStringList titles;
  for (const DovSubDoc* subDoc : QVEXTgUtilities::instance()->subDocuments())
    titles << subDoc->title();
  if (titles == m_embeddedSeen)
    return;
  m_embeddedSeen = titles;
  m_model->rebuildEmbeddedFolder();
}
