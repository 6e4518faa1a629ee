#pragma once
// TABLE: rows of cells, one column per column definition of the config
// ("COLNAME:TYPE:prompt%..."). The stored value holds one line per row,
// the cells encoded and joined by blanks; a line of several whole rows (as
// older values have it) shows row by row, and stays as it was written
// while its rows are not edited. Add and remove buttons beside.

#include "qvexext/qvexparameter.h"

#include <QList>
#include <QStringList>

class QAbstractItemModel;
class QTableWidget;
class QVEXParameterDelegate;

class QVEXParameterGuiLineTable : public QVEXParameter
{
  Q_OBJECT
public:
  // Item data role that holds a highlight colour of a cell; the table's
  // delegates paint it as the cell's background.
  static constexpr int kHighlightRole = 307;

  explicit QVEXParameterGuiLineTable(ui::param::model::Parameter* parameter, QWidget* parent = nullptr);

  QTableWidget* tableWidget() const { return m_table; }
  QAbstractItemModel* model() const;
  // Closes an open cell editor so that its text reaches the value.
  void forceEditCommit();
  QVEXParameterDelegate* getParameterDelegate(int column) const;
  void setCell(int row, int column, const QString& text, int role = Qt::EditRole);
  QStringList columnValues(int column) const;
  void rebuildChoicesFromConfig() override;

  void addRow();
  void removeSelectedRows();

  bool offersOwnDialog() const override { return true; }
  bool runOwnDialog(QWidget* parent) override;

protected:
  QString editorValue() const override;
  void showValue(const QString& value) override;
  void applyReadOnly(bool readOnly) override;
  // The header takes the colour: the cells keep their own marks.
  void applyValueStyle(const QColor& colour) override;

private:
  QTableWidget* m_table = nullptr;
  QList<QVEXParameterDelegate*> m_delegates;
  QWidget* m_buttons = nullptr;
  // The value last shown and the rows it gave, written as editorValue
  // writes them.
  QString m_shownValue;
  QString m_shownRows;
  QString rowsText() const;
};
