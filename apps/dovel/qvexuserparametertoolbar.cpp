/*
 * Creates the editing actions once and connects them to the builder controller or the undo stack,
 * which do the work. Afterwards updateState() alone decides which are enabled. It is triggered by
 * clipboard and stack changes, and by the dialog on selection changes, on loading a form and
 * before showing a context menu. The dialog reuses the same action objects on the tree and in its
 * context menu, so their state has to be right beyond this bar.
 */
#include "qvexuserparametertoolbar.h"

#include "qvexuserparametermgr.h"

#include "qvexext/qvexapplicationoperation.h"
#include "qvexext/qvexapplicationoperationstack.h"
#include "qvexext/qvexguibuildercontroller.h"
#include "qvexres/qvexresourcemanager.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QToolButton>

QVEXUserParameterToolBar::QVEXUserParameterToolBar(QVEXUserParameterMgr* manager, QWidget* parent)
    : QToolBar(parent), m_manager(manager)
{
  setObjectName("tbarUserParameterToolbar");
  setIconSize(QSize(16, 16));
  // The manager is still under construction at this point, but its controller and operation stack
  // must already exist because the connections below use both.
  QVEXGuiBuilderController* builder = manager->controller();

  QAction* insert =
      addToolAction(tr("Insert"), "add", QVEXResourceManager::getResourceIcon(qvexres::Icon::kGenericAdd),
                    {QKeySequence(tr("Ctrl+I"), QKeySequence::NativeText)});
  m_insertMenu = new QMenu(this);
  m_insertMenu->setObjectName("insertMenu");
  insert->setMenu(m_insertMenu);
  // With InstantPopup, pressing the button opens the menu without triggering the action itself, so
  // the handler below serves the keyboard shortcut.
  if (auto* button = qobject_cast<QToolButton*>(widgetForAction(insert)))
    button->setPopupMode(QToolButton::InstantPopup);
  connect(insert, &QAction::triggered, this, [this] {
    if (QWidget* button = widgetForAction(m_insertMenu->menuAction()))
      m_insertMenu->popup(button->mapToGlobal(QPoint(0, button->height())));
    else
      m_insertMenu->popup(mapToGlobal(QPoint(0, height())));
  });
  // The menu is refilled each time it is about to show, so its entries reflect the builder's state
  // at that moment; clearing first prevents duplicates.
  connect(m_insertMenu, &QMenu::aboutToShow, this, [this, builder] {
    m_insertMenu->clear();
    builder->populateAddMenu(m_insertMenu);
  });
  addSeparator();

  // Connects a move action to the builder with a fixed direction. The inner lambda captures by
  // value because it outlives this constructor, and using builder as the context object ends the
  // connection when the builder is destroyed.
  auto move = [builder](QAction* action, int type) {
    connect(action, &QAction::triggered, builder,
            [builder, type] { builder->onMoveSelectedParameters(type); });
  };
  m_moveUpAction = addToolAction(tr("Move Up"), "moveUp",
                                 QVEXResourceManager::getResourceIcon(qvexres::Icon::kGenericMoveUp),
                                 {QKeySequence(tr("Ctrl+Up"), QKeySequence::NativeText)});
  move(m_moveUpAction, QVEXApplicationOperation::Up);
  m_moveDownAction = addToolAction(tr("Move Down"), "moveDown",
                                   QVEXResourceManager::getResourceIcon(qvexres::Icon::kGenericMoveDown),
                                   {QKeySequence(tr("Ctrl+Down"), QKeySequence::NativeText)});
  move(m_moveDownAction, QVEXApplicationOperation::Down);
  m_moveToTopAction = addToolAction(tr("Move to Top"), "moveToTop",
                                    QVEXResourceManager::getResourceIcon(qvexres::Icon::kGenericMoveTop),
                                    {QKeySequence(tr("Ctrl+Shift+Up"), QKeySequence::NativeText)});
  move(m_moveToTopAction, QVEXApplicationOperation::Top);
  m_moveToBottomAction =
      addToolAction(tr("Move to Bottom"), "moveToBottom",
                    QVEXResourceManager::getResourceIcon(qvexres::Icon::kGenericMoveBottom),
                    {QKeySequence(tr("Ctrl+Shift+Down"), QKeySequence::NativeText)});
  move(m_moveToBottomAction, QVEXApplicationOperation::Bottom);
  addSeparator();

  // The standard editing actions take their keys from the platform's bindings, which may hold more
  // than one sequence per action.
  QAction* cut = addToolAction(tr("Cut"), "cut",
                               QVEXResourceManager::getThemeIcon("edit-cut", qvexres::Icon::kGenericCut),
                               QKeySequence::keyBindings(QKeySequence::Cut));
  connect(cut, &QAction::triggered, builder, &QVEXGuiBuilderController::onCutSelectedParameters);
  QAction* copy = addToolAction(tr("Copy"), "copy",
                                QVEXResourceManager::getThemeIcon("edit-copy", qvexres::Icon::kGenericCopy),
                                QKeySequence::keyBindings(QKeySequence::Copy));
  connect(copy, &QAction::triggered, builder, &QVEXGuiBuilderController::onCopySelectedParameters);
  // Paste, undo and redo are kept as members and left out of m_selectionActions because they
  // depend on the clipboard and the stack, not on a selection.
  m_pasteAction = addToolAction(tr("Paste"), "paste",
                                QVEXResourceManager::getThemeIcon("edit-paste", qvexres::Icon::kGenericPaste),
                                QKeySequence::keyBindings(QKeySequence::Paste));
  connect(m_pasteAction, &QAction::triggered, builder, &QVEXGuiBuilderController::onPasteParameters);
  m_undoAction = addToolAction(tr("Undo"), "undo",
                               QVEXResourceManager::getThemeIcon("edit-undo", qvexres::Icon::kGenericUndo),
                               QKeySequence::keyBindings(QKeySequence::Undo));
  connect(m_undoAction, &QAction::triggered, manager->operationStack(), &QVEXApplicationOperationStack::undo);
  m_redoAction = addToolAction(tr("Redo"), "redo",
                               QVEXResourceManager::getThemeIcon("edit-redo", qvexres::Icon::kGenericRedo),
                               QKeySequence::keyBindings(QKeySequence::Redo));
  connect(m_redoAction, &QAction::triggered, manager->operationStack(), &QVEXApplicationOperationStack::redo);
  addSeparator();

  QList<QKeySequence> deleteKeys = QKeySequence::keyBindings(QKeySequence::Delete);
  // Backspace is added to the platform's delete keys, so either key removes the selected
  // parameters.
  deleteKeys << QKeySequence(Qt::Key_Backspace);
  QAction* remove =
      addToolAction(tr("Delete"), "delete",
                    QVEXResourceManager::getResourceIcon(qvexres::Icon::kGenericDelete), deleteKeys);
  connect(remove, &QAction::triggered, builder, &QVEXGuiBuilderController::onDeleteSelectedParameters);

  // These actions make sense only with something selected; updateState() switches them as a group
  // before refining the four moves.
  m_selectionActions = {m_moveUpAction, m_moveDownAction, m_moveToTopAction, m_moveToBottomAction, cut, copy,
                        remove};
  // The clipboard can change at any time, also from another application, so Paste is re-evaluated
  // on each change.
  connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &QVEXUserParameterToolBar::updateState);
  connect(manager->operationStack(), &QVEXApplicationOperationStack::stackChanged, this,
          &QVEXUserParameterToolBar::updateState);
  // Sets the initial state. It has to come after all the actions are created, since updateState()
  // uses the member pointers without checking them.
  updateState();
}

