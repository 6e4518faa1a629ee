#include "qvexfeaturetypestoreaddlg.h"

#include "seams/dialogscript.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

QVEXFeatureTypesToReadDlg::QVEXFeatureTypesToReadDlg(const QMultiHash<QString, QString>& baseList,
                                                     const QString&, const QStringList& workspaceList,
                                                     const QString& name, const QString& description,
                                                     const QString&, const QString&, const QString&, bool,
                                                     int dynamic, int, bool, bool, QWidget* parent)
    : QVEXDialog(QStringLiteral("dov_ft_manage"), parent), m_name(name), m_description(description)
{
  setWindowTitle(tr("Feature Types to Read"));
  auto* layout = new QVBoxLayout(this);
  if (!description.isEmpty())
    layout->addWidget(new QLabel(description.toHtmlEscaped(), this));
  m_fixed = new QRadioButton(tr("Read the feature types checked below"), this);
  m_dynamic = new QRadioButton(tr("Read every feature type the dataset holds when the workspace runs"), this);
  layout->addWidget(m_fixed);
  layout->addWidget(m_dynamic);
  m_list = new QListWidget(this);
  QStringList names = baseList.uniqueKeys();
  for (const QString& read : workspaceList)
    if (!names.contains(read))
      names.append(read);
  names.sort(Qt::CaseInsensitive);
  for (const QString& entry : std::as_const(names)) {
    if (entry.isEmpty())
      continue;
    auto* item = new QListWidgetItem(entry, m_list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(workspaceList.contains(entry) ? Qt::Checked : Qt::Unchecked);
  }
  layout->addWidget(m_list);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  connect(m_dynamic, &QRadioButton::toggled, m_list, [this](bool on) { m_list->setEnabled(!on); });
  setDynamicList(dynamic == 1);
}

QVEXFeatureTypesToReadDlg::~QVEXFeatureTypesToReadDlg() = default;

QStringList QVEXFeatureTypesToReadDlg::checkedNames() const
{
  QStringList names;
  for (int i = 0; i < m_list->count(); ++i)
    if (m_list->item(i)->checkState() == Qt::Checked)
      names.append(m_list->item(i)->text());
  return names;
}

void QVEXFeatureTypesToReadDlg::baseList(QMultiHash<QString, QString>& names) const
{
  for (const QString& name : checkedNames())
    names.insert(name, QString());
}

bool QVEXFeatureTypesToReadDlg::dynamicList() const { return m_dynamic->isChecked(); }

QString QVEXFeatureTypesToReadDlg::selectedValue() const { return checkedNames().join(QLatin1Char(' ')); }

void QVEXFeatureTypesToReadDlg::setDynamicList(bool dynamic)
{
  m_dynamic->setChecked(dynamic);
  m_fixed->setChecked(!dynamic);
  m_list->setEnabled(!dynamic);
}

void QVEXFeatureTypesToReadDlg::setCheckedNames(const QStringList& names)
{
  for (int i = 0; i < m_list->count(); ++i)
    m_list->item(i)->setCheckState(names.contains(m_list->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
}

void QVEXFeatureTypesToReadDlg::describeScriptedCall(platform::seams::DialogRecord& record) const
{
  record.kind = QStringLiteral("featuretypestoread");
  QStringList offered;
  for (int i = 0; i < m_list->count(); ++i)
    offered.append(m_list->item(i)->text());
  record.texts << m_name;
  record.extra.insert(QStringLiteral("offered"), offered);
  record.extra.insert(QStringLiteral("checked"), checkedNames());
  record.extra.insert(QStringLiteral("dynamic"), dynamicList());
}

int QVEXFeatureTypesToReadDlg::scriptedResultCode(const QVariant& answer)
{
  if (answer.typeId() != QMetaType::QVariantHash && answer.typeId() != QMetaType::QVariantMap)
    return QVEXDialog::scriptedResultCode(answer);
  const QVariantMap map = answer.toMap();
  if (map.contains(QStringLiteral("names")))
    setCheckedNames(map.value(QStringLiteral("names")).toStringList());
  if (map.contains(QStringLiteral("dynamic")))
    setDynamicList(map.value(QStringLiteral("dynamic")).toBool());
  return QDialog::Accepted;
}
