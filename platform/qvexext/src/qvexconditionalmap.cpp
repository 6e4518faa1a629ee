/*
 * Supplies a two-column, initially empty model to the table widget, which shows it with move
 * buttons.
 */
#include "qvexext/qvexconditionalmap.h"

#include <QStandardItemModel>

QVEXConditionalMap::QVEXConditionalMap(const QString& name, QWidget* parent, const QStringList& titles)
    : QVEXTableWidget(name, parent), m_rows(new QStandardItemModel(0, 2, this))
{
  // Titles fall back one by one: a single title replaces "If" and leaves "Then".
  m_rows->setHorizontalHeaderLabels({titles.value(0, tr("If")), titles.value(1, tr("Then"))});
  setModel(m_rows);
  setMoveButtonsVisible(true, true); // the first condition that holds wins: order matters
}

QAbstractItemModel* QVEXConditionalMap::tableModel() const { return m_rows; }
