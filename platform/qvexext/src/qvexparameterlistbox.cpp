/*
 * Turns a value into ticks in a list widget and back. Each row shows decoded text and keeps its
 * raw entry under Qt::UserRole, which is what matching and reading work from. Ticked entries are
 * read in row order, so a value may come back with its entries in another order.
 */
#include "qvexparameterlistbox.h"

#include "ui/param/def/guitype.h"
#include "ui/param/model/parameter.h"
#include "vexuicore/text.h"

#include <QListWidget>

QVEXParameterListBox::QVEXParameterListBox(ui::param::model::Parameter* parameter, QWidget* parent)
    : QVEXParameter(parameter, parent)
{
  createLabel();
  m_list = new QListWidget(this);
  setEditorWidget(m_list);
  rebuildChoicesFromConfig();
  refreshFromModel();
  connect(m_list, &QListWidget::itemChanged, this, [this] { editorChanged(); });
}

// The stored value is read first and shown again at the end, because clearing the list loses the
// ticks and the extra rows.
void QVEXParameterListBox::rebuildChoicesFromConfig()
{
  const QString current = parameter() ? parameter()->storedValue() : QString();
  // Filling rows raises itemChanged, which would otherwise be reported as a user's edit.
  m_list->blockSignals(true);
  m_list->clear();
  if (parameter()) {
    for (const auto& choice : parameter()->guiType().choices()) {
      const QString entry = choice.value.toString();
      if (entry == QLatin1String("-----"))
        continue;
      auto* item = new QListWidgetItem(ui::core::vexParsableTextDecode(entry), m_list);
      item->setData(Qt::UserRole, entry);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Unchecked);
    }
  }
  m_list->blockSignals(false);
  showValue(current);
}

void QVEXParameterListBox::fitHeight()
{
  // Room for the entries, from two to six rows.
  const int rows = std::clamp(m_list->count(), 2, 6);
  // An empty list has no first row and sizeHintForRow gives -1, so the font's height sets a lower
  // limit.
  const int rowHeight = std::max(m_list->sizeHintForRow(0), m_list->fontMetrics().height() + 2);
  m_list->setFixedHeight(rows * rowHeight + 2 * m_list->frameWidth() + 4);
}

QString QVEXParameterListBox::editorValue() const
{
  // Decoding before encoding brings a plain and an encoded spelling in the config to the same
  // stored form.
  QStringList chosen;
  for (int i = 0; i < m_list->count(); ++i)
    if (m_list->item(i)->checkState() == Qt::Checked)
      chosen << ui::core::vexParsableTextEncode(
          ui::core::vexParsableTextDecode(m_list->item(i)->data(Qt::UserRole).toString()));
  return chosen.join(QLatin1Char(' '));
}

void QVEXParameterListBox::showValue(const QString& value)
{
  m_list->blockSignals(true);
  const QStringList chosen = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  for (int i = 0; i < m_list->count(); ++i)
    m_list->item(i)->setCheckState(Qt::Unchecked);
  for (const QString& entry : chosen) {
    // Both sides are compared decoded, so a difference in encoding alone adds no extra row. An
    // unlisted entry that occurs twice finds the row added for its first occurrence.
    const QString decoded = ui::core::vexParsableTextDecode(entry);
    QListWidgetItem* found = nullptr;
    for (int i = 0; i < m_list->count() && !found; ++i)
      if (ui::core::vexParsableTextDecode(m_list->item(i)->data(Qt::UserRole).toString()) == decoded)
        found = m_list->item(i);
    if (!found) {
      found = new QListWidgetItem(decoded, m_list);
      found->setData(Qt::UserRole, entry);
      found->setFlags(found->flags() | Qt::ItemIsUserCheckable);
    }
    found->setCheckState(Qt::Checked);
  }
  m_list->blockSignals(false);
  fitHeight();
}

void QVEXParameterListBox::applyReadOnly(bool readOnly) { m_list->setEnabled(!readOnly); }
