/*
 * Lets the user pick which feature types a workspace reads, either a fixed set of checked names or
 * whatever the dataset holds at run time, and edit the name and prompt of the parameter behind it.
 * The widgets hold the state: the getters read them directly, and a scripted answer is written
 * into them, so both routes are read back the same way.
 */
#include "qvexfeaturetypestoreaddlg.h"

#include "seams/dialogscript.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

QVEXFeatureTypesToReadDlg::QVEXFeatureTypesToReadDlg(const QMultiHash<QString, QString>& baseList,
                                                     const QString&, const QStringList& workspaceList,
                                                     const QString& name, const QString& description,
                                                     const QString&, const QString&, const QString&, bool,
                                                     int dynamic, int, bool aliases, bool, QWidget* parent)
    : QVEXDialog(QStringLiteral("dov_ft_manage"), parent), m_name(name), m_description(description),
      m_displays(baseList), m_aliases(aliases)
{
  setWindowTitle(tr("Feature Types to Read"));
  auto* layout = new QVBoxLayout(this);
  auto* names = new QFormLayout;
  m_nameEdit = new QLineEdit(name, this);
  m_nameEdit->setObjectName(QStringLiteral("parameterName"));
  m_promptEdit = new QLineEdit(description, this);
  m_promptEdit->setObjectName(QStringLiteral("parameterPrompt"));
  names->addRow(tr("Name:"), m_nameEdit);
  names->addRow(tr("Prompt:"), m_promptEdit);
  layout->addLayout(names);
  m_fixed = new QRadioButton(tr("Read the feature types checked below"), this);
  m_dynamic = new QRadioButton(tr("Read every feature type the dataset holds when the workspace runs"), this);
  layout->addWidget(m_fixed);
  layout->addWidget(m_dynamic);
  m_list = new QListWidget(this);
  // The list joins the names on offer with those the workspace already reads, so a name missing
  // from baseList still appears and stays checked.
  QStringList entries = baseList.uniqueKeys();
  for (const QString& read : workspaceList)
    if (!entries.contains(read))
      entries.append(read);
  entries.sort(Qt::CaseInsensitive);
  for (const QString& entry : std::as_const(entries)) {
    if (entry.isEmpty())
      continue;
    // With aliases on, the key "roads" with the display name "Streets" is shown as "Streets
    // (roads)". If a key has several display names, QMultiHash returns the one inserted last.
    const QString display = aliases ? baseList.value(entry) : QString();
    auto* item = new QListWidgetItem(
        display.isEmpty() || display == entry ? entry : display + " (" + entry + ")", m_list);
    // The shown text may include an alias, so the plain name is stored beside it, and the other
    // methods read that.
    item->setData(Qt::UserRole, entry);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(workspaceList.contains(entry) ? Qt::Checked : Qt::Unchecked);
  }
  layout->addWidget(m_list);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  connect(m_dynamic, &QRadioButton::toggled, m_list, [this](bool on) { m_list->setEnabled(!on); });
  // Only the value 1 selects the dynamic choice; other numbers mean the fixed list.
  setDynamicList(dynamic == 1);
}

QVEXFeatureTypesToReadDlg::~QVEXFeatureTypesToReadDlg() = default;

QStringList QVEXFeatureTypesToReadDlg::checkedNames() const
{
  QStringList names;
  for (int i = 0; i < m_list->count(); ++i)
    if (m_list->item(i)->checkState() == Qt::Checked)
      names.append(m_list->item(i)->data(Qt::UserRole).toString());
  return names;
}

// Adds to the caller's hash without clearing it. The display name is empty when aliases are off or
// the name was not in the base list.
void QVEXFeatureTypesToReadDlg::baseList(QMultiHash<QString, QString>& names) const
{
  for (const QString& name : checkedNames())
    names.insert(name, m_aliases ? m_displays.value(name) : QString());
}

QString QVEXFeatureTypesToReadDlg::parameterName() const { return m_nameEdit->text().trimmed(); }

QString QVEXFeatureTypesToReadDlg::parameterPrompt() const { return m_promptEdit->text(); }

bool QVEXFeatureTypesToReadDlg::dynamicList() const { return m_dynamic->isChecked(); }

QString QVEXFeatureTypesToReadDlg::selectedValue() const { return checkedNames().join(QLatin1Char(' ')); }

void QVEXFeatureTypesToReadDlg::setDynamicList(bool dynamic)
{
  // Qt ignores unchecking the checked button of an exclusive group. Going from dynamic to fixed,
  // this call has no effect and checking m_fixed is what switches both.
  m_dynamic->setChecked(dynamic);
  m_fixed->setChecked(!dynamic);
  m_list->setEnabled(!dynamic);
}

// Sets the whole selection: items not named are unchecked, and names that are not in the list are
// ignored.
void QVEXFeatureTypesToReadDlg::setCheckedNames(const QStringList& names)
{
  for (int i = 0; i < m_list->count(); ++i)
    m_list->item(i)->setCheckState(
        names.contains(m_list->item(i)->data(Qt::UserRole).toString()) ? Qt::Checked : Qt::Unchecked);
}

void QVEXFeatureTypesToReadDlg::describeScriptedCall(platform::seams::DialogRecord& record) const
{
  record.kind = QStringLiteral("featuretypestoread");
  QStringList offered;
  for (int i = 0; i < m_list->count(); ++i)
    offered.append(m_list->item(i)->data(Qt::UserRole).toString());
  // Reports the name the dialog was opened with, not the current text of the edit field.
  record.texts << m_name;
  record.extra.insert(QStringLiteral("offered"), offered);
  record.extra.insert(QStringLiteral("checked"), checkedNames());
  record.extra.insert(QStringLiteral("dynamic"), dynamicList());
}

// A map answer fills in only the entries it contains and then accepts, even if it is empty; other
// answers are left to the base class.
int QVEXFeatureTypesToReadDlg::scriptedResultCode(const QVariant& answer)
{
  if (answer.typeId() != QMetaType::QVariantHash && answer.typeId() != QMetaType::QVariantMap)
    return QVEXDialog::scriptedResultCode(answer);
  const QVariantMap map = answer.toMap();
  if (map.contains(QStringLiteral("names")))
    setCheckedNames(map.value(QStringLiteral("names")).toStringList());
  if (map.contains(QStringLiteral("dynamic")))
    setDynamicList(map.value(QStringLiteral("dynamic")).toBool());
  if (map.contains(QStringLiteral("name")))
    m_nameEdit->setText(map.value(QStringLiteral("name")).toString());
  if (map.contains(QStringLiteral("prompt")))
    m_promptEdit->setText(map.value(QStringLiteral("prompt")).toString());
  return QDialog::Accepted;
}
