#pragma once
// A range table: rows of a lower bound ("From"), an upper bound ("To") and
// the value a number in that range gives. The editor of a form's range
// lookups; a comparison marks its cells through model().

#include "qvexext/qvextablewidget.h"

#include <QList>
#include <QStringList>

class QStandardItemModel;

class QVEXRangeTable : public QVEXTableWidget
{
  Q_OBJECT
public:
  // The column titles, when given, replace "From", "To" and "Value".
  QVEXRangeTable(const QString& name, QWidget* parent = nullptr, const QStringList& titles = {});

  // The first of the rows whose bounds are not numbers or run backwards,
  // with the reason; -1 when every row is sound. An empty bound is open.
  static int firstBadRow(const QList<QStringList>& rows, QString* reason = nullptr);

private:
  QStandardItemModel* m_rows = nullptr;
};
