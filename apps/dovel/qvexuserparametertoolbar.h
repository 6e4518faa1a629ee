#pragma once
// The user parameter manager's tool bar above the parameter tree: insert
// (a menu of parameter kinds), moves, cut, copy, paste, undo, redo and
// delete. The same actions make the dialog's context menu; their enabled
// state follows the builder's selection, the clipboard and the dialog's
// undo stack.

#include <QList>
#include <QToolBar>

class QAction;
class QMenu;
class QVEXUserParameterMgr;

class QVEXUserParameterToolBar : public QToolBar
{
  Q_OBJECT
public:
  QVEXUserParameterToolBar(QVEXUserParameterMgr* manager, QWidget* parent);
  ~QVEXUserParameterToolBar() override;

  QMenu* insertMenu() const { return m_insertMenu; }

public slots:
  void updateState();

private:
  QAction* addToolAction(const QString& text, const QString& objectName, const QIcon& icon,
                         const QList<QKeySequence>& shortcuts);

  QVEXUserParameterMgr* m_manager; // not owned
  QAction* m_undoAction = nullptr;
  QAction* m_redoAction = nullptr;
  QAction* m_pasteAction = nullptr;
  QAction* m_moveDownAction = nullptr;
  QAction* m_moveUpAction = nullptr;
  QAction* m_moveToTopAction = nullptr;
  QAction* m_moveToBottomAction = nullptr;
  QMenu* m_insertMenu = nullptr;
  QList<QAction*> m_selectionActions;
};
