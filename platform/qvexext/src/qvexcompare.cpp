/*
 * Finds the differences between two tables cell by cell, and between two parameter delegates by
 * type and choices. The table functions report flat cell indexes in four lists, while the delegate
 * function colours the differing pair itself. A null table counts as empty, but a null delegate
 * means there is nothing to compare.
 */
#include "qvexext/qvexcompare.h"

#include "qvexext/qvexparameterdelegate.h"
#include "qvexext/qvexparameterguilinetable.h"

#include <QAbstractItemModel>
#include <QColor>

void QVEXCompareTableModels(const QAbstractItemModel* a, const QAbstractItemModel* b, QList<int>& modifiedA,
                            QList<int>& onlyA, QList<int>& modifiedB, QList<int>& onlyB)
{
  modifiedA.clear();
  onlyA.clear();
  modifiedB.clear();
  onlyB.clear();
  const int rowsA = a ? a->rowCount() : 0;
  const int columnsA = a ? a->columnCount() : 0;
  const int rowsB = b ? b->rowCount() : 0;
  const int columnsB = b ? b->columnCount() : 0;
  for (int row = 0; row < qMax(rowsA, rowsB); ++row) {
    for (int column = 0; column < qMax(columnsA, columnsB); ++column) {
      const bool inA = row < rowsA && column < columnsA;
      const bool inB = row < rowsB && column < columnsB;
      if (inA && inB) {
        // data() reads the display role, so differences in colour or other roles do not count.
        if (a->index(row, column).data() != b->index(row, column).data()) {
          // Each index uses its own table's column count. With 2 columns in A and 3 in B, a
          // difference at row 1, column 0 is 2 in A and 3 in B.
          modifiedA << row * columnsA + column;
          modifiedB << row * columnsB + column;
        }
      } else if (inA) {
        onlyA << row * columnsA + column;
      } else if (inB) {
        onlyB << row * columnsB + column;
      }
    }
  }
}

void QVEXCompareGuiLineTables(const QVEXParameterGuiLineTable* a, const QVEXParameterGuiLineTable* b,
                              QList<int>& modifiedA, QList<int>& onlyA, QList<int>& modifiedB,
                              QList<int>& onlyB)
{
  QVEXCompareTableModels(a ? a->model() : nullptr, b ? b->model() : nullptr, modifiedA, onlyA, modifiedB,
                         onlyB);
}

bool QVEXCompareParamDelegates(QVEXParameterDelegate* d1, QVEXParameterDelegate* d2, int i1, int i2,
                               const QColor& colour)
{
  if (!d1 || !d2)
    return false;
  const auto& first = d1->definition();
  const auto& second = d2->definition();
  // A missing type reads as an empty string, so two delegates without one match on type.
  const QString typeFirst = first.guiType ? first.guiType->getType() : QString();
  const QString typeSecond = second.guiType ? second.guiType->getType() : QString();
  if (typeFirst == typeSecond && d1->choices() == d2->choices())
    return false;
  d1->styleCell(i1, colour);
  d2->styleCell(i2, colour);
  return true;
}
