#pragma once
// The history dock's widget: the operation history of the super document in
// view beside the screenshot of its current row, with Jump to, Undo, Redo
// and Clear History in its context menu. The main window hands it the stack
// to show whenever the document view in use changes.

#include <QPixmap>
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
  // The screenshot of the list's current row as taken; the label shows it
  // scaled down to fit its pane when it is larger.
  QPixmap screenshot() const { return m_shot; }
  // Tall enough, docked, to show the list and a useful picture.
  QSize sizeHint() const override;
  QSplitter* splitter() const { return m_splitter; }
  QAction* jumpToAction() const { return m_jumpTo; }
  QAction* clearHistoryAction() const { return m_clear; }

public slots:
  void showScreenshot(const QPixmap& screenshot);
  void setOperationStack(DovSuperDocOperationStack* stack);
  void updateActions();
  // A history entry's screenshot was taken: shows it when it is the
  // current row's.
  void refreshScreenshot();
  void onDockLocationChanged(Qt::DockWidgetArea area);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void restoreSplitterState();
  void fitScreenshot();

  QPointer<DovSuperDocOperationStack> m_stack;
  DovSuperDocOperationView* m_list = nullptr;
  QVEXLabel* m_screenshot = nullptr;
  QScrollArea* m_scroll = nullptr;
  QSplitter* m_splitter = nullptr;
  QPixmap m_shot;
  // No saved splitter state: the panes are made equal when first shown.
  bool m_equalPanesPending = true;
  QAction* m_jumpTo = nullptr;
  DovEditUndoAction* m_undo = nullptr;
  DovEditRedoAction* m_redo = nullptr;
  QAction* m_clear = nullptr;
};
