#pragma once
// A table view over a model with its own button bar beside it: add and
// remove rows, move the selected row up or down. Forms use it for their
// table-shaped editors (conditional maps, range tables); cells a comparison
// marks (item data role 307) show in their colour.

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QAbstractItemModel;
class QSortFilterProxyModel;
class QTableView;
class QToolButton;

class QVEXTableWidget : public QWidget
{
  Q_OBJECT
public:
  QVEXTableWidget(const QString& name, QWidget* parent = nullptr);

  void setAddRemoveButtonsVisible(bool visible);
  void setMoveButtonsVisible(bool up, bool down);
  // The view shows the proxy over the model when one is given.
  void setModel(QAbstractItemModel* model, QSortFilterProxyModel* proxy = nullptr);
  QAbstractItemModel* model() const { return m_model; }
  QTableView* view() const { return m_view; }
  // The model's texts, row by row; setRows replaces every row (missing
  // cells empty, extra ones dropped).
  QList<QStringList> rows() const;
  void setRows(const QList<QStringList>& rows);
  void setReadOnly(bool readOnly);
  bool isReadOnly() const { return m_readOnly; }

  // A new row at the end, made current; remove the selected rows; move the
  // current row by one.
  void addRow();
  void removeSelectedRows();
  void moveCurrentRow(int by);

private:
  // The row of the model under a view row (the view may show a proxy).
  int sourceRow(int viewRow) const;
  void updateButtons();

  QTableView* m_view = nullptr;
  QAbstractItemModel* m_model = nullptr;
  QSortFilterProxyModel* m_proxy = nullptr;
  QToolButton* m_add = nullptr;
  QToolButton* m_remove = nullptr;
  QToolButton* m_up = nullptr;
  QToolButton* m_down = nullptr;
  bool m_readOnly = false;
};
