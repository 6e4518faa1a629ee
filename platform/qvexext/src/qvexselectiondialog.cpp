#include "qvexext/qvexselectiondialog.h"

#include "qvexext/qvexdialog.h"
#include "qvexres/qvexresourcemanager.h"
#include "scripting.h"

#include <QCheckBox>
#include <QCollator>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The on-screen form: a list of check boxes (or a single-selection list).
class SelectionDialog : public QVEXDialog
{
public:
  SelectionDialog(const QStringList& items, const QStringList& selected, const QStringList& iconKeys,
                  const QString& title, bool single, bool showSelectAll, bool allowEmpty,
                  const QString& helpKey, QWidget* parent)
      : QVEXDialog(helpKey, parent), single_(single), allowEmpty_(allowEmpty)
  {
    setObjectName(QStringLiteral("selectionDialog"));
    setWindowTitle(title);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("items"));
    for (int i = 0; i < items.size(); ++i) {
      auto* item = new QListWidgetItem(items.at(i), list_);
      if (i < iconKeys.size() && !iconKeys.at(i).isEmpty())
        item->setIcon(QVEXResourceManager::getResourceIcon(iconKeys.at(i)));
      if (single) {
        item->setSelected(selected.contains(items.at(i)));
      } else {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(selected.contains(items.at(i)) ? Qt::Checked : Qt::Unchecked);
      }
    }
    auto* layout = new QVBoxLayout(this);
    if (showSelectAll && !single) {
      selectAll_ = new QCheckBox(tr("Select All"), this);
      selectAll_->setObjectName(QStringLiteral("selectAll"));
      connect(selectAll_, &QCheckBox::toggled, this, [this](bool on) {
        for (int i = 0; i < list_->count(); ++i)
          list_->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
      });
      layout->addWidget(selectAll_);
    }
    layout->addWidget(list_);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemChanged, this, [this] {
      updateOk();
      updateSelectAll();
    });
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] { updateOk(); });
    layout->addWidget(buttons_);
    updateOk();
    updateSelectAll();
  }

  QStringList chosen() const
  {
    QStringList result;
    for (int i = 0; i < list_->count(); ++i) {
      const QListWidgetItem* item = list_->item(i);
      if (single_ ? item->isSelected() : item->checkState() == Qt::Checked)
        result << item->text();
    }
    return result;
  }

private:
  void updateOk() { buttons_->button(QDialogButtonBox::Ok)->setEnabled(allowEmpty_ || !chosen().isEmpty()); }

  // "Select All" shows ticked exactly while every item is, so that one
  // click always does what it says.
  void updateSelectAll()
  {
    if (!selectAll_)
      return;
    bool all = list_->count() > 0;
    for (int i = 0; all && i < list_->count(); ++i)
      all = list_->item(i)->checkState() == Qt::Checked;
    const QSignalBlocker blocker(selectAll_);
    selectAll_->setChecked(all);
  }

  bool single_;
  bool allowEmpty_;
  QListWidget* list_;
  QDialogButtonBox* buttons_;
  QCheckBox* selectAll_ = nullptr;
};

} // namespace

bool QVEXSelectionDialog(const QStringList& items, const QStringList& selected, const QStringList& iconKeys,
                         const QString& title, bool singleSelection, bool showSelectAll, bool sorted,
                         bool allowEmpty, QStringList& result, QWidget* parent, const QString& helpKey,
                         const QString& extra)
{
  QStringList shown = items;
  if (sorted) {
    QCollator collator;
    collator.setNumericMode(true);
    std::sort(shown.begin(), shown.end(), collator);
  }
  using platform::seams::DialogScript;
  if (DialogScript::isScripted()) {
    platform::seams::DialogRecord record =
        qvexext::detail::makeRecord(QStringLiteral("selection"), parent, title, {title, extra});
    record.helpKey = helpKey;
    record.extra = {{QStringLiteral("items"), shown},
                    {QStringLiteral("selected"), selected},
                    {QStringLiteral("singleSelection"), singleSelection},
                    {QStringLiteral("allowEmpty"), allowEmpty}};
    const QVariant value = DialogScript::take(record, false).value;
    if (value.typeId() == QMetaType::Bool || !value.isValid()) {
      if (!value.toBool())
        return false;
      result = selected;
      return true;
    }
    // Only offered items can be chosen, in the order shown.
    const QStringList wanted = value.toStringList();
    QStringList chosen;
    for (const QString& item : std::as_const(shown))
      if (wanted.contains(item))
        chosen << item;
    if (singleSelection && chosen.size() > 1)
      chosen = chosen.mid(0, 1);
    if (chosen.isEmpty() && !allowEmpty)
      return false;
    result = chosen;
    return true;
  }
  SelectionDialog dialog(shown, selected, iconKeys, title, singleSelection, showSelectAll, allowEmpty,
                         helpKey, parent);
  if (dialog.exec() != QDialog::Accepted)
    return false;
  result = dialog.chosen();
  return true;
}

bool QVEXSelectionDialog(const QStringList& items, const QString& title, QWidget* parent,
                         bool singleSelection, bool showSelectAll, bool sorted, bool allowEmpty)
{
  QStringList ignored;
  return QVEXSelectionDialog(items, {}, {}, title, singleSelection, showSelectAll, sorted, allowEmpty,
                             ignored, parent);
}
