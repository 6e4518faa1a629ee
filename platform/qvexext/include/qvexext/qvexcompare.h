#pragma once
// The comparisons a comparison property view makes between two tables of
// the family: which cells differ, which exist on one side only. A cell is
// named by its flat index in its own model: row times the model's column
// count plus column.

#include <QList>

class QAbstractItemModel;
class QColor;
class QVEXParameterDelegate;
class QVEXParameterGuiLineTable;

// Cells both models have whose display texts differ go into modifiedA and
// modifiedB (each in its own model's numbering, in the same order); cells
// only one model has (extra rows or columns) into onlyA or onlyB. The lists
// are cleared first.
void QVEXCompareTableModels(const QAbstractItemModel* a, const QAbstractItemModel* b, QList<int>& modifiedA,
                            QList<int>& onlyA, QList<int>& modifiedB, QList<int>& onlyB);
// The same over the cells of two GUI-line tables.
void QVEXCompareGuiLineTables(const QVEXParameterGuiLineTable* a, const QVEXParameterGuiLineTable* b,
                              QList<int>& modifiedA, QList<int>& onlyA, QList<int>& modifiedB,
                              QList<int>& onlyB);
// Two cells' column definitions: when they differ (another type, other
// choices), both cells are framed in the colour. True when they differ.
bool QVEXCompareParamDelegates(QVEXParameterDelegate* d1, QVEXParameterDelegate* d2, int i1, int i2,
                               const QColor& colour);
