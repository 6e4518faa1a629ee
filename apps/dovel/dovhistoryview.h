#pragma once
// The history dock's widget: the operation history of the super document in
// view beside the screenshot of its current row, with Jump to, Undo, Redo
// and Clear History in its context menu. The main window hands it the stack
// to show whenever the document view in use changes.

#include <QPointer>
#include <QWidget>

class DovEditRedoAction;
class DovEditUndoAction;
class DovSuperDocOperationStack;
class DovSuperDocOperationView;
class QAction;
class QScrollArea;
class QSplitter;
class QVEXLabel;

class DovHistoryView : public QWidget
{
  Q_OBJECT
public:
  explicit DovHistoryView(QWidget* parent = nullptr);
  ~DovHistoryView() override;

  DovSuperDocOperationStack* operationStack() const;
  DovSuperDocOperationView* list() const { return m_list; }
  QVEXLabel* screenshotLabel() const { return m_screenshot; }
  QSplitter* splitter() const { return m_splitter; }
  QAction* jumpToAction() const { return m_jumpTo; }
  QAction* clearHistoryAction() const { return m_clear; }

public slots:
  void setOperationStack(DovSuperDocOperationStack* stack);
  void updateActions();
  void onDockLocationChanged(Qt::DockWidgetArea area);

private:
  void restoreSplitterState();

  QPointer<DovSuperDocOperationStack> m_stack;
  DovSuperDocOperationView* m_list = nullptr;
  QVEXLabel* m_screenshot = nullptr;
  QScrollArea* m_scroll = nullptr;
  QSplitter* m_splitter = nullptr;
  QAction* m_jumpTo = nullptr;
  DovEditUndoAction* m_undo = nullptr;
  DovEditRedoAction* m_redo = nullptr;
  QAction* m_clear = nullptr;
};
