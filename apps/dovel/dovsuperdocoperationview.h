#pragma once
// The list of the history dock: one row per entry of a super document's
// operation history, sorted by time, with the graph, age and description
// columns. Activating a row brings the document to that entry; the current
// row's screenshot is handed out with updateScreenshot.

#include <QPixmap>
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

signals:
  void updateScreenshot(const QPixmap& screenshot);

protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
  DovSuperDocOperationModel* m_model;
  DovSuperDocOperationProxyModel* m_proxy;
};
