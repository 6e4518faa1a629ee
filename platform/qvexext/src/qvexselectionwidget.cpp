#include "qvexext/qvexselectionwidget.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

QVEXSelectionWidget::QVEXSelectionWidget(const QString& title, bool sorted, bool, int, QWidget* parent)
    : QWidget(parent), m_list(new QListWidget(this))
{
  setObjectName(QStringLiteral("SelectionWidget"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (!title.isEmpty())
    layout->addWidget(new QLabel(title, this));
  m_list->setSortingEnabled(sorted);
  layout->addWidget(m_list);
}

void QVEXSelectionWidget::setItemList(const QStringList& entries, const QMap<QString, QString>& details)
{
  m_list->clear();
  for (const QString& entry : entries) {
    auto* item = new QListWidgetItem(entry, m_list);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(m_selectAll ? Qt::Checked : Qt::Unchecked);
    item->setToolTip(details.value(entry, entry));
  }
}

void QVEXSelectionWidget::setSelectAll(bool selectAll)
{
  m_selectAll = selectAll;
  for (int i = 0; i < m_list->count(); ++i)
    m_list->item(i)->setCheckState(selectAll ? Qt::Checked : Qt::Unchecked);
}

QStringList QVEXSelectionWidget::selection(bool all) const
{
  QStringList chosen;
  for (int i = 0; i < m_list->count(); ++i)
    if (all || m_list->item(i)->checkState() == Qt::Checked)
      chosen << m_list->item(i)->text();
  return chosen;
}
