#include "qvexext/qvexrangetable.h"

#include <QStandardItemModel>

QVEXRangeTable::QVEXRangeTable(const QString& name, QWidget* parent, const QStringList& titles)
    : QVEXTableWidget(name, parent), m_rows(new QStandardItemModel(0, 3, this))
{
  m_rows->setHorizontalHeaderLabels(
      {titles.value(0, tr("From")), titles.value(1, tr("To")), titles.value(2, tr("Value"))});
  setModel(m_rows);
}

int QVEXRangeTable::firstBadRow(const QList<QStringList>& all, QString* reason)
{
  for (int row = 0; row < all.size(); ++row) {
    bool fromIsNumber = true;
    bool toIsNumber = true;
    const QString fromText = all[row].value(0).trimmed();
    const QString toText = all[row].value(1).trimmed();
    const double from = fromText.isEmpty() ? 0.0 : fromText.toDouble(&fromIsNumber);
    const double to = toText.isEmpty() ? 0.0 : toText.toDouble(&toIsNumber);
    QString why;
    if (!fromIsNumber || !toIsNumber)
      why = tr("Row %1: the bounds must be numbers.").arg(row + 1);
    else if (!fromText.isEmpty() && !toText.isEmpty() && from > to)
      why = tr("Row %1: 'From' is greater than 'To'.").arg(row + 1);
    if (!why.isEmpty()) {
      if (reason)
        *reason = why;
      return row;
    }
  }
  return -1;
}