QVEXUserParameterToolBar::~QVEXUserParameterToolBar() = default;

// Creates an action owned by the tool bar and gives it its name, keys and tooltip. The first
// shortcut is the one shown to the user, although every sequence in the list is active.
QAction* QVEXUserParameterToolBar::addToolAction(const QString& text, const QString& objectName,
                                                 const QIcon& icon, const QList<QKeySequence>& shortcuts)
{
  QAction* action = addAction(icon, text);
  action->setObjectName(objectName);
  action->setShortcuts(shortcuts);
  // The dialog also puts the actions on the parameter tree, whose keys
  // they are; text fields keep their own editing keys.
  action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  // Portable text keeps the tooltip's key names the same on each platform, for example "Move Up
  // (Ctrl+Up)".
  const QString first =
      shortcuts.isEmpty() ? QString() : shortcuts.first().toString(QKeySequence::PortableText);
  action->setToolTip(QStringLiteral("%1 (%2)").arg(text, first));
  return action;
}

// Recomputes every state from the controller, clipboard and stack instead of tracking changes, so
// it can be called repeatedly and in any order with other updates.
void QVEXUserParameterToolBar::updateState()
{
  QVEXGuiBuilderController* builder = m_manager->controller();
  const bool selected = builder && !builder->selectedParameters().isEmpty();
  for (QAction* action : std::as_const(m_selectionActions))
    action->setEnabled(selected);
  if (selected) {
    // The result is a bit mask that narrows the blanket enabling above. If it holds only Down and
    // Bottom, Move Up and Move to Top are disabled again, while cut, copy and delete stay enabled.
    // Without a selection the mask is not asked for and all seven stay off.
    const int moves = builder->allowedSelectionMoves();
    m_moveUpAction->setEnabled(moves & QVEXApplicationOperation::Up);
    m_moveDownAction->setEnabled(moves & QVEXApplicationOperation::Down);
    m_moveToTopAction->setEnabled(moves & QVEXApplicationOperation::Top);
    m_moveToBottomAction->setEnabled(moves & QVEXApplicationOperation::Bottom);
  }
  // A payload that cannot be read leaves Paste disabled.
  m_pasteAction->setEnabled(QVEXGuiBuilderController::canPaste());
  // A null stack disables both undo and redo.
  QVEXApplicationOperationStack* stack = m_manager->operationStack();
  m_undoAction->setEnabled(stack && stack->canUndo());
  m_redoAction->setEnabled(stack && stack->canRedo());
}
