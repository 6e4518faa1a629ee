#pragma once
// The list of the history dock: one row per entry of a super document's
// operation history, sorted by time, with the graph, age and description
// columns. Activating a row brings the document to that entry; the current
// row follows the history's current entry, and its screenshot is handed out
// with updateScreenshot.

#include <QPixmap>
#include <QPointer>
#include <QTreeView>

class DovSuperDocOperationModel;
class DovSuperDocOperationProxyModel;
class DovSuperDocOperationStack;

class DovSuperDocOperationView : public QTreeView
{
  Q_OBJECT
public:
  DovSuperDocOperationView(DovSuperDocOperationStack* stack, QWidget* parent);

  DovSuperDocOperationModel* historyModel() const { return m_model; }
  DovSuperDocOperationProxyModel* proxyModel() const { return m_proxy; }

public slots:
  void switchToItem(const QModelIndex& index);
  void switchToSelectedItem();
  // Makes the history's current entry the current row (nothing for the
  // starting state).
  void followCurrentEntry();
  // Hands out the current row's screenshot again: it is taken after the
  // entry is made, once the entry's changes have reached the canvas.
  void refreshScreenshot();

signals:
  void updateScreenshot(const QPixmap& screenshot);

protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
  void emitScreenshotOf(const QModelIndex& row);

  QPointer<DovSuperDocOperationStack> m_stack;
  DovSuperDocOperationModel* m_model;
  DovSuperDocOperationProxyModel* m_proxy;
};
