#include "qvexext/qvexselectionwidget.h"

#include "vexuicore/safetextdocument.h"

#include <QLabel>
#include <QListWidget>
#include <QScopedValueRollback>
#include <QVBoxLayout>

QVEXSelectionWidget::QVEXSelectionWidget(const QString& title, bool sorted, bool, int, QWidget* parent)
    : QVEXSelectionWidget(QStringLiteral("SelectionWidget"), sorted, title, false, false, false, 0, false,
                          parent)
{}

QVEXSelectionWidget::QVEXSelectionWidget(const QString& name, bool sorted, const QString& title, bool, bool,
                                         bool, int, bool readOnly, QWidget* parent)
    : QWidget(parent), m_list(new QListWidget(this))
{
  setObjectName(name);
  m_list->setObjectName(name + QStringLiteral("List"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (!title.isEmpty()) {
    // The caller's heading may quote a file's names: shown as written.
    auto* heading = new QLabel(title, this);
    heading->setTextFormat(Qt::PlainText);
    layout->addWidget(heading);
  }
  m_list->setSortingEnabled(sorted);
  m_list->setEnabled(!readOnly);
  layout->addWidget(m_list);
  connect(m_list, &QListWidget::itemChanged, this, [this] {
    if (!m_filling)
      emit selectionChanged();
  });
}

void QVEXSelectionWidget::addEntry(const QString& label, const QString& toolTip)
{
  auto* item = new QListWidgetItem(label, m_list);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
  item->setCheckState(m_selectAll ? Qt::Checked : Qt::Unchecked);
  item->setToolTip(ui::core::plainToolTip(toolTip));
}

void QVEXSelectionWidget::setItemList(const QStringList& entries, const QMap<QString, QString>& details)
{
  QScopedValueRollback<bool> filling(m_filling, true);
  m_list->clear();
  for (const QString& entry : entries)
    addEntry(entry, details.value(entry, entry));
}

void QVEXSelectionWidget::setItems(const QStringList& labels, const QHash<QString, QVariant>& details)
{
  QScopedValueRollback<bool> filling(m_filling, true);
  m_list->clear();
  for (const QString& label : labels) {
    const QVariantList record = details.value(label).toList();
    const QString toolTip = record.size() > 3 ? record.at(3).toString() : QString();
    addEntry(label, toolTip.isEmpty() ? label : toolTip);
  }
}

void QVEXSelectionWidget::setSelectAll(bool selectAll)
{
  QScopedValueRollback<bool> filling(m_filling, true);
  m_selectAll = selectAll;
  for (int i = 0; i < m_list->count(); ++i)
    m_list->item(i)->setCheckState(selectAll ? Qt::Checked : Qt::Unchecked);
}

void QVEXSelectionWidget::setShowSort(bool show)
{
  // Without the sort control the entries stay in the order given.
  if (!show)
    m_list->setSortingEnabled(false);
}

void QVEXSelectionWidget::hideItems(const QStringList& labels, bool hide)
{
  for (int i = 0; i < m_list->count(); ++i)
    if (labels.contains(m_list->item(i)->text()))
      m_list->item(i)->setHidden(hide);
}

QStringList QVEXSelectionWidget::selection(bool displayedOnly) const
{
  QStringList chosen;
  for (int i = 0; i < m_list->count(); ++i) {
    const QListWidgetItem* item = m_list->item(i);
    if (item->checkState() == Qt::Checked && !(displayedOnly && item->isHidden()))
      chosen << item->text();
  }
  return chosen;
}
