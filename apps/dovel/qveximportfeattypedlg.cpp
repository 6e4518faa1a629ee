#include "qveximportfeattypedlg.h"

#include "qvexext/qvexlabel.h"
#include "qvexext/qvexlineedit.h"
#include "qvexext/qvexselectiondialog.h"
#include "qvexext/qvextoolbutton.h"
#include "qvexres/qvexresourcemanager.h"
#include "vexuicore/names.h"
#include "vexuicore/text.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

QVEXImportFeatTypeDlg::QVEXImportFeatTypeDlg(const QStringList& featureTypes, const QStringList& writerIds,
                                             const QStringList& writerNames, const QString& format,
                                             const QStringList& marked, bool markedAreNew, QWidget* parent)
    : QVEXDialog(parent), m_featureTypes(featureTypes), m_writerIds(writerIds), m_writerNames(writerNames)
{
  setObjectName(QStringLiteral("QVEXImportFeatTypeDlg"));
  const QString term = ui::core::formatFeatureTypeName(format, true);
  setWindowTitle(term.isEmpty() ? tr("Select Feature Types") : tr("Select Feature Types (%0)").arg(term));

  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(this);
  auto* column = new QVBoxLayout(group);
  m_list = new QListWidget(group);
  m_list->setObjectName(QStringLiteral("featureTypeList"));
  for (const QString& name : featureTypes) {
    const bool isMarked = marked.contains(name);
    const bool isNew = isMarked == markedAreNew;
    auto* item = new QListWidgetItem(
        QVEXResourceManager::getResourceIcon(isNew ? qvexres::Icon::kAddFeatureType
                                                   : qvexres::Icon::kFeatType),
        name + QStringLiteral("  —  ") + (isNew ? tr("New %1") : tr("Existing %1")).arg(term), m_list);
    item->setData(Qt::UserRole, name);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // What is marked starts selected.
    item->setCheckState(isMarked ? Qt::Checked : Qt::Unchecked);
  }
  column->addWidget(m_list);
  m_sort = new QCheckBox(tr("Sort feature types by name"), group);
  m_sort->setObjectName(QStringLiteral("sortFeatureTypes"));
  column->addWidget(m_sort);
  layout->addWidget(group);

  if (!writerIds.isEmpty()) {
    auto* writers = new QGroupBox(tr("Writers"), this);
    auto* row = new QHBoxLayout(writers);
    row->addWidget(new QVEXLabel(QStringLiteral("writer"), tr("Add to writers:"), writers));
    m_writers = new QVEXLineEdit(QStringLiteral("writerLe"), writers);
    m_writers->setReadOnly(true);
    m_writers->setDefaultText(tr("No writers selected."));
    row->addWidget(m_writers);
    auto* browse = new QVEXToolButton(writers);
    browse->setObjectName(QStringLiteral("button"));
    browse->setHorizontalEllipsis(true);
    connect(browse, &QToolButton::clicked, this, &QVEXImportFeatTypeDlg::onBrowseClicked);
    row->addWidget(browse);
    layout->addWidget(writers);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

QVEXImportFeatTypeDlg::QVEXImportFeatTypeDlg(const QStringList& featureTypes, const QStringList& writerIds,
                                             const QStringList& writerNames, const QString& text,
                                             const QString& text2, int selectionOption, QWidget* parent)
    : QVEXImportFeatTypeDlg(featureTypes, writerIds, writerNames, text, featureTypes, true, parent)
{
  if (!text2.isEmpty()) {
    m_heading = new QVEXLabel(QStringLiteral("heading"), text2, this);
    // The model's text may come from a dataset.
    m_heading->setTextFormat(Qt::PlainText);
    m_heading->setWordWrap(true);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_heading);
  }
  m_sort->setChecked(selectionOption == 1);
}

QStringList QVEXImportFeatTypeDlg::selectedFeatureTypes() const
{
  QStringList names;
  for (int i = 0; i < m_list->count(); ++i)
    if (m_list->item(i)->checkState() == Qt::Checked)
      names << m_list->item(i)->data(Qt::UserRole).toString();
  return names;
}

bool QVEXImportFeatTypeDlg::selectionOption() const { return m_sort->isChecked(); }

QStringList QVEXImportFeatTypeDlg::writerNames() const
{
  if (!m_writers)
    return {};
  return ui::core::stringToList(m_writers->text(), QStringLiteral(" "));
}

QStringList QVEXImportFeatTypeDlg::selectedWriters() const
{
  QStringList ids;
  if (!m_writers || m_writerNames.isEmpty())
    return ids;
  for (const QString& name : writerNames())
    if (const int at = int(m_writerNames.indexOf(name)); at >= 0 && at < m_writerIds.size())
      ids << m_writerIds.at(at);
  return ids;
}

void QVEXImportFeatTypeDlg::onBrowseClicked()
{
  QStringList result;
  if (QVEXSelectionDialog(m_writerNames, writerNames(), {}, tr("Writers"), false, true, true, false, result,
                          this))
    m_writers->setText(ui::core::listToString(result, QStringLiteral(" "), true, false));
}
