#pragma once
// Asks for the size of a new table: its rows and columns (1 to 100 each,
// 2 by 2 at first). Scripted kind "table": the answer is false to cancel,
// true to accept the size as set, or a map with "rows" and "cols" to
// accept that size.

#include <QDialog>

class QSpinBox;

class QVEXTableInsertDlg : public QDialog
{
  Q_OBJECT
public:
  explicit QVEXTableInsertDlg(QWidget* parent = nullptr);

  int rows() const;
  int cols() const;

  int exec() override;

private:
  QSpinBox* m_rows = nullptr;
  QSpinBox* m_cols = nullptr;
};
